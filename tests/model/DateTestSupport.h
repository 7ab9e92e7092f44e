// Shared by the date tests: building and describing dates, and the table of
// GEDCOM date texts that both the parser test and the round trip use.
#pragma once

#include <string>
#include <vector>

#include "model/Dates.h"

namespace DateTestSupport {

inline TDate MakeDate(int qualifier, int calendar, int day, int month, int year, int day2 = 0,
                      int month2 = 0, int year2 = 0) {
  TDate d;
  d.Qualifier = static_cast<std::uint8_t>(qualifier);
  d.Calendar = static_cast<std::uint8_t>(calendar);
  d.Day = static_cast<std::uint16_t>(day);
  d.Month = static_cast<std::uint16_t>(month);
  d.Year = static_cast<std::uint16_t>(year);
  d.Day2 = static_cast<std::uint16_t>(day2);
  d.Month2 = static_cast<std::uint16_t>(month2);
  d.Year2 = static_cast<std::uint16_t>(year2);
  return d;
}

inline TDate WithFlags(TDate d, bool dual, bool bc, bool dual2 = false, bool bc2 = false) {
  d.DualYear = dual;
  d.BC = bc;
  d.DualYear2 = dual2;
  d.BC2 = bc2;
  return d;
}

// Every field by name, so that a failing comparison shows which one differs.
inline std::string Describe(const TDate& d) {
  auto point = [](int day, int month, int year, bool dual, bool bc) {
    return "day " + std::to_string(day) + " month " + std::to_string(month) + " year " +
           std::to_string(year) + (dual ? " dual" : "") + (bc ? " B.C." : "");
  };
  return "qualifier " + std::to_string(d.Qualifier) + ", calendar " +
         std::to_string(d.Calendar) + ", " + point(d.Day, d.Month, d.Year, d.DualYear, d.BC) +
         " | " + point(d.Day2, d.Month2, d.Year2, d.DualYear2, d.BC2);
}

struct GedcomCase {
  const char* text;
  TDate expected;
  // What DateToGedcom of the parsed date reads back as: the same date, a
  // date with another qualifier, or (RoundTrips false) something else.
  bool roundTrips = true;
  int roundTripQualifier = -1;  // -1: the same qualifier
};

inline const std::vector<GedcomCase>& GedcomCases() {
  static const std::vector<GedcomCase> cases = {
      // Qualifier keywords, English and German.
      {"ABT 1850", MakeDate(4, 0, 0, 0, 1850)},
      {"UM 1850", MakeDate(4, 0, 0, 0, 1850)},
      {"CIRCA 1850", MakeDate(4, 0, 0, 0, 1850)},
      {"ca. 1850", MakeDate(4, 0, 0, 0, 1850)},
      {"1850?", MakeDate(4, 0, 0, 0, 1850)},
      {"BEF 1850", MakeDate(1, 0, 0, 0, 1850)},
      {"AFT 1850", MakeDate(2, 0, 0, 0, 1850)},
      {"EST 1850", MakeDate(5, 0, 0, 0, 1850)},
      {"CAL 1850", MakeDate(6, 0, 0, 0, 1850)},
      {"VOR 5 M\xC4R 1850", MakeDate(1, 0, 5, 3, 1850)},
      {"vor 5 m\xE4r 1850", MakeDate(1, 0, 5, 3, 1850)},
      {"NACH Okt 1850", MakeDate(2, 0, 0, 10, 1850)},
      {"CA 1850", MakeDate(0, 0, 0, 0, 1850)},  // unknown word: dropped, no qualifier
      {"MAR 1850", MakeDate(0, 0, 0, 3, 1850)},  // a month word is no keyword
      {"INT ABT 1850", MakeDate(4, 0, 0, 0, 1850)},
      // Keywords and months written out or with a point, as some programs write them.
      {"Abt. 1850", MakeDate(4, 0, 0, 0, 1850)},
      {"about 1850", MakeDate(4, 0, 0, 0, 1850)},
      {"bef. 12 March 1850", MakeDate(1, 0, 12, 3, 1850)},
      {"After Sept. 1850", MakeDate(2, 0, 0, 9, 1850)},
      {"5 Mar. 1850", MakeDate(0, 0, 5, 3, 1850)},
      {"March 1850", MakeDate(0, 0, 0, 3, 1850)},
      {"12 M\xE4rz 1850", MakeDate(0, 0, 12, 3, 1850)},
      {"1 Dezember 1850", MakeDate(0, 0, 1, 12, 1850)},
      {"5 Marches 1850", MakeDate(0, 0, 5, 0, 1850), false},  // no month word
      {"  5   MAR   1850  ", MakeDate(0, 0, 5, 3, 1850)},
      // Ranges and periods.
      {"BET 1750/51 AND 1760", WithFlags(MakeDate(3, 0, 0, 0, 1750, 0, 0, 1760), true, false)},
      {"BET. 1850 AND 1860", MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860)},
      {"FROM 1850 TO 1860", MakeDate(9, 0, 0, 0, 1850, 0, 0, 1860)},
      {"from 1850 to 1860", MakeDate(9, 0, 0, 0, 1850, 0, 0, 1860)},
      {"1850 TO 1860", MakeDate(9, 0, 0, 0, 1850, 0, 0, 1860)},
      {"TO 1860", MakeDate(8, 0, 0, 0, 1860)},
      {"1850 / B 1860", MakeDate(9, 0, 0, 0, 1850, 0, 0, 1860)},
      {"1850 - 1860", MakeDate(0, 0, 0, 0, 1850, 0, 0, 1860), true, 3},
      {"FROM 1850 AND 1860", MakeDate(7, 0, 0, 0, 1850, 0, 0, 1860), true, 9},
      // German ranges; words after a year do not take the year with them; of
      // alternatives the first counts.
      {"zwischen 1850 und 1860", MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860)},
      {"von 5 MAR 1850 bis 1860", MakeDate(9, 0, 5, 3, 1850, 0, 0, 1860)},
      {"bis 1860", MakeDate(8, 0, 0, 0, 1860), true},
      {"5 MAR 1850 abends", MakeDate(0, 0, 5, 3, 1850)},
      {"1850 abends", MakeDate(0, 0, 0, 0, 1850)},  // no day 1850
      {"1850 um 12 Uhr", MakeDate(0, 0, 0, 0, 1850)},
      {"AFT 1850-1860", MakeDate(2, 0, 0, 1850, 1860), false},  // no range after AFT: read as one point
      {"1 JAN 1900 12:30", MakeDate(0, 0, 1, 1, 1900)},
      {"1850 oder 1851", MakeDate(0, 0, 0, 0, 1850)},
      // A range with its end alone, as such dates are written: up to 1860, not from it.
      {"FROM  TO 1860", MakeDate(9, 0, 0, 0, 0, 0, 0, 1860), false},
      {"BET  AND 1860", MakeDate(3, 0, 0, 0, 0, 0, 0, 1860), false},
      {"BET AND 5 MAR 1860", MakeDate(3, 0, 0, 0, 0, 5, 3, 1860), false},
      // The second point's calendar counts when the first point has no month word.
      {"BET 5600 AND 5 TSH 5601", MakeDate(3, 3, 0, 0, 5600, 5, 1, 5601)},
      {"BET 5 MAR 1850 AND 5 TSH 5600", MakeDate(3, 0, 5, 3, 1850, 5, 1, 5600)},
      {"BET 44 B.C. AND 5 MAR 10", WithFlags(MakeDate(3, 0, 0, 0, 44, 5, 3, 10), false, true)},
      // Interpreted dates and calendar escapes.
      // The date of an interpreted date is the one before its phrase.
      {"INT 5 MAR 1850 (gesch\xE4tzt)", MakeDate(0, 0, 5, 3, 1850)},
      {"INT 1850 (etwa)", MakeDate(0, 0, 0, 0, 1850)},
      {"int ABT MAR 1850(Kriegsende)", MakeDate(4, 0, 0, 3, 1850)},
      {"INT 1850/51 (zur Zeit des Krieges 1870)", WithFlags(MakeDate(0, 0, 0, 0, 1850), true, false)},
      {"INT (nur Text)", TDate{}},
      {"1850 (vermutlich)", MakeDate(0, 0, 0, 0, 1850)},
      {"ABT 1850 (estimated)", MakeDate(4, 0, 0, 0, 1850)},
      {"@#DJULIAN@ 12 FEB 1700", MakeDate(0, 0, 12, 2, 1700)},
      {"@#DJULIAN@ ABT 1700", MakeDate(4, 0, 0, 0, 1700)},
      {"@#DFRENCH R@ 3 COMP 11", MakeDate(0, 2, 3, 13, 11)},
      {"BET @#DJULIAN@ 5 MAR 1700 AND @#DJULIAN@ 1710", MakeDate(3, 0, 5, 3, 1700, 0, 0, 1710)},
      // Hebrew and French months.
      {"5 TSH 5600", MakeDate(0, 3, 5, 1, 5600)},
      {"3 COMP 11", MakeDate(0, 2, 3, 13, 11)},
      {"BET 5 TSH 5600 AND 7 ADS 5601", MakeDate(3, 3, 5, 1, 5600, 7, 7, 5601)},
      // B.C. and dual years.
      {"5 MAR 44 B.C.", WithFlags(MakeDate(0, 0, 5, 3, 44), false, true)},
      {"44 B.C.", WithFlags(MakeDate(0, 0, 0, 0, 44), false, true)},
      {"44B.C.", WithFlags(MakeDate(0, 0, 0, 0, 44), false, true)},
      {"5 MAR 44 BCE", WithFlags(MakeDate(0, 0, 5, 3, 44), false, true)},  // as GEDCOM 7 writes it
      {"MAR 44 B.C.", WithFlags(MakeDate(0, 0, 0, 3, 44), false, true)},
      {"1799/00", WithFlags(MakeDate(0, 0, 0, 0, 1799), true, false)},
      {"5/3/1850", WithFlags(MakeDate(0, 0, 0, 0, 5), true, false)},
      // Points with dots, dashes and commas.
      {"5.3.1850", MakeDate(0, 0, 5, 3, 1850)},
      {"3.1850", MakeDate(0, 0, 0, 3, 1850)},
      {"5,3,1850", MakeDate(0, 0, 5, 3, 1850)},
      {"5.MAR.1850", MakeDate(0, 0, 5, 3, 1850)},
      // Two years with a dash between them are a range (as one point they
      // would be month 1850 of the year 1860); a day, month and year are not.
      {"1850-1860", MakeDate(0, 0, 0, 0, 1850, 0, 0, 1860), true, 3},
      {"BET. 1850-1860", MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860)},
      {"FEBR 1850", MakeDate(0, 0, 0, 2, 1850)},
      {"5 MAR", MakeDate(0, 0, 5, 3, 0)},
      // Empty and nearly empty.
      {"?", MakeDate(4, 0, 0, 0, 0), false},  // 'ABT ' alone reads back as no qualifier
      {"", TDate{}},
      {"   ", TDate{}},
  };
  return cases;
}

}  // namespace DateTestSupport
