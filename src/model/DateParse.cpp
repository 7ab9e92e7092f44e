// Reading dates: GEDCOM DATE values, free date entries and GEDCOM date/time
// stamps. The GEDCOM parser runs once per DATE line of a file, so it works on
// views of the input and copies the text only when it has to rewrite it.
#include <algorithm>
#include <string>
#include <utility>

#include "model/DateTables.h"
#include "model/Dates.h"
#include "model/StringTools.h"

namespace {

using std::string_view;
constexpr auto npos = string_view::npos;

unsigned char UpCase(char c) { return UpCaseTable[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsWithDigit(string_view s) { return !s.empty() && IsDigit(s.front()); }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Letters and digits of free date entries: ASCII letters, digits and every byte from 192 on.
bool IsWordChar(char c) {
  return IsAsciiLetter(c) || IsDigit(c) || static_cast<unsigned char>(c) >= 192;
}

// Whether s equals upper (an upper-case literal) after upper-casing.
bool EqualsNoCase(string_view s, string_view upper) {
  if (s.size() != upper.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (UpCase(s[i]) != static_cast<unsigned char>(upper[i])) return false;
  return true;
}

// Whether the upper-cased s begins with upper (an upper-case literal).
bool StartsWithNoCase(string_view s, string_view upper) {
  return s.size() >= upper.size() && EqualsNoCase(s.substr(0, upper.size()), upper);
}

// Position of upper (an upper-case literal) in the upper-cased s.
std::size_t FindNoCase(string_view s, string_view upper) {
  if (upper.size() > s.size()) return npos;
  for (std::size_t i = 0; i + upper.size() <= s.size(); ++i)
    if (EqualsNoCase(s.substr(i, upper.size()), upper)) return i;
  return npos;
}

// A decimal number with an optional sign and nothing else around it. Large
// values saturate far outside every range a caller accepts.
bool ParseInteger(string_view s, long long& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return false;
    if (v < 1'000'000'000'000LL) v = v * 10 + (s[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

// The integer of s, 0 when s is not a number.
long long IntegerOrZero(string_view s) {
  long long v = 0;
  return ParseInteger(s, v) ? v : 0;
}

// ---------------------------------------------------------------------------
// The point reader of GEDCOM dates: one date point ('5 MAR 1850', '3.1850',
// '1750/51', '44 B.C.') as day, month, year, flags and calendar. The numbers
// are returned unchecked; the caller decides what is out of range.

struct TRawPoint {
  long long Day = 0, Month = 0, Year = 0;
  bool DualYear = false, BC = false;
  std::uint8_t Calendar = 0;
};

// A month that some programs write out in full, in English or German
// ("March", "M\xE4rz"), or as an abbreviation with a point ("Mar.", "Sept.");
// 0 for any other word. Such a month is one of the Gregorian calendar.
std::uint16_t MonthWrittenOut(string_view word) {
  const bool point = word.size() > 1 && word.back() == '.';
  if (point) word.remove_suffix(1);
  if (word.size() < 3 || word.size() > 9) return 0;
  char buf[9];
  for (std::size_t i = 0; i < word.size(); ++i) buf[i] = static_cast<char>(UpCase(word[i]));
  const string_view w(buf, word.size());
  static constexpr std::pair<string_view, std::uint16_t> Names[] = {
      {"JANUARY", 1},  {"FEBRUARY", 2},  {"MARCH", 3},    {"APRIL", 4},     {"JUNE", 6},
      {"JULY", 7},     {"AUGUST", 8},    {"SEPTEMBER", 9}, {"SEPT", 9},     {"OCTOBER", 10},
      {"NOVEMBER", 11}, {"DECEMBER", 12}, {"JANUAR", 1},   {"FEBRUAR", 2},   {"M\xC4RZ", 3},
      {"MAERZ", 3},    {"JUNI", 6},      {"JULI", 7},     {"OKTOBER", 10},  {"DEZEMBER", 12}};
  for (const auto& [name, month] : Names)
    if (w == name) return month;
  // An abbreviation with its point: "Mar.", "Okt."
  if (!point || w.size() > 4) return 0;
  std::uint16_t month = 0;
  std::uint8_t calendar = 0;
  LookUpMonthWord(w, month, calendar);
  return calendar == 0 ? month : 0;
}

// dropped (when given) is set when the point held words that it does not
// keep: a word that is no month, a day that is no number, words after the
// year ('1850 abends': the year is the number in front of them).
TRawPoint ReadPoint(string_view text, bool* dropped = nullptr) {
  TRawPoint pt;
  bool lost = false;
  string_view d, m, y;
  text = TrimText(text);
  // A trailing era word belongs to the year: '44 B.C.' is the year 44 before
  // Christ (as the writer puts it), not a day 44 with an unknown month word.
  constexpr string_view era = "B.C.";
  if (text.size() > era.size() && text.ends_with(era)) {
    text = TrimText(text.substr(0, text.size() - era.size()));
    pt.BC = true;
  } else if (constexpr string_view bce = " BCE"; text.size() > bce.size() && text.ends_with(bce)) {
    // GEDCOM 7 writes the era "BCE".
    text = TrimText(text.substr(0, text.size() - bce.size()));
    pt.BC = true;
  }
  const auto dayOrMonth = [&](string_view word) { (StartsWithDigit(word) ? d : m) = word; };
  if (const auto blank = text.find(' '); blank != npos) {
    dayOrMonth(text.substr(0, blank));
    const string_view rest = TrimText(text.substr(blank + 1));
    if (const auto blank2 = rest.find(' '); blank2 != npos) {
      dayOrMonth(rest.substr(0, blank2));
      y = TrimText(rest.substr(blank2 + 1));
    } else {
      (StartsWithDigit(rest) ? y : m) = rest;
    }
  } else if (const auto sep = text.find_first_of(".-"); sep != npos) {
    d = text.substr(0, sep);
    const string_view rest = text.substr(sep + 1);
    if (const auto sep2 = rest.find_first_of(".-"); sep2 != npos) {
      m = rest.substr(0, sep2);
      y = rest.substr(sep2 + 1);
    } else {
      y = rest;
      m = d;
      d = {};
    }
    if (long long v = 0; ParseInteger(m, v) && v != 0) {
      pt.Month = v;
      m = {};
    }
  } else if (!text.empty()) {
    (StartsWithDigit(text) ? y : m) = text;
  }

  if (!y.empty()) {
    if (const auto slash = y.find('/'); slash != npos && y.find(' ') == npos) {
      pt.DualYear = true;
      pt.Year = IntegerOrZero(y.substr(0, slash));
      // A dual year names the next year after its "/", in full or by its
      // last digits ('1750/1751', '1750/51', '1799/00'); another year there
      // ('1850/1860', '1750/52') is not kept.
      const string_view after = y.substr(slash + 1);
      long long next = 0, unit = 1;
      for (std::size_t k = 0; k < after.size() && unit < 100000; ++k) unit *= 10;
      if (!ParseInteger(after, next) || after.size() > 5 || next != (pt.Year + 1) % unit) lost = true;
    } else if (const auto eraAt = y.find(era); eraAt != npos) {
      pt.BC = true;
      pt.Year = IntegerOrZero(TrimText(y.substr(0, eraAt)));
    } else if (!ParseInteger(y, pt.Year)) {
      // Words after the year ('1850 abends', '1900 12:30') do not take it
      // with them.
      pt.Year = IntegerOrZero(y.substr(0, y.find(' ')));
      lost = true;
    }
  }
  if (!m.empty()) {
    std::uint16_t month = 0;
    LookUpMonthWord(m, month, pt.Calendar);
    if (month == 0) month = MonthWrittenOut(m);
    pt.Month = month;
    if (month == 0) lost = true;
  }
  if (!d.empty() && !ParseInteger(d, pt.Day)) {
    pt.Day = 0;
    lost = true;
  }
  // A first number that can be no day, with words that are no month after
  // it ('1850 abends', '1850 um 12 Uhr'), is the year.
  if (lost && pt.Month == 0 && pt.Day > 31) {
    pt.Year = pt.Day;
    pt.Day = 0;
  }
  if (dropped != nullptr && lost) *dropped = true;
  return pt;
}

std::uint16_t CheckedField(long long v) {
  if (v < 0 || v > 65535) throw EDateRangeError();
  return static_cast<std::uint16_t>(v);
}

// Qualifier of a leading GEDCOM keyword (upper case); other words keep it.
std::uint8_t KeywordQualifier(string_view keyword, std::uint8_t qualifier) {
  struct TKeyword {
    string_view Word;
    std::uint8_t Qualifier;
  };
  static constexpr TKeyword Keywords[] = {
      {"ABT", 4}, {"UM", 4}, {"CIRCA", 4}, {"CA.", 4}, {"BEF", 1}, {"VOR", 1},
      {"AFT", 2}, {"NACH", 2}, {"FROM", 7}, {"TO", 8},   {"EST", 5}, {"CAL", 6},
      {"BET", 3}, {"BET.", 3}, {"ZWISCHEN", 3}, {"VON", 7}, {"BIS", 8},
      // written out, or with a point, as some programs write them
      {"ABT.", 4}, {"ABOUT", 4}, {"BEF.", 1}, {"BEFORE", 1}, {"AFT.", 2}, {"AFTER", 2},
      {"EST.", 5}, {"CAL.", 6}};
  for (const auto& k : Keywords)
    if (EqualsNoCase(keyword, k.Word)) return k.Qualifier;
  return qualifier;
}

// The first word of a date text when it can be a keyword: the text has more
// than one word and does not begin with a digit. Empty otherwise.
string_view KeywordOf(string_view t) {
  const auto blank = t.find(' ');
  if (blank == npos || StartsWithDigit(t)) return {};
  return t.substr(0, blank);
}

// The position of the dash in a text of two years and a dash between them
// ('1850-1860', three or four digits each), npos for any other text. Such a
// text is a range: read as one point it would be month 1850 of the year 1860.
std::size_t YearRangeDash(string_view t) {
  const auto dash = t.find('-');
  if (dash == npos) return npos;
  const auto isYear = [](string_view s) {
    return s.size() >= 3 && s.size() <= 4 && std::all_of(s.begin(), s.end(), [](char c) { return IsDigit(c); });
  };
  return isYear(t.substr(0, dash)) && isYear(t.substr(dash + 1)) ? dash : npos;
}

string_view AfterFirstBlank(string_view t) { return TrimText(t.substr(t.find(' ') + 1)); }

// ---------------------------------------------------------------------------
// Free date entries.

// A month of a free entry: a number 1..12 or a month word, after blanking
// every character that is neither an ASCII letter, a digit nor a byte >= 192.
// 0 when it is neither. Sets calendar for a month word.
std::uint16_t ReadFreeMonth(string_view text, std::uint8_t& calendar) {
  std::size_t first = 0, last = text.size();
  while (first < last && !IsWordChar(text[first])) ++first;
  while (last > first && !IsWordChar(text[last - 1])) --last;
  const std::size_t n = last - first;
  if (n == 0 || n > 4) return 0;  // no month word or number is longer
  char buf[4];
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[first + i];
    buf[i] = IsWordChar(c) ? static_cast<char>(UpCase(c)) : ' ';
  }
  const string_view word(buf, n);
  if (n == 1 && word[0] >= '1' && word[0] <= '9') return static_cast<std::uint16_t>(word[0] - '0');
  if (n == 2 && word[0] == '0' && word[1] >= '1' && word[1] <= '9')
    return static_cast<std::uint16_t>(word[1] - '0');
  if (word == "10" || word == "11" || word == "12")
    return static_cast<std::uint16_t>(10 + (word[1] - '0'));
  std::uint16_t month = 0;
  std::uint8_t cal = calendar;
  LookUpMonthWord(word, month, cal);
  if (month != 0) calendar = cal;
  return month;
}

struct TFreeYear {
  bool Given = false;
  bool Dual = false;
  long long Year = 0;
};

// A year of a free entry: "1850" or the dual year '1750/51'; years of 3000
// and more, negative years and texts that are no number are not given.
TFreeYear ReadFreeYear(string_view text) {
  TFreeYear y;
  const auto slash = text.find('/');
  long long v = 0;
  if (!ParseInteger(slash != npos ? text.substr(0, slash) : text, v) || v < 0 || v >= 3000) return y;
  y.Given = true;
  y.Dual = slash != npos;
  y.Year = v;
  return y;
}

struct TFreePoint {
  std::uint16_t Day = 0, Month = 0, Year = 0;
  bool DualYear = false, BC = false;
};

bool Occurs(string_view text, string_view sep) { return !sep.empty() && text.find(sep) != npos; }

// Reads one point of a free entry by the settings. False when a part could
// not be read or the date is invalid; the fields keep what was read.
bool ReadFreePoint(string_view text, const TDateEntrySettings& s, TFreePoint& pt,
                   std::uint8_t& calendar) {
  bool valid = true;
  pt.BC = false;  // the settings carry no era word
  std::string work;
  const bool separators = !s.FirstSeparator.empty() || !s.SecondSeparator.empty();
  if (separators && !Occurs(text, s.FirstSeparator) && !Occurs(text, s.SecondSeparator)) {
    // Bring the entry into the configured form: punctuation becomes the
    // separators, and a compact "05031850" or "050385" is cut into its parts.
    work.assign(text);
    if (work.size() > 4) {
      bool marked = false;
      for (char& c : work)
        if (!IsWordChar(c)) c = '%', marked = true;
      if (!marked && (work.size() == 8 || work.size() == 6)) {
        std::size_t a = 2, b = 2;  // lengths of the first two parts
        if (work.size() == 8) {
          if (s.Order == 1 || s.Order == 3) b = 4;
          if (s.Order == 4 || s.Order == 5) a = 4;
        }
        work.insert(a + b, "%");
        work.insert(a, "%");
      }
    }
    std::string joined;
    int runs = 0;
    for (std::size_t i = 0; i < work.size();) {
      if (IsWordChar(work[i])) {
        joined += work[i++];
        continue;
      }
      while (i < work.size() && !IsWordChar(work[i])) ++i;
      joined += runs++ == 0 ? s.FirstSeparator : s.SecondSeparator;
    }
    work = std::move(joined);
    text = work;
  }

  long long day = 0;
  std::uint16_t month = 0;
  TFreeYear year;
  bool yearTextGiven = false;
  const auto readDay = [&](string_view part) {
    if (part.empty()) return;
    if (!ParseInteger(part, day) || day < 0) day = 0, valid = false;
  };
  const auto readMonth = [&](string_view part) {
    if (part.empty()) return;
    month = ReadFreeMonth(part, calendar);
    if (month == 0) valid = false;
  };
  const auto readYear = [&](string_view part) {
    yearTextGiven = !part.empty();
    year = ReadFreeYear(part);
  };

  const auto p1 = s.FirstSeparator.empty() ? npos : text.find(s.FirstSeparator);
  const auto p2alone = s.SecondSeparator.empty() ? npos : text.find(s.SecondSeparator);
  if (p1 != npos || p2alone != npos) {
    string_view a, b, c;
    bool onlyFirst = false;
    if (p1 != npos) {
      a = text.substr(0, p1);
      const string_view rest = text.substr(p1 + s.FirstSeparator.size());
      const auto p2 = s.SecondSeparator.empty() ? npos : rest.find(s.SecondSeparator);
      if (p2 != npos) {
        b = rest.substr(0, p2);
        c = rest.substr(p2 + s.SecondSeparator.size());
      } else {
        b = rest;
        onlyFirst = true;
      }
    } else {  // only the second separator: its two sides are the first two parts
      a = text.substr(0, p2alone);
      b = text.substr(p2alone + s.SecondSeparator.size());
    }
    if (onlyFirst && s.FirstSeparator == s.SecondSeparator && (s.Order == 0 || s.Order == 1)) {
      readMonth(a);  // '3.1850': month and year
      readYear(b);
    } else {
      switch (s.Order) {
        case 1: readDay(a), readYear(b), readMonth(c); break;
        case 2: case 5: readMonth(a), readDay(b), readYear(c); break;
        case 3: readMonth(a), readYear(b), readDay(c); break;
        case 4: readYear(a), readMonth(b), readDay(c); break;
        default: readDay(a), readMonth(b), readYear(c); break;
      }
    }
  } else {
    // No separator: the entry is a year.
    readYear(text);
  }

  if (month >= 13) month = 0, valid = false;
  if (!year.Given) {
    year.Year = 0;
    if (yearTextGiven) valid = false;
  } else if (year.Year < 100 && !year.Dual && s.CenturyWindow && year.Year <= s.CenturyPivot) {
    year.Year += (s.CenturyPivot - year.Year) / 100 * 100;
  }
  const bool shortMonth = month == 2 || month == 4 || month == 6 || month == 9 || month == 11;
  if (day > 31 || (day == 31 && shortMonth) || (day == 30 && month == 2) ||
      (day == 29 && month == 2 && !DateTables::IsLeapYear(year.Year))) {
    day = 0;
    valid = false;
  }
  pt.Day = static_cast<std::uint16_t>(day);
  pt.Month = month;
  pt.Year = static_cast<std::uint16_t>(year.Year);
  if (year.Dual) pt.DualYear = true;
  return valid;
}

}  // namespace

void LookUpMonthWord(string_view word, std::uint16_t& month, std::uint8_t& calendar) {
  month = 0;
  if (word.size() < 3 || word.size() > 4) return;  // every month word has 3 or 4 letters
  char buf[4];
  for (std::size_t i = 0; i < word.size(); ++i) buf[i] = static_cast<char>(UpCase(word[i]));
  const string_view w(buf, word.size());
  using namespace DateTables;
  for (std::size_t i = 0; i < GregorianMonths.size(); ++i)
    if (w == GregorianMonths[i]) {
      month = static_cast<std::uint16_t>(i + 1), calendar = 0;
      return;
    }
  for (const auto& g : GermanMonths)
    if (w == g.Word) {
      month = g.Month, calendar = 0;
      return;
    }
  for (std::size_t i = 0; i < HebrewMonths.size(); ++i)
    if (w == HebrewMonths[i]) {
      month = static_cast<std::uint16_t>(i + 1), calendar = HebrewCalendar;
      return;
    }
  for (std::size_t i = 0; i < FrenchMonths.size(); ++i)
    if (w == FrenchMonths[i]) {
      month = static_cast<std::uint16_t>(i + 1), calendar = FrenchCalendar;
      return;
    }
}

void ParseGedcomDate(TDate& date, string_view text) {
  bool droppedWords = false;
  ParseGedcomDate(date, text, droppedWords);
}

void ParseGedcomDate(TDate& date, string_view text, bool& droppedWords) {
  droppedWords = false;
  string_view t = TrimText(text);
  std::string buffer;  // holds t only when the text had to be rewritten
  std::uint8_t qualifier = 0;

  // Calendar escapes ("@#DJULIAN@", "@#DFRENCH R@") are dropped wherever they
  // stand: the calendar follows from the month words, and an escape inside a
  // range or with a blank in it would otherwise push the words of the date
  // into the wrong fields. A calendar that the date cannot hold (Julian,
  // Roman, unknown) or that no month word carries on ("@#DHEBREW@ 5610")
  // counts as words dropped, so that the date's text is kept beside it.
  std::uint8_t escapedCalendar = 0;  // 2 French, 3 Hebrew, 255 one the date cannot hold
  if (t.find("@#") != npos) {
    std::string rewritten;
    std::size_t from = 0;
    for (auto at = t.find("@#"); at != npos; at = t.find("@#", from)) {
      const auto close = t.find('@', at + 2);
      if (close == npos) break;
      const string_view name = TrimText(t.substr(at + 2, close - at - 2));
      // A calendar the date cannot hold stays noted, whatever escape follows.
      if (escapedCalendar != 255 && !EqualsNoCase(name, "DGREGORIAN"))
        escapedCalendar = EqualsNoCase(name, "DHEBREW") ? 3 : EqualsNoCase(name, "DFRENCH R") ? 2 : 255;
      rewritten.append(t.substr(from, at - from)).append(" ");
      from = close + 1;
    }
    rewritten.append(t.substr(from));
    buffer = std::move(rewritten);
    t = TrimText(buffer);
  }

  // '1850 / B 1860' is the period FROM 1850 TO 1860.
  if (const auto p = t.find(" / B "); p != npos) {
    std::string rewritten = "FROM ";
    rewritten.append(t.substr(0, p)).append(" TO ").append(t.substr(p + 5));
    buffer = std::move(rewritten);
    t = TrimText(buffer);
  }
  // '1850?' is about 1850.
  if (const auto p = t.find('?'); p != npos) {
    std::string rewritten(t.substr(0, p));
    rewritten.append(t.substr(p + 1));
    buffer = std::move(rewritten);
    t = TrimText(buffer);
    qualifier = 4;
  }
  // '5,3,1850' reads as '5.3.1850'.
  if (t.find(',') != npos) {
    std::string rewritten(t);
    std::replace(rewritten.begin(), rewritten.end(), ',', '.');
    buffer = std::move(rewritten);
    t = buffer;
  }

  // A phrase in parentheses after a date ('ABT 1850 (estimated)') is not
  // kept either; the date before it is read.
  if (t.size() > 1 && t.back() == ')') {
    if (const auto open = t.rfind('('); open != npos && open > 0) {
      t = TrimText(t.substr(0, open));
      droppedWords = true;
    }
  }

  string_view keyword = KeywordOf(t);
  if (EqualsNoCase(keyword, "INT")) {
    // 'INT 5 MAR 1850 (estimated)': the date before the parenthesis is read
    // as any other date; the phrase in it is not kept.
    t = AfterFirstBlank(t);
    if (const auto open = t.find('('); open != npos) {
      t = TrimText(t.substr(0, open));
      droppedWords = true;
    }
    keyword = KeywordOf(t);
  }
  if (!keyword.empty()) {
    std::uint16_t month = 0;
    std::uint8_t calendar = 0;
    LookUpMonthWord(keyword, month, calendar);
    if (month == 0) month = MonthWrittenOut(keyword);
    if (month == 0) {  // a month word stays as part of the date
      t = AfterFirstBlank(t);
      constexpr std::uint8_t unknown = 255;
      const std::uint8_t q = KeywordQualifier(keyword, unknown);
      if (q == unknown) droppedWords = true;
      else qualifier = q;
    }
  }

  // Of two dates given as alternatives ('1850 oder 1851', '1850 or 1851')
  // the first is read; the text is not kept whole (droppedWords).
  for (const string_view alternative : {string_view(" ODER "), string_view(" OR ")}) {
    if (const auto p = FindNoCase(t, alternative); p != npos) {
      t = TrimText(t.substr(0, p));
      droppedWords = true;
    }
  }

  string_view second;
  const auto split = [&](std::size_t p, std::size_t len) {
    second = TrimText(t.substr(p + len));
    t = TrimText(t.substr(0, p));
  };
  // 'FROM  TO 1860' and 'BET  AND 1860' (a range with its end alone, as
  // such dates are written) have no first point: after the keyword the text
  // begins with the word that leads to the second one.
  if (StartsWithNoCase(t, "TO ")) {
    split(0, 3);
    qualifier = 9;
  } else if (StartsWithNoCase(t, "AND ")) {
    split(0, 4);
  } else if (const auto p = FindNoCase(t, " TO "); p != npos) {
    split(p, 4);
    qualifier = 9;
  } else if (const auto p2 = FindNoCase(t, " AND "); p2 != npos) {
    split(p2, 5);
  } else if (const auto p3 = t.find(" - "); p3 != npos) {
    split(p3, 3);
  } else if (const auto p6 = YearRangeDash(t); p6 != npos) {  // '1850-1860': two years, no point
    // A range, where the keyword allows one (none, BET, FROM); after any
    // other ('AFT 1850-1860') the text is read as one point, and the caller
    // keeps it whole (droppedWords).
    if (qualifier == 0 || qualifier == 3 || qualifier == 7) split(p6, 1);
    else droppedWords = true;
  } else if (const auto p4 = FindNoCase(t, " BIS "); p4 != npos) {  // German: 'von 1850 bis 1860'
    split(p4, 5);
    qualifier = 9;
  } else if (const auto p5 = FindNoCase(t, " UND "); p5 != npos) {  // 'zwischen 1850 und 1860'
    split(p5, 5);
  }

  const TRawPoint first = ReadPoint(t, &droppedWords);
  const TRawPoint last = second.empty() ? TRawPoint{} : ReadPoint(second, &droppedWords);
  // Check every number before the date is touched, so that a failed parse
  // leaves it as it was.
  const std::uint16_t day = CheckedField(first.Day), month = CheckedField(first.Month),
                      year = CheckedField(first.Year), day2 = CheckedField(last.Day),
                      month2 = CheckedField(last.Month), year2 = CheckedField(last.Year);

  date.Qualifier = qualifier;
  // The calendar is the first point's. A first point without a month word
  // names none, though: then the second point's month word decides, so that
  // 'BET 5600 AND 5 TSH 5601' keeps its Hebrew month instead of turning it
  // into January when the date is written.
  date.Calendar = first.Month == 0 && last.Month != 0 ? last.Calendar : first.Calendar;
  date.Day = day;
  date.Month = month;
  date.Year = year;
  date.DualYear = first.DualYear;
  date.BC = first.BC;
  // Without a second point the whole second point is cleared, so that a date
  // parsed again does not keep a stale end of an earlier range.
  date.Day2 = day2;
  date.Month2 = month2;
  date.Year2 = year2;
  date.DualYear2 = last.DualYear;
  date.BC2 = last.BC;
  if (escapedCalendar != 0 && escapedCalendar != date.Calendar) droppedWords = true;
}

bool ParseFreeDate(TDate& date, string_view text, const TDateEntrySettings& settings) {
  date = TDate{};
  bool ok = true;
  string_view t = TrimText(text);

  // Prefix: everything before the first digit, or a leading month word.
  std::size_t i = 0;
  std::size_t firstWordChar = npos;
  while (i < t.size() && !IsDigit(t[i])) {
    ++i;
    if (!IsWordChar(t[i - 1])) continue;  // the trimmed prefix is the one tested before
    if (firstWordChar == npos) firstWordChar = i - 1;
    if (i - firstWordChar <= 4) {
      std::uint8_t calendar = 0;
      if (ReadFreeMonth(t.substr(firstWordChar, i - firstWordChar), calendar) != 0) break;
    }
  }
  const string_view prefix = TrimText(t.substr(0, i));
  t = TrimText(t.substr(i));
  if (prefix.empty()) {
    date.Qualifier = 0;
  } else if (prefix == "?" || EqualsNoCase(prefix, "CA") || EqualsNoCase(prefix, "CA.")) {
    date.Qualifier = 4;
  } else if (prefix == "<") {
    date.Qualifier = 1;
  } else if (prefix == ">") {
    date.Qualifier = 2;
  } else if (prefix == "-") {
    date.Qualifier = 8;
  } else if (prefix == "~") {
    date.Qualifier = 5;
  } else if (prefix == "=") {
    date.Qualifier = 6;
  } else {
    ok = false;  // a month word met here is lost as well
  }

  const auto nextWord = [](string_view& rest) {
    const auto blank = rest.find(' ');
    const string_view word = rest.substr(0, blank);
    rest = blank == npos ? string_view{} : TrimText(rest.substr(blank + 1));
    return word;
  };

  string_view rest = t;
  const string_view firstText = nextWord(rest);
  TFreePoint p1;
  if (!ReadFreePoint(firstText, settings, p1, date.Calendar)) ok = false;
  date.Day = p1.Day, date.Month = p1.Month, date.Year = p1.Year;
  date.DualYear = p1.DualYear, date.BC = p1.BC;

  if (!rest.empty()) {
    std::size_t j = 0;
    while (j < rest.size() && !IsDigit(rest[j])) ++j;
    const string_view prefix2 = TrimText(rest.substr(0, j));
    rest = TrimText(rest.substr(j));
    if (!rest.empty() && prefix2.empty()) {
      date.Qualifier = 9;  // '1850 1860'
    } else if (rest.empty() && prefix2.find('-') != npos && date.Qualifier == 0) {
      date.Qualifier = 7;  // '1850 -'
    } else {
      ok = false;
    }
    const string_view secondText = nextWord(rest);
    if (!secondText.empty()) {
      TFreePoint p2;
      std::uint8_t ignoredCalendar = date.Calendar;
      if (!ReadFreePoint(secondText, settings, p2, ignoredCalendar)) ok = false;
      date.Day2 = p2.Day, date.Month2 = p2.Month, date.Year2 = p2.Year;
      date.DualYear2 = p2.DualYear, date.BC2 = p2.BC;
      if (date.Qualifier == 0) {
        date.Qualifier = 3;
        ok = false;
      }
    }
  }
  return ok && rest.empty();
}

TDateTime ParseDateOnly(string_view dateText) {
  const TRawPoint pt = ReadPoint(dateText);
  if (pt.Year < 1 || pt.Year > 9999 || pt.Month < 1 || pt.Month > 12 || pt.Day < 1 ||
      pt.Day > DateTables::DaysInMonth(pt.Year, static_cast<int>(pt.Month)))
    return 0;
  return static_cast<TDateTime>(
      DateTables::DaysFromCivil(pt.Year, static_cast<unsigned>(pt.Month),
                                static_cast<unsigned>(pt.Day)) -
      DateTables::DateTimeEpoch);
}

TDateTime ParseTimeOnly(string_view timeText) {
  long long parts[3] = {0, 0, 0};
  string_view rest = timeText;
  for (int k = 0; k < 3 && !rest.empty(); ++k) {
    const auto colon = k < 2 ? rest.find(':') : npos;  // the last part is taken whole
    if (!ParseInteger(TrimText(rest.substr(0, colon)), parts[k])) parts[k] = 0;
    rest = colon == npos ? string_view{} : rest.substr(colon + 1);
  }
  const long long h = parts[0], m = parts[1], s = parts[2];
  if (h < 0 || h >= 24 || m < 0 || m >= 60 || s < 0 || s >= 60) return 0;
  return static_cast<TDateTime>(h * 3600 + m * 60 + s) / 86400.0;
}

TDateTime ParseGedcomDateTime(string_view dateText, string_view timeText) {
  return ParseDateOnly(dateText) + ParseTimeOnly(timeText);
}
