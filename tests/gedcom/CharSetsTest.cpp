#include <gtest/gtest.h>

#include "gedcom/CharSets.h"

namespace {

struct TCase {
  std::uint8_t CharSet;
  std::string In;
  std::string Out;  // Windows-1252 bytes
};

// Names the case in plain ASCII (the bytes are shown in hexadecimal).
void PrintTo(const TCase& c, std::ostream* os) {
  *os << "set" << int(c.CharSet) << "_";
  for (unsigned char b : c.In) {
    if (b >= 0x80 || b < 0x20) {
      static const char hex[] = "0123456789ABCDEF";
      *os << 'x' << hex[b >> 4] << hex[b & 15];
    } else {
      *os << static_cast<char>(b);
    }
  }
}

class ConvertToAnsiTest : public testing::TestWithParam<TCase> {};

TEST_P(ConvertToAnsiTest, GivesTheWindows1252Text) {
  EXPECT_EQ(ConvertToAnsi(GetParam().CharSet, GetParam().In), GetParam().Out);
}

INSTANTIATE_TEST_SUITE_P(Ansel, ConvertToAnsiTest, testing::Values(
    TCase{csANSEL, "M\xE8" "uller", "M\xFCller"},         // diaeresis before its letter
    TCase{csANSEL, "\xE8" "a \xE2" "E \xFE" "y", "\xE4 \xC9 \xFD"},
    TCase{csANSEL, "\xE1" "a\xE3" "O\xE4" "n\xEA" "A\xF0" "c\xEE" "y", "\xE0\xD4\xF1\xC5\xE7\xFF"},
    TCase{csANSEL, "\xE8" "x", "x"},                        // no such combination: mark dropped
    TCase{csANSEL, "\xE5" "a\xF6" "b", "ab"},               // marks that are always dropped
    // The caron and the diaeresis over letters that 1252 has with them; a caron
    // over any other letter is dropped.
    TCase{csANSEL, "\xE9" "Simek /\xE9" "zi\xE9" "zka/ \xE8" "Y \xE9" "c", "\x8Aimek /\x9Ei\x9Eka/ \x9F c"},
    TCase{csANSEL, "\xA1\xA2\xA5\xA6\xB2\xB5\xB6\xB9\xC3\xC5\xCF", "L\xD8\xC6\x8C\xF8\xE6\x9C\xA3\xA9\xBF\xDF"},
    TCase{csANSEL, "a\x80\xA7\xC4\xE0\xFF" "b\x7F", "ab\x7F"},  // bytes without an equivalent
    TCase{csANSEL, "20\xC0" "C Stra\xC7" "e 5\xC8", "20\xB0" "C Stra\xDF" "e 5\x80"},  // degree, eszett, euro
    TCase{csANSEL, "end\xE8", "end"},                       // mark at the end of the line
    TCase{csANSEL, "\xE8\xE2" "e", "\xE9"},                 // stacked marks: the last one counts
    TCase{csANSEL, "\xE2\xA5", "\xC6"}));                   // a mark over a special letter

INSTANTIATE_TEST_SUITE_P(MacRoman, ConvertToAnsiTest, testing::Values(
    TCase{csMacintosh, "\x8A\xD5\xE9", "\xE4'\xC8"},
    TCase{csMacintosh, "\xD2quoted\xD3 \xD0 \xCA\xF5", "\"quoted\" - \x20i"},
    TCase{csMacintosh, "\xDB\xA7\xF0 plain", "\x80\xDF? plain"}));

INSTANTIATE_TEST_SUITE_P(IbmPc, ConvertToAnsiTest, testing::Values(
    TCase{csIBMPC, "M\x81ller Stra\xE1" "e \x84\x94", "M\xFCller Stra\xDF" "e \xE4\xF6"}));

INSTANTIATE_TEST_SUITE_P(Utf8, ConvertToAnsiTest, testing::Values(
    TCase{csUTF8, "M\xC3\xBCller", "M\xFCller"},
    TCase{csUTF8, "\xE2\x82\xAC 5 \xC5\x93", "\x80 5 \x9C"},           // euro sign, oe ligature
    TCase{csUTF8, "\xD0\x96 \xE4\xB8\xAD", "? ?"},                    // no 1252 equivalent
    // Latin letters that 1252 lacks stand as their letter without the mark
    // (the double acute as the diaeresis); the ligature ij has none.
    TCase{csUTF8, "\xC5\x81ukasz Wa\xC5\x82\xC4\x99sa Erd\xC5\x91s \xC8\x98tef\xC4\x83nescu \xC4\xB3",
          "Lukasz Walesa Erd\xF6s Stefanescu ?"},
    TCase{csUTF8, "a\xF0\x9F\x98\x80" "b", "a?b"},                   // four bytes: one character
    TCase{csUTF8, "\xEF\xBF\xBD" "A", "?A"},                        // U+FFFD: no 1252 equivalent
    // A line that is not UTF-8 keeps its bytes as Windows-1252 text, the
    // UTF-8 in it included: nothing of the line is lost.
    TCase{csUTF8, "M\xFCller", "M\xFCller"},
    TCase{csUTF8, "Jos\xE9 /Garc\xED" "a/", "Jos\xE9 /Garc\xED" "a/"},
    TCase{csUTF8, "M\xC3\xBCller \x96 M\xE1laga", "M\xC3\xBCller \x96 M\xE1laga"},
    TCase{csUTF8, "abc\xC3", "abc\xC3"},                             // line ends in a sequence
    TCase{csUTF8, "\xE2\x82" "x", "\xE2\x82" "x"},                  // missing continuation
    // Bytes that begin no UTF-8 character, overlong forms and surrogates:
    // the line is 1252 text ("\x85\x94" is an ellipsis and a closing quote).
    TCase{csUTF8, "\xB1\x82\xAC" "A", "\xB1\x82\xAC" "A"},
    TCase{csUTF8, "wait\x85\x94", "wait\x85\x94"},
    TCase{csUTF8, "\xC0\x80" "x", "\xC0\x80" "x"},
    TCase{csUTF8, "\xE0\x80\xAF", "\xE0\x80\xAF"},
    TCase{csUTF8, "\xED\xA0\x80", "\xED\xA0\x80"},
    TCase{csUTF8, "\xF5\x80\x80\x80", "\xF5\x80\x80\x80"}));

INSTANTIATE_TEST_SUITE_P(Unconverted, ConvertToAnsiTest, testing::Values(
    TCase{csNotStated, "M\xFCller\xE8", "M\xFCller\xE8"},
    TCase{csASCII, "M\xFCller\xE8", "M\xFCller\xE8"},
    TCase{csANSI, "M\xFCller\xE8", "M\xFCller\xE8"}));

TEST(Utf8ToAnsi, ASequenceSplitByTheLengthCutLosesOnlyThatCharacter) {
  std::string s = "ab\xC3\xBC\xE2\x82";
  EXPECT_EQ(Utf8ToAnsi(s.data(), s.size(), true), 3u);
  EXPECT_EQ(s.substr(0, 3), "ab\xFC");
  // Without the cut the same bytes are no UTF-8: they stay as they are, 1252 text.
  s = "ab\xC3\xBC\xE2\x82";
  EXPECT_EQ(Utf8ToAnsi(s.data(), s.size(), false), 6u);
  EXPECT_EQ(s, "ab\xC3\xBC\xE2\x82");
  // With the cut, a broken sequence before the end still makes the line 1252.
  s = "a\xE2" "b\xE2\x82";
  EXPECT_EQ(Utf8ToAnsi(s.data(), s.size(), true), 5u);
  EXPECT_EQ(s, "a\xE2" "b\xE2\x82");
}

TEST(WideUnitToAnsi, CharactersOfWindows1252AndTheOthers) {
  const struct {
    std::uint16_t Unit;
    char Ansi;
  } cases[] = {
      {0x20AC, '\x80'}, {0x2013, '\x96'}, {0x201E, '\x84'}, {0x201C, '\x93'}, {0x0160, '\x8A'},
      {0x0152, '\x8C'}, {0x017E, '\x9E'}, {0x2026, '\x85'}, {0x0178, '\x9F'},
      {0x0416, '*'}, {0x4E2D, '*'}, {0xFFFD, '*'},   // no 1252 equivalent
      {0xD83D, '*'}, {0xDE00, '*'},                  // surrogate halves
  };
  for (const auto& c : cases) EXPECT_EQ(WideUnitToAnsi(c.Unit), c.Ansi) << std::hex << c.Unit;
}

}  // namespace
