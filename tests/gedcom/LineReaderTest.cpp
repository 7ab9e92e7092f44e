#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <vector>

#include "gedcom/CharSets.h"
#include "gedcom/GedcomTags.h"
#include "gedcom/LineReader.h"
#include "model/StringTools.h"
#include "support/TempDir.h"

namespace {

struct TLine {
  int Level = 0;
  std::string Tag;
  int TagCode = 0;
  std::string Value;
  bool operator==(const TLine&) const = default;
};

void PrintTo(const TLine& l, std::ostream* os) {
  *os << "{" << l.Level << " '" << l.Tag << "' #" << l.TagCode << " '" << l.Value << "'}";
}

TLine L(int level, std::string tag, std::string value) {
  const int code = GedcomTagCode(tag);
  return {level, std::move(tag), code, std::move(value)};
}

// Writes bytes to a file and reads it with the line reader.
class LineReaderTest : public testing::Test {
protected:
  void SetUp() override { ResetGedcomLineReader(); }

  // A new file: the reader starts afresh, as for each read.
  void Open(const std::string& bytes, std::uint8_t charSet) {
    ResetGedcomLineReader();
    const std::string path = Dir.Write("in.ged", bytes);
    ASSERT_TRUE(State.Open(path, TBinaryFile::TMode::Read));
    State.CharSet = charSet;
  }

  TLine Next() {
    TLine l;
    std::uint8_t code = 0;
    ReadGedcomLine(State, l.Level, l.Tag, code, l.Value);
    l.TagCode = code;
    return l;
  }

  // Every line up to the end of the file; the guard turns a hang into a failure.
  std::vector<TLine> ReadAll(const std::string& bytes, std::uint8_t charSet) {
    Open(bytes, charSet);
    std::vector<TLine> lines;
    for (std::size_t guard = 0; !State.AtEnd; ++guard) {
      if (guard > bytes.size() + 2) {
        ADD_FAILURE() << "the reader does not come to an end";
        break;
      }
      lines.push_back(Next());
    }
    return lines;
  }

  // The first line of a file holding just this line.
  TLine First(const std::string& bytes, std::uint8_t charSet = csANSI) {
    Open(bytes, charSet);
    return Next();
  }

  TTempDir Dir;
  TGedcomReaderState State;
};

std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string s;
  for (char16_t u : text) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    s += bigEndian ? hi : lo;
    s += bigEndian ? lo : hi;
  }
  return s;
}

TEST_F(LineReaderTest, SplitsLevelTagAndValue) {
  struct TCase { std::string In; TLine Out; };
  const TCase cases[] = {
      {"0 @I1@ INDI", L(0, "INDI", "@I1@")},
      {"1 NAME Hans /Meier/", L(1, "NAME", "Hans /Meier/")},
      {"2 CONT", L(2, "CONT", "")},
      {"2 CONC  x", L(2, "CONC", " x")},
      {"1 NAME ", L(1, "NAME", "")},
      {"1 NOTE a  b  ", L(1, "NOTE", "a  b  ")},
      {"12 DATE 1850", L(1, "2", "DATE 1850")},     // levels are single digits
      {"1BIRT", L(1, "BIRT", "")},
      {"1   BIRTH   Y", L(1, "BIRTH", "  Y")},      // the alias gets the tag's code
      {"   1 SEX M", L(1, "SEX", "M")},             // leading blanks removed
      {"\xEF\xBB\xBF" "0 HEAD", L(0, "HEAD", "")},  // byte-order mark removed
      {"xy 1 BIRT", L(1, "BIRT", "")},              // anything before the first digit
      {"no digit here", L(0, "", "")},
      {"0 @N3@ NOTE Some text", L(0, "NOTE Some text", "@N3@")},
      {"0 @X1@   INDI  ", L(0, "INDI", "@X1@")},
      {"0 @I9@", L(0, "", "@I9@")},
      {"1 @I1@ x", L(1, "@I1@", "x")},              // identifiers move only at level 0
      {"1 ST.NAME Hof", L(1, "ST.NAME", "Hof")},    // not in the tag table: code 0
  };
  for (const auto& c : cases) EXPECT_EQ(First(c.In), c.Out) << c.In;
  EXPECT_EQ(First("0 @I1@ INDI").TagCode, tagINDI);
  EXPECT_EQ(First("1 BIRTH").TagCode, tagBIRT);
}

TEST_F(LineReaderTest, EveryTagGetsItsCodeAlsoWhenManyTagsAlternate) {
  // All tags and aliases of the table and tags outside it, long and short,
  // three times over: a tag read again gets the same code as the first time.
  std::vector<std::string> tags;
  for (const TGedcomTagEntry& entry : GedcomTagTable) {
    if (!entry.Tag.empty()) tags.emplace_back(entry.Tag);
    if (!entry.Alias.empty()) tags.emplace_back(entry.Alias);
  }
  for (const char* other : {"ST.DAT.V", "ST.DAT.W", "ST.SACH.#001", "ST.SACH.#002", "ST.SACH.##B1", "_GODF", "X",
                            "BIRTX", "ST.A.VERY.LONG.TAG.OF.MANY.BYTES", "ST.A.VERY.LONG.TAG.OF.MANY.BYTEZ"})
    tags.emplace_back(other);
  std::string file;
  std::vector<TLine> expected;
  for (int round = 0; round < 3; ++round)
    for (const std::string& tag : tags) {
      file += "1 " + tag + " v\r\n";
      expected.push_back(L(1, tag, "v"));
    }
  std::vector<TLine> lines = ReadAll(file, csANSI);
  ASSERT_FALSE(lines.empty());
  lines.pop_back();  // the empty line at the end
  EXPECT_EQ(lines, expected);
}

TEST_F(LineReaderTest, AllLineEndsAndSkippedEmptyLines) {
  const auto lines = ReadAll("0 HEAD\r\n1 A\n1 B\r1 C\n\n\r\n\r\r2 D", csANSI);
  EXPECT_EQ(lines, (std::vector<TLine>{L(0, "HEAD", ""), L(1, "A", ""), L(1, "B", ""),
                                       L(1, "C", ""), L(2, "D", "")}));
  EXPECT_EQ(GedcomLineCount(), 5);
}

TEST_F(LineReaderTest, AFinalLineEndGivesOneEmptyLineAtTheEnd) {
  const auto lines = ReadAll("0 HEAD\r\n0 TRLR\r\n\r\n", csANSI);
  EXPECT_EQ(lines, (std::vector<TLine>{L(0, "HEAD", ""), L(0, "TRLR", ""), L(0, "", "")}));
  EXPECT_EQ(State.PercentRead, 100);
}

// The text of a line and the CONC parts that continue it, joined.
std::string Joined(const std::vector<TLine>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += lines[i].Value;
  return text;
}

TEST_F(LineReaderTest, LongLinesGoOnInContinuationLines) {
  // The first 256 characters are the line; the rest follows in parts of up to
  // 256 characters, as CONC lines one level below it.
  const std::string note = "1 NOTE " + std::string(300, 'x');
  auto lines = ReadAll(note + "\n1 NEXT", csANSI);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], L(1, "NOTE", std::string(256 - 7, 'x')));
  EXPECT_EQ(lines[1], L(2, "CONC", std::string(300 - 249, 'x')));
  EXPECT_EQ(lines[2], L(1, "NEXT", ""));
  EXPECT_EQ(GedcomLineCount(), 2);  // parts are no lines of the file

  // A line longer than the read buffer, and one of exactly 256 characters.
  const std::string exact = "1 NOTE " + std::string(249, 'y');
  lines = ReadAll("0 @N1@ NOTE " + std::string(10000, 'z') + "\r\n" + exact + "\r\n0 TRLR", csANSI);
  // (the head "0 @N1@ NOTE " leaves 244 characters of the text on the line)
  ASSERT_EQ(lines.size(), 1u + 40u + 2u);
  EXPECT_EQ(lines[0].Value, "@N1@");
  for (std::size_t i = 1; i <= 40; ++i) EXPECT_EQ(lines[i].Level, 1) << i;
  EXPECT_EQ(lines[0].Tag.substr(5) + Joined(lines, 1, 41), std::string(10000, 'z'));
  EXPECT_EQ(lines[41].Value, std::string(249, 'y'));
  EXPECT_EQ(lines[42], L(0, "TRLR", ""));

  // A UTF-8 character is not parted: it begins the next part.
  const std::string umlauts = "1 NOTE " + std::string(248, 'a') + "\xC3\xA4\xC3\xB6";
  lines = ReadAll(umlauts, csUTF8);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Value, std::string(248, 'a'));
  EXPECT_EQ(lines[1], L(2, "CONC", "\xE4\xF6"));

  // Nor is an ANSEL letter parted from the mark before it.
  lines = ReadAll("1 NOTE " + std::string(248, 'a') + "\xE2" "e", csANSEL);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Value, std::string(248, 'a'));
  EXPECT_EQ(lines[1], L(2, "CONC", "\xE9"));

  // A line at the deepest level has no level below it: its rest is dropped.
  lines = ReadAll("9 NOTE " + std::string(300, 'x') + "\n1 NEXT", csANSI);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Value.size(), 249u);
  EXPECT_EQ(lines[1], L(1, "NEXT", ""));
}

TEST_F(LineReaderTest, LinesAcrossBufferBoundariesAreIntact) {
  // Lines of every length from 3 to 300 with the three kinds of line end, so
  // that every split of a line and of CR LF across two buffer fills occurs.
  std::string file;
  std::vector<TLine> expected;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int n = 0; n < 300; ++n) {
    std::string value(static_cast<std::size_t>(n), static_cast<char>('a' + n % 26));
    file += "2 CONC " + value + ends[n % 3];
    if (value.size() > 249) {
      expected.push_back(L(2, "CONC", value.substr(0, 249)));
      expected.push_back(L(3, "CONC", value.substr(249)));
    } else {
      expected.push_back(L(2, "CONC", value));
    }
  }
  auto lines = ReadAll(file + "0 TRLR", csANSI);
  expected.push_back(L(0, "TRLR", ""));
  EXPECT_EQ(lines, expected);
}

TEST_F(LineReaderTest, PushBackDeliversTheLastLineOnceMore) {
  Open("0 HEAD\n1 CHAR ANSI\n0 TRLR\n", csANSI);
  EXPECT_EQ(Next(), L(0, "HEAD", ""));
  EXPECT_EQ(Next(), L(1, "CHAR", "ANSI"));
  PushBackGedcomLine();
  EXPECT_EQ(Next(), L(1, "CHAR", "ANSI"));
  EXPECT_EQ(GedcomLineCount(), 2);
  EXPECT_EQ(Next(), L(0, "TRLR", ""));
  EXPECT_EQ(GedcomLineCount(), 3);
  PushBackGedcomLine();
  ResetGedcomLineReader();
  EXPECT_EQ(GedcomLineCount(), 0);
  EXPECT_EQ(Next(), L(0, "", ""));  // the reset dropped the push-back
  EXPECT_TRUE(State.AtEnd);
}

TEST_F(LineReaderTest, EightBitSetsAreConvertedPerLine) {
  EXPECT_EQ(First("1 NAME M\xE8" "uller /\xE2" "Etienne/", csANSEL), L(1, "NAME", "M\xFCller /\xC9tienne/"));
  EXPECT_EQ(First("1 NAME \x8A\xD5", csMacintosh), L(1, "NAME", "\xE4'"));
  EXPECT_EQ(First("1 NAME M\x81ller", csIBMPC), L(1, "NAME", "M\xFCller"));
  EXPECT_EQ(First("1 NAME M\xC3\xBCller", csUTF8), L(1, "NAME", "M\xFCller"));
  EXPECT_EQ(First("1 NAME M\xFCller", csANSI), L(1, "NAME", "M\xFCller"));
  // Windows-1252 read as UTF-8: the line keeps its level, tag and 1252 text.
  EXPECT_EQ(First("1 NAME M\xFCller", csUTF8), L(1, "NAME", "M\xFCller"));
  EXPECT_EQ(First("2 PLAC M\xE1laga", csUTF8), L(2, "PLAC", "M\xE1laga"));
  EXPECT_EQ(First("\xEF\xBB\xBF" "0 HEAD", csUTF8), L(0, "HEAD", ""));
}

TEST_F(LineReaderTest, LinesOfBlanksAndControlCharactersAreSkippedLikeEmptyOnes) {
  // Such a line delivered as an empty level-0 line would end the record it
  // stands in; skipped, the lines after it stay in the record.
  const struct {
    const char* Name;
    std::string Between;  // stands between "1 NAME A" and "1 SEX M"
  } cases[] = {
      {"blanks", "   \r\n"},
      {"a tab and blanks", " \t \r\n"},
      {"a DOS end-of-file byte", "\x1A\r\n"},
      {"control characters", "\x1A\x00\x7F\x1B \n"},
      {"several such lines", "  \r\n\x1A\r\x0C\n"},
  };
  for (const auto& c : cases) {
    for (std::uint8_t charSet : {csANSI, csUTF8, csIBMPC, csANSEL}) {
      ResetGedcomLineReader();
      const auto lines = ReadAll("0 @I1@ INDI\r\n1 NAME A\r\n" + c.Between + "1 SEX M\r\n0 TRLR\r\n", charSet);
      EXPECT_EQ(lines, (std::vector<TLine>{L(0, "INDI", "@I1@"), L(1, "NAME", "A"), L(1, "SEX", "M"),
                                           L(0, "TRLR", ""), L(0, "", "")}))
          << c.Name << ", set " << int(charSet);
      EXPECT_EQ(GedcomLineCount(), 4) << c.Name;
    }
  }
  // After the last line, with or without a line end: the file just ends.
  for (const char* tail : {"\x1A", "\x1A\r\n", "  ", "\r\n\x1A\x1A"}) {
    ResetGedcomLineReader();
    EXPECT_EQ(ReadAll(std::string("0 HEAD\r\n0 TRLR\r\n") + tail, csANSI),
              (std::vector<TLine>{L(0, "HEAD", ""), L(0, "TRLR", ""), L(0, "", "")}));
    EXPECT_EQ(GedcomLineCount(), 2);
  }
  // A first line with text but no digit is still delivered (as an empty line).
  EXPECT_EQ(First("no digit here"), L(0, "", ""));
}

TEST_F(LineReaderTest, LinesWithoutALevelContinueTheTextBeforeThem) {
  // A text whose line breaks were written as they are: its further lines
  // have no level. They go on as CONT lines of the line before (at its level
  // after a CONT or CONC line), so the record goes on and the text is kept.
  const std::string text =
      "0 @I1@ INDI\r\n1 NOTE This note was broken\r\nby a raw line break\r\n  and 1880 more\r\n1 SEX F\r\n"
      "0 @N1@ NOTE\r\nnote text\r\n0 TRLR\r\n";
  const std::vector<TLine> expected{L(0, "INDI", "@I1@"), L(1, "NOTE", "This note was broken"),
                                    L(2, "CONT", "by a raw line break"), L(2, "CONT", "and 1880 more"),
                                    L(1, "SEX", "F"), L(0, "NOTE", "@N1@"), L(1, "CONT", "note text"),
                                    L(0, "TRLR", ""), L(0, "", "")};
  for (std::uint8_t charSet : {csANSI, csUTF8, csIBMPC, csANSEL}) {
    ResetGedcomLineReader();
    EXPECT_EQ(ReadAll(text, charSet), expected) << "set " << int(charSet);
    EXPECT_EQ(GedcomLineCount(), 8);
  }
  std::u16string wide(text.begin(), text.end());
  for (bool bigEndian : {false, true}) {
    ResetGedcomLineReader();
    EXPECT_EQ(ReadAll(Utf16(wide, bigEndian), bigEndian ? csUTF16BE : csUTF16LE), expected);
  }
  // Converted as any line; the text of a long one goes on in CONC parts.
  ResetGedcomLineReader();
  EXPECT_EQ(ReadAll("1 NOTE a\nM\x81ller\n", csIBMPC),
            (std::vector<TLine>{L(1, "NOTE", "a"), L(2, "CONT", "M\xFCller"), L(0, "", "")}));
  ResetGedcomLineReader();
  const auto lines = ReadAll("1 NOTE a\n" + std::string(300, 'x') + "\n", csANSI);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], L(2, "CONT", std::string(256, 'x')));
  EXPECT_EQ(lines[2], L(3, "CONC", std::string(44, 'x')));
  // After a line that holds no text, the line goes on with its value (a CONC
  // line with a blank in front), so that an event goes on as well.
  EXPECT_EQ(ReadAll("1 BIRT\r\n2 PLAC Hamburg\r\nAltona\r\n2 DATE 1850\r\n", csANSI),
            (std::vector<TLine>{L(1, "BIRT", ""), L(2, "PLAC", "Hamburg"), L(3, "CONC", " Altona"),
                                L(2, "DATE", "1850"), L(0, "", "")}));
  // On the 16-bit path a line of blanks before such a line is skipped, as on
  // the 8-bit path, and takes nothing of it.
  EXPECT_EQ(ReadAll(Utf16(u"1 NOTE a\r\n   \r\nsecond paragraph\r\n", false), csUTF16LE),
            (std::vector<TLine>{L(1, "NOTE", "a"), L(2, "CONT", "second paragraph"), L(0, "", "")}));
  // At the start of the file, after the trailer and below a line of the
  // deepest level there is nothing to continue: the line is read as it stands.
  EXPECT_EQ(ReadAll("0 TRLR\r\nEnd of file\r\n", csANSI),
            (std::vector<TLine>{L(0, "TRLR", ""), L(0, "", ""), L(0, "", "")}));
  ResetGedcomLineReader();
  EXPECT_EQ(ReadAll("xy 0 HEAD\n9 NOTE a\nno digit\n", csANSI),
            (std::vector<TLine>{L(0, "HEAD", ""), L(9, "NOTE", "a"), L(0, "", ""), L(0, "", "")}));
}

TEST_F(LineReaderTest, Utf8SplitByTheLengthCutKeepsTheLine) {
  // Byte 256 is the lead byte of a two-byte character: only that character goes.
  const std::string line = "1 NOTE " + std::string(248, 'x') + "\xC3\xBC" "tail";
  EXPECT_EQ(First(line, csUTF8), L(1, "NOTE", std::string(248, 'x')));
}

TEST_F(LineReaderTest, Utf16BothByteOrders) {
  const std::u16string text = u"\uFEFF0 HEAD\r\n1 NAME \u00E4\u0416/x/\r\n0 TRLR\r\n";
  for (bool bigEndian : {false, true}) {
    const auto lines = ReadAll(Utf16(text, bigEndian), bigEndian ? csUTF16BE : csUTF16LE);
    EXPECT_EQ(lines, (std::vector<TLine>{L(0, "HEAD", ""), L(1, "NAME", "\xE4*/x/"), L(0, "TRLR", ""),
                                         L(0, "", "")}))
        << (bigEndian ? "big-endian" : "little-endian");
  }
}

TEST_F(LineReaderTest, Utf16UnitsAbove255AreTheirWindows1252Characters) {
  // The same characters as the UTF-8 path gives; "*" where 1252 has none,
  // and for each half of a surrogate pair.
  const std::u16string text =
      u"1 NOTE \u20AC5 \u2013 \u201E\u017E\u201C \u0160\u0152\u017E\u2026 \u0416 \U0001F600 \u0141\u0151\n";
  for (bool bigEndian : {false, true}) {
    ResetGedcomLineReader();
    EXPECT_EQ(First(Utf16(text, bigEndian), bigEndian ? csUTF16BE : csUTF16LE),
              L(1, "NOTE", "\x80" "5 \x96 \x84\x9E\x93 \x8A\x8C\x9E\x85 * ** L\xF6"))
        << (bigEndian ? "big-endian" : "little-endian");
  }
  EXPECT_EQ(First("1 NOTE \xE2\x82\xAC" "5 \xE2\x80\x93 \xE2\x80\x9E\xC5\xBE\xE2\x80\x9C \xC5\xA0\xC5\x92\xC5\xBE"
                  "\xE2\x80\xA6",
                  csUTF8),
            L(1, "NOTE", "\x80" "5 \x96 \x84\x9E\x93 \x8A\x8C\x9E\x85"));
}

TEST_F(LineReaderTest, Utf16LinesWithoutDigitOrStartingWithCode255) {
  const std::u16string text = u"  HEAD x  y\n\u00FF1 SKIPPED\n\n1 NAME a\n\u00FF2 LAST";
  const auto lines = ReadAll(Utf16(text, false), csUTF16LE);
  // No leading removal on this path: a line that does not start with a digit
  // has level 10, an empty tag and the value from the blank after its first word.
  EXPECT_EQ(lines, (std::vector<TLine>{L(10, "", " x  y"), L(1, "NAME", "a"), L(0, "", "")}));
}

TEST_F(LineReaderTest, Utf16LinesGoOnInContinuationLines) {
  const std::u16string text = u"1 NOTE " + std::u16string(400, u'\u0416') + u"\n1 NEXT";
  auto lines = ReadAll(Utf16(text, true), csUTF16BE);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Value, std::string(249, '*'));
  EXPECT_EQ(lines[1], L(2, "CONC", std::string(400 - 249, '*')));
  EXPECT_EQ(lines[2], L(1, "NEXT", ""));
  EXPECT_EQ(GedcomLineCount(), 2);
  // A part may begin with the character 255, which passes over a line only
  // at its start; a line at the deepest level drops its rest.
  const std::u16string y = u"1 NOTE " + std::u16string(249, u'a') + u"\u00FF" + u"\r\n9 NOTE " +
                           std::u16string(300, u'b') + u"\r\n0 TRLR";
  lines = ReadAll(Utf16(y, false), csUTF16LE);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], L(2, "CONC", "\xFF"));
  EXPECT_EQ(lines[2].Value, std::string(249, 'b'));
  EXPECT_EQ(lines[3], L(0, "TRLR", ""));
}

TEST_F(LineReaderTest, BadInputEndsNormally) {
  // An odd last byte of a UTF-16 file is ignored.
  EXPECT_EQ(ReadAll(Utf16(u"0 HEAD\n0 TRLR", false) + "\x31", csUTF16LE),
            (std::vector<TLine>{L(0, "HEAD", ""), L(0, "TRLR", "")}));
  EXPECT_EQ(ReadAll("\x31", csUTF16BE), (std::vector<TLine>{L(0, "", "")}));
  // A file of NUL bytes, and a line that never ends.
  EXPECT_EQ(ReadAll(std::string(100000, '\0'), csANSI), (std::vector<TLine>{L(0, "", "")}));
  // (on the UTF-16 path NUL units are characters: a line of level 10)
  EXPECT_EQ(ReadAll(std::string(100000, '\0'), csUTF16LE), (std::vector<TLine>{L(10, "", "")}));
  auto lines = ReadAll("1 NOTE " + std::string(1000000, 'x'), csUTF8);
  ASSERT_EQ(lines.size(), 1u + (1000000u - 249u + 248u) / 249u);
  EXPECT_EQ(Joined(lines, 0, lines.size()), std::string(1000000, 'x'));
  // UTF-8 cut off by the end of the file: the broken line is 1252 text.
  EXPECT_EQ(ReadAll("0 HEAD\n1 NAME ab\xE2\x82", csUTF8),
            (std::vector<TLine>{L(0, "HEAD", ""), L(1, "NAME", "ab\xE2\x82")}));
  // An empty file.
  EXPECT_EQ(ReadAll("", csANSI), std::vector<TLine>{});
  State.AtEnd = false;
  EXPECT_EQ(Next(), L(0, "", ""));
  EXPECT_TRUE(State.AtEnd);
}

TEST_F(LineReaderTest, AReadErrorRaises) {
  TGedcomReaderState closed;
  int level;
  std::string tag, value;
  std::uint8_t code;
  EXPECT_THROW(ReadGedcomLine(closed, level, tag, code, value), EInOutError);
  closed.CharSet = csUTF16LE;
  EXPECT_THROW(ReadGedcomLine(closed, level, tag, code, value), EInOutError);
}

class TFakeProgress : public TReadProgress {
public:
  void SetPosition(int position) override { Positions.push_back(position); }
  void Show() override { ++Shows; }
  void Hide() override {}
  void Repaint() override { ++Repaints; }
  std::vector<int> Positions;
  int Shows = 0, Repaints = 0;
};

TEST_F(LineReaderTest, ProgressEveryThousandLinesAndShownOnlyAfterAWhile) {
  std::string file;
  for (int i = 0; i < 2500; ++i) file += "1 NOTE 0123456789\r\n";  // 19 bytes a line
  TFakeProgress bar;
  Open(file, csANSI);
  State.Progress = &bar;
  State.StartTime = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i) Next();
  // 1000 lines end in the tenth block of 2048 bytes: 20480 of 47500 bytes read.
  EXPECT_EQ(bar.Positions, (std::vector<int>{39}));  // round(43 * 0.9)
  EXPECT_EQ(bar.Shows, 0);
  EXPECT_EQ(bar.Repaints, 1);
  State.StartTime -= std::chrono::seconds(1);
  while (!State.AtEnd) Next();
  EXPECT_EQ(bar.Positions.size(), 2u);
  EXPECT_EQ(bar.Shows, 1);
  EXPECT_EQ(bar.Repaints, 2);
}

TEST_F(LineReaderTest, PercentReadOfTheSixteenBitPath) {
  Open(Utf16(u"0 HEAD\n0 TRLR\n", false), csUTF16LE);  // 28 bytes
  Next();
  EXPECT_EQ(State.PercentRead, 14 * 100 / 28);
  Next();
  EXPECT_EQ(State.PercentRead, 100);
  EXPECT_TRUE(State.AtEnd);
}

// The character set a file is read in before its header names one: the first
// two bytes tell the two UTF-16 orders from the 8-bit path.
std::uint8_t CharSetOfFirstBytes(std::string_view bytes) {
  const std::string_view first = bytes.substr(0, 2);
  if (first == std::string_view("\0" "0", 2) || first == "\xFE\xFF") return csUTF16BE;
  if (first == std::string_view("0\0", 2) || first == "\xFF\xFE") return csUTF16LE;
  return csNotStated;
}

// The set a header's CHAR value names; a UTF-16 file keeps its byte order.
std::uint8_t CharSetOfCharLine(const std::string& value, std::uint8_t current) {
  if (value == "ASCII") return csASCII;
  const std::string upper = UpCaseString(value);
  if (upper == "MACINTOSH") return csMacintosh;
  if (upper == "IBMPC" || upper == "IBM PC") return csIBMPC;
  if (upper == "ANSEL") return csANSEL;
  if (upper == "UTF-8" || upper == "UTF8") return csUTF8;
  return IsUtf16CharSet(current) ? current : std::uint8_t{csANSI};
}

// How many lines a file holds that are not empty: runs of characters (bytes,
// or 16-bit units in a UTF-16 set) between CR and LF.
std::size_t NonEmptyLines(std::string_view bytes, std::uint8_t charSet) {
  const bool wide = IsUtf16CharSet(charSet);
  const std::size_t step = wide ? 2 : 1;
  std::size_t lines = 0;
  bool inLine = false;
  for (std::size_t i = 0; i + step <= bytes.size(); i += step) {
    unsigned unit = static_cast<unsigned char>(bytes[i]);
    if (wide) {
      const unsigned next = static_cast<unsigned char>(bytes[i + 1]);
      unit = charSet == csUTF16BE ? unit << 8 | next : next << 8 | unit;
    }
    const bool end = unit == '\r' || unit == '\n';
    if (!end && !inLine) ++lines;
    inLine = !end;
  }
  return lines;
}

// Every corpus file is read to its end through the path its first bytes and
// its CHAR line choose, as the reader driver does: each line of the file comes
// out as one line, and a file with a trailer ends with it.
TEST_F(LineReaderTest, CorpusFilesReadToTheEndThroughTheirOwnPath) {
  namespace fs = std::filesystem;
  const fs::path corpus = STIRPA_CORPUS_DIR;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::map<std::string, std::vector<TLine>> readFiles;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    const std::string path = entry.path().string();
    SCOPED_TRACE(path);
    const std::string bytes = TTempDir::Read(path);
    ResetGedcomLineReader();
    ASSERT_TRUE(State.Open(path, TBinaryFile::TMode::Read));
    State.CharSet = CharSetOfFirstBytes(bytes);
    const std::uint8_t firstSet = State.CharSet;
    std::vector<TLine> lines;
    bool inHeader = false;
    while (!State.AtEnd && lines.size() <= bytes.size()) {
      lines.push_back(Next());
      const TLine& line = lines.back();
      if (line.Level == 0) inHeader = line.Tag == "HEAD";
      if (inHeader && line.Level == 1 && line.Tag == "CHAR")
        State.CharSet = CharSetOfCharLine(line.Value, State.CharSet);
    }
    EXPECT_TRUE(State.AtEnd);
    EXPECT_EQ(State.PercentRead, 100);
    // One line per line of the file, and one empty line more when the file
    // ends in a line break.
    const std::size_t expected = NonEmptyLines(bytes, firstSet);
    EXPECT_GE(lines.size(), expected);
    EXPECT_LE(lines.size(), expected + 1);
    // The empty line delivered at the end of the file is not counted.
    const bool endLine = !lines.empty() && lines.back() == L(0, "", "");
    EXPECT_EQ(GedcomLineCount(), static_cast<std::int64_t>(lines.size() - (endLine ? 1 : 0)));
    std::string ascii = bytes;  // the trailer of a UTF-16 file, too
    std::erase(ascii, '\0');
    if (ascii.find("0 TRLR") != std::string::npos) {
      while (!lines.empty() && lines.back() == L(0, "", "")) lines.pop_back();
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back().Level, 0);
      EXPECT_EQ(lines.back().Tag.substr(0, 4), "TRLR");  // (one file has "TRLR2r")
    }
    readFiles[entry.path().filename().string()] = std::move(lines);
  }
  EXPECT_GE(readFiles.size(), 30u);

  // The sample in both UTF-16 byte orders reads alike and with its letters.
  const auto& le = readFiles["555SAMPLE16LE.GED"];
  EXPECT_GT(le.size(), 50u);
  EXPECT_EQ(le, readFiles["555SAMPLE16BE.GED"]);
  EXPECT_EQ(readFiles["utf16le_bom.ged"], readFiles["utf16be_bom.ged"]);
  EXPECT_EQ(readFiles["utf16le_bom.ged"], readFiles["utf16le_nobom.ged"]);
  EXPECT_EQ(readFiles["utf16le_bom.ged"], readFiles["utf16be_nobom.ged"]);
  // The same header in UTF-8 with a byte-order mark.
  EXPECT_EQ(readFiles["utf16le_bom.ged"], readFiles["utf8_bom.ged"]);
  EXPECT_EQ(readFiles["utf8_bom.ged"].front(), L(0, "HEAD", ""));
  const auto& ansel = readFiles["ansel_specified.ged"];
  ASSERT_GE(ansel.size(), 5u);
  EXPECT_EQ(ansel[4], L(0, "TEXT", "a \xDEorn in my side"));
}

// Every corpus file read in every character set comes to an end without a fault.
TEST_F(LineReaderTest, CorpusFilesReadToTheEndInEveryCharacterSet) {
  namespace fs = std::filesystem;
  const fs::path corpus = STIRPA_CORPUS_DIR;
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    const std::uint64_t size = entry.file_size();
    for (std::uint8_t cs = csNotStated; cs <= csUTF8; ++cs) {
      ResetGedcomLineReader();
      ASSERT_TRUE(State.Open(entry.path().string(), TBinaryFile::TMode::Read));
      State.CharSet = cs;
      std::uint64_t lines = 0;
      while (!State.AtEnd && lines <= size) {
        Next();
        ++lines;
      }
      EXPECT_TRUE(State.AtEnd) << entry.path() << " set " << int(cs);
      EXPECT_FALSE(size > 10 && lines == 0) << entry.path() << " set " << int(cs);
    }
  }
}

}  // namespace
