/*
 * Tests the conversion of coordinate text to signed degrees and back. ParseCoordinate takes the
 * hemisphere letter as the sign, with S and W negative, and returns NoCoordinate when the letter
 * is missing. FormatCoordinate picks the letter from the sign and writes up to ten significant
 * digits, never an exponent. The last test checks that the two functions read and write the same
 * values.
 */
#include <gtest/gtest.h>

#include "gedcom/Coordinates.h"

namespace {

// The letter may be lower case, and a comma serves as well as a dot. A text with no N, S, E or W,
// including an empty or blank one, gives NoCoordinate. A lone letter reads as 0.
TEST(ParseCoordinate, ReadsHemisphereAndDegrees) {
  struct TCase { std::string_view Text; double Degrees; };
  const TCase cases[] = {
      {"N53.5", 53.5},    {"W9,98", -9.98},  {"S33,9", -33.9}, {"e10", 10},
      {" s 1.25 ", -1.25},  // trimmed; the blank after the letter is ignored
      {"N1.5.5", 2.0},      // a second separator starts the fraction over
      {"E12\xB0" "30'", 1230},   // other characters are ignored, digits run on
      {"N12\xB0" ".30'", 12.3},
      {"N", 0},
      {"53.5", NoCoordinate}, {"X12", NoCoordinate}, {"", NoCoordinate}, {"   ", NoCoordinate},
  };
  for (const auto& c : cases) EXPECT_NEAR(ParseCoordinate(c.Text), c.Degrees, 1e-12) << c.Text;
}

// Four hundred nines after the dot add up to 1 within double precision, so the value is 1 + 1 = 2.
// The digits stay in the fraction and never grow the whole part.
TEST(ParseCoordinate, AVeryLongFractionStaysAFraction) {
  const std::string text = "N1." + std::string(400, '9');
  EXPECT_NEAR(ParseCoordinate(text), 2.0, 1e-9);
}

// The first argument is the letter for negative values and the second for positive ones; zero and
// -0.0 both take the positive letter.
TEST(FormatCoordinate, LetterAndTenSignificantDigits) {
  EXPECT_EQ(FormatCoordinate('S', 'N', 53.5), "N53.5");
  // The float nearest 53.55, widened to double, is 53.549999237..., so ten digits show the float's
  // error.
  EXPECT_EQ(FormatCoordinate('S', 'N', static_cast<float>(53.55)), "N53.54999924");
  EXPECT_EQ(FormatCoordinate('W', 'E', -9.98), "W9.98");
  EXPECT_EQ(FormatCoordinate('W', 'E', 0.0), "E0");
  EXPECT_EQ(FormatCoordinate('W', 'E', -0.0), "E0");
  EXPECT_EQ(FormatCoordinate('S', 'N', 1.0 / 3), "N0.3333333333");
  // Values whose general form has an exponent get a plain fraction.
  EXPECT_EQ(FormatCoordinate('S', 'N', 0.00001), "N0.00001");
  EXPECT_EQ(FormatCoordinate('W', 'E', -0.000012345678912), "W0.00001234567891");
  EXPECT_EQ(FormatCoordinate('S', 'N', 1e-300), "N0");
  EXPECT_EQ(FormatCoordinate('S', 'N', 1e15), "N1000000000000000");
}

// Each written text must read back within 1e-9 of the value it came from.
TEST(FormatCoordinate, ReadsBackAsTheSameValue) {
  for (const double degrees : {53.55, -9.98, 0.0, 0.00001, -0.00042, 179.9999, -89.123456789}) {
    const std::string text = FormatCoordinate('S', 'N', degrees);
    EXPECT_NEAR(ParseCoordinate(text), degrees, 1e-9) << text;
  }
}

}  // namespace
