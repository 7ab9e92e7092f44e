/*
 * Tests a TAddress for emptiness after first erasing zero-length Lines and Phones entries. An
 * entry made only of blanks survives and keeps the address non-empty.
 */
#include "model/Address.h"

#include <algorithm>

namespace {
void DropEmptyEntries(std::vector<std::string>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::string& s) { return s.empty(); }), list.end());
}
}  // namespace

bool TAddress::IsEmpty() {
  DropEmptyEntries(Lines);
  DropEmptyEntries(Phones);
  return Lines.empty() && Phones.empty() && Email.empty() && Web.empty();
}
