// Proleptic Gregorian calendar arithmetic: leap years, month lengths and
// day numbers counted from 1 January 1970 (days-from-civil and back), and the
// day number of 30 December 1899, day 0 of the date-time values.
#pragma once

namespace Calendar {

inline constexpr bool IsLeapYear(long long year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days in a month 1..12 of a year.
inline constexpr int DaysInMonth(long long year, int month) {
  constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1 January 1970 of a date.
inline constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct TCivilDate {
  long long Year;
  unsigned Month, Day;
};

// The date of a day number counted from 1 January 1970.
inline constexpr TCivilDate CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

// Day 0 of the date-time values: 30 December 1899.
inline constexpr long long DateTimeEpoch = DaysFromCivil(1899, 12, 30);

static_assert(DaysFromCivil(1900, 1, 1) - DateTimeEpoch == 2);
static_assert(CivilFromDays(DateTimeEpoch).Year == 1899);

}  // namespace Calendar
