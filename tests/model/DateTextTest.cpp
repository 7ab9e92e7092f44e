// Writing dates: GEDCOM text, date-time text, display text, comparison, and
// the round trip of GEDCOM texts through the parser.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "DateTestSupport.h"
#include "model/Dates.h"

namespace {

using DateTestSupport::Describe;
using DateTestSupport::MakeDate;
using DateTestSupport::WithFlags;

TEST(DateToGedcom, Table) {
  struct Case {
    TDate date;
    const char* text;
  };
  const Case cases[] = {
      {TDate{}, ""},
      {MakeDate(0, 0, 5, 3, 1850), "5 MAR 1850"},
      {MakeDate(1, 0, 0, 0, 1850), "BEF 1850"},
      {MakeDate(2, 0, 0, 12, 1850), "AFT DEC 1850"},
      {MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860), "BET 1850 AND 1860"},
      {MakeDate(4, 0, 1, 1, 1850), "ABT 1 JAN 1850"},
      {MakeDate(5, 0, 0, 0, 1850), "EST 1850"},
      {MakeDate(6, 0, 0, 0, 1850), "CAL 1850"},
      {MakeDate(7, 0, 0, 0, 1850), "FROM 1850"},
      {MakeDate(8, 0, 0, 0, 1860), "TO 1860"},
      {WithFlags(MakeDate(9, 0, 0, 0, 1750, 0, 0, 1760), true, false), "FROM 1750/51 TO 1760"},
      {WithFlags(MakeDate(3, 0, 0, 0, 1750, 0, 0, 1760), false, false, true, true),
       "BET 1750 AND 1760/61 B.C."},
      // Dual years: always two digits of the following year.
      {WithFlags(MakeDate(0, 0, 0, 0, 1799), true, false), "1799/00"},
      {WithFlags(MakeDate(0, 0, 0, 0, 1708), true, false), "1708/09"},
      {WithFlags(MakeDate(0, 0, 0, 0, 5), true, false), "5/06"},
      {WithFlags(MakeDate(0, 0, 0, 0, 65535), true, false), "65535/36"},
      // B.C.: only with a year.
      {WithFlags(MakeDate(0, 0, 5, 3, 44), false, true), "5 MAR 44 B.C."},
      {WithFlags(MakeDate(0, 0, 5, 3, 0), false, true), "5 MAR "},
      // Calendars: month codes, no escape.
      {MakeDate(0, 3, 5, 7, 5600), "5 ADS 5600"},
      {MakeDate(0, 3, 0, 13, 5600), "ELL 5600"},
      {MakeDate(0, 2, 0, 13, 11), "COMP 11"},
      {MakeDate(0, 2, 1, 1, 11), "1 VEND 11"},
      {MakeDate(0, 1, 0, 2, 1700), "FEB 1700"},
      {MakeDate(3, 3, 5, 1, 5600, 0, 13, 5601), "BET 5 TSH 5600 AND ELL 5601"},
      // Months without a word are left out; a point without year keeps its blank.
      {MakeDate(0, 0, 0, 13, 1850), "1850"},
      {MakeDate(0, 2, 0, 14, 11), "11"},
      {MakeDate(0, 0, 5, 0, 0), "5 "},
      {MakeDate(0, 0, 5, 3, 0), "5 MAR "},
      // A keyword without a point after it writes no date; a range or period
      // without one of its points writes the other.
      {MakeDate(4, 0, 0, 0, 0), ""},
      {MakeDate(3, 0, 0, 0, 0), ""},
      {MakeDate(9, 0, 0, 0, 0, 0, 0, 1860), "TO 1860"},
      {MakeDate(7, 0, 0, 0, 0, 0, 3, 1860), "TO MAR 1860"},
      {MakeDate(3, 0, 0, 0, 0, 0, 0, 1860), "BEF 1860"},
      {MakeDate(0, 0, 0, 0, 0, 0, 0, 1860), "BEF 1860"},
      {MakeDate(4, 0, 0, 0, 0, 0, 0, 1860), "ABT 1860"},
      {MakeDate(9, 0, 0, 0, 1850), "FROM 1850"},
      {MakeDate(3, 0, 0, 0, 1850), "AFT 1850"},
      // A range without keyword and a FROM with an end keep their end.
      {MakeDate(0, 0, 0, 0, 1850, 0, 0, 1860), "BET 1850 AND 1860"},
      {MakeDate(7, 0, 0, 0, 1850, 0, 0, 1860), "FROM 1850 TO 1860"},
      // Other qualifiers write their first point only.
      {MakeDate(4, 0, 0, 0, 1850, 0, 0, 1860), "ABT 1850"},
      {MakeDate(42, 0, 0, 0, 1850, 0, 0, 1860), "1850"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.date));
    EXPECT_EQ(DateToGedcom(c.date), c.text);
  }
}

TEST(DateToGedcom, RoundTripThroughTheParser) {
  for (const auto& c : DateTestSupport::GedcomCases()) {
    if (!c.roundTrips) continue;
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    TDate parsed;
    ParseGedcomDate(parsed, c.text);
    const std::string written = DateToGedcom(parsed);
    SCOPED_TRACE("written '" + written + "'");
    TDate again;
    ParseGedcomDate(again, written);
    TDate expected = parsed;
    if (c.roundTripQualifier >= 0) expected.Qualifier = static_cast<std::uint8_t>(c.roundTripQualifier);
    EXPECT_EQ(Describe(again), Describe(expected));
    // Written once more, the text is stable.
    EXPECT_EQ(DateToGedcom(again), written);
  }
}

TEST(DateTimeToGedcom, CalendarDayOfTheValue) {
  EXPECT_EQ(DateTimeToGedcom(46365), "9 DEC 2026");
  EXPECT_EQ(DateTimeToGedcom(46365.99), "9 DEC 2026");
  EXPECT_EQ(DateTimeToGedcom(2), "1 JAN 1900");
  EXPECT_EQ(DateTimeToGedcom(36585.5), "29 FEB 2000");
  // Before the epoch the day is the whole day below the value.
  EXPECT_EQ(DateTimeToGedcom(-18197), "5 MAR 1850");
  EXPECT_EQ(DateTimeToGedcom(-18197 + 0.75), "5 MAR 1850");
  EXPECT_EQ(DateTimeToGedcom(-693593), "1 JAN 1");
  EXPECT_EQ(DateTimeToGedcom(2958465.5), "31 DEC 9999");
  // Values that are no day of years 1 to 9999 give no text.
  EXPECT_EQ(DateTimeToGedcom(-693594), "");
  EXPECT_EQ(DateTimeToGedcom(2958466), "");
  EXPECT_EQ(DateTimeToGedcom(1e300), "");
  EXPECT_EQ(DateTimeToGedcom(std::numeric_limits<double>::quiet_NaN()), "");
  // The parser's values come back as the same day.
  EXPECT_EQ(DateTimeToGedcom(ParseGedcomDateTime("17 AUG 1790", "23:59:59")), "17 AUG 1790");
}

TEST(DateDisplayText, WithTheSettingsInForce) {
  struct Case {
    TDate date;
    const char* text;
  };
  const Case cases[] = {
      {TDate{}, ""},
      {WithFlags(TDate{}, true, true, true, true), ""},
      {MakeDate(4, 3, 0, 0, 0), ""},
      {MakeDate(0, 0, 5, 3, 1850), "51850"},
      {MakeDate(0, 2, 5, 1, 11), "5Vendemiaire11"},
      {MakeDate(0, 2, 0, 13, 11), "Jour_Complementairs11"},
      {MakeDate(0, 3, 0, 7, 0), "Adar Sheni?"},
      {MakeDate(0, 0, 0, 0, 1850), "1850"},
      {MakeDate(0, 0, 0, 3, 1850), "1850"},
      {MakeDate(0, 0, 0, 3, 0), "?"},
      {MakeDate(0, 0, 5, 0, 0), "5??"},  // an unknown month shows "?" in every style
      {WithFlags(MakeDate(0, 0, 0, 0, 1799), true, false), "1799/00"},
      {WithFlags(MakeDate(0, 0, 0, 0, 44), false, true), "44"},
      {MakeDate(3, 0, 0, 0, 1850, 0, 0, 1860), "1850 1860"},
      {WithFlags(MakeDate(3, 0, 0, 0, 44, 0, 0, 1860), false, true), "44  1860"},
      {MakeDate(3, 0, 0, 0, 0, 0, 0, 1860), " 1860"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.date));
    EXPECT_EQ(DateDisplayText(c.date), c.text);
  }
}

TEST(DateDisplayText, OrdersSeparatorsAndMonthStyles) {
  const TDate date = MakeDate(0, 0, 5, 3, 1850);
  struct Case {
    int order, monthStyle;
    bool twoDigitDay;
    const char* sep1;
    const char* sep2;
    TDate date;
    const char* text;
  };
  const Case cases[] = {
      {0, 1, false, ".", ".", date, "5.3.1850"},
      {0, 2, true, ".", ".", date, "05.03.1850"},
      {0, 2, true, ".", ".", MakeDate(0, 0, 0, 3, 1850), "03.1850"},
      {1, 1, false, "-", "/", date, "5-1850/3"},
      {2, 1, false, "/", "/", date, "3/5/1850"},
      {2, 1, false, "/", "/", MakeDate(0, 0, 0, 0, 1850), "1850"},
      {3, 1, false, " ", " ", date, "3 1850 5"},
      {4, 2, true, "-", "-", date, "1850-03-05"},
      {4, 2, true, "-", "-", MakeDate(0, 0, 0, 3, 1850), "1850-03"},
      {4, 2, true, "-", "-", MakeDate(0, 0, 0, 0, 1850), "1850"},
      {5, 1, false, ".", ".", date, "1850.5.3"},
      {4, 1, false, ".", ".", MakeDate(0, 2, 5, 1, 11), "11.Vendemiaire.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TDateEntrySettings s;
    s.Order = c.order;
    s.MonthStyle = c.monthStyle;
    s.TwoDigitDay = c.twoDigitDay;
    s.FirstSeparator = c.sep1;
    s.SecondSeparator = c.sep2;
    EXPECT_EQ(DateDisplayText(c.date, s), c.text);
  }
}

TEST(DateDisplayText, EmptyExactlyWhenAllSixNumbersAreZero) {
  // Every combination of zero and non-zero numbers, in every order, month
  // style and calendar, with and without flags.
  for (int order = 0; order <= 5; ++order)
    for (int monthStyle = 0; monthStyle <= 2; ++monthStyle)
      for (int calendar : {0, 2, 3})
        for (int mask = 0; mask < 64; ++mask)
          for (bool flags : {false, true}) {
            TDateEntrySettings s;
            s.Order = order;
            s.MonthStyle = monthStyle;
            TDate d = MakeDate(0, calendar, mask & 1 ? 5 : 0, mask & 2 ? 14 : 0, mask & 4 ? 1850 : 0,
                               mask & 8 ? 6 : 0, mask & 16 ? 14 : 0, mask & 32 ? 1860 : 0);
            d = WithFlags(d, flags, flags, flags, flags);
            EXPECT_EQ(DateDisplayText(d, s).empty(), mask == 0)
                << "order " << order << " style " << monthStyle << " calendar " << calendar
                << " mask " << mask;
            EXPECT_EQ(DateIsEmpty(d), mask == 0) << "calendar " << calendar << " mask " << mask;
          }
}

TEST(CompareDates, FirstPointsByYearMonthDay) {
  struct Case {
    TDate a, b;
    int result;
  };
  const Case cases[] = {
      {MakeDate(0, 0, 0, 0, 1850), TDate{}, 0},
      {MakeDate(0, 0, 3, 3, 1850), MakeDate(0, 0, 5, 3, 1850), -1},
      {MakeDate(0, 0, 5, 3, 1850), MakeDate(0, 0, 3, 3, 1850), 1},
      {MakeDate(0, 0, 0, 3, 1850), MakeDate(0, 0, 5, 3, 1850), 0},
      {MakeDate(0, 0, 0, 0, 1850), MakeDate(0, 0, 5, 3, 1850), 0},
      {MakeDate(0, 0, 0, 0, 1850), MakeDate(0, 0, 0, 0, 1851), -1},
      {MakeDate(0, 0, 31, 12, 1851), MakeDate(0, 0, 1, 1, 1850), 1},
      {MakeDate(0, 0, 31, 2, 1850), MakeDate(0, 0, 1, 3, 1850), -1},
      {MakeDate(0, 0, 5, 0, 1850), MakeDate(0, 0, 3, 0, 1850), 0},  // unknown month stops
      {MakeDate(0, 0, 5, 3, 0), MakeDate(0, 0, 3, 3, 0), 0},        // unknown year stops
      {MakeDate(0, 0, 5, 3, 1850), MakeDate(0, 0, 5, 3, 1850), 0},
      // Qualifier, calendar, flags and second points take no part.
      {MakeDate(1, 3, 5, 3, 1850, 1, 1, 1900), MakeDate(2, 0, 5, 3, 1850, 1, 1, 1800), 0},
      {WithFlags(MakeDate(0, 0, 0, 0, 44), false, true), MakeDate(0, 0, 0, 0, 45), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Describe(c.a) + " vs " + Describe(c.b));
    EXPECT_EQ(CompareDates(c.a, c.b), c.result);
  }
}

}  // namespace
