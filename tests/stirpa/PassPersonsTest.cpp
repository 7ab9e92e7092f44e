/*
 * Checks that the import pass makes one individual per person record, numbered by record, with a
 * sex and a religion event, and that it stops when the KONF field is missing.
 */
#include <gtest/gtest.h>

#include "PassTestSupport.h"
#include "model/EventTags.h"

namespace {

TEST_F(PassTest, PersonsGetRecordNumberSexAndReligion) {
  const struct {
    const char* Sex;
    const char* Religion;
    int ExpectedSex;
  } cases[] = {{"F", "ev", 0}, {"M", "rk", 1}, {"W", "", 2}, {"m", "", 2}, {"", "  ", 2}};
  for (const auto& c : cases) Db.AddPerson(c.Sex, c.Religion);
  Import();
  ASSERT_EQ(Tree->Individuals.Count(), 5);
  for (int i = 0; i < 5; ++i) {
    const TIndividual* p = Tree->Individuals.Items(i);
    EXPECT_EQ(p->Xref, std::to_string(i + 1));
    // Only upper-case F and M are known: F gives 0, M gives 1, and W, lower-case m or an empty
    // field give 2.
    EXPECT_EQ(p->Sex, cases[i].ExpectedSex) << cases[i].Sex;
    EXPECT_TRUE(p->Surname.empty());
    EXPECT_TRUE(p->GivenNames.empty());
    // The field is stored padded, so every religion code arrives as two characters.
    const TEvent* reli = FindEvent(&p->Events, ekRELI);
    ASSERT_NE(reli, nullptr);
    EXPECT_EQ(reli->Value, (std::string(cases[i].Religion) + "  ").substr(0, 2));
    // The religion event is the only event, and the names stay empty because there are no name
    // parts.
    EXPECT_EQ(p->Events.Count(), 1);
  }
}

TEST_F(PassTest, PersonsTableWithoutKonfStopsTheRun) {
  Db.Persons = TDbfFixture(0x03);
  Db.Persons.Field("SEX", 'C', 1);
  EXPECT_EQ(ImportError(), "PER: Field 'KONF' not found");
}

}  // namespace
