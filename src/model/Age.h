// TAge: the age of a person at an event ("> 12y 3m", "CHILD").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TAge {
public:
  enum : std::uint8_t { aqNone = 0, aqMoreThan, aqLessThan, aqChild, aqInfant, aqStillborn };

  std::uint8_t Qualifier = aqNone;  // 1 ">", 2 "<", 3 CHILD, 4 INFANT, 5 STILLBORN
  std::int32_t Years = 0;           // 0 = not given
  std::int32_t Months = 0;
  std::int32_t Days = 0;

  // Reads an age text: a keyword (CHILD, INFANT, STILLBORN, any letter case),
  // or an optional "<" / ">" followed by up to three numbers with their unit
  // letter (y, m, d). A number at the very end of the text counts as years; a
  // number followed by anything else is dropped. Every field is reset first.
  void Parse(std::string_view text);
  // "CHILD", "INFANT" or "STILLBORN" for those qualifiers; otherwise ">" or
  // "<" for the first two, then " <n>y", " <n>m", " <n>d" for each part above
  // 0; empty when there is nothing of that.
  std::string ToText() const;
};
