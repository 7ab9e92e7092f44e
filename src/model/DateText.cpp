// Writing dates: the GEDCOM date text of the writer's DATE lines, the GEDCOM
// text of a date-time value, the display text (used to test dates for
// emptiness and equality) and the order of two dates.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "model/DateTables.h"
#include "model/Dates.h"

namespace {

using std::string_view;

// The digits of n, appended to a string or a TGedcomDateText.
template <class TText>
void AppendNumber(TText& out, unsigned n) {
  char digits[10];
  int k = 0;
  do digits[k++] = static_cast<char>('0' + n % 10);
  while ((n /= 10) != 0);
  while (k > 0) out += digits[--k];
}

template <class TText>
void AppendTwoDigits(TText& out, unsigned n) {
  out += static_cast<char>('0' + n / 10 % 10);
  out += static_cast<char>('0' + n % 10);
}

// The GEDCOM text of a date is short: two points of at most 24 characters
// each, a keyword and a word between them. It is put together here and
// becomes a string once.
class TGedcomDateText {
public:
  TGedcomDateText& operator+=(char c) {
    if (FSize < sizeof FText) FText[FSize++] = c;
    return *this;
  }
  TGedcomDateText& operator+=(string_view s) {
    const std::size_t n = std::min(s.size(), sizeof FText - FSize);
    if (n > 0) std::memcpy(FText + FSize, s.data(), n);
    FSize += n;
    return *this;
  }
  std::string Text() const { return std::string(FText, FSize); }

private:
  char FText[80];
  std::size_t FSize = 0;
};

// One date point in GEDCOM form: '5 MAR 1850', '1750/51', '44 B.C.'; a point
// without year keeps the blank after its day or month ('5 MAR ').
void AppendGedcomPoint(TGedcomDateText& out, unsigned day, unsigned month, unsigned year,
                       std::uint8_t calendar, bool dualYear, bool bc) {
  if (day != 0) {
    AppendNumber(out, day);
    out += ' ';
  }
  if (const string_view word = DateTables::GedcomMonthWord(calendar, month); !word.empty()) {
    out += word;
    out += ' ';
  }
  if (year != 0) {
    AppendNumber(out, year);
    if (dualYear) {
      out += '/';
      AppendTwoDigits(out, (year + 1) % 100);
    }
    if (bc) out += " B.C.";
  }
}

constexpr std::array<string_view, 13> FrenchDisplayMonths{
    "Vendemiaire", "Brumaire", "Frimaire", "Nivose",    "Pluviose",  "Ventose",
    "Germinal",    "Floreal",  "Prairial", "Messidor",  "Thermidor", "Fructidor",
    "Jour_Complementairs"};
constexpr std::array<string_view, 13> HebrewDisplayMonths{
    "Tishri", "Cheshvan", "Kislev", "Tevet", "Shevat", "Adar", "Adar Sheni",
    "Nisan",  "Iyar",     "Sivan",  "Tammuz", "Av",    "Elul"};

// One point of the display text, its parts in the order of the settings.
void AppendDisplayPoint(std::string& out, unsigned day, unsigned month, unsigned year,
                        std::uint8_t calendar, bool dualYear, bool bc,
                        const TDateEntrySettings& s) {
  std::string d, m, y;
  if (day == 0) d = "?";
  else if (s.TwoDigitDay && day < 100) AppendTwoDigits(d, day);
  else AppendNumber(d, day);

  if (month == 0) {
    m = "?";
  } else if (calendar == DateTables::FrenchCalendar || calendar == DateTables::HebrewCalendar) {
    const auto& names =
        calendar == DateTables::FrenchCalendar ? FrenchDisplayMonths : HebrewDisplayMonths;
    if (month <= 13) m = names[month - 1];
  } else if (s.MonthStyle == 1) {
    AppendNumber(m, month);
  } else if (s.MonthStyle == 2) {
    if (month < 100) AppendTwoDigits(m, month);
    else AppendNumber(m, month);
  }

  if (year == 0) {
    y = "?";
  } else {
    AppendNumber(y, year);
    if (dualYear) {
      y += '/';
      AppendTwoDigits(y, (year + 1) % 100);
    }
  }

  const auto join = [&](const std::string& a, const std::string* b, const std::string* c) {
    out += a;
    if (b) out.append(s.FirstSeparator).append(*b);
    if (c) out.append(s.SecondSeparator).append(*c);
  };
  const bool any = day != 0 || month != 0 || year != 0;
  switch (s.Order) {
    case 1:
      if (any) join(d, &y, &m);
      break;
    case 2:
      if (month != 0 || day != 0) join(m, &d, &y);
      else if (year != 0) join(y, nullptr, nullptr);
      break;
    case 3:
      if (any) join(m, &y, &d);
      break;
    case 4:
      if (day != 0) join(y, &m, &d);
      else if (month != 0) join(y, &m, nullptr);
      else if (year != 0) join(y, nullptr, nullptr);
      break;
    case 5:
      if (month != 0 || day != 0) join(y, &d, &m);
      else if (year != 0) join(y, nullptr, nullptr);
      break;
    default:
      if (day != 0) join(d, &m, &y);
      else if (month != 0) join(m, &y, nullptr);
      else if (year != 0) join(y, nullptr, nullptr);
      break;
  }
  if (bc) out += ' ';
}

int CompareComponent(unsigned a, unsigned b) {
  if (a == 0 || b == 0 || a == b) return 0;
  return a < b ? -1 : 1;
}

}  // namespace

std::string DateToGedcom(const TDate& date) {
  // A point writes nothing when it has neither day, month word nor year.
  const bool hasFirst =
      date.Day != 0 || date.Year != 0 || !DateTables::GedcomMonthWord(date.Calendar, date.Month).empty();
  const bool hasSecond = date.Day2 != 0 || date.Year2 != 0 ||
                         !DateTables::GedcomMonthWord(date.Calendar, date.Month2).empty();
  // A keyword needs a point after it: a date without points writes nothing
  // ('BEF ' is no date), and one with only its second point writes that
  // point alone, a range or period up to it as 'BEF' or 'TO' it ('FROM  TO
  // 1860' is 'TO 1860').
  if (!hasFirst) {
    if (!hasSecond) return {};
    static constexpr string_view EndOnly[] = {"BEF ", "BEF ", "AFT ", "BEF ", "ABT ", "EST ",
                                              "CAL ", "TO ",  "TO ",  "TO "};
    TGedcomDateText out;
    if (date.Qualifier < std::size(EndOnly)) out += EndOnly[date.Qualifier];
    AppendGedcomPoint(out, date.Day2, date.Month2, date.Year2, date.Calendar, date.DualYear2, date.BC2);
    return out.Text();
  }
  string_view keyword, between;
  switch (date.Qualifier) {
    case 1: keyword = "BEF "; break;
    case 2: keyword = "AFT "; break;
    case 3:
      // A range without its end: after its start.
      if (hasSecond) keyword = "BET ", between = " AND ";
      else keyword = "AFT ";
      break;
    case 4: keyword = "ABT "; break;
    case 5: keyword = "EST "; break;
    case 6: keyword = "CAL "; break;
    case 7:
      // 'FROM 1850 - 1860' holds an end as well: keep it as a period.
      keyword = "FROM ";
      if (hasSecond) between = " TO ";
      break;
    case 8: keyword = "TO "; break;
    case 9:
      keyword = "FROM ";
      if (hasSecond) between = " TO ";  // a period without its end: from its start
      break;
    case 0:
      // A range without keyword ('1850 - 1860') would lose its end: write it
      // as a GEDCOM range.
      if (hasSecond) keyword = "BET ", between = " AND ";
      break;
    default: break;
  }
  TGedcomDateText out;
  out += keyword;
  AppendGedcomPoint(out, date.Day, date.Month, date.Year, date.Calendar, date.DualYear, date.BC);
  if (!between.empty()) {
    out += between;
    AppendGedcomPoint(out, date.Day2, date.Month2, date.Year2, date.Calendar, date.DualYear2,
                      date.BC2);
  }
  return out.Text();
}

std::string DateTimeToGedcom(TDateTime value) {
  if (!std::isfinite(value) || std::fabs(value) > 4e6) return {};
  const auto civil = DateTables::CivilFromDays(
      static_cast<long long>(std::floor(value)) + DateTables::DateTimeEpoch);
  if (civil.Year < 1 || civil.Year > 9999) return {};
  TGedcomDateText out;
  AppendGedcomPoint(out, civil.Day, civil.Month, static_cast<unsigned>(civil.Year), 0, false,
                    false);
  return out.Text();
}

std::string DateDisplayText(const TDate& date, const TDateEntrySettings& settings) {
  std::string out;
  AppendDisplayPoint(out, date.Day, date.Month, date.Year, date.Calendar, date.DualYear,
                     date.BC, settings);
  out += ' ';
  AppendDisplayPoint(out, date.Day2, date.Month2, date.Year2, date.Calendar, date.DualYear2,
                     date.BC2, settings);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

int CompareDates(const TDate& a, const TDate& b) {
  if (int c = CompareComponent(a.Year, b.Year); c != 0 || a.Year == 0 || b.Year == 0) return c;
  if (int c = CompareComponent(a.Month, b.Month); c != 0 || a.Month == 0 || b.Month == 0) return c;
  return CompareComponent(a.Day, b.Day);
}
