// Tables and calendar arithmetic shared by the date parsers and the date texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace DateTables {

// GEDCOM month words: the words written for each calendar and, with the German
// extra words, the words recognised when reading.
inline constexpr std::array<std::string_view, 12> GregorianMonths{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
inline constexpr std::array<std::string_view, 13> HebrewMonths{
    "TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
inline constexpr std::array<std::string_view, 13> FrenchMonths{
    "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
    "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

struct TGermanMonth {
  std::string_view Word;  // Windows-1252 bytes, upper case
  std::uint16_t Month;
};
inline constexpr std::array<TGermanMonth, 5> GermanMonths{{
    {"M\xC4R", 3}, {"MAI", 5}, {"OKT", 10}, {"DEZ", 12}, {"FEBR", 2}}};

inline constexpr std::uint8_t FrenchCalendar = 2;
inline constexpr std::uint8_t HebrewCalendar = 3;

// The GEDCOM month word of a month in a calendar; empty when there is none.
inline std::string_view GedcomMonthWord(std::uint8_t calendar, unsigned month) {
  if (calendar == FrenchCalendar) return month >= 1 && month <= 13 ? FrenchMonths[month - 1] : "";
  if (calendar == HebrewCalendar) return month >= 1 && month <= 13 ? HebrewMonths[month - 1] : "";
  if (calendar <= 1) return month >= 1 && month <= 12 ? GregorianMonths[month - 1] : "";
  return "";
}

inline constexpr bool IsLeapYear(long long year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

inline constexpr int DaysInMonth(long long year, int month) {
  constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1 January 1970 of a proleptic Gregorian date, and back.
inline constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct TCivilDate {
  long long Year;
  unsigned Month, Day;
};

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

}  // namespace DateTables
