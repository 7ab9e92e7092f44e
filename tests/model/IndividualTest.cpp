// Persons: sex, the main name and its variants, the name parser, the path
// setter, DISTINCT_FROM links, pending references, the birth-year estimate
// and the living-person test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/EventTags.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Note.h"
#include "model/Source.h"

namespace {

// Appends an event of the given kind to the list and returns it so callers can set more fields. A
// year of 0, the default, leaves the event undated, as the undated births and marriages below rely
// on.
TEvent* AddEvent(TEvents& events, int kind, int year = 0) {
  auto* e = new TEvent();
  e->Kind = static_cast<std::uint8_t>(kind);
  e->Date.Year = static_cast<std::uint16_t>(year);
  events.Add(e);
  return e;
}

// A person's name variant reduced to its two texts, so whole variant lists can be compared with
// one EXPECT_EQ.
struct TVariant {
  std::string Given, Surname;
  bool operator==(const TVariant&) const = default;
};
std::vector<TVariant> Variants(const TIndividual& p) {
  std::vector<TVariant> v;
  // Walks only the variants, indexes 0 to NameCount()-1. The main name is not among them, which is
  // why setting the first surname leaves NameCount() at 0.
  for (int i = 0; i < p.NameCount(); ++i) v.push_back({p.NameAt(i)->GivenNames.str(), p.NameAt(i)->Surname.str()});
  return v;
}

}  // namespace

// The expectations show that only an uppercase first letter F or M counts: "Female" and "Mx" give
// F and M, while "female", "f" and "U" give "-". A new person starts at Sex 2, letter "-".
TEST(IndividualSex, LettersFromText) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  EXPECT_EQ(p->Sex, 2);
  EXPECT_EQ(p->SexLetter(), "-");
  const struct {
    const char* Text;
    const char* Letter;
  } cases[] = {{"F", "F"}, {"female", "-"}, {"Female", "F"}, {"male", "-"}, {"MALE", "M"},
               {"M", "M"}, {"", "-"},       {"f", "-"},      {"U", "-"},    {"Mx", "M"}};
  for (const auto& c : cases) {
    // Resetting to F before each case shows that an unrecognised text really clears the sex,
    // rather than leaving the previous letter in place.
    p->SetSex("F");
    p->SetSex(c.Text);
    EXPECT_EQ(p->SexLetter(), c.Letter) << "'" << c.Text << "'";
  }
}

// The text between the first two slashes becomes the surname, and everything else, with those
// slashes removed, becomes the given names. Only the outer blanks are trimmed, so "Johann Georg
// /Meyer/ jun." keeps two blanks inside "Johann Georg  jun.". Underscores are handled by
// CloseOddUnderscore.
TEST(IndividualName, ParseGedcomNameExamples) {
  const struct {
    const char* Text;
    const char* Given;
    const char* Surname;
  } cases[] = {
      {"Johann Georg /Meyer/ jun.", "Johann Georg  jun.", "Meyer"},
      {"/Meyer/", "", "Meyer"},
      {"Anna", "Anna", ""},
      {"  Anna  ", "Anna", ""},
      {"Anna /von_der_Heide/", "Anna", "von der Heide"},
      {"Hans_Peter /Schmidt/", "Hans Peter", "Schmidt"},
      {"_Hans_ Peter /Schmidt/", "_Hans_ Peter", "Schmidt"},
      {"Anna /Meyer", "Anna Meyer", ""},       // one slash: only the slash goes
      {"Anna // ", "Anna", ""},                // empty surname
      {"Karl_ /X/", "Karl", "X"},              // an odd trailing mark becomes a blank, trimmed away
      {"A /B/ C /D/", "A  C /D/", "B"},        // only the first two slashes delimit
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Both outputs start as "old", so each case also proves that the parser overwrites them, even
    // with an empty result.
    std::string given = "old", surname = "old";
    ParseGedcomName(c.Text, given, surname);
    EXPECT_EQ(given, c.Given) << c.Text;
    EXPECT_EQ(surname, c.Surname) << c.Text;
  }
}

// An underscore without a partner becomes a blank, and a pair such as _Hans_ is kept. In "_Hans_
// Karl_Otto" the pair stays and the lone one between Karl and Otto turns into a blank. A trailing
// lone underscore becomes a blank that is not trimmed here; ParseGedcomName trims it later.
TEST(IndividualName, CloseOddUnderscore) {
  EXPECT_EQ(CloseOddUnderscore("Hans_Peter"), "Hans Peter");
  EXPECT_EQ(CloseOddUnderscore("_Hans_ Peter"), "_Hans_ Peter");
  EXPECT_EQ(CloseOddUnderscore("_Hans_ Karl_Otto"), "_Hans_ Karl Otto");
  EXPECT_EQ(CloseOddUnderscore("_a_ _b_ c_"), "_a_ _b_ c ");
  EXPECT_EQ(CloseOddUnderscore(""), "");
}

// SetSurname drops the slashes and the outer blanks. DisplayName gives "Surname, Given" without
// underscores, while FullName gives "Given Surname" with the underscores kept. SetNameFromGedcom
// then replaces both parts at once.
TEST(IndividualName, SettersDisplayAndFullName) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->SetSurname(" /Meyer/ ");
  p->SetGivenNames("Johann _Georg_");
  EXPECT_EQ(p->Surname, "Meyer");
  EXPECT_EQ(p->DisplayName(), "Meyer, Johann Georg");
  EXPECT_EQ(p->FullName(), "Johann _Georg_ Meyer");
  p->SetNameFromGedcom("Anna /Schulz/");
  EXPECT_EQ(p->GivenNames, "Anna");
  EXPECT_EQ(p->Surname, "Schulz");
}

// The first surname becomes the main one. Later texts equal to it after slashes and blanks are
// stripped are ignored. Each new text becomes one nkVariation variant with empty given names, and
// a repeat of an existing variant adds nothing.
TEST(IndividualName, AddSurnameVariantRules) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->AddSurname("/Meyer/");  // none yet: becomes the surname
  EXPECT_EQ(p->Surname, "Meyer");
  p->AddSurname("Meyer");
  p->AddSurname(" Meyer ");
  EXPECT_EQ(p->NameCount(), 0);
  p->AddSurname("Meier");
  p->AddSurname("Meier");
  p->AddSurname("/Maier/");
  EXPECT_EQ(Variants(*p), (std::vector<TVariant>{{"", "Meier"}, {"", "Maier"}}));
  EXPECT_EQ(p->NameAt(0)->Kind, nkVariation);
}

// Unlike AddSurname, the comparison uses the text as passed. " Anna" differs from the stored
// "Anna", so it becomes a variant, which is then stored trimmed. A second "Maria" matches the
// first variant and is dropped.
TEST(IndividualName, AddGivenNamesComparesTheUntrimmedText) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->AddGivenNames(" Anna ");  // none yet: set, trimmed
  EXPECT_EQ(p->GivenNames, "Anna");
  p->AddGivenNames("Anna");
  EXPECT_EQ(p->NameCount(), 0);
  p->AddGivenNames(" Anna");  // differs as passed: a variation, stored trimmed
  EXPECT_EQ(Variants(*p), (std::vector<TVariant>{{"Anna", ""}}));
  p->AddGivenNames("Maria");
  p->AddGivenNames("Maria");
  EXPECT_EQ(Variants(*p), (std::vector<TVariant>{{"Anna", ""}, {"Maria", ""}}));
}

TEST(IndividualName, NameCitationsByIndex) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  // Index -1 addresses the main name's citations and 0 onwards the variants. Any index outside
  // these, or a null citation, yields nullptr or a count of 0.
  p->AddNameVariant(nkMarriedName, "Anna /Schulz/");
  EXPECT_EQ(p->NameCount(), 1);
  EXPECT_EQ(p->NameAt(1), nullptr);
  EXPECT_EQ(p->NameAt(-1), nullptr);

  TSourceCit* main = p->AddNameCitation(-1, std::make_unique<TSourceCit>());
  TSourceCit* variant = p->AddNameCitation(0, std::make_unique<TSourceCit>());
  EXPECT_EQ(p->AddNameCitation(3, std::make_unique<TSourceCit>()), nullptr);  // no such variant
  EXPECT_EQ(p->AddNameCitation(0, nullptr), nullptr);
  EXPECT_EQ(p->NameCitationCount(-1), 1);
  EXPECT_EQ(p->NameCitationCount(0), 1);
  EXPECT_EQ(p->NameCitationCount(7), 0);
  EXPECT_EQ(p->NameCitationAt(-1, 0), main);
  EXPECT_EQ(p->NameCitationAt(0, 0), variant);
  EXPECT_EQ(p->NameCitationAt(0, 1), nullptr);
  EXPECT_EQ(p->NameCitationAt(5, 0), nullptr);
  EXPECT_EQ(p->CitationCount(), 0);  // the record's own citations are apart

  // A citation the list holds already is neither listed nor owned twice.
  EXPECT_EQ(p->AddNameCitation(-1, std::unique_ptr<TSourceCit>(main)), main);
  EXPECT_EQ(p->AddNameCitation(0, std::unique_ptr<TSourceCit>(variant)), variant);
  EXPECT_EQ(p->NameCitationCount(-1), 1);
  EXPECT_EQ(p->NameCitationCount(0), 1);
}

// Plain LASTNAME, FIRSTNAMES, SEX and XREF_ID paths set the main name and fields directly.
TEST(IndividualProperty, NamesAndPlainFields) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->SetProperty("LASTNAME", "Meyer");
  p->SetProperty("FIRSTNAMES", "Hans");
  p->SetProperty("SEX", "M");
  p->SetProperty("XREF_ID", "17");
  EXPECT_EQ(p->FullName(), "Hans Meyer");
  EXPECT_EQ(p->SexLetter(), "M");
  EXPECT_EQ(p->Xref, "17");

  // Setting the preferred name moves the part it replaces into a variant. Meyer becomes {"",
  // Meyer}, and then Hans becomes {Hans, ""}, which is why each part gets a variant of its own.
  p->SetProperty("NAMES[PREFERRED].LASTNAME", "Schulz");
  EXPECT_EQ(p->Surname, "Schulz");
  EXPECT_EQ(Variants(*p), (std::vector<TVariant>{{"", "Meyer"}}));
  p->SetProperty("NAMES[PREFERRED].FIRSTNAMES", "Johann");
  EXPECT_EQ(p->GivenNames, "Johann");
  EXPECT_EQ(Variants(*p), (std::vector<TVariant>{{"", "Meyer"}, {"Hans", ""}}));

  p->SetProperty("NAMES[ADD].LASTNAME", "Schultz");  // a variation; the main name stays
  p->SetProperty("NAMES[9].FIRSTNAMES", "Jan");      // no variant 9: added as well
  EXPECT_EQ(p->Surname, "Schulz");
  // The four variants are Meyer, Hans, Schultz and Jan.
  EXPECT_EQ(p->NameCount(), 4);
  p->SetProperty("NAMES[0].FIRSTNAMES", "Hannes");  // variants count from 0
  p->SetProperty("NAMES[0].LASTNAME", "Meier");
  EXPECT_EQ(p->NameAt(0)->GivenNames, "Hannes");
  EXPECT_EQ(p->NameAt(0)->Surname, "Meier");

  // An unknown path must not fall through to the event branch, so no event appears.
  p->SetProperty("UNKNOWN.NAME", "x");  // ignored
  EXPECT_EQ(p->Events.Count(), 0);
}

// With no main name yet, PREFERRED just fills it in and makes no variant. Repeating the same text
// also adds nothing.
TEST(IndividualProperty, PreferredOnAPersonWithoutNameSetsIt) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->SetProperty("NAMES[PREFERRED].LASTNAME", "Schulz");
  EXPECT_EQ(p->Surname, "Schulz");
  EXPECT_EQ(p->NameCount(), 0);
  p->SetProperty("NAMES[PREFERRED].LASTNAME", "Schulz");  // the same again: nothing new
  EXPECT_EQ(p->NameCount(), 0);
}

// An event path without an index edits the first event of that kind, creating it when none exists.
// Indexes here count from 1: BIRT[1] edits the birth that BIRT.DATE just made, while RELI[2], with
// only one RELI present, appends a new one. The events stay in creation order, RELI, RELI, BIRT.
TEST(IndividualProperty, EventPathFindsOrCreatesTheNthEvent) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->SetProperty("RELI.NAME", "ev.");
  ASSERT_EQ(p->Events.Count(), 1);
  EXPECT_EQ(p->Events.Items(0)->Kind, ekRELI);
  EXPECT_EQ(p->Events.Items(0)->Value, "ev.");
  p->SetProperty("RELI.NAME", "rk.");
  ASSERT_EQ(p->Events.Count(), 1);
  EXPECT_EQ(p->Events.Items(0)->Value, "rk.");
  p->SetProperty("RELI[2].NAME", "x");  // only one RELI: a second is made
  p->SetProperty("BIRT.DATE", "1850");
  p->SetProperty("BIRT[1].LOCATION", "Bremen");
  ASSERT_EQ(p->Events.Count(), 3);
  EXPECT_EQ(p->Events.Items(1)->Value, "x");
  EXPECT_EQ(p->Events.Items(2)->Date.Year, 1850);
  EXPECT_EQ(p->Events.Items(2)->Place, "Bremen");
}

// Notes and sources also count from 1. A note created this way is counted in the tree's Notes too,
// has an empty Xref, and has its text lines replaced by each later write.
TEST(IndividualProperty, NotesAndSourcesByIndex) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  p->SetProperty("NOTES[1].TEXT", "a");  // none yet: a new note
  p->SetProperty("NOTES[1].TEXT", "b");  // the same note
  p->SetProperty("NOTES[ADD].TEXT", "c");
  ASSERT_EQ(p->NoteCount(), 2);
  EXPECT_EQ(tree->Notes.Count(), 2);
  EXPECT_EQ(p->NoteAt(0)->Xref, "");
  EXPECT_EQ(p->NoteAt(0)->Text, std::vector<std::string>{"b"});
  EXPECT_EQ(p->NoteAt(1)->Text, std::vector<std::string>{"c"});
  p->SetProperty("SOURCES[1].PAGE", "12");
  p->SetProperty("SOURCES[1].PAGE", "13");
  p->SetProperty("SOURCES[ADD].PAGE", "14");
  ASSERT_EQ(p->CitationCount(), 2);
  EXPECT_EQ(p->CitationAt(0)->Page, "13");
  EXPECT_EQ(p->CitationAt(1)->Page, "14");
  // The lowest integer names no entry (it has no predecessor): a new one.
  p->SetProperty("NOTES[-2147483648].TEXT", "d");
  p->SetProperty("SOURCES[-2147483648].PAGE", "15");
  EXPECT_EQ(p->NoteCount(), 3);
  EXPECT_EQ(p->CitationCount(), 3);
}

// PREFERRED is accepted only for NAMES, and ADD is not accepted for events. An empty index or one
// with trailing characters such as "1x" also throws. The counts after the loop show that nothing
// was created before a throw.
TEST(IndividualProperty, AnIndexThatIsNoNumberIsRejected) {
  TCurrentTreeScope tree;
  auto* p = new TIndividual("@I1@");
  for (const char* path : {"NOTES[X].TEXT", "SOURCES[PREFERRED].PAGE", "RELI[ADD].NAME", "NAMES[first].LASTNAME",
                           "NOTES[].TEXT", "RELI[1x].NAME"})
    EXPECT_THROW(p->SetProperty(path, "v"), std::invalid_argument) << path;
  EXPECT_EQ(p->NoteCount(), 0);
  EXPECT_EQ(p->CitationCount(), 0);
  EXPECT_EQ(p->Events.Count(), 0);
  EXPECT_EQ(p->NameCount(), 0);
}

// The link is made on both sides, and a repeated link or a null one adds nothing. So a lists
// exactly b and c. Deleting a removes it from both lists and from the tree's Individuals, leaving
// 2 of 3.
TEST(IndividualDistinctFrom, LinkedBothWaysAndUnlinkedOnDestruction) {
  TCurrentTreeScope tree;
  auto* a = new TIndividual("@I1@");
  auto* b = new TIndividual("@I2@");
  auto* c = new TIndividual("@I3@");
  a->AddDistinctFrom(b);
  a->AddDistinctFrom(b);
  c->AddDistinctFrom(a);
  a->AddDistinctFrom(nullptr);
  ASSERT_NE(b->DistinctFrom(), nullptr);
  EXPECT_EQ(a->DistinctFrom()->Count(), 2);
  EXPECT_TRUE(b->DistinctFrom()->Contains(a));
  EXPECT_TRUE(a->DistinctFrom()->Contains(c));
  delete a;
  EXPECT_EQ(b->DistinctFrom()->Count(), 0);
  EXPECT_EQ(c->DistinctFrom()->Count(), 0);
  EXPECT_EQ(tree->Individuals.Count(), 2);
}

// --- pending references ------------------------------------------------------

class IndividualResolve : public ::testing::Test {
protected:
  // Creates the holder for pointer texts, so each test can fill in xref lists before the tree's
  // indexes are built and ResolveXrefs runs.
  TIndividual* Person(const char* xref) {
    auto* p = new TIndividual(xref);
    p->CreateXrefData();
    return p;
  }
  TFamily* Family(const char* xref) {
    auto* f = new TFamily(xref);
    f->CreateXrefData();
    return f;
  }
  // Objects created while this scope lives join its tree, as the Individuals count in the
  // DISTINCT_FROM test shows.
  TCurrentTreeScope Tree;
};

TEST_F(IndividualResolve, FamiliesClaimChildAndPartnerSlots) {
  TIndividual* p = Person("@I1@");
  TFamily* parents = Family("@F1@");
  TFamily* listing = Family("@F2@");
  TFamily* own = Family("@F3@");
  TFamily* full = Family("@F4@");
  listing->XrefData->AddChildXref("@i1@", "2", "2");  // listed already (letter case aside)
  full->XrefData->HusbandXref = "@I8@";
  full->XrefData->WifeXref = "@I9@";
  own->XrefData->HusbandXref = "@I7@";
  // " @F2@ " is trimmed before lookup, and @NONE@ matches no family and is dropped. That leaves
  // two parent families.
  p->XrefData->ParentFamilyXrefs = {"@F1@", " @F2@ ", "@NONE@"};
  p->XrefData->SpouseFamilyXrefs = {"@F4@", "@F3@"};
  Tree->BuildXrefIndexes();
  p->ResolveXrefs();

  EXPECT_EQ(p->ParentFamilies.Count(), 2);
  // F1 gains the person as a child. F2 already lists "@i1@", and since the comparison ignores
  // letter case, it gets no second entry.
  EXPECT_EQ(parents->XrefData->ChildXrefs, std::vector<std::string>{"@I1@"});
  EXPECT_TRUE(parents->XrefData->FatherRelations.empty());  // the default takes no entry
  EXPECT_TRUE(parents->XrefData->ChildNotes.empty());
  EXPECT_EQ(listing->XrefData->ChildXrefs.size(), 1u);
  // A family whose two slots name others is dropped; a free slot is claimed.
  ASSERT_EQ(p->SpouseFamilies.Count(), 1);
  EXPECT_EQ(p->SpouseFamilies.Items(0), own);
  EXPECT_EQ(own->XrefData->WifeXref, "@I1@");
}

// A DISTINCT_FROM association links both people. Any other relation becomes an inline note naming
// the relation and the associate's DisplayName, with its underscores removed. The unknown @I9@ and
// @N9@ are skipped. The relation note comes before the resolved shared note.
TEST_F(IndividualResolve, AssociationsAndNotes) {
  TIndividual* a = Person("@I1@");
  TIndividual* b = Person("@I2@");
  b->SetSurname("Meyer");
  b->SetGivenNames("_Hans_");
  auto* shared = new TNote("@N1@");
  a->XrefData->AssociateXrefs = {"@I2@", "@I2@", "@I9@"};
  a->XrefData->AssociateRelations = {"DISTINCT_FROM", "godfather", "DISTINCT_FROM"};
  a->XrefData->NoteXrefs = {"@N1@", "@N9@"};
  Tree->BuildXrefIndexes();
  a->ResolveXrefs();
  ASSERT_NE(b->DistinctFrom(), nullptr);
  EXPECT_TRUE(b->DistinctFrom()->Contains(a));
  EXPECT_TRUE(a->DistinctFrom()->Contains(b));
  ASSERT_EQ(a->NoteCount(), 2);
  EXPECT_EQ(a->NoteAt(0)->Xref, "");  // the unknown relation's note
  EXPECT_EQ(a->NoteAt(0)->Text, std::vector<std::string>{"unknown relation: godfather to Meyer, Hans"});
  EXPECT_EQ(a->NoteAt(1), shared);
}

// Both record citations point to @S1@ with nothing else set, so after resolving only one remains.
// The name citation is resolved to the same source as well.
TEST_F(IndividualResolve, EventsCitationsAndHolders) {
  TIndividual* a = Person("@I1@");
  auto* source = new TSource("@S1@");
  for (int i = 0; i < 2; ++i) {  // two equal citations: one stays
    TSourceCit* c = a->AddCitation(std::make_unique<TSourceCit>());
    c->CreateXrefData();
    c->XrefData->SourceXref = "@S1@";
  }
  TSourceCit* named = a->AddNameCitation(-1, std::make_unique<TSourceCit>());
  named->CreateXrefData();
  named->XrefData->SourceXref = "@S1@";
  TEvent* empty = AddEvent(a->Events, ekBAPM);
  // A baptism with no year and nothing but an agency counts as empty and is removed by resolving.
  empty->SetAgency("only an agency");
  AddEvent(a->Events, ekDEAT, 1900)->Preferred = true;
  AddEvent(a->Events, ekBIRT, 1850)->Preferred = true;
  AddEvent(a->Events, ekOCCU)->Value = "Schmied";
  AddEvent(a->Events, ekOCCU)->Value = "Bauer";
  a->Events.Last()->Preferred = true;
  // The holder exists though no pointer text made its lists: resolving still
  // links the citations and events.
  EXPECT_TRUE(a->XrefData);
  EXPECT_TRUE(a->XrefData.View().NoteXrefs.empty());
  Tree->BuildXrefIndexes();
  a->ResolveXrefs();
  // Freeing the holder also clears Xref, as the expectation below shows.
  a->FreeXrefData();
  EXPECT_EQ(a->XrefData, nullptr);
  EXPECT_EQ(a->XrefData.get(), nullptr);
  EXPECT_EQ(a->Xref, "");
  ASSERT_EQ(a->CitationCount(), 1);
  EXPECT_EQ(a->CitationAt(0)->Source, source);
  EXPECT_EQ(a->CitationAt(0)->XrefData, nullptr);
  EXPECT_EQ(named->Source, source);
  EXPECT_EQ(named->XrefData, nullptr);
  // The empty baptism is gone, the rest sorted; single kinds lose their mark.
  std::vector<int> kinds;
  for (TEvent* e : a->Events) kinds.push_back(e->Kind);
  // The kinds come out as birth, occupations, death, whatever their order of addition. The
  // Preferred mark survives only on OCCU, the kind that occurs twice.
  EXPECT_EQ(kinds, (std::vector<int>{ekBIRT, ekOCCU, ekOCCU, ekDEAT}));
  EXPECT_FALSE(a->Events.Items(0)->Preferred);
  EXPECT_FALSE(a->Events.Items(3)->Preferred);
  EXPECT_EQ(a->Events.Items(2)->Value, "Bauer");
  EXPECT_TRUE(a->Events.Items(2)->Preferred);
  a->ResolveXrefs();  // no holder: nothing
}

// A family is dated by its MARR year, or by DIV when it has no MARR. F4 has a MARR, so its divorce
// is ignored and it stays undated.
TEST_F(IndividualResolve, SpouseFamiliesOrderedByMarriageUndatedKeepTreeOrder) {
  TIndividual* p = Person("@I1@");
  TFamily* f1 = Family("@F1@");
  TFamily* f2 = Family("@F2@");
  TFamily* f3 = Family("@F3@");
  TFamily* f4 = Family("@F4@");
  TFamily* f5 = Family("@F5@");
  AddEvent(f2->Events, ekDIV, 1920);  // no MARR: the divorce dates it
  AddEvent(f3->Events, ekMARR, 1905);
  AddEvent(f4->Events, ekDIV, 1900);
  AddEvent(f4->Events, ekMARR);  // ... unless there is a marriage, here undated
  p->XrefData->SpouseFamilyXrefs = {"@F5@", "@F2@", "@F4@", "@F3@", "@F1@"};
  Tree->BuildXrefIndexes();
  p->ResolveXrefs();
  std::vector<TFamily*> order(p->SpouseFamilies.begin(), p->SpouseFamilies.end());
  // 1905 before 1920; the undated ones where the tree's family list has them.
  EXPECT_EQ(order, (std::vector<TFamily*>{f1, f3, f2, f4, f5}));
}

// --- birth year --------------------------------------------------------------

class BirthYear : public ::testing::Test {
protected:
  // Links are made by hand, without xrefs. Couple registers the family with each partner that is
  // present, and AddChild links the child on both sides.
  TIndividual* Person(int sex) {
    auto* p = new TIndividual();
    p->Sex = static_cast<std::uint8_t>(sex);
    return p;
  }
  TFamily* Couple(TIndividual* husband, TIndividual* wife) {
    auto* f = new TFamily();
    f->Husband = husband;
    f->Wife = wife;
    if (husband) husband->SpouseFamilies.Add(f);
    if (wife) wife->SpouseFamilies.Add(f);
    return f;
  }
  void AddChild(TFamily* f, TIndividual* child) {
    f->Children.Add(child, 1, 1);
    child->ParentFamilies.Add(f);
  }
  TCurrentTreeScope Tree;
};

TEST_F(BirthYear, OwnDates) {
  TIndividual* p = Person(1);
  // With no data at all, the estimate is 0.
  EXPECT_EQ(p->EstimateBirthYear(p), 0);
  AddEvent(p->Events, ekDEAT, 1900);
  // A death in 1900 with a span of at most 110 years gives 1790..1900, and (1790+1900)/2 = 1845.
  EXPECT_EQ(p->EstimateBirthYear(p), 1845);  // the middle of 1790 and 1900
  AddEvent(p->Events, ekCHR, 1851);
  EXPECT_EQ(p->EstimateBirthYear(p), 1851);
  // The first birth has no year, so the christening year 1851 is used instead of it.
  AddEvent(p->Events, ekBIRT);  // undated birth: the christening still counts
  EXPECT_EQ(p->EstimateBirthYear(p), 1851);
  AddEvent(p->Events, ekBIRT, 1850);  // the first birth is the one that counts ...
  EXPECT_EQ(p->EstimateBirthYear(p), 1851);
  p->Events.Last()->Preferred = true;  // ... unless another one is preferred
  EXPECT_EQ(p->EstimateBirthYear(p), 1850);
}

TEST_F(BirthYear, FromMarriageSpouseChildrenAndParents) {
  TIndividual* husband = Person(1);
  TIndividual* wife = Person(0);
  TFamily* f = Couple(husband, wife);
  AddEvent(f->Events, ekMARR, 1900);
  // Marriage alone: between 1800 and 1885.
  EXPECT_EQ(husband->EstimateBirthYear(husband), 1842);

  AddEvent(wife->Events, ekBIRT, 1880);
  wife->EstimatedBirthYear = 1880;
  // The marriage gives 1800..1885, the wife's birth 1855..1885, her year 1880..1885.
  EXPECT_EQ(husband->EstimateBirthYear(husband), 1882);

  TIndividual* man = Person(1);
  TIndividual* child = Person(1);
  AddChild(Couple(man, nullptr), child);
  AddEvent(child->Events, ekBIRT, 1900);
  // A child born in 1900 puts a father 15 to 100 years earlier, 1800..1885. A person with Sex 0 is
  // treated as the mother, with 60 as the upper limit, giving 1840..1885 and a result of 1862.
  EXPECT_EQ(man->EstimateBirthYear(man), (1800 + 1885) / 2);  // a father: 100 years before at most
  man->Sex = 0;
  EXPECT_EQ(man->EstimateBirthYear(man), (1840 + 1885) / 2);  // a mother: 60

  TIndividual* son = Person(1);
  TIndividual* father = Person(1);
  AddChild(Couple(father, nullptr), son);
  AddEvent(father->Events, ekBIRT, 1850);
  AddEvent(son->Events, ekDEAT, 1950);
  // The father's birth in 1850 puts the son 15 to 60 years later, 1865..1910. His death in 1950
  // allows 1840..1950. The overlap is 1865..1910, giving 1887.
  EXPECT_EQ(son->EstimateBirthYear(son), (1865 + 1910) / 2);
}

// The two spouse families point back at each other. Estimating must still end and return 0, and a
// child with no data at all counts as living.
TEST_F(BirthYear, MutuallyRecursiveSpousesTerminate) {
  TIndividual* a = Person(1);
  TIndividual* b = Person(0);
  Couple(a, b);
  Couple(b, a);  // a second family the other way round
  TIndividual* child = Person(2);
  AddChild(a->SpouseFamilies.Items(0), child);
  EXPECT_EQ(a->EstimateBirthYear(nullptr), 0);
  EXPECT_EQ(b->EstimateBirthYear(nullptr), 0);
  EXPECT_TRUE(child->IsPresumedLiving(2024));
}

TEST_F(BirthYear, AncestorsCountUpToSixEstimationsDeep) {
  // A line of fathers of whom only the last has a birth year: each
  // generation adds 15 to 60 years, the middle being 37. Six estimations may
  // run at once, so a date five generations up still counts, six do not.
  const struct {
    int Generations, Expected;
  } cases[] = {{1, 1800 + 37}, {2, 1800 + 74}, {3, 1800 + 111}, {5, 1800 + 185}, {6, 0}, {8, 0}};
  for (const auto& c : cases) {
    TIndividual* youngest = Person(1);
    TIndividual* person = youngest;
    for (int g = 0; g < c.Generations; ++g) {
      TIndividual* father = Person(1);
      AddChild(Couple(father, nullptr), person);
      person = father;
    }
    AddEvent(person->Events, ekBIRT, 1800);
    EXPECT_EQ(youngest->EstimateBirthYear(youngest), c.Expected) << c.Generations << " generations";
  }
}

TEST_F(BirthYear, LargeUndatedFamilyAndChangesBetweenEstimates) {
  // Forty undated children: every estimate asks the parents, who ask every
  // child again. Answers found on the way are reused within one estimate
  // only: a date given afterwards is seen by the next estimate.
  TIndividual* father = Person(1);
  TIndividual* mother = Person(0);
  TFamily* f = Couple(father, mother);
  std::vector<TIndividual*> children;
  for (int i = 0; i < 40; ++i) {
    // The children alternate between Sex 0 and Sex 1.
    children.push_back(Person(i % 2));
    AddChild(f, children.back());
  }
  // Children without any dates are presumed living.
  for (TIndividual* child : children) EXPECT_TRUE(child->IsPresumedLiving(2024));
  EXPECT_EQ(father->EstimateBirthYear(father), 0);
  EXPECT_EQ(mother->EstimateBirthYear(mother), 0);

  AddEvent(children[7]->Events, ekBIRT, 1900);
  const int fatherYear = father->EstimateBirthYear(father);
  EXPECT_GE(fatherYear, 1800);  // a son born 1900: 15 to 100 years before
  EXPECT_LE(fatherYear, 1885);
  // The date added after the first estimates reaches the other children through their parents,
  // which shows that no earlier answer of 0 was kept.
  EXPECT_NE(children[0]->EstimateBirthYear(children[0]), 0);
}

// Against the year 2024, a birth in 1914 is 110 years back and still counts as living, while 1913
// is 111 years back and does not. With a known birth year, a death or burial event, even an
// undated one, makes the person not living.
TEST_F(BirthYear, PresumedLivingAt110NotAt111) {
  const struct {
    int Birth;
    bool Death, Burial, Living;
  } cases[] = {
      {1914, false, false, true},  {1913, false, false, false}, {1914, true, false, false},
      {1914, false, true, false},  {2000, false, false, true},  {0, true, true, true},
  };
  for (const auto& c : cases) {
    TIndividual* p = Person(1);
    if (c.Birth) AddEvent(p->Events, ekBIRT, c.Birth);
    if (c.Death) AddEvent(p->Events, ekDEAT);
    if (c.Burial) AddEvent(p->Events, ekBURI);
    EXPECT_EQ(p->IsPresumedLiving(2024), c.Living) << c.Birth << c.Death << c.Burial;
    // IsPresumedLiving stores the estimate it used in EstimatedBirthYear.
    EXPECT_EQ(p->EstimatedBirthYear, c.Birth);
  }
  TIndividual* p = Person(1);
  AddEvent(p->Events, ekBIRT, 1800);
  // Without an argument, the current year is used, and a birth in 1800 lies over 110 years back
  // from it.
  EXPECT_FALSE(p->IsPresumedLiving());  // against the clock
}
