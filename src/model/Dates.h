// TDate: the date value of the model (qualifier, calendar and two date points),
// with its parsers, its GEDCOM and display texts and its comparison.
//
// Parsing lives in DateParse.cpp, the texts and the comparison in DateText.cpp.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct TDate {
  std::uint8_t Qualifier = 0;  // 0 simple, 1 BEF, 2 AFT, 3 BET..AND, 4 ABT, 5 EST, 6 CAL, 7 FROM, 8 TO, 9 FROM..TO
  std::uint8_t Calendar = 0;   // 0 (and 1) Gregorian month names, 2 French Republican, 3 Hebrew
  std::uint16_t Day = 0, Month = 0, Year = 0;  // first point, 0 = unknown
  bool DualYear = false;  // Year is a dual year ('1750/51'); the second year is always Year + 1
  bool BC = false;        // Year is before Christ
  std::uint16_t Day2 = 0, Month2 = 0, Year2 = 0;  // second point (ranges and periods)
  bool DualYear2 = false;
  bool BC2 = false;

  bool operator==(const TDate&) const = default;
};

// Date-time values: days since 30 December 1899; floor(value) is the day,
// value - floor(value) the time of day (so a date before the epoch with a time
// is the plain sum of both). 0 stands for "no date".
using TDateTime = double;

// Raised by ParseGedcomDate for a day, month or year outside 0..65535.
class EDateRangeError : public std::range_error {
 public:
  EDateRangeError() : std::range_error("Range check error") {}
};

// How free date entries are read and dates are displayed. Nothing in this
// program changes these settings: `DateEntrySettings` below is the one record
// in force; other values exist for the tests of the other orders.
struct TDateEntrySettings {
  // 0 day-month-year, 1 day-year-month, 2 month-day-year, 3 month-year-day,
  // 4 year-month-day, 5 month-day-year when parsing / year-day-month when displaying.
  int Order = 0;
  // Month of calendars 0 and 1 in display texts: 0 not shown, 1 number, 2 two digits.
  int MonthStyle = 0;
  bool TwoDigitDay = false;
  std::string_view FirstSeparator;
  std::string_view SecondSeparator;
  bool CenturyWindow = false;
  int CenturyPivot = 0;
};

inline constexpr TDateEntrySettings DateEntrySettings{};

// Month words of all calendars, compared after code-page-1252 upper-casing
// ("Mär" finds "MÄR"). Sets month to 1..13 and calendar to 0, 2 or 3; an unknown
// word gives month 0 and leaves calendar as it was.
void LookUpMonthWord(std::string_view word, std::uint16_t& month, std::uint8_t& calendar);

// Parses a GEDCOM DATE value (with the English and German keywords of many
// programs) into date. Never rejects a text: what is not understood is
// dropped. Throws EDateRangeError for a day, month or year outside 0..65535,
// leaving date unchanged.
void ParseGedcomDate(TDate& date, std::string_view text);
// The same; droppedWords tells whether the text held words that the date
// does not keep (an unknown word, a phrase in parentheses, words after the
// year), so that the caller can keep the text in another place.
void ParseGedcomDate(TDate& date, std::string_view text, bool& droppedWords);

// Parses a free date entry ("1850", "ca. 1850", "<1850", "1850 1860", "1850 -")
// into date. True when the whole text was understood and the date is valid;
// otherwise the fields keep what could be read.
bool ParseFreeDate(TDate& date, std::string_view text,
                   const TDateEntrySettings& settings = DateEntrySettings);

// A GEDCOM date and time text as a date-time value. ParseDateOnly gives 0 when
// the text is no valid Gregorian date of years 1..9999; ParseTimeOnly gives the
// time of day as a fraction of a day, 0 when it is no valid time.
TDateTime ParseGedcomDateTime(std::string_view dateText, std::string_view timeText);
TDateTime ParseDateOnly(std::string_view dateText);
TDateTime ParseTimeOnly(std::string_view timeText);

// The GEDCOM text of a date ('BET 1750/51 AND 5 MAR 1760'); empty for an empty date.
std::string DateToGedcom(const TDate& date);
// The calendar day of a date-time value as a GEDCOM date ('9 DEC 2026').
std::string DateTimeToGedcom(TDateTime value);
// The display text of a date; empty exactly when day, month and year of both points are 0.
std::string DateDisplayText(const TDate& date,
                            const TDateEntrySettings& settings = DateEntrySettings);
// Whether the date holds nothing: day, month and year of both points are 0,
// which is when its display text is empty, told without building that text.
inline bool DateIsEmpty(const TDate& date) {
  return date.Day == 0 && date.Month == 0 && date.Year == 0 && date.Day2 == 0 && date.Month2 == 0 &&
         date.Year2 == 0;
}
// Orders dates by the year, month and day of their first points: -1, 0 or 1.
// An unknown (0) component on either side makes the dates equal at that level.
int CompareDates(const TDate& a, const TDate& b);
