// Reading dates: GEDCOM DATE values, free entries, date/time stamps and month words.
#include <gtest/gtest.h>

#include <string>

#include "DateTestSupport.h"
#include "model/Dates.h"

namespace {

using DateTestSupport::Describe;
using DateTestSupport::MakeDate;

// ---------------------------------------------------------------------------
// Month words

TEST(LookUpMonthWord, EveryWordOfEveryCalendar) {
  // One expected lookup: the word, the month number it must yield, and the calendar code it must
  // set. In this table that code is 0, 3 for the TSH to ELL words, or 2 for the VEND to COMP
  // words.
  struct Case {
    const char* word;
    int month, calendar;
  };
  // Lower-case and mixed-case spellings must match like their upper-case forms. Hebrew and French
  // lists end at month 13, and FEBR must match as well as FEB.
  const Case cases[] = {
      {"JAN", 1, 0},  {"FEB", 2, 0},  {"MAR", 3, 0},  {"APR", 4, 0},   {"MAY", 5, 0},
      {"JUN", 6, 0},  {"JUL", 7, 0},  {"AUG", 8, 0},  {"SEP", 9, 0},   {"OCT", 10, 0},
      {"NOV", 11, 0}, {"DEC", 12, 0}, {"M\xC4R", 3, 0}, {"MAI", 5, 0}, {"OKT", 10, 0},
      {"DEZ", 12, 0}, {"FEBR", 2, 0}, {"TSH", 1, 3},  {"CSH", 2, 3},   {"KSL", 3, 3},
      {"TVT", 4, 3},  {"SHV", 5, 3},  {"ADR", 6, 3},  {"ADS", 7, 3},   {"NSN", 8, 3},
      {"IYR", 9, 3},  {"SVN", 10, 3}, {"TMZ", 11, 3}, {"AAV", 12, 3},  {"ELL", 13, 3},
      {"VEND", 1, 2}, {"BRUM", 2, 2}, {"FRIM", 3, 2}, {"NIVO", 4, 2},  {"PLUV", 5, 2},
      {"VENT", 6, 2}, {"GERM", 7, 2}, {"FLOR", 8, 2}, {"PRAI", 9, 2},  {"MESS", 10, 2},
      {"THER", 11, 2}, {"FRUC", 12, 2}, {"COMP", 13, 2},
      // Upper-cased by code page 1252 before the comparison.
      {"m\xE4r", 3, 0}, {"M\xE4r", 3, 0}, {"mai", 5, 0}, {"Febr", 2, 0}, {"tsh", 1, 3},
      {"comp", 13, 2}};
  // month and calendar start at values no case expects (99 and 7), so a lookup that leaves either
  // untouched fails its check.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    std::uint16_t month = 99;
    std::uint8_t calendar = 7;
    LookUpMonthWord(c.word, month, calendar);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(calendar, c.calendar);
  }
}

// An unknown word sets month to 0 but never touches calendar, so calendar starts at 3 and must
// still be 3 afterwards. The words are empty, one letter short or long, spelled out, followed by a
// point, or digits.
TEST(LookUpMonthWord, UnknownWordGivesZeroAndKeepsCalendar) {
  for (const char* word : {"", "MA", "MARCH", "FEBRUARY", "MAR.", "B.C.", "1", "M\xC4RZ", "MAER"}) {
    SCOPED_TRACE(word);
    std::uint16_t month = 99;
    std::uint8_t calendar = 3;
    LookUpMonthWord(word, month, calendar);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(calendar, 3);
  }
}

// ---------------------------------------------------------------------------
// ParseGedcomDate

TEST(ParseGedcomDate, Table) {
  // Each text of the shared table is parsed into a default TDate and must give its expected date
  // in every field. The same table drives the round trip in DateTextTest.
  for (const auto& c : DateTestSupport::GedcomCases()) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    TDate d;
    ParseGedcomDate(d, c.text);
    EXPECT_EQ(Describe(d), Describe(c.expected));
  }
}

// The third argument of ParseGedcomDate reports whether the text held something the TDate cannot
// keep. That includes a trailing word, a phrase, an unread calendar escape, or a dual year whose
// second part is not the next year.
TEST(ParseGedcomDate, TellsWhenTheTextHeldWordsTheDateDoesNotKeep) {
  const struct {
    const char* Text;
    bool Dropped;
  } cases[] = {
      {"5 MAR 1850", false}, {"ABT 1850", false}, {"12 March 1850", false}, {"Abt. 1850", false},
      {"BET 1850 AND 1860", false}, {"zwischen 1850 und 1860", false}, {"1750/51", false},
      {"44 B.C.", false}, {"FROM  TO 1860", false}, {"", false},
      // A calendar the date cannot hold, or that no month word carries on.
      {"@#DJULIAN@ 5 MAR 1700", true}, {"@#DUNKNOWN@ 1700", true}, {"@#DHEBREW@ 5610", true},
      {"BET @#DJULIAN@ 1700 AND @#DHEBREW@ 2 TVT 5610", true},
      {"@#DGREGORIAN@ 5 MAR 1700", false}, {"@#DHEBREW@ 2 TVT 5610", false}, {"@#DFRENCH R@ 5 VEND 10", false},
      {"5 MAR 1850 abends", true}, {"CA 1850", true}, {"1850 oder 1851", true},
      {"ABT 1850 (estimated)", true}, {"INT 1850 (from his age)", true}, {"5 Marches 1850", true},
      {"(summer of the flood)", true}, {"5. MAR 1850", true}, {"1850/1860", true}, {"1750/1751", false},
      {"1750/52", true},   {"1850/60", true},   {"1799/00", false},  {"AFT 1850-1860", true}, {"1850 abends", true}};
  for (const auto& c : cases) {
    TDate d;
    // dropped starts opposite to the expected result, so the check passes only if the parser
    // writes the flag in every case.
    bool dropped = !c.Dropped;
    ParseGedcomDate(d, c.Text, dropped);
    EXPECT_EQ(dropped, c.Dropped) << c.Text;
  }
}

TEST(ParseGedcomDate, ParsingAgainReplacesTheWholeDate) {
  // A date object parsed twice (two DATE lines) keeps nothing of the first
  // text, also not the end of an earlier range.
  TDate d;
  // A Hebrew-month range with a dual, B.C. end fills nearly every field, so anything the next
  // parse fails to reset would show in the comparison.
  ParseGedcomDate(d, "BET 5 TSH 5600 AND 7 ADS 5601/02 B.C.");
  ParseGedcomDate(d, "BET 1850");
  // 'BET 1850' has no AND part: the result is qualifier 3, year 1850, calendar 0, and an empty
  // second point.
  EXPECT_EQ(Describe(d), Describe(MakeDate(3, 0, 0, 0, 1850)));
  ParseGedcomDate(d, "1850 - 3 MAR 1860");
  // The dashed range of the previous parse leaves no second point behind ABT (qualifier 4).
  ParseGedcomDate(d, "ABT 1850");
  EXPECT_EQ(Describe(d), Describe(MakeDate(4, 0, 0, 0, 1850)));
}

// A day, month or year above 65535, or negative, must throw before any field of the date changes.
TEST(ParseGedcomDate, NumbersOutsideSixteenBitsRaiseRangeErrorAndLeaveTheDate) {
  const char* texts[] = {"70000 JAN 1850", "5 MAR 70000",         "5.70000.1850",
                         "5 MAR -1850",    "BET 1850 AND 65536", "1850 - 5 MAR -1",
                         "5 MAR 99999999999999999999"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // d starts with non-default fields so that a write made before the throw would make it differ
    // from before.
    TDate d = MakeDate(4, 0, 1, 2, 3);
    const TDate before = d;
    EXPECT_THROW(ParseGedcomDate(d, text), EDateRangeError);
    EXPECT_EQ(d, before);
  }
  // The error is a std::range_error for callers that catch the standard type.
  TDate d;
  // This catch by the standard type succeeds only while EDateRangeError derives from
  // std::range_error.
  EXPECT_THROW(ParseGedcomDate(d, "70000"), std::range_error);
  // The largest values still fit.
  EXPECT_NO_THROW(ParseGedcomDate(d, "65535.65535.65535"));
  // Three numbers joined by points read as day, month and year, with no check that the month
  // exists.
  EXPECT_EQ(Describe(d), Describe(MakeDate(0, 0, 65535, 65535, 65535)));
}

// ---------------------------------------------------------------------------
// ParseFreeDate

struct FreeCase {
  // The text, the value ParseFreeDate must return, and the date it must leave, which is checked
  // also when it returns false.
  const char* text;
  bool ok;
  TDate expected;
};

// Called without settings, ParseFreeDate uses the settings in force. Under them an entry is a year
// below 3000, optionally with a sign or ca. before it, or two years.
TEST(ParseFreeDate, TableWithTheSettingsInForce) {
  TDate dual = MakeDate(0, 0, 0, 0, 1750);
  dual.DualYear = true;
  const FreeCase cases[] = {
      {"1850", true, MakeDate(0, 0, 0, 0, 1850)},
      {"  1850  ", true, MakeDate(0, 0, 0, 0, 1850)},
      {"ca. 1850", true, MakeDate(4, 0, 0, 0, 1850)},
      {"CA 1850", true, MakeDate(4, 0, 0, 0, 1850)},
      {"Ca.1850", true, MakeDate(4, 0, 0, 0, 1850)},
      {"?1850", true, MakeDate(4, 0, 0, 0, 1850)},
      {"<1850", true, MakeDate(1, 0, 0, 0, 1850)},
      {"> 1850", true, MakeDate(2, 0, 0, 0, 1850)},
      {"-1850", true, MakeDate(8, 0, 0, 0, 1850)},
      {"~1850", true, MakeDate(5, 0, 0, 0, 1850)},
      {"=1850", true, MakeDate(6, 0, 0, 0, 1850)},
      {"1850 1860", true, MakeDate(9, 0, 0, 0, 1850, 0, 0, 1860)},
      {"1850 -", true, MakeDate(7, 0, 0, 0, 1850)},
      {"1750/51", true, dual},
      {"", true, TDate{}},
      {"?", true, MakeDate(4, 0, 0, 0, 0)},
      // Not understood.
      {"abc", false, TDate{}},
      {"MAR 1850", false, MakeDate(0, 0, 0, 0, 1850)},  // a month word as prefix is lost
      {"bis 1850", false, MakeDate(0, 0, 0, 0, 1850)},
      {"1850 - 1860", false, MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860)},
      {"1850 bis 1860", false, MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860)},
      {"<1850 -", false, MakeDate(1, 0, 0, 0, 1850)},
      {"1850 1860 1870", false, MakeDate(9, 0, 0, 0, 1850, 0, 0, 1860)},
      {"1850 bis", false, MakeDate(0, 0, 0, 0, 1850)},
      // Without separators in the settings an entry is a year; a longer text
      // is not read as a wrong year ('05.03.1850' is no year 503).
      {"05.03.1850", false, TDate{}},
      {"1850-1860", false, TDate{}},
      {"3000", false, TDate{}},
      {"2999", true, MakeDate(0, 0, 0, 0, 2999)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    // Every field and flag starts set, so each case proves that ParseFreeDate clears whatever its
    // text does not fill, also on failure.
    TDate d = MakeDate(1, 3, 9, 9, 9, 9, 9, 9);  // everything is replaced
    d.DualYear2 = d.BC = true;
    EXPECT_EQ(ParseFreeDate(d, c.text), c.ok);
    EXPECT_EQ(Describe(d), Describe(c.expected));
  }
}

TEST(ParseFreeDate, LongPrefixWithoutDigitsEndsInLinearTime) {
  // The prefix scan tests for a month word only while the prefix is short
  // enough to be one; a long text of letters must not make it quadratic.
  const std::string text(200000, 'x');
  TDate d;
  // The long prefix makes the parse fail, yet the year after it is still taken, as with 'MAR 1850'
  // in the table above.
  EXPECT_FALSE(ParseFreeDate(d, text + " 1850"));
  EXPECT_EQ(d.Year, 1850);
}

// Each case points to one of these settings. The copies differ from dots only in order, separators
// or the century window.
TEST(ParseFreeDate, OtherSettingsReadDayMonthAndYear) {
  TDateEntrySettings dots;
  dots.FirstSeparator = ".";
  dots.SecondSeparator = ".";
  TDateEntrySettings ymd = dots;
  // Order 4 reads year, month, day, as '1850.3.5' and '18500305' show.
  ymd.Order = 4;
  TDateEntrySettings mdy = dots;
  // Order 2 reads month, day, year, here with slashes.
  mdy.Order = 2;
  mdy.FirstSeparator = mdy.SecondSeparator = "/";
  TDateEntrySettings window = dots;
  // With the window on and pivot 2030, a two-digit year gets a century: 20 gives 2020, 50 gives
  // 1950.
  window.CenturyWindow = true;
  window.CenturyPivot = 2030;

  struct Case {
    const TDateEntrySettings* settings;
    const char* text;
    bool ok;
    TDate expected;
  };
  // A day the month does not have is dropped while month and year stay: 31.4.1850, 30.2.2000, and
  // 29.2.1900, since 1900 is no leap year. A month above 12 is dropped, and text where the year
  // belongs leaves year 0.
  const Case cases[] = {
      {&dots, "5.3.1850", true, MakeDate(0, 0, 5, 3, 1850)},
      {&dots, "3.1850", true, MakeDate(0, 0, 0, 3, 1850)},
      {&dots, "5.MAR.1850", true, MakeDate(0, 0, 5, 3, 1850)},
      {&dots, "5.Vend.11", true, MakeDate(0, 2, 5, 1, 11)},
      {&dots, "05031850", true, MakeDate(0, 0, 5, 3, 1850)},
      {&dots, "5/3/1850", true, MakeDate(0, 0, 5, 3, 1850)},  // other punctuation
      {&dots, "ca. 5.3.1850 -", false, MakeDate(4, 0, 5, 3, 1850)},  // no FROM after a qualifier
      {&dots, "31.4.1850", false, MakeDate(0, 0, 0, 4, 1850)},
      {&dots, "30.2.2000", false, MakeDate(0, 0, 0, 2, 2000)},
      {&dots, "29.2.1900", false, MakeDate(0, 0, 0, 2, 1900)},
      {&dots, "29.2.2000", true, MakeDate(0, 0, 29, 2, 2000)},
      {&dots, "29.2.0", true, MakeDate(0, 0, 29, 2, 0)},  // year 0 counts as a leap year
      {&dots, "5.13.1850", false, MakeDate(0, 0, 5, 0, 1850)},
      {&dots, "5.3.abc", false, MakeDate(0, 0, 5, 3, 0)},
      {&ymd, "1850.3.5", true, MakeDate(0, 0, 5, 3, 1850)},
      {&ymd, "18500305", true, MakeDate(0, 0, 5, 3, 1850)},
      {&mdy, "3/5/1850", true, MakeDate(0, 0, 5, 3, 1850)},
      {&window, "5.3.20", true, MakeDate(0, 0, 5, 3, 2020)},
      {&window, "5.3.50", true, MakeDate(0, 0, 5, 3, 1950)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    TDate d;
    EXPECT_EQ(ParseFreeDate(d, c.text, *c.settings), c.ok);
    EXPECT_EQ(Describe(d), Describe(c.expected));
  }
}

// ---------------------------------------------------------------------------
// ParseGedcomDateTime, ParseDateOnly, ParseTimeOnly

TEST(ParseGedcomDateTime, DateAndTime) {
  // 5 March 1850 is day -18197 from 30 December 1899.
  const double day = -18197;
  // Date and time are read separately. The result is the day number plus the fraction of a day,
  // e.g. 14:05:30 adds (50400 + 300 + 30) / 86400 = 50730 / 86400.
  struct Case {
    const char* date;
    const char* time;
    double expected;
  };
  // A date that is not a whole valid day of years 1 to 9999 adds 0, leaving only the time. A time
  // field that cannot be read counts as 0, but a number out of range drops the whole time.
  const Case cases[] = {
      {"5 MAR 1850", "14:05:30", day + (14 * 3600 + 5 * 60 + 30) / 86400.0},
      {"5 MAR 1850", "14:05", day + (14 * 3600 + 5 * 60) / 86400.0},
      {"5 MAR 1850", "14", day + 14 / 24.0},
      {"5 MAR 1850", "", day},
      {" 5 mar 1850 ", " 14 : 05 ", day + (14 * 3600 + 5 * 60) / 86400.0},
      {"5.3.1850", "", day},
      {"9 DEC 2026", "", 46365},
      {"29 FEB 2000", "", 36585},
      {"1 JAN 1", "", -693593},
      {"31 DEC 9999", "23:59:59", 2958465 + 86399 / 86400.0},
      // 1900 is no leap year: only the time of day is left.
      {"29 FEB 1900", "12:00", 0.5},
      {"31 APR 1850", "", 0},
      {"MAR 1850", "", 0},
      {"1850", "", 0},
      {"5 MAR 10000", "", 0},
      {"70000 MAR 1850", "", 0},  // out of range: no date, no exception
      {"", "12:00", 0.5},
      // A time that cannot be formed adds nothing.
      {"5 MAR 1850", "24:00", day},
      {"5 MAR 1850", "12:60", day},
      {"5 MAR 1850", "12:00:60", day},
      {"5 MAR 1850", "-1:00", day},
      {"5 MAR 1850", "12:05:30:10", day + (12 * 3600 + 5 * 60) / 86400.0},  // seconds "30:10"
      {"5 MAR 1850", "ab:05", day + 5 * 60 / 86400.0},
  };
  // EXPECT_DOUBLE_EQ allows for rounding in the fraction of a day.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " / " + c.time);
    EXPECT_DOUBLE_EQ(ParseGedcomDateTime(c.date, c.time), c.expected);
  }
  // ParseDateOnly gives the day number alone, and ParseTimeOnly gives the fraction alone: 06:00 is
  // a quarter of a day.
  EXPECT_DOUBLE_EQ(ParseDateOnly("5 MAR 1850"), day);
  EXPECT_DOUBLE_EQ(ParseTimeOnly("06:00"), 0.25);
}

}  // namespace
