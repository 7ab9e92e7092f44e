// TAddress: an address with telephone numbers (events, submitters, the header).
#pragma once

#include <string>

class TAddress {
public:
  std::string Text;
};
