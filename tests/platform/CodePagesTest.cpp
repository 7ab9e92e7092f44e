#include <gtest/gtest.h>

#include <string>

#include "platform/CodePages.h"

namespace {

// Restores the OEM code page a test changed.
class OemCodePageGuard {
public:
  explicit OemCodePageGuard(int codePage) : Saved(GetOemCodePage()) { SetOemCodePage(codePage); }
  ~OemCodePageGuard() { SetOemCodePage(Saved); }

private:
  int Saved;
};

struct TOemRow {
  unsigned char Oem;
  unsigned char Ansi850;
  unsigned char Ansi437;
};

// A sample of both OEM tables: umlauts and sharp s (the same in both), the
// places where the two code pages differ, box drawing (as the system's best
// fit converts it), and the no-break space.
constexpr TOemRow OemRows[] = {
    {'A', 'A', 'A'},
    {0x7F, 0x7F, 0x7F},
    {0x84, 0xE4, 0xE4},  // a umlaut
    {0x94, 0xF6, 0xF6},  // o umlaut
    {0x81, 0xFC, 0xFC},  // u umlaut
    {0x8E, 0xC4, 0xC4},  // A umlaut
    {0x99, 0xD6, 0xD6},  // O umlaut
    {0x9A, 0xDC, 0xDC},  // U umlaut
    {0xE1, 0xDF, 0xDF},  // sharp s
    {0x9B, 0xF8, 0xA2},  // o slash / cent
    {0x9D, 0xD8, 0xA5},  // O slash / yen
    {0x9F, 0x83, 0x83},  // f hook: 1252 has it at 0x83
    {0xB5, 0xC1, 0xA6},  // A acute / box tee on a vertical line: broken bar
    {0xD5, 'i', '+'},    // dotless i / box corner
    {0xE0, 0xD3, 'a'},   // O acute / alpha
    {0xB3, 0xA6, 0xA6},  // light vertical: broken bar
    {0xBA, 0xA6, 0xA6},  // double vertical
    {0xC4, '-', '-'},    // light horizontal
    {0xCD, '-', '-'},    // double horizontal
    {0xDA, '+', '+'},    // light down and right
    {0xC5, '+', '+'},    // light cross
    {0xCE, '+', '+'},    // double cross
    {0xDB, 0xA6, 0xA6},  // full block
    {0xC2, '-', '-'},    // light down and horizontal: a tee on a horizontal line
    {0xDF, 0xAF, 0xAF},  // upper half block
    {0xDC, '_', '_'},    // lower half block
    {0xF8, 0xB0, 0xB0},  // degree
    {0xFD, 0xB2, 0xB2},  // superscript two
    {0xFF, 0xA0, 0xA0},  // no-break space
};

TEST(CodePages, OemTablesMapSampleRows) {
  for (const auto& row : OemRows) {
    {
      OemCodePageGuard cp(850);
      EXPECT_EQ(OemToAnsiChar(row.Oem), row.Ansi850) << "CP850 byte " << int(row.Oem);
    }
    {
      OemCodePageGuard cp(437);
      EXPECT_EQ(OemToAnsiChar(row.Oem), row.Ansi437) << "CP437 byte " << int(row.Oem);
    }
  }
}

TEST(CodePages, DefaultIs850AndUnknownCodePagesAreIgnored) {
  EXPECT_EQ(GetOemCodePage(), 850);
  OemCodePageGuard cp(437);
  SetOemCodePage(1252);
  EXPECT_EQ(GetOemCodePage(), 437);
}

TEST(CodePages, HighOemBytesNeverStayControlOrUndefined) {
  for (int cp : {850, 437}) {
    OemCodePageGuard guard(cp);
    for (int b = 0x80; b <= 0xFF; ++b) {
      const unsigned char a = OemToAnsiChar(static_cast<unsigned char>(b));
      EXPECT_GE(a, 0x20) << cp << " " << b;
      EXPECT_NE(a, '?') << cp << " " << b;
      for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_NE(a, undefined) << cp << " " << b;
    }
  }
}

TEST(CodePages, OemToCharBuffConvertsInPlaceOverWholeLength) {
  std::string s("M\x81ller\0Stra\xE1" "e", 13);
  OemToCharBuff(s.data(), s.data(), s.size());
  EXPECT_EQ(s, std::string("M\xFCller\0Stra\xDF" "e", 13));
}

TEST(CodePages, OemToCharBuffConvertsEveryByteWhereverTheFirstHighByteStands) {
  // Bytes below 0x80 stay; the first byte above may stand in any place of a
  // word or after the last whole one, in place or into another buffer, and
  // more may follow in the same word and in a later one, after a word
  // without any.
  for (std::size_t size = 0; size <= 29; ++size) {
    for (std::size_t high = 0; high <= size; ++high) {  // high == size: none
      std::string src;
      for (std::size_t i = 0; i < size; ++i) src += static_cast<char>('a' + i);
      if (high < size) src[high] = '\x81';
      if (high + 2 < size) src[high + 2] = '\xE1';
      if (high + 17 < size) src[high + 17] = '\xFE';
      std::string expected = src;
      for (char& c : expected) c = static_cast<char>(OemToAnsiChar(static_cast<unsigned char>(c)));
      std::string dst(size, '#');
      OemToCharBuff(src.data(), dst.data(), size);
      EXPECT_EQ(dst, expected) << "size " << size << ", high byte at " << high;
      OemToCharBuff(src.data(), src.data(), size);
      EXPECT_EQ(src, expected) << "in place, size " << size << ", high byte at " << high;
    }
  }
}

struct TAnsiRow {
  unsigned char Ansi;
  char32_t Unicode;
};

constexpr TAnsiRow AnsiRows[] = {
    {'A', U'A'},        {0x00, 0x0000},     {0x80, 0x20AC},  {0x81, 0x0081},
    {0x84, 0x201E},     {0x8A, 0x0160},     {0x8D, 0x008D},  {0x8F, 0x008F},
    {0x90, 0x0090},     {0x93, 0x201C},     {0x96, 0x2013},  {0x99, 0x2122},
    {0x9D, 0x009D},     {0x9F, 0x0178},     {0xA0, 0x00A0},  {0xDF, 0x00DF},
    {0xFF, 0x00FF},
};

TEST(CodePages, AnsiUnicodeRoundTrip) {
  for (const auto& row : AnsiRows) {
    EXPECT_EQ(AnsiToUnicode(row.Ansi), row.Unicode) << int(row.Ansi);
    unsigned char back = 0;
    ASSERT_TRUE(UnicodeToAnsi(row.Unicode, back)) << int(row.Ansi);
    EXPECT_EQ(back, row.Ansi);
  }
  for (int b = 0; b < 256; ++b) {
    unsigned char back = 0;
    ASSERT_TRUE(UnicodeToAnsi(AnsiToUnicode(static_cast<unsigned char>(b)), back));
    EXPECT_EQ(back, b);
  }
}

TEST(CodePages, UnicodeWithoutAnsiByteIsRejected) {
  unsigned char a = 'x';
  for (char32_t cp : {char32_t(0x0080), char32_t(0x0083), char32_t(0x0100), char32_t(0x2500),
                      char32_t(0x03B1), char32_t(0x1F600), char32_t(0x110000)})
    EXPECT_FALSE(UnicodeToAnsi(cp, a)) << std::hex << static_cast<unsigned>(cp);
}

}  // namespace
