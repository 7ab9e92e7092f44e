// The line discipline of the writer: CR LF, the 255-byte limit, no stray line
// breaks, and the 70-byte CONC/CONT pieces of multi-line texts.
#include <gtest/gtest.h>

#include "WriterTestSupport.h"

using namespace WriterTest;

namespace {

TEST(WriteGEDCOMLine, LevelBlankTextAndCrLf) {
  TCapture c;
  WriteGEDCOMLine(c.Out, 0, "HEAD");
  WriteGEDCOMLine(c.Out, 12, {"NAME ", "Anna", " /", "Meyer", "/"});
  WriteGEDCOMLine(c.Out, 1, {"RIN ", ""});
  EXPECT_EQ(c.Text(), "0 HEAD\r\n12 NAME Anna /Meyer/\r\n1 RIN \r\n");
}

TEST(WriteGEDCOMLine, BytesGoOutUnchanged) {
  TCapture c;
  WriteGEDCOMLine(c.Out, 1, "NOTE caf\xE9 @home@ \x80");
  EXPECT_EQ(c.Text(), "1 NOTE caf\xE9 @home@ \x80\r\n");
}

// The limit counts the CR LF: "2 PLAC " is 7 bytes, so 7 + 246 + 2 = 255 and 54 of the 300 x's are
// dropped.
TEST(WriteGEDCOMLine, LongLinesAreCutToExactly255Bytes) {
  TCapture c;
  const std::string place(300, 'x');
  WriteGEDCOMLine(c.Out, 2, {"PLAC ", place});
  WriteGEDCOMLine(c.Out, 1, std::string(251, 'y'));  // 1 + blank + 251 = 253: not cut
  WriteGEDCOMLine(c.Out, 1, std::string(252, 'z'));  // one byte too many
  const std::string& text = c.Text();
  const std::string first = "2 PLAC " + std::string(246, 'x') + "\r\n";
  ASSERT_EQ(first.size(), 255u);
  EXPECT_EQ(text.substr(0, 255), first);
  EXPECT_EQ(text.substr(255, 255), "1 " + std::string(251, 'y') + "\r\n");
  // 1 + blank + 252 + CR LF would make 256 bytes, so exactly one z is dropped and the line again
  // ends at byte 255.
  EXPECT_EQ(text.substr(510), "1 " + std::string(251, 'z') + "\r\n");
}

// Breaks at either end of a value are dropped. A run of CR and LF inside, such as "\n\n\r",
// becomes one blank. A value made only of breaks leaves nothing, giving "2 PLAC /".
TEST(WriteGEDCOMLine, ValuesCarryNoLineBreaksOfTheirOwn) {
  struct TCase {
    std::string_view Value, Written;
  };
  const TCase cases[] = {
      {"Hamburg\r\n", "Hamburg"},        {"\r\nHamburg", "Hamburg"},
      {"Ham\r\nburg", "Ham burg"},        {"Ham\n\n\rburg", "Ham burg"},
      {"Ham\rburg\n", "Ham burg"},        {"\n\r\n", ""},
  };
  for (const TCase& c : cases) {
    TCapture capture;
    WriteGEDCOMLine(capture.Out, 2, {"PLAC ", c.Value, "/"});
    EXPECT_EQ(capture.Text(), "2 PLAC " + std::string(c.Written) + "/\r\n") << c.Value;
  }
}

TEST(WriteGEDCOMLine, ALineBreakAnywhereInALongerValue) {
  // A break at the first or last byte goes, one inside becomes a blank,
  // wherever it stands in the words the writer looks at.
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      std::string value(size, 'v');
      // Even positions get an LF and odd ones a CR, so both kinds are tried at each size.
      value[at] = at % 2 == 0 ? '\n' : '\r';
      std::string written = value;
      // Example: with size 3, a break at 1 gives "v v", and a break at 0 or 2 gives "vv".
      if (at == 0 || at + 1 == size) written.erase(at, 1);
      else written[at] = ' ';
      TCapture capture;
      WriteGEDCOMLine(capture.Out, 2, {"NOTE ", value});
      EXPECT_EQ(capture.Text(), "2 NOTE " + written + "\r\n") << "size " << size << ", break at " << at;
    }
  }
}

// Only the character set of the output differs from the other tests. The same call then yields no
// bytes at all.
TEST(WriteGEDCOMLine, NothingWhenTheCharacterSetIsNotAnsi) {
  std::string bytes;
  TGedcomOutput out;
  out.CaptureTo(&bytes);
  out.CharSet = 5;
  WriteGEDCOMLine(out, 0, "HEAD");
  // Flush pushes out anything still buffered, so an empty string shows that nothing was produced,
  // not just that it was held back.
  out.Flush();
  EXPECT_EQ(bytes, "");
}

// The longest line is "9 NOTE " + 239 bytes + CR LF = 248 bytes, below the limit, so nothing is
// cut. The output must equal the plain concatenation across all 5000 writes.
TEST(WriteGEDCOMLine, ManyLinesPassTheBufferIntact) {
  TCapture c;
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    const std::string value(static_cast<std::size_t>(i % 240), static_cast<char>('a' + i % 26));
    WriteGEDCOMLine(c.Out, i % 10, {"NOTE ", value});
    expected += std::to_string(i % 10) + " NOTE " + value + "\r\n";
  }
  EXPECT_EQ(c.Text(), expected);
}

// The 200-byte title splits into pieces of 70, 70 and 60 bytes. The empty entry gives a bare "2
// CONT ". The 71 b's give one full CONT line and a one-byte CONC. Continuation lines sit one level
// below the tag.
TEST(WriteGEDCOMTextLines, ChunksOfSeventyBytes) {
  TCapture c;
  std::string title;
  for (int i = 0; i < 200; ++i) title.push_back(static_cast<char>('A' + i % 26));
  const std::vector<std::string> lines{title, "", std::string(71, 'b')};
  WriteGEDCOMTextLines(c.Out, 1, "TITL", lines);
  const std::vector<std::string> expected{
      "1 TITL " + title.substr(0, 70), "2 CONC " + title.substr(70, 70), "2 CONC " + title.substr(140),
      "2 CONT ",                       "2 CONT " + std::string(70, 'b'), "2 CONC b",
  };
  EXPECT_EQ(c.Lines(), expected);
}

// Pieces are cut at exactly byte 70 with no trimming. The 70th byte is the first blank, so the
// second piece starts with the other blank.
TEST(WriteGEDCOMTextLines, BlanksAtChunkEdgesStay) {
  TCapture c;
  const std::string text = std::string(69, 'a') + "  b ";
  WriteGEDCOMTextLines(c.Out, 2, "TEXT", std::vector<std::string>{text});
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"2 TEXT " + std::string(69, 'a') + " ", "3 CONC  b "}));
}

TEST(WriteGEDCOMTextLines, EmptyFirstLineLeavesTheBlank) {
  TCapture c;
  WriteGEDCOMTextLines(c.Out, 1, "AUTH", std::vector<std::string>{"", "Meyer"});
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"1 AUTH ", "2 CONT Meyer"}));
}

TEST(WriteGEDCOMTextLines, NothingForAnAbsentOrEmptyList) {
  TCapture c;
  WriteGEDCOMTextLines(c.Out, 1, "TEXT", nullptr);
  WriteGEDCOMTextLines(c.Out, 1, "TEXT", std::vector<std::string>{});
  EXPECT_EQ(c.Text(), "");
}

// Inside an entry, each CR LF, lone CR or lone LF starts a new CONT line, and "\n\n" gives an
// empty CONT line in between. A trailing break adds no empty line, and the next entry "six" starts
// its own CONT.
TEST(WriteGEDCOMTextLines, LineBreaksInsideAnEntryStartContLines) {
  TCapture c;
  WriteGEDCOMTextLines(c.Out, 1, "TEXT", std::vector<std::string>{"one\r\ntwo\rthree\n\nfive\r\n", "six"});
  EXPECT_EQ(c.Lines(), (std::vector<std::string>{"1 TEXT one", "2 CONT two", "2 CONT three", "2 CONT ",
                                                 "2 CONT five", "2 CONT six"}));
}

// Each amount is written with exactly two decimals and a point; a minus sign is kept.
TEST(WriteGEDCOMAmount, TwoDecimalsWithAPoint) {
  struct TCase {
    double Amount;
    std::string_view Line;
  };
  const TCase cases[] = {{12.5, "1 _EXP 12.50"}, {3, "1 _EXP 3.00"}, {-0.25, "1 _EXP -0.25"}, {1234.75, "1 _EXP 1234.75"}};
  for (const TCase& c : cases) {
    TCapture capture;
    WriteGEDCOMAmount(capture.Out, 1, "_EXP", c.Amount);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{std::string(c.Line)});
  }
  // Beyond a float's range (a double's 1e300 or -1e39) there is no amount to write.
  for (const double amount : {1e300, -1e39}) {
    TCapture capture;
    WriteGEDCOMAmount(capture.Out, 1, "_EXP", amount);
    EXPECT_TRUE(capture.Lines().empty()) << amount;
  }
}

}  // namespace
