// The word-at-a-time searches for CR and LF and for the blank after a tag,
// and the short copy of the writer: they must give exactly what a
// byte-by-byte loop gives, at every position of a word and across the last,
// overlapping word.
#include <gtest/gtest.h>

#include <string>

#include "gedcom/LineBreaks.h"

namespace {

// The two searches, each with the bytes it looks for and bytes that differ
// from them in one bit or only in the high bit (and the zero byte), which it
// must pass over.
struct TSearch {
  const char* Name;
  std::size_t (*Find)(const char*, std::size_t, std::size_t);
  std::string Targets;
  std::string Neighbours;
};

TEST(FindLineBreak, BothSearchesAgreeWithAByteLoopAtEveryPosition) {
  const TSearch searches[] = {
      {"line break", FindLineBreak, "\r\n", std::string("\x0C\x0E\x8A\x8D\x00\xFF\x0B\x09", 8)},
      {"blank", FindBlank, " ", std::string("\x21\x22\x30\xA0\x00\x60\x28\x24\x09", 9)},
  };
  for (const TSearch& search : searches) {
    const auto naive = [&](const std::string& s, std::size_t from) {
      while (from < s.size() && search.Targets.find(s[from]) == std::string::npos) ++from;
      return from;
    };
    for (std::size_t size = 0; size <= 26; ++size) {
      std::string text;
      for (std::size_t i = 0; i < size; ++i)
        text += i % 3 == 0 ? search.Neighbours[i % search.Neighbours.size()] : 'a';
      for (const char target : search.Targets) {
        for (std::size_t at = 0; at <= size; ++at) {  // at == size: none
          std::string s = text;
          if (at < size) s[at] = target;
          for (std::size_t from = 0; from <= size; ++from)
            ASSERT_EQ(search.Find(s.data(), from, s.size()), naive(s, from))
                << search.Name << ": size " << size << ", target at " << at << ", from " << from;
        }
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
