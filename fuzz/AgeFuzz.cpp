// TAge.Parse on arbitrary text: the text of the age read back gives the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/Age.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TAge age;
  age.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string first = age.ToText();
  TAge again;
  again.Parse(first);
  const std::string second = again.ToText();
  if (first != second) Fuzz::Fail("the age text does not read back", first + " | " + second);
  return 0;
}
