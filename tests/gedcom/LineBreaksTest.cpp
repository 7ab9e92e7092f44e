// The word-at-a-time search for CR and LF, and the short copy of the writer:
// both must give exactly what a byte-by-byte loop gives, at every position
// of a word and across the last, overlapping word.
#include <gtest/gtest.h>

#include <string>

#include "gedcom/LineBreaks.h"

namespace {

std::size_t NaiveFind(const std::string& s, std::size_t from) {
  while (from < s.size() && s[from] != '\r' && s[from] != '\n') ++from;
  return from;
}

TEST(FindLineBreak, AgreesWithAByteLoopAtEveryPosition) {
  // Bytes that differ from CR or LF in one bit, or only in the high bit,
  // must not count as breaks; the zero byte neither.
  const std::string neighbours = std::string("\x0C\x0E\x8A\x8D\x00\xFF\x0B\x09", 8);
  for (std::size_t size = 0; size <= 26; ++size) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += i % 3 == 0 ? neighbours[i % neighbours.size()] : 'a';
    for (const char brk : {'\r', '\n'}) {
      for (std::size_t at = 0; at <= size; ++at) {  // at == size: no break
        std::string s = text;
        if (at < size) s[at] = brk;
        for (std::size_t from = 0; from <= size; ++from)
          ASSERT_EQ(FindLineBreak(s.data(), from, s.size()), NaiveFind(s, from))
              << "size " << size << ", break at " << at << ", from " << from;
      }
    }
  }
}

TEST(CopyShortText, CopiesExactlyTheBytesAsked) {
  const std::string source = "0123456789abcdefXYZ";
  for (std::size_t n = 0; n <= source.size(); ++n) {
    std::string dst(32, '#');
    CopyShortText(dst.data(), source.data(), n);
    EXPECT_EQ(dst, source.substr(0, n) + std::string(32 - n, '#')) << n;
  }
}

}  // namespace
