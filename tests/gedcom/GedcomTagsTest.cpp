/*
 * Tests the tag table, in which a tag's code is its entry index and 0 means unknown. GedcomTagCode
 * finds a code from a tag or its alias, and GedcomTagText gives the tag back from a code.
 * IsEventTagCode marks the event entries, and EventCodeOfTag maps a tag to an event kind.
 */
#include <gtest/gtest.h>

#include <set>

#include "gedcom/GedcomTags.h"
#include "model/EventTags.h"

namespace {

// The expected codes are positions in the table, so the named constants such as tagBIRT must equal
// them.
TEST(GedcomTags, TagsAndAliasesGiveTheirEntryIndex) {
  struct TCase { std::string_view Tag; std::uint8_t Code; };
  const TCase cases[] = {
      {"ABBR", 1},       {"ADDR", 2},      {"ADDRESS", 2},   {"ADDRESS1", 3},
      {"_ADR", 7},       {"BIRT", 26},     {"BIRTH", 26},    {"CONC", 45},
      {"CONCATENATION", 45}, {"CONT", 48}, {"FAM", 77},      {"FAMILY", 77},
      {"HEAD", 87},      {"INDI", 90},     {"Lineage-Linked", 98},
      {"NOTE", 124},     {"SNOTE", 124},   {"_UID", 187},    {"UID", 187},   {"_PLAC_DEFN", 135}, {"_PRI", 139}, {"_PRIMARY", 139},
      {"SCHEMA", 160},   {"_SCHEMA", 160}, {"SOUR", 164},    {"TRLR", 184},
      {"TRAILER", 184},  {"_MARNM", 116},  {"_HEIRATNAME", 116}, {"WWW", 198},
  };
  for (const auto& c : cases) EXPECT_EQ(GedcomTagCode(c.Tag), c.Code) << c.Tag;
  EXPECT_EQ(tagBIRT, 26);
  EXPECT_EQ(tagLineageLinked, 98);
  EXPECT_EQ(tagWWW, 198);
}

// Matching is exact. Case counts, a prefix like BIR or a longer word like BIRTHS gives 0, and so
// does a whole line with its value.
TEST(GedcomTags, UnknownOrMiscasedTagsGiveZero) {
  for (std::string_view tag : {"", "birt", "Birth", "BIR", "BIRTHS", "ST.NAME",
                               "never-hit-this-code", "NOTE Some text"})
    EXPECT_EQ(GedcomTagCode(tag), 0) << tag;
}

// Codes start at 1 because 0 stands for an unknown tag. A tag or alias used twice would make
// GedcomTagCode return only one of the two codes.
TEST(GedcomTags, EveryEntryAndAliasIsDistinctAndFindsItself) {
  std::set<std::string_view> seen;
  int aliases = 0;
  for (std::size_t code = 1; code < GedcomTagCount; ++code) {
    const auto& e = GedcomTagTable[code];
    EXPECT_TRUE(seen.insert(e.Tag).second) << e.Tag;
    EXPECT_EQ(GedcomTagCode(e.Tag), code) << e.Tag;
    EXPECT_EQ(GedcomTagText(static_cast<std::uint8_t>(code)), e.Tag);
    if (!e.Alias.empty()) {
      ++aliases;
      EXPECT_TRUE(seen.insert(e.Alias).second) << e.Alias;
      EXPECT_EQ(GedcomTagCode(e.Alias), code) << e.Alias;
    }
  }
  // This count follows the table, so adding or removing an alias means changing it.
  EXPECT_EQ(aliases, 45);  // the long names, and SNOTE and UID of GEDCOM 7
}

// Every event entry except _ADR must have a kind in the event table.
TEST(GedcomTags, EventEntriesAreTheEventTableTagsAndAdr) {
  int events = 0;
  for (std::size_t code = 0; code < GedcomTagCount; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (!IsEventTagCode(c)) continue;
    ++events;
    const std::uint8_t kind = EventKindOfTag(GedcomTagText(c));
    EXPECT_TRUE(kind != 0 || c == tag_ADR) << GedcomTagText(c);
  }
  EXPECT_EQ(events, 51);
  EXPECT_FALSE(IsEventTagCode(tagBATM));
  EXPECT_FALSE(IsEventTagCode(tagNOTE));
  EXPECT_FALSE(IsEventTagCode(0));
  EXPECT_FALSE(IsEventTagCode(250));
}

// The event table is searched first, so a row like ---2 is found there. An alias counts only when
// it belongs to an event tag, so ADDRESS gives 0.
TEST(GedcomTags, EventCodeOfTagUsesTheEventTableThenTheAliases) {
  struct TCase { std::string_view Tag; std::uint8_t Kind; };
  const TCase cases[] = {
      {"BIRT", ekBIRT},   {"BIRTH", ekBIRT}, {"DEATH", ekDEAT}, {"MARRIAGE", ekMARR},
      {"CHRISTENING", ekCHR}, {"OCCUPATION", ekOCCU}, {"EVENT", ekEVEN},
      {"BAPL", ekBAPL},   {"---2", ekWitnessMirror},  // found in the event table directly
      {"_ADR", 0},        // an event entry without an event row
      {"ADDRESS", 0},     // an alias of a tag that is no event
      {"NOTE", 0},        {"XYZ", 0},        {"death", 0},      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(EventCodeOfTag(c.Tag), c.Kind) << c.Tag;
}

}  // namespace
