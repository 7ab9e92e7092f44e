// TAddress: a postal address with telephone numbers, fax, e-mail and web
// address. Carried by events, repositories, submitters and the file header.
#pragma once

#include <string>
#include <vector>

class TAddress {
public:
  std::vector<std::string> Lines;   // the address lines
  std::vector<std::string> Phones;  // telephone numbers
  std::string Fax;
  std::string Email;
  std::string Web;

  // Drops the zero-length entries of Lines and Phones, then tells whether
  // nothing is left worth writing: no line, no phone, no e-mail, no web
  // address. The fax number alone does not count.
  bool IsEmpty();
};
