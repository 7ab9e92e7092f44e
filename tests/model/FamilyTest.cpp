// Families: the child list and its keys, the resolution of partners,
// children and status, the orderings, and the unlinking of families and
// persons when either is destroyed.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/EventTags.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Note.h"
#include "model/Task.h"

namespace {

TEvent* AddEvent(TEvents& events, int kind, int year = 0, int month = 0) {
  auto* e = new TEvent();
  e->Kind = static_cast<std::uint8_t>(kind);
  e->Date.Year = static_cast<std::uint16_t>(year);
  e->Date.Month = static_cast<std::uint16_t>(month);
  events.Add(e);
  return e;
}

std::vector<TIndividual*> ChildOrder(const TFamily& f) {
  std::vector<TIndividual*> v;
  for (int i = 0; i < f.Children.Count(); ++i) v.push_back(f.Children.ChildAt(i));
  return v;
}

}  // namespace

TEST(FamilyChildren, KeysRelationsAndRemoval) {
  TCurrentTreeScope tree;
  auto* f = new TFamily("@F1@");
  auto* a = new TIndividual("@I1@");
  auto* b = new TIndividual("@I2@");
  auto* c = new TIndividual("@I3@");
  f->Children.Add(a, crAdopted, crNatural);
  f->Children.Add(b, crNatural, crStep);
  f->Children.Add(c, crNatural, crNatural);
  EXPECT_EQ(f->Children.Items.Items(0)->SortKey, 1);
  EXPECT_EQ(f->Children.Items.Items(2)->SortKey, 3);
  EXPECT_EQ(f->Children.FatherRelationAt(0), crAdopted);
  EXPECT_EQ(f->Children.MotherRelationAt(1), crStep);
  EXPECT_EQ(f->Children.IndexOf(b), 1);

  f->Children.Delete(2);  // the largest key goes: the next add reuses it
  EXPECT_EQ(f->Children.Add(c, 1, 1)->SortKey, 3);
  f->Children.Delete(0);
  EXPECT_EQ(f->Children.Add(a, 1, 1)->SortKey, 4);
  f->Children.Add(a, 1, 1);  // a child may be listed twice
  f->Children.Remove(a);
  EXPECT_EQ(f->Children.IndexOf(a), 2);
  f->Children.Remove(new TIndividual());  // not a child: nothing
  EXPECT_EQ(f->Children.Count(), 3);
  EXPECT_THROW(f->Children.ChildAt(3), EListError);
}

TEST(FamilyChildren, RelationWords) {
  const char* words[] = {"?", "NATURAL", "ADOPTED", "FOSTER", "STEP", "UNCERTAIN"};
  for (int i = 0; i < ChildRelationCount; ++i) EXPECT_EQ(ChildRelationWord(i), words[i]);
  EXPECT_EQ(ChildRelationWord(6), "?");
  EXPECT_EQ(ChildRelationWord(-1), "?");
}

// The position of a child pointer, letter case ignored (Windows-1252
// letters too), is the first one; a small family is searched in place, a
// large one through its map, and both follow appends and a cut list.
TEST(FamilyChildren, ChildPointerLookupIgnoresCaseAndFollowsTheList) {
  for (const std::size_t children : {std::size_t{3}, std::size_t{40}}) {
    SCOPED_TRACE(children);
    TFamilyXREF xrefs;
    for (std::size_t i = 0; i < children; ++i) xrefs.AddChildXref("@i" + std::to_string(i) + "\xE4@");
    xrefs.AddChildXref("@I1\xC4@");  // the same pointer as child 1 in other letters
    EXPECT_EQ(xrefs.ChildXrefIndex("@I1\xC4@"), 1);
    EXPECT_EQ(xrefs.ChildXrefIndex(" @I1\xC4@"), -1);  // not trimmed
    EXPECT_EQ(xrefs.ChildXrefIndex("@I1\xC4"), -1);
    const std::string last = "@I" + std::to_string(children - 1) + "\xC4@";
    EXPECT_EQ(xrefs.ChildXrefIndex(last), static_cast<int>(children - 1));
    xrefs.AddChildXref("@NEW@");
    EXPECT_EQ(xrefs.ChildXrefIndex("@new@"), static_cast<int>(children + 1));
    for (TTextList* list : {&xrefs.ChildXrefs, &xrefs.FatherRelations, &xrefs.MotherRelations, &xrefs.ChildNotes})
      list->resize(2);
    EXPECT_FALSE(xrefs.HasChildXref(last));
    EXPECT_FALSE(xrefs.HasChildXref("@NEW@"));
    EXPECT_EQ(xrefs.ChildXrefIndex("@I0\xC4@"), 0);
    for (int i = 0; i < 20; ++i) xrefs.AddChildXref("@X" + std::to_string(i) + "@");
    EXPECT_EQ(xrefs.ChildXrefIndex("@x19@"), 21);
    EXPECT_FALSE(xrefs.HasChildXref(last));
  }
}

TEST(FamilyChildren, SortedByBirthUndatedKeepTheirOrder) {
  TCurrentTreeScope tree;
  auto* f = new TFamily("@F1@");
  std::vector<TIndividual*> k;
  for (int i = 0; i < 6; ++i) k.push_back(new TIndividual());
  AddEvent(k[0]->Events, ekBIRT, 1890);
  AddEvent(k[1]->Events, ekBIRT, 1880);
  AddEvent(k[2]->Events, ekCHR, 1885);                // no birth: the christening dates it
  AddEvent(k[3]->Events, ekBIRT, 1880, 5);            // same year: the month does not count against 1880
  AddEvent(k[4]->Events, ekOCCU, 1850);               // no birth or christening
  for (TIndividual* p : k) f->Children.Add(p, 1, 1);  // k[5]: no events
  f->Children.Sort();
  // 1880 and 1880-05 compare equal: the key keeps k1 before k3. The two
  // undated ones stay behind them in the order they were added.
  EXPECT_EQ(ChildOrder(*f), (std::vector<TIndividual*>{k[1], k[3], k[2], k[0], k[4], k[5]}));

  auto* g = new TFamily("@F2@");
  g->Children.Add(k[5], 1, 1);
  g->Children.Add(k[4], 1, 1);
  g->Children.Sort();
  EXPECT_EQ(ChildOrder(*g), (std::vector<TIndividual*>{k[5], k[4]}));
}

// --- resolution --------------------------------------------------------------

class FamilyResolve : public ::testing::Test {
protected:
  TIndividual* Person(const char* xref, const char* sex) {
    auto* p = new TIndividual(xref);
    p->SetSex(sex);
    return p;
  }
  TFamily* Family(const char* xref, const char* husband, const char* wife) {
    auto* f = new TFamily(xref);
    f->CreateXrefData();
    f->XrefData->HusbandXref = husband;
    f->XrefData->WifeXref = wife;
    return f;
  }
  TCurrentTreeScope Tree;
};

TEST_F(FamilyResolve, PartnersPutRightBySex) {
  const struct {
    const char *HusbandSex, *WifeSex;
    bool HasHusband, HasWife, Exchanged;
  } cases[] = {
      {"M", "F", true, true, false}, {"F", "M", true, true, true},  {"F", "F", true, true, false},
      {"M", "M", true, true, false}, {"F", "", true, false, true},  {"", "M", false, true, true},
      {"M", "", true, false, false}, {"", "F", false, true, false}, {"U", "M", true, true, true},
      {"F", "U", true, true, true},  {"U", "U", true, true, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string h = "@H" + std::to_string(n) + "@", w = "@W" + std::to_string(n) + "@";
    TIndividual* husband = Person(h.c_str(), c.HusbandSex);
    TIndividual* wife = Person(w.c_str(), c.WifeSex);
    TFamily* f = Family(("@F" + std::to_string(n++) + "@").c_str(), c.HasHusband ? h.c_str() : "",
                        c.HasWife ? w.c_str() : "");
    Tree->BuildXrefIndexes();
    f->ResolveXrefs();
    TIndividual* expectHusband = c.HasHusband ? husband : nullptr;
    TIndividual* expectWife = c.HasWife ? wife : nullptr;
    if (c.Exchanged) std::swap(expectHusband, expectWife);
    EXPECT_EQ(f->Husband, expectHusband) << c.HusbandSex << "/" << c.WifeSex;
    EXPECT_EQ(f->Wife, expectWife) << c.HusbandSex << "/" << c.WifeSex;
    EXPECT_EQ(husband->SpouseFamilies.Contains(f), c.HasHusband);
    EXPECT_EQ(wife->SpouseFamilies.Contains(f), c.HasWife);
  }
}

TEST_F(FamilyResolve, StatusFromMarriageAndDivorce) {
  const struct {
    int Status;
    bool Marr, Div;
    int Expected;
  } cases[] = {
      {fsNotStated, false, false, fsNotStated}, {fsNotStated, true, false, fsMarried},
      {fsNotStated, false, true, fsDivorced},   {fsNotStated, true, true, fsDivorced},
      {fsMarried, false, true, fsDivorced},     {fsNotMarried, false, true, fsNotMarried},
      {fsUncertain, true, true, fsUncertain},   {fsNotMarried, true, false, fsNotMarried},
  };
  for (const auto& c : cases) {
    TFamily* f = Family("@F@", "", "");
    f->Status = static_cast<std::uint8_t>(c.Status);
    if (c.Marr) AddEvent(f->Events, ekMARR, 1900);
    if (c.Div) AddEvent(f->Events, ekDIV, 1910);
    Tree->BuildXrefIndexes();
    f->ResolveXrefs();
    EXPECT_EQ(f->Status, c.Expected) << c.Status << c.Marr << c.Div;
  }
}

TEST_F(FamilyResolve, ChildrenWithRelationsNotesAndOrder) {
  TIndividual* older = Person("@I1@", "M");
  TIndividual* younger = Person("@I2@", "F");
  AddEvent(older->Events, ekBIRT, 1880);
  AddEvent(younger->Events, ekBIRT, 1890);
  TFamily* f = Family("@F1@", "", "");
  f->XrefData->AddChildXref("@NOBODY@", "1", "1");   // defaults only: no entries
  f->XrefData->AddChildXref("@I2@", "2", "3", "twin");  // entries behind the defaults
  f->XrefData->AddChildXref("@I1@", "9", "x");         // no such relation: natural
  younger->ParentFamilies.Add(f);               // already there (from the person's FAMC)
  Tree->BuildXrefIndexes();
  f->ResolveXrefs();
  ASSERT_EQ(f->Children.Count(), 2);
  EXPECT_EQ(ChildOrder(*f), (std::vector<TIndividual*>{older, younger}));
  EXPECT_EQ(f->Children.FatherRelationAt(1), crAdopted);
  EXPECT_EQ(f->Children.MotherRelationAt(1), crFoster);
  EXPECT_EQ(f->Children.FatherRelationAt(0), crNatural);
  EXPECT_EQ(f->Children.MotherRelationAt(0), crNatural);
  EXPECT_EQ(younger->ParentFamilies.Count(), 1);
  EXPECT_EQ(older->ParentFamilies.Count(), 1);
  ASSERT_EQ(younger->NoteCount(), 1);
  EXPECT_EQ(younger->NoteAt(0)->Xref, "@TEMPORARY@");
  EXPECT_EQ(younger->NoteAt(0)->Text, std::vector<std::string>{"twin"});
  EXPECT_EQ(older->NoteCount(), 0);

  f->FreeXrefData();
  EXPECT_EQ(f->Xref, "");
  EXPECT_EQ(f->XrefData, nullptr);
}

TEST_F(FamilyResolve, PersonsThenFamiliesAsTheReaderDoes) {
  // A FAMS and FAMC of the persons only: the family learns of them.
  auto* wife = new TIndividual("@I1@");
  auto* husband = new TIndividual("@I2@");
  auto* child = new TIndividual("@I3@");
  wife->SetSex("F");
  husband->SetSex("M");
  for (TIndividual* p : {wife, husband, child}) p->CreateXrefData();
  wife->XrefData->SpouseFamilyXrefs = {"@F1@"};
  husband->XrefData->SpouseFamilyXrefs = {"@F1@"};
  child->XrefData->ParentFamilyXrefs = {"@F1@"};
  auto* f = new TFamily("@F1@");
  f->CreateXrefData();
  Tree->BuildXrefIndexes();
  for (TIndividual* p : {wife, husband, child}) p->ResolveXrefs();
  f->ResolveXrefs();
  for (TIndividual* p : {wife, husband, child}) p->FreeXrefData();
  f->FreeXrefData();
  // The wife came first and took the husband slot; the sexes put it right.
  EXPECT_EQ(f->Husband, husband);
  EXPECT_EQ(f->Wife, wife);
  EXPECT_EQ(ChildOrder(*f), std::vector<TIndividual*>{child});
  EXPECT_EQ(wife->SpouseFamilies.Count(), 1);
  EXPECT_EQ(husband->SpouseFamilies.Count(), 1);
  EXPECT_EQ(child->ParentFamilies.Count(), 1);
}

TEST_F(FamilyResolve, ClaimsThePointersCannotAnswerAreSettled) {
  // A child pointer in other letters than the person's identifier, and two
  // persons with the same identifier: both sides end in agreement.
  TIndividual* child = Person("@I1@", "M");
  TIndividual* first = Person("@I5@", "M");
  TIndividual* second = Person("@I5@", "M");
  for (TIndividual* p : {child, first, second}) p->CreateXrefData();
  child->XrefData->ParentFamilyXrefs = {"@F1@"};
  first->XrefData->SpouseFamilyXrefs = {"@F1@"};
  TFamily* f = Family("@F1@", "", "@I9@");
  f->XrefData->AddChildXref("@i1@");
  Tree->BuildXrefIndexes();
  for (TIndividual* p : {child, first, second}) p->ResolveXrefs();
  f->ResolveXrefs();
  EXPECT_EQ(ChildOrder(*f), std::vector<TIndividual*>{child});
  EXPECT_EQ(f->Husband, second);  // the index names the later of the two
  EXPECT_EQ(first->SpouseFamilies.Count(), 0);
  EXPECT_TRUE(second->SpouseFamilies.Contains(f));
}

TEST_F(FamilyResolve, FamiliesOrPersonsFreedBeforeResolution) {
  TIndividual* a = Person("@I1@", "M");
  TIndividual* b = Person("@I2@", "F");
  for (TIndividual* p : {a, b}) {
    p->CreateXrefData();
    p->XrefData->ParentFamilyXrefs = {"@F1@"};
    p->XrefData->SpouseFamilyXrefs = {"@F2@"};
  }
  TFamily* parents = Family("@F1@", "", "");
  Family("@F2@", "", "");
  Tree->BuildXrefIndexes();
  a->ResolveXrefs();
  b->ResolveXrefs();
  delete parents;  // unresolved: it leaves the claimants' lists
  EXPECT_EQ(a->ParentFamilies.Count(), 0);
  delete b;  // the unresolved partner family stays for its resolution
  ASSERT_EQ(Tree->Families.Count(), 1);
  Tree->Families.Items(0)->ResolveXrefs();
  EXPECT_EQ(Tree->Families.Items(0)->Husband, a);
  EXPECT_EQ(Tree->Families.Items(0)->Wife, nullptr);
}

// --- destruction -------------------------------------------------------------

TEST(FamilyDestruction, FamilyLeavesItsMembersAliveAndUnlinked) {
  TCurrentTreeScope tree;
  auto* h = new TIndividual("@I1@");
  auto* w = new TIndividual("@I2@");
  auto* c = new TIndividual("@I3@");
  auto* keep = new TFamily("@F0@");
  auto* f = new TFamily("@F1@");
  keep->Husband = h;
  f->Husband = h;
  f->Wife = w;
  h->SpouseFamilies.Add(keep);
  h->SpouseFamilies.Add(f);
  w->SpouseFamilies.Add(f);
  w->SpouseFamilies.Add(f);  // listed twice: both entries go
  f->Children.Add(c, 1, 1);
  f->Children.Add(c, 1, 1);
  c->ParentFamilies.Add(f);
  AddEvent(f->Events, ekMARR, 1900);
  for (TRecordWithGUID* about : {static_cast<TRecordWithGUID*>(f), static_cast<TRecordWithGUID*>(keep),
                                 static_cast<TRecordWithGUID*>(f)}) {
    auto* task = new TTask();
    task->Record = about;
    tree->Tasks.Add(task);
  }
  delete f;
  EXPECT_EQ(tree->Families.Count(), 1);
  EXPECT_EQ(tree->Individuals.Count(), 3);
  ASSERT_EQ(tree->Tasks.Count(), 1);  // the tasks about the family went with it
  EXPECT_EQ(tree->Tasks.Items(0)->Record, keep);
  EXPECT_EQ(h->SpouseFamilies.Count(), 1);
  EXPECT_EQ(w->SpouseFamilies.Count(), 0);
  EXPECT_EQ(c->ParentFamilies.Count(), 0);
}

TEST(FamilyDestruction, PersonLeavesFamiliesAndAFamilyWithoutPartnersDies) {
  TCurrentTreeScope tree;
  auto* h = new TIndividual("@I1@");
  auto* w = new TIndividual("@I2@");
  auto* c = new TIndividual("@I3@");
  auto* both = new TFamily("@F1@");
  auto* single = new TFamily("@F2@");
  both->Husband = h;
  both->Wife = w;
  single->Husband = h;
  h->SpouseFamilies.Add(both);
  h->SpouseFamilies.Add(single);
  h->SpouseFamilies.Add(single);
  w->SpouseFamilies.Add(both);
  for (TFamily* f : {both, single}) {
    f->Children.Add(c, 1, 1);
    c->ParentFamilies.Add(f);
  }
  both->Children.Add(h, 1, 1);  // odd data: a partner also a child
  h->ParentFamilies.Add(both);
  delete h;
  ASSERT_EQ(tree->Families.Count(), 1);
  EXPECT_EQ(tree->Families.Items(0), both);
  EXPECT_EQ(both->Husband, nullptr);
  EXPECT_EQ(both->Wife, w);
  EXPECT_EQ(ChildOrder(*both), std::vector<TIndividual*>{c});
  EXPECT_EQ(c->ParentFamilies.Count(), 1);

  delete c;  // a child leaves its families' child lists
  EXPECT_EQ(both->Children.Count(), 0);
}

TEST(FamilyDestruction, PersonTakesItsWitnessingsAndTasksAlong) {
  TCurrentTreeScope tree;
  auto* h = new TIndividual("@I1@");
  auto* witness = new TIndividual("@I2@");
  auto* f = new TFamily("@F1@");
  f->Husband = h;
  h->SpouseFamilies.Add(f);
  TEvent* marriage = AddEvent(f->Events, ekMARR, 1900);
  TEvent* birth = AddEvent(h->Events, ekBIRT, 1870);
  marriage->AddWitness(witness, f, TWitnessRecord::wrWitnessOfMarriage);
  birth->AddWitness(witness, h, TWitnessRecord::wrGodparent);
  birth->AddWitness(h, h, TWitnessRecord::wrText, "self");
  for (TRecordWithGUID* about : {static_cast<TRecordWithGUID*>(h), static_cast<TRecordWithGUID*>(witness),
                                 static_cast<TRecordWithGUID*>(h), static_cast<TRecordWithGUID*>(f)}) {
    auto* task = new TTask();
    task->Record = about;
    tree->Tasks.Add(task);
  }
  EXPECT_EQ(witness->Events.Count(), 2);
  delete witness;  // the witness records of both events go with its mirrors
  EXPECT_EQ(marriage->WitnessCount(), 0);
  EXPECT_EQ(birth->WitnessCount(), 1);
  EXPECT_EQ(tree->Tasks.Count(), 3);
  delete h;  // its family dies (no partner left), the tasks of both too
  EXPECT_EQ(tree->Families.Count(), 0);
  EXPECT_EQ(tree->Tasks.Count(), 0);
}

TEST(FamilyDestruction, LinkedTreeFreesCleanly) {
  // Persons and families that refer to each other in every way, destroyed
  // with the tree; the sanitizers report any dangling access or leak.
  auto tree = std::make_unique<TCurrentTreeScope>();
  std::vector<TIndividual*> p;
  for (int i = 0; i < 12; ++i) {
    p.push_back(new TIndividual("@I" + std::to_string(i) + "@"));
    p.back()->SetSex(i % 2 ? "F" : "M");
    p.back()->AddNameVariant(nkVariation, "X /Y/");
    AddEvent(p.back()->Events, ekBIRT, 1800 + i);
  }
  for (int i = 0; i + 3 < 12; i += 2) {
    auto* f = new TFamily();
    f->Husband = p[i];
    f->Wife = p[i + 1];
    p[i]->SpouseFamilies.Add(f);
    p[i + 1]->SpouseFamilies.Add(f);
    p[i + 1]->SpouseFamilies.Add(f);
    for (int c : {i + 2, i + 3, i + 2}) {
      f->Children.Add(p[c], 1, 1);
      p[c]->ParentFamilies.Add(f);
    }
    AddEvent(f->Events, ekMARR, 1830);
  }
  p[2]->Events.Items(0)->AddWitness(p[7], p[2], TWitnessRecord::wrGodparent);
  p[0]->SpouseFamilies.Items(0)->Events.Items(0)->AddWitness(p[3], p[0]->SpouseFamilies.Items(0), 3);
  p[0]->AddDistinctFrom(p[5]);
  p[5]->AddDistinctFrom(p[5]);
  delete p[3];  // one person first, in the middle of the lists
  EXPECT_EQ((*tree)->Individuals.Count(), 11);
  tree.reset();
}

namespace {

// A small tree linked in every way a person or family can be: partners,
// children, a second marriage, a family with one parent, witnesses of a
// marriage and of a birth, DISTINCT_FROM, and tasks about persons and
// families. Records are named for the deletion orders below.
struct TLinkedTree {
  TCurrentTreeScope Tree;
  std::map<std::string, TRecordWithGUID*> Records;

  TLinkedTree() {
    const char* persons[] = {"grandfather", "grandmother", "father", "mother", "son",
                             "daughter",    "witness",     "second"};
    for (const char* name : persons) {
      auto* p = new TIndividual(std::string("@") + name + "@");
      p->SetSex(std::string(name) == "grandfather" || std::string(name) == "father" ||
                        std::string(name) == "son" || std::string(name) == "witness"
                    ? "M"
                    : "F");
      AddEvent(p->Events, ekBIRT, 1850);
      Records[name] = p;
    }
    Family("elders", "grandfather", "grandmother", {"father"});
    Family("parents", "father", "mother", {"son", "daughter"});
    Family("remarriage", "father", "second", {"daughter"});
    Family("single", nullptr, "mother", {"son"});
    auto* marriage = AddEvent(Fam("parents")->Events, ekMARR, 1880);
    marriage->AddWitness(Person("witness"), Fam("parents"), TWitnessRecord::wrWitnessOfMarriage);
    marriage->AddWitness(Person("grandfather"), Fam("parents"), TWitnessRecord::wrWitnessOfMarriage);
    Person("son")->Events.Items(0)->AddWitness(Person("grandmother"), Person("son"), TWitnessRecord::wrGodparent);
    Person("son")->AddDistinctFrom(Person("witness"));
    Person("daughter")->AddDistinctFrom(Person("second"));
    for (const char* about : {"father", "parents", "single", "son", "remarriage"}) {
      auto* task = new TTask();
      task->Record = Records[about];
      Tree->Tasks.Add(task);
    }
  }
  TIndividual* Person(const std::string& name) { return static_cast<TIndividual*>(Records.at(name)); }
  TFamily* Fam(const std::string& name) { return static_cast<TFamily*>(Records.at(name)); }
  void Family(const char* name, const char* husband, const char* wife, std::vector<std::string> children) {
    auto* f = new TFamily(std::string("@") + name + "@");
    Records[name] = f;
    if (husband) {
      f->Husband = Person(husband);
      f->Husband->SpouseFamilies.Add(f);
    }
    if (wife) {
      f->Wife = Person(wife);
      f->Wife->SpouseFamilies.Add(f);
    }
    for (const std::string& c : children) {
      f->Children.Add(Person(c), 1, 1);
      Person(c)->ParentFamilies.Add(f);
    }
  }

  // Whether the named record is still in the tree (a family dies with its
  // last partner).
  bool Alive(const std::string& name) const {
    const TRecordWithGUID* r = Records.at(name);
    for (const TIndividual* p : Tree->Individuals)
      if (p == r) return true;
    for (const TFamily* f : Tree->Families)
      if (f == r) return true;
    return false;
  }

  // Every link between the records still in the tree names a record still in
  // the tree, and the two sides of each link agree.
  void ExpectNoDanglingLink(const std::string& context) const {
    std::set<const void*> persons, families, events;
    for (const TIndividual* p : Tree->Individuals) persons.insert(p);
    for (const TFamily* f : Tree->Families) families.insert(f);
    for (const TIndividual* p : Tree->Individuals)
      for (const TEvent* e : p->Events) events.insert(e);
    for (const TFamily* f : Tree->Families)
      for (const TEvent* e : f->Events) events.insert(e);
    auto expectEventLinks = [&](const TEvents& list) {
      for (const TEvent* e : list) {
        if (e->MirroredEvent()) { EXPECT_TRUE(events.count(e->MirroredEvent())) << context; }
        for (int i = 0; i < e->WitnessCount(); ++i) {
          const TWitnessRecord* w = e->WitnessAt(i);
          EXPECT_TRUE(persons.count(w->Individual)) << context;
          if (w->MirrorEvent) { EXPECT_TRUE(events.count(w->MirrorEvent)) << context; }
          EXPECT_TRUE(persons.count(w->Owner) || families.count(w->Owner)) << context;
        }
      }
    };
    for (const TFamily* f : Tree->Families) {
      for (const TIndividual* partner : {f->Husband, f->Wife})
        if (partner) {
          EXPECT_TRUE(persons.count(partner)) << context;
          if (persons.count(partner)) { EXPECT_TRUE(partner->SpouseFamilies.Contains(f)) << context; }
        }
      for (int i = 0; i < f->Children.Count(); ++i) {
        const TIndividual* child = f->Children.ChildAt(i);
        EXPECT_TRUE(persons.count(child)) << context;
        if (persons.count(child)) { EXPECT_TRUE(child->ParentFamilies.Contains(f)) << context; }
      }
      expectEventLinks(f->Events);
    }
    for (const TIndividual* p : Tree->Individuals) {
      for (const TFamily* f : p->SpouseFamilies) {
        EXPECT_TRUE(families.count(f)) << context;
        if (families.count(f)) { EXPECT_TRUE(f->Husband == p || f->Wife == p) << context; }
      }
      for (const TFamily* f : p->ParentFamilies) {
        EXPECT_TRUE(families.count(f)) << context;
        if (families.count(f)) { EXPECT_GE(f->Children.IndexOf(p), 0) << context; }
      }
      if (p->DistinctFrom()) {
        for (const TIndividual* other : *p->DistinctFrom()) EXPECT_TRUE(persons.count(other)) << context;
      }
      expectEventLinks(p->Events);
    }
    for (int i = 0; i < Tree->Tasks.Count(); ++i) {
      const TRecordWithGUID* about = Tree->Tasks.Items(i)->Record;
      EXPECT_TRUE(persons.count(about) || families.count(about)) << context;
    }
  }
};

}  // namespace

TEST(FamilyDestruction, AnyOrderLeavesNoDanglingLink) {
  const std::vector<std::vector<std::string>> orders = {
      {"father"},
      {"mother"},  // the family she heads alone dies with her
      {"parents"},
      {"single", "remarriage"},
      {"witness", "grandfather"},
      {"grandmother", "son"},
      {"son", "daughter", "parents", "father"},
      {"parents", "father", "mother", "elders"},
      {"grandfather", "grandmother", "father", "mother", "son", "daughter", "witness", "second"},
      {"second", "witness", "daughter", "son", "mother", "father", "grandmother", "grandfather"},
      {"elders", "parents", "remarriage", "single"},
  };
  for (const auto& order : orders) {
    TLinkedTree t;
    std::string context;
    for (const std::string& name : order) {
      context += name + " ";
      if (!t.Alive(name)) continue;  // died with its last partner
      delete t.Records.at(name);
      t.ExpectNoDanglingLink(context);
    }
    // The rest goes with the tree; the sanitizers watch that part.
  }
  TLinkedTree t;
  t.ExpectNoDanglingLink("before any deletion");
}
