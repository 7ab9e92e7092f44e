// TDate: the date value of the model (qualifier, calendar and two date points),
// with its parsers, its GEDCOM and display texts and its comparison.
#pragma once

#include <cstdint>

struct TDate {
  std::uint8_t Qualifier = 0;  // 0 simple, 1 BEF, 2 AFT, 3 BET..AND, 4 ABT, 5 EST, 6 CAL, 7 FROM, 8 TO, 9 FROM..TO
  std::uint8_t Calendar = 0;   // 0 (and 1) Gregorian month names, 2 French Republican, 3 Hebrew
  std::uint16_t Day = 0, Month = 0, Year = 0;  // first point, 0 = unknown
  bool DualYear = false;
  bool BC = false;
  std::uint16_t Day2 = 0, Month2 = 0, Year2 = 0;  // second point
  bool DualYear2 = false;
  bool BC2 = false;

  bool operator==(const TDate&) const = default;
};

// Date-time values: days since 30 December 1899, the fraction is the time of day.
using TDateTime = double;
