#include <gtest/gtest.h>

#include <string>

#include "platform/CodePages.h"
#include "stirpa/DbfValues.h"

namespace {

TEST(DbfValues, DecodeRecordRef) {
  const std::pair<std::string, int> rows[] = {
      {"   ", 0},
      {"!  ", 49284},
      {"  !", 1},
      {"12", 12},                          // not 3 bytes: decimal
      {"12 ", 17 * 49284 + 18 * 222},      // 3 bytes: base 222, never trimmed
      {"\xFF\xFF\xFF", 223 * 49284 + 223 * 222 + 223},
      {"  42", 42},
      {"42 ", 20 * 49284 + 18 * 222},
      {"  42 ", 0},                        // trailing blank: no integer
      {"-7", -7},
      {"+7", 7},
      {"", 0},
      {"1", 1},
      {"1x", 0},
      {"  ", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},                   // out of range
      {"-2147483648", -2147483647 - 1},
      {"99999999999999999999999", 0},
  };
  for (const auto& [text, expected] : rows) EXPECT_EQ(DecodeRecordRef(text), expected) << '"' << text << '"';
}

TEST(DbfValues, OemTextUnderBothCodePages) {
  const int saved = GetOemCodePage();
  for (int cp : {850, 437}) {
    SetOemCodePage(cp);
    EXPECT_EQ(OemText("M\x81ller \x84\x94\xE1\xFF."), "M\xFCller \xE4\xF6\xDF .") << cp;
    EXPECT_EQ(OemText(""), "");
  }
  SetOemCodePage(saved);
}

TEST(DbfValues, MemoTextTrimsAndTurnsSoftBreaksIntoReturns) {
  // Soft line breaks split into the same lines as CR LF.
  EXPECT_EQ(MemoText(" \t\r\nErste Zeile\x8D\nzweite Zeile \x84\r\n\x1A"), "Erste Zeile\r\nzweite Zeile \xE4");
  EXPECT_EQ(MemoText("a\x8D\nb"), MemoText("a\r\nb"));
  EXPECT_EQ(MemoText("\x8D" "a"), "\ra");       // 0x8D is above blank: not trimmed
  EXPECT_EQ(MemoText("x\xFF"), "x ");            // converted after trimming
  EXPECT_EQ(MemoText(std::string(" \0\x01 ", 4)), "");
  std::string s = "  in place  ";
  ConvertMemoText(s);
  EXPECT_EQ(s, "in place");
}

}  // namespace
