#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/StringHashTable.h"
#include "model/StringTools.h"

namespace {
int x = 1, y = 2;

TEST(StringHashTable, EmptyTableFindsNothing) {
  TStringHashTable t;
  EXPECT_EQ(t.Find("A"), nullptr);
  EXPECT_EQ(t.Find(""), nullptr);
}

TEST(StringHashTable, OnlyExactKeysAreFound) {
  TStringHashTable t;
  t.Add("AB1", &x);
  EXPECT_EQ(t.Find("AB1"), &x);
  EXPECT_EQ(t.Find("AB"), nullptr);    // proper prefix
  EXPECT_EQ(t.Find("AB12"), nullptr);  // longer key
  EXPECT_EQ(t.Find("ab1"), nullptr);   // other case
}

TEST(StringHashTable, PrefixKeysAndOverwriteShareNodes) {
  TStringHashTable t;
  t.Add("AB", &x);
  const auto nodes = t.NodeCount();
  t.Add("A", &y);
  EXPECT_EQ(t.NodeCount(), nodes);  // the node for 'A' already exists
  EXPECT_EQ(t.Find("A"), &y);
  EXPECT_EQ(t.Find("AB"), &x);
  t.Add("AB", &y);
  EXPECT_EQ(t.NodeCount(), nodes);
  EXPECT_EQ(t.Find("AB"), &y);
}

TEST(StringHashTable, EmptyKeyIsIgnored) {
  TStringHashTable t;
  t.Add("", &x);
  EXPECT_EQ(t.NodeCount(), 1u);
  EXPECT_EQ(t.Find(""), nullptr);
}

TEST(StringHashTable, SiblingsAndHighBytes) {
  TStringHashTable t;
  // A node keeps its character beside its value's position: the highest
  // byte must not reach into the position, nor the position into the byte.
  const std::string keys[] = {"@I1@", "@I2@", "@F1@", "\xC4\xD6", std::string("a\0b", 3), "\xFF", "\xFF\xFF"};
  int values[7];
  for (int i = 0; i < 7; ++i) t.Add(keys[i], &values[i]);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.Find(keys[i]), &values[i]) << i;
  EXPECT_EQ(t.Find("\xFE"), nullptr);
  EXPECT_EQ(t.Find("@I3@"), nullptr);
}

// An index of many records spreads its nodes and values over several blocks:
// every key is found with its latest value, and the nodes are exactly the
// distinct prefixes and the root.
TEST(StringHashTable, ManyKeysAcrossStorageBlocks) {
  TStringHashTable t;
  constexpr int Keys = 30000;
  std::vector<int> values(Keys);
  std::set<std::string> prefixes;
  for (int i = 0; i < Keys; ++i) {
    const std::string key = "@I" + std::to_string(i * 7919 % 100003) + "@";
    for (std::size_t n = 1; n <= key.size(); ++n) prefixes.insert(key.substr(0, n));
    t.Add(key, &values[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < Keys; i += 3) t.Add("@I" + std::to_string(i * 7919 % 100003) + "@", &x);
  EXPECT_EQ(t.NodeCount(), prefixes.size() + 1);
  for (int i = 0; i < Keys; ++i) {
    void* expected = i % 3 == 0 ? static_cast<void*>(&x) : &values[static_cast<std::size_t>(i)];
    ASSERT_EQ(t.Find("@I" + std::to_string(i * 7919 % 100003) + "@"), expected) << i;
  }
  EXPECT_EQ(t.Find("@I100003@"), nullptr);
}

TEST(StringTools, UpCaseStringFollowsTheFixedTable) {
  EXPECT_EQ(UpCaseString("az"), "AZ");
  EXPECT_EQ(UpCaseString("\xE0\xF6\xF8\xFE"), "\xC0\xD6\xD8\xDE");  // a-grave..o-umlaut, o-slash..thorn
  EXPECT_EQ(UpCaseString("\x9A\x9C"), "\x8A\x8C");
  // sharp s, y-umlaut, z-caron, division sign and non-letters stay
  EXPECT_EQ(UpCaseString("\xDF\xFF\x9E\xF7 1.-"), "\xDF\xFF\x9E\xF7 1.-");
  EXPECT_EQ(UpCaseString(""), "");
  for (int b = 0; b < 256; ++b) {
    const bool lower = (b >= 0x61 && b <= 0x7A) || b == 0x9A || b == 0x9C || (b >= 0xE0 && b <= 0xFE && b != 0xF7);
    EXPECT_EQ(UpCaseTable[b] != b, lower) << b;
  }
}

TEST(StringTools, SameLeading) {
  EXPECT_TRUE(SameLeading("a.k.a. Smith", "a.k.a. ", 7));
  EXPECT_FALSE(SameLeading("a.k.a.", "a.k.a. ", 7));
  EXPECT_FALSE(SameLeading("A.K.A. SMITH", "a.k.a. ", 7));
}

TEST(StringTools, TrimXrefTakesBlanksAndControlsOffBothEndsOnly) {
  EXPECT_EQ(TrimText(" \t@I1@\r\n"), "@I1@");
  EXPECT_EQ(TrimText("\x01 a b \x1F"), "a b");
  EXPECT_EQ(TrimText(" \x20 "), "");
  EXPECT_EQ(TrimText(""), "");
  // Bytes above 0x20 stay, the high ones too (no-break space, y-umlaut).
  EXPECT_EQ(TrimText("!\xA0x\xFF"), "!\xA0x\xFF");
}
}  // namespace
