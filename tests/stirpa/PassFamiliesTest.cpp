/*
 * Checks how the import pass builds families from the family table and the link table, and how
 * marriage-witness and godparent links become witness records. Each test fills the fixture's
 * database Db, runs Import(), then looks records up in Tree by record number through Person() and
 * Family(). ExpectWitness checks both sides of a witness: the record on the event, and the mirror
 * event that the witness carries in his own event list.
 */
#include <gtest/gtest.h>

#include "PassTestSupport.h"
#include "model/EventTags.h"

namespace {

// Each event adds the comparison's bool, 1 or 0, to the count.
int CountKind(const TEvents& events, int kind) {
  int n = 0;
  for (const TEvent* e : events) n += e->Kind == kind;
  return n;
}

// Only an upper-case J counts. J in the divorce field gives divorced whatever the marriage field
// holds, and J or N in the marriage field alone gives married or not married. Lower-case or other
// letters give not stated, as n/j shows.
TEST_F(PassTest, FamiliesGetRecordNumberAndStatus) {
  const struct {
    const char* Married;
    const char* Divorced;
    int Status;
  } cases[] = {{"J", "", fsMarried}, {"N", "", fsNotMarried}, {"J", "J", fsDivorced}, {"", "J", fsDivorced},
               {"", "", fsNotStated}, {"j", "", fsNotStated},  {"n", "j", fsNotStated}, {"X", "N", fsNotStated}};
  for (const auto& c : cases) Db.AddFamily(c.Married, c.Divorced);
  Import();
  ASSERT_EQ(Tree->Families.Count(), static_cast<int>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const TFamily* f = Tree->Families.Items(static_cast<int>(i));
    // Xref is the record number as text, one more than the list index: the first family gets "1".
    EXPECT_EQ(f->Xref, std::to_string(i + 1));
    EXPECT_EQ(f->Status, cases[i].Status) << cases[i].Married << "/" << cases[i].Divorced;
  }
}

TEST_F(PassTest, FamiliesTableWithoutGeschiedenStopsTheRun) {
  // The replacement table has HEIRAT but no GESCHIEDEN field, so Import() ends with an error that
  // names the missing field.
  Db.Families = TDbfFixture(0x03);
  Db.Families.Field("HEIRAT", 'C', 1);
  EXPECT_EQ(ImportError(), "FAM: Field 'GESCHIEDEN' not found");
}

TEST_F(PassTest, LinksMakeHusbandWifeAndChildren) {
  const int father = Db.AddPerson("M"), mother = Db.AddPerson("F"), son = Db.AddPerson("M"),
            daughter = Db.AddPerson("F"), second = Db.AddPerson("M");
  const int family = Db.AddFamily("J");
  // Children keep the order of their links, which is why the son comes before the daughter.
  Db.AddLink("3", family, son);
  Db.AddLink("0", family, father);
  Db.AddLink("1", family, mother);
  Db.AddLink("3", family, daughter);
  Db.AddLink("0", family, second);  // a second husband replaces the first
  // Links that lead nowhere and kinds of the other pass or of none.
  Db.AddLink("3", 9, son);
  // Person 0 and person 99 match no record, like family 9 above, so these links add nothing.
  Db.AddLink("3", family, 0);
  Db.AddLink("3", family, 99);
  Db.AddLink("7", family, son);
  Db.AddLink("", family, son);
  // A kind of a zero byte: no kind at all.
  Db.Links.Record({std::string(1, '\0'), TStirpaDatabase::Ref(family), TStirpaDatabase::Ref(son), "1", " "});
  // Kind 5 is a marriage-witness link, so it does not make the son a child a second time.
  Db.AddLink("5", family, son);
  Import();

  const TFamily* f = Family(family);
  EXPECT_EQ(f->Husband, Person(second));
  EXPECT_EQ(f->Wife, Person(mother));
  // Of all the kind-3 links, only the two to existing persons of this family give children.
  ASSERT_EQ(f->Children.Count(), 2);
  EXPECT_EQ(f->Children.ChildAt(0), Person(son));
  EXPECT_EQ(f->Children.ChildAt(1), Person(daughter));
  for (int i = 0; i < 2; ++i) {
    // Plain kind-3 links carry no relation to either parent, so both stay crUnknown.
    EXPECT_EQ(f->Children.FatherRelationAt(i), crUnknown);
    EXPECT_EQ(f->Children.MotherRelationAt(i), crUnknown);
  }
  // The second husband and the wife each list this family exactly once as a spouse family.
  for (int p : {second, mother}) {
    ASSERT_EQ(Person(p)->SpouseFamilies.Count(), 1) << p;
    EXPECT_EQ(Person(p)->SpouseFamilies.First(), f);
  }
  // The replaced husband no longer lists the family: a person may list only
  // families that name him, for the family, freed before the persons, takes
  // itself only out of its own partners' lists (a stale entry would be read
  // after it was freed when the tree goes at the end of the test).
  EXPECT_EQ(Person(father)->SpouseFamilies.Count(), 0);
  for (int p : {son, daughter}) {
    ASSERT_EQ(Person(p)->ParentFamilies.Count(), 1) << p;
    EXPECT_EQ(Person(p)->ParentFamilies.First(), f);
  }
}

// The witness record of event e for witness w, checked against its mirror event.
void ExpectWitness(const TEvent* e, int i, const TIndividual* w, const TRecord* owner, int role) {
  // An ASSERT failing here leaves only this helper, not the calling test, so the later checks of
  // the caller still run.
  const TWitnessRecord* r = e->WitnessAt(i);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Individual, w);
  EXPECT_EQ(r->Owner, owner);
  EXPECT_EQ(r->Role, role);
  EXPECT_TRUE(r->RoleText.empty());
  ASSERT_NE(r->MirrorEvent, nullptr);
  EXPECT_EQ(r->MirrorEvent->Kind, ekWitnessMirror);
  EXPECT_EQ(r->MirrorEvent->MirroredEvent(), e);
  EXPECT_TRUE(w->Events.Contains(r->MirrorEvent));
}

// A witness link to a family with no marriage fact makes an undated MARR event for it. A family
// that has such a fact gets the witness on the imported event.
TEST_F(PassTest, MarriageWitnessesShareOneMarriageEvent) {
  const int husband = Db.AddPerson("M"), first = Db.AddPerson("F"), second = Db.AddPerson("M");
  const int withoutMarriage = Db.AddFamily("J");
  const int withMarriage = Db.AddFamily("J");
  Db.AddLink("0", withoutMarriage, husband);
  Db.AddLink("5", withoutMarriage, first);
  Db.AddLink("5", withoutMarriage, second);
  Db.AddLink("5", withMarriage, second);
  Db.AddLink("5", 9, second);  // no such family
  TStirpaDatabase::TFact marriage;
  // Owner kind 1 makes the fact belong to a family rather than to a person.
  marriage.OwnerKind = "1";
  marriage.Owner = withMarriage;
  marriage.Code = "#102";
  // Start is read as DDMMYYYY, which gives the year 1900 checked below.
  marriage.Start = "01051900";
  Db.AddFact(marriage);
  Import();

  const TFamily* created = Family(withoutMarriage);
  ASSERT_EQ(created->Events.Count(), 1);
  const TEvent* e = created->Events.First();
  EXPECT_EQ(e->Kind, ekMARR);
  EXPECT_EQ(e->Date, TDate{});
  // Both witnesses share the one created event, in the order of their links.
  ASSERT_EQ(e->WitnessCount(), 2);
  ExpectWitness(e, 0, Person(first), created, TWitnessRecord::wrWitnessOfMarriage);
  ExpectWitness(e, 1, Person(second), created, TWitnessRecord::wrWitnessOfMarriage);

  const TFamily* imported = Family(withMarriage);
  ASSERT_EQ(imported->Events.Count(), 1);
  EXPECT_EQ(imported->Events.First()->Date.Year, 1900);
  ASSERT_EQ(imported->Events.First()->WitnessCount(), 1);
  ExpectWitness(imported->Events.First(), 0, Person(second), imported, TWitnessRecord::wrWitnessOfMarriage);
  // The second witness has one mirror event per marriage he witnessed.
  EXPECT_EQ(CountKind(Person(second)->Events, ekWitnessMirror), 2);
  // The husband's kind-0 link does not make him a witness, so he gets no mirror event.
  EXPECT_EQ(CountKind(Person(husband)->Events, ekWitnessMirror), 0);
}

// In godparent links the first number is the godparent and the second is the child. A child with a
// christening fact gets the godparent on it; a child without one gets a new undated christening.
TEST_F(PassTest, GodparentsJoinTheChristening) {
  const int baptised = Db.AddPerson("M"), unbaptised = Db.AddPerson("F"), godfather = Db.AddPerson("M");
  TStirpaDatabase::TFact christening;
  christening.Owner = baptised;
  christening.Code = "#002";
  christening.Start = "02021850";
  Db.AddFact(christening);
  Db.AddLink("6", godfather, baptised);
  Db.AddLink("6", godfather, unbaptised);
  // Godparent 0 and child 77 match no record, so these two links add nothing.
  Db.AddLink("6", 0, unbaptised);  // no godparent
  Db.AddLink("6", godfather, 77);  // no child
  Import();

  const TEvent* imported = FindEvent(&Person(baptised)->Events, ekCHR);
  ASSERT_NE(imported, nullptr);
  EXPECT_EQ(imported->Date.Year, 1850);
  ASSERT_EQ(imported->WitnessCount(), 1);
  ExpectWitness(imported, 0, Person(godfather), Person(baptised), TWitnessRecord::wrGodparent);

  // The created christening is the only one on this person, with no date and no place.
  ASSERT_EQ(CountKind(Person(unbaptised)->Events, ekCHR), 1);
  const TEvent* created = FindEvent(&Person(unbaptised)->Events, ekCHR);
  EXPECT_EQ(created->Date, TDate{});
  EXPECT_TRUE(created->Place.empty());
  ASSERT_EQ(created->WitnessCount(), 1);
  ExpectWitness(created, 0, Person(godfather), Person(unbaptised), TWitnessRecord::wrGodparent);
  // The godfather has one mirror event per christening he attends.
  EXPECT_EQ(CountKind(Person(godfather)->Events, ekWitnessMirror), 2);
}

// Here the christening and its mirror event sit in the same person's event list, and the tree must
// still be freed at the end of the test.
TEST_F(PassTest, PersonAsOwnGodparentIsFreedCleanly) {
  const int person = Db.AddPerson("M");
  Db.AddLink("6", person, person);
  Import();
  const TIndividual* p = Person(person);
  const TEvent* christening = FindEvent(&p->Events, ekCHR);
  ASSERT_NE(christening, nullptr);
  ASSERT_EQ(christening->WitnessCount(), 1);
  ExpectWitness(christening, 0, p, p, TWitnessRecord::wrGodparent);
}

}  // namespace
