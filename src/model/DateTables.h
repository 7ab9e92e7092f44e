// Tables and calendar arithmetic shared by the date parsers and the date texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Calendar.h"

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

// The proleptic Gregorian calendar arithmetic of the platform layer.
using Calendar::CivilFromDays;
using Calendar::DateTimeEpoch;
using Calendar::DaysFromCivil;
using Calendar::DaysInMonth;
using Calendar::IsLeapYear;
using Calendar::TCivilDate;

}  // namespace DateTables
