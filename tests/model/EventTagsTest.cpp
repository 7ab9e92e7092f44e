/*
 * Checks the event tag table both ways, tag to kind number by exact, case-sensitive lookup and
 * kind number back to tag, plus each kind's priority, which kinds are attributes, and what a kind
 * past the table yields.
 */
#include <gtest/gtest.h>

#include "model/EventTags.h"

namespace {

TEST(EventTags, KindsAndPrioritiesOfTheTable) {
  struct TCase { std::string_view Tag; std::uint8_t Kind; std::uint8_t Priority; };
  const TCase cases[] = {
      {"EVEN", 1, 7},  {"BIRT", 4, 1},  {"BURI", 6, 10}, {"CHR", 10, 2},
      {"DEAT", 14, 9}, {"CAST", 24, 1}, {"TITL", 36, 7}, {"DIV", 38, 9},
      {"MARR", 44, 5}, {"MARS", 45, 8}, {"---2", 46, 7}, {"SLGS", 51, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EventKindOfTag(c.Tag), c.Kind) << c.Tag;
    EXPECT_EQ(EventPriority(c.Kind), c.Priority) << c.Tag;
    EXPECT_EQ(EventTagOfKind(c.Kind), c.Tag);
  }
}

TEST(EventTags, EveryRowIsFoundUnderItsOwnNumber) {
  // Row 0 is skipped; every later row's tag must map back to its own index, so a tag listed twice
  // fails for at least one of its rows.
  for (std::size_t row = 1; row < EventTagCount; ++row)
    EXPECT_EQ(EventKindOfTag(EventTagTable[row].Tag), row) << EventTagTable[row].Tag;
}

TEST(EventTags, LookupIsExactAndCaseSensitive) {
  for (std::string_view tag : {"marr", "birt", "BIR", "BIRTH", "", "----", "_ADR", "XYZ"})
    EXPECT_EQ(EventKindOfTag(tag), 0) << tag;
}

TEST(EventTags, AttributeRowsAndOutOfRangeKinds) {
  EXPECT_FALSE(IsAttributeKind(ekWILL));
  EXPECT_TRUE(IsAttributeKind(ekCAST));
  EXPECT_TRUE(IsAttributeKind(ekTITL));
  EXPECT_FALSE(IsAttributeKind(ekANUL));
  EXPECT_EQ(EventTagOfKind(200), "----");
  EXPECT_EQ(EventPriority(200), 0);
}

}  // namespace
