// Events: ages, addresses, emptiness, search, preferred marks, sorting,
// property paths, witnesses with their mirror events, and pending references.
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/Event.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"

namespace {
// Appends an event of the given kind, year and preferred mark. SortKey takes the count before the
// append, so keys run 0, 1, 2 in adding order, which is the reading order the sort tests expect
// undated events to keep.
TEvent* AddEvent(TEvents& events, std::uint8_t kind, std::uint16_t year = 0, bool preferred = false) {
  auto e = std::make_unique<TEvent>();
  e->Kind = kind;
  e->Date.Year = year;
  e->Preferred = preferred;
  e->SortKey = events.Count();
  return events.AddEvent(std::move(e));
}

// Kind numbers in list order, so one expectation can check a whole ordering.
std::vector<std::uint8_t> KindsOf(const TEvents& events) {
  std::vector<std::uint8_t> kinds;
  for (const TEvent* e : events) kinds.push_back(e->Kind);
  return kinds;
}
}  // namespace

TEST(Age, ParseAndText) {
  struct Case {
    const char* text;
    int qualifier, years, months, days;
    const char* out;
  };
  // Each row gives the input, the expected Qualifier, Years, Months and Days, and ToText's result.
  // As the rows show, the qualifier is 0 for plain, 1 for '>', 2 for '<', 3 for CHILD, 4 for
  // INFANT and 5 for STILLBORN. A plain age prints with a leading blank, so '45' gives 45 years
  // and ' 45y'. Zero or negative ages print nothing, even with a qualifier.
  const Case cases[] = {
      {"12y 3m", 0, 12, 3, 0, " 12y 3m"},
      {"< 1y", 2, 1, 0, 0, "< 1y"},
      {">12y 3m", 1, 12, 3, 0, "> 12y 3m"},
      {"45", 0, 45, 0, 0, " 45y"},
      {"5 y", 0, 0, 0, 0, ""},           // the blank drops 5; 'y' carries an empty number
      {"  3m 2D ", 0, 0, 3, 2, " 3m 2d"},  // trimmed; unit letters in either case
      {"2d 4d", 0, 0, 0, 4, " 4d"},       // a later number for the same unit wins
      {"10x 2m", 0, 0, 2, 0, " 2m"},      // unknown unit: the number is dropped
      {"1y2m3d4y", 0, 1, 2, 3, " 1y 2m 3d"},  // at most three numbers
      {"-3y", 0, -3, 0, 0, ""},
      {"99999999999y", 0, 0, 0, 0, ""},   // beyond 32 bits reads as 0
      {"STILLBORN", 5, 0, 0, 0, "STILLBORN"},
      {"INFANT ", 4, 0, 0, 0, "INFANT"},
      {"child", 3, 0, 0, 0, "CHILD"},
      {"", 0, 0, 0, 0, ""},
      {">", 1, 0, 0, 0, ""},     // a qualifier without a number is no age
      {"< 0y", 2, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    TAge age;
    age.Years = 7;  // Parse starts afresh
    age.Qualifier = 4;
    age.Parse(c.text);
    EXPECT_EQ(age.Qualifier, c.qualifier) << c.text;
    EXPECT_EQ(age.Years, c.years) << c.text;
    EXPECT_EQ(age.Months, c.months) << c.text;
    EXPECT_EQ(age.Days, c.days) << c.text;
    EXPECT_EQ(age.ToText(), c.out) << c.text;
  }
}

// IsEmpty also strips zero-length entries from Lines and Phones, so it changes the address. A Fax
// alone leaves the address empty, while a line, a phone or Web does not.
TEST(Address, IsEmptyDropsEmptyEntriesAndIgnoresFax) {
  TAddress fax;
  fax.Fax = "0711 1234";
  fax.Lines = {"", ""};
  EXPECT_TRUE(fax.IsEmpty());
  EXPECT_TRUE(fax.Lines.empty());

  TAddress phone;
  phone.Lines = {"", "Hauptstr. 1", ""};
  phone.Phones = {"", "0711 555"};
  EXPECT_FALSE(phone.IsEmpty());
  EXPECT_EQ(phone.Lines, std::vector<std::string>{"Hauptstr. 1"});
  EXPECT_EQ(phone.Phones, std::vector<std::string>{"0711 555"});

  TAddress blank;
  blank.Lines = {" "};  // only zero-length entries count as empty
  EXPECT_FALSE(blank.IsEmpty());
  TAddress web;
  web.Web = "example.org";
  EXPECT_FALSE(web.IsEmpty());
}

TEST(Event, IsEmpty) {
  TCurrentTreeScope tree;
  // Agency, age, restriction, the preferred mark and an address holding only a fax all leave an
  // event empty; an e-mail address makes it non-empty.
  TEvent agencyOnly;
  agencyOnly.Kind = ekBAPM;
  agencyOnly.SetAgency("Pfarramt");
  agencyOnly.EnsureAge().Years = 3;
  agencyOnly.Restriction = TEvent::rsLocked;
  agencyOnly.Preferred = true;
  EXPECT_TRUE(agencyOnly.IsEmpty());
  agencyOnly.EnsureAddress().Fax = "1";
  EXPECT_TRUE(agencyOnly.IsEmpty());
  agencyOnly.Address()->Email = "a@b";
  EXPECT_FALSE(agencyOnly.IsEmpty());

  // Each filler sets one field on a fresh BIRT event, and that field alone must make the event
  // non-empty. The last shows that the mirror kind counts without any other data.
  const auto notEmptyWith = [](auto fill) {
    TEvent e;
    e.Kind = ekBIRT;
    fill(e);
    return !e.IsEmpty();
  };
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.Date.Year = 1900; }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.Place = "Ulm"; }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.Value = "x"; }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.SetCause("x"); }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.SetTemple("x"); }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.AddNote(new TNote()); }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.AddMedia(new TMultimedia()); }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.AddCitation(std::make_unique<TSourceCit>()); }));
  EXPECT_TRUE(notEmptyWith([](TEvent& e) { e.Kind = ekWitnessMirror; }));
}

TEST(EventList, FindEventAndFindNthEvent) {
  TEvents events;
  TEvent* b1 = AddEvent(events, ekBIRT);
  AddEvent(events, ekRELI);
  TEvent* b2 = AddEvent(events, ekBIRT);
  TEvent* b3 = AddEvent(events, ekBIRT);
  // FindEvent returns the first event of the kind until one of that kind is preferred, and then
  // that one. A null list or an absent kind gives null.
  EXPECT_EQ(FindEvent(&events, ekBIRT), b1);
  b2->Preferred = true;
  EXPECT_EQ(FindEvent(&events, ekBIRT), b2);
  EXPECT_EQ(FindEvent(&events, ekDEAT), nullptr);
  EXPECT_EQ(FindEvent(nullptr, ekBIRT), nullptr);
  // FindNthEvent counts from 1 among events of the kind. With three births, 3 gives b3 and 4 gives
  // null, while 0 or any negative n gives the first. The single RELI has no second.
  EXPECT_EQ(FindNthEvent(&events, ekBIRT, 3), b3);
  EXPECT_EQ(FindNthEvent(&events, ekBIRT, 0), b1);
  EXPECT_EQ(FindNthEvent(&events, ekBIRT, -4), b1);
  EXPECT_EQ(FindNthEvent(&events, ekBIRT, 4), nullptr);
  EXPECT_EQ(FindNthEvent(&events, ekRELI, 2), nullptr);
}

TEST(EventList, NormalizePreferred) {
  TEvents single;
  TEvent* birth = AddEvent(single, ekBIRT, 0, true);
  // A kind that occurs only once keeps no preferred mark, here the single birth.
  NormalizePreferred(&single);
  EXPECT_FALSE(birth->Preferred);

  TEvents occupations;
  TEvent* o1 = AddEvent(occupations, ekOCCU, 0, true);
  TEvent* o2 = AddEvent(occupations, ekOCCU);
  TEvent* resi = AddEvent(occupations, ekRESI, 0, true);
  TEvent* o3 = AddEvent(occupations, ekOCCU, 0, true);
  // Among several events of one kind, only the first preferred one keeps its mark: o1 stays and o3
  // is cleared. The lone RESI is cleared as in the single case.
  NormalizePreferred(&occupations);
  EXPECT_TRUE(o1->Preferred);
  EXPECT_FALSE(o2->Preferred);
  EXPECT_FALSE(o3->Preferred);
  EXPECT_FALSE(resi->Preferred);  // the only RESI
}

TEST(EventList, SortByDateThenPriorityKindAndReadingOrder) {
  TEvents events;
  AddEvent(events, ekDEAT, 1950);
  AddEvent(events, ekBIRT, 1900);
  AddEvent(events, ekRESI);
  AddEvent(events, ekOCCU);
  SortEvents(&events);
  // Births and deaths sort by year around the undated OCCU and RESI. OCCU lands ahead of RESI
  // although it was added after it, so more than reading order ranks undated events of different
  // kinds.
  EXPECT_EQ(KindsOf(events), (std::vector<std::uint8_t>{ekBIRT, ekOCCU, ekRESI, ekDEAT}));

  // Same year and month, no day: priority decides (BIRT 1 before CHR 2).
  TEvents baptism;
  // CHR is added first and carries the fuller date, so only priority can put the birth ahead of
  // it.
  TEvent* chr = AddEvent(baptism, ekCHR, 1900);
  chr->Date.Month = 5;
  chr->Date.Day = 2;
  TEvent* birt = AddEvent(baptism, ekBIRT, 1900);
  birt->Date.Month = 5;
  SortEvents(&baptism);
  EXPECT_EQ(baptism.First(), birt);

  // Undated events of one kind keep their reading order.
  TEvents undated;
  std::vector<TEvent*> added;
  for (int i = 0; i < 5; ++i) added.push_back(AddEvent(undated, ekOCCU));
  SortEvents(&undated);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(undated.Items(i), added[static_cast<std::size_t>(i)]);
  EXPECT_EQ(CompareEvents(added[0], added[0]), 0);
}

TEST(EventList, MirrorSortsByTheDateOfTheWitnessedEvent) {
  TCurrentTreeScope tree;
  auto* child = new TIndividual("@I1@");
  auto* godparent = new TIndividual("@I2@");
  TEvent* baptism = AddEvent(child->Events, ekBAPM, 1930);
  AddEvent(godparent->Events, ekDEAT, 1980);
  AddEvent(godparent->Events, ekBIRT, 1900);
  // AddWitness appends a mirror event of kind ekWitnessMirror to the godparent's list. The mirror
  // sorts by the baptism's 1930, between 1900 and 1980.
  baptism->AddWitness(godparent, child, TWitnessRecord::wrGodparent);
  SortEvents(&godparent->Events);
  EXPECT_EQ(KindsOf(godparent->Events), (std::vector<std::uint8_t>{ekBIRT, ekWitnessMirror, ekDEAT}));
}

TEST(EventProperty, PathsSetDatePlaceAgeAndTexts) {
  TCurrentTreeScope tree;
  TEvent e;
  e.Kind = ekOCCU;
  // Paths map to fields: YEAR, MONTH and DAY to the date, AGE.* to an age the event creates,
  // LOCATION to Place, NAME to Value, and AGENCY and CAUSE to their texts. A value that is not a
  // number reads as 0, and an unknown path changes nothing.
  e.SetProperty("YEAR", "1871");
  e.SetProperty("MONTH", "3");
  e.SetProperty("DAY", "x");  // not a number: 0
  e.SetProperty("AGE.YEARS", "30");
  e.SetProperty("AGE.MONTHS", "2");
  e.SetProperty("AGE.DAYS", "zz");
  e.SetProperty("LOCATION", "Ulm");
  e.SetProperty("NAME", "Bäcker");
  e.SetProperty("AGENCY", "Zunft");
  e.SetProperty("CAUSE", "Fieber");
  e.SetProperty("UNKNOWN", "ignored");
  EXPECT_EQ(e.Date.Year, 1871);
  EXPECT_EQ(e.Date.Month, 3);
  EXPECT_EQ(e.Date.Day, 0);
  ASSERT_NE(e.Age(), nullptr);
  EXPECT_EQ(e.Age()->Years, 30);
  EXPECT_EQ(e.Age()->Months, 2);
  EXPECT_EQ(e.Age()->Days, 0);
  EXPECT_EQ(e.Place, "Ulm");
  EXPECT_EQ(e.Value, "Bäcker");
  EXPECT_EQ(e.Agency(), "Zunft");
  EXPECT_EQ(e.Cause(), "Fieber");

  e.SetProperty("DATE", "1850");
  EXPECT_EQ(e.Date.Year, 1850);

  // Numbers outside 0..65535 throw EDateRangeError before the date changes, even the signed 64-bit
  // maximum. A digit string too long for that, like the one below, is not read as a number at all
  // and gives 0.
  for (const char* bad : {"65536", "-1", "9223372036854775807"}) {
    TDate before = e.Date;
    EXPECT_THROW(e.SetProperty("YEAR", bad), EDateRangeError) << bad;
    EXPECT_EQ(e.Date, before);
  }
  e.SetProperty("YEAR", "100000000000000000000000");  // not a number at all: 0
  EXPECT_EQ(e.Date.Year, 0);
  e.SetProperty("YEAR", "65535");
  EXPECT_EQ(e.Date.Year, 65535);
}

TEST(EventProperty, MirrorPassesDateAndPlaceToTheWitnessedEvent) {
  TCurrentTreeScope tree;
  auto* child = new TIndividual("@I1@");
  auto* witness = new TIndividual("@I2@");
  TEvent* baptism = AddEvent(child->Events, ekBAPM);
  // AddWitness returns the new witness record, whose MirrorEvent sits in the witness's event list.
  TEvent* mirror = baptism->AddWitness(witness, child, TWitnessRecord::wrText, "Pate")->MirrorEvent;
  // On a mirror, YEAR and LOCATION are passed on to the witnessed baptism, NAME and AGE.* stay on
  // the mirror, and AGENCY and CAUSE are dropped.
  mirror->SetProperty("YEAR", "1901");
  mirror->SetProperty("LOCATION", "Rom");
  mirror->SetProperty("NAME", "own value");
  mirror->SetProperty("AGENCY", "dropped");
  mirror->SetProperty("CAUSE", "dropped");
  mirror->SetProperty("AGE.YEARS", "40");
  EXPECT_EQ(baptism->Date.Year, 1901);
  EXPECT_EQ(baptism->Place, "Rom");
  EXPECT_EQ(mirror->Date.Year, 0);
  EXPECT_TRUE(mirror->Place.empty());
  EXPECT_EQ(mirror->Value, "own value");
  EXPECT_TRUE(baptism->Value.empty());
  EXPECT_TRUE(mirror->Agency().empty());
  EXPECT_TRUE(mirror->Cause().empty());
  ASSERT_NE(mirror->Age(), nullptr);
  EXPECT_EQ(mirror->Age()->Years, 40);
  EXPECT_EQ(baptism->Age(), nullptr);
}

TEST(EventProperty, NotesAndSourcesByIndex) {
  TCurrentTreeScope tree;
  TEvent e;
  // NOTES[ADD] appends a note. NOTES[n] counts from 1 and edits that note's text, or appends a
  // note when n passes the count. Each new note also joins the tree's note list with an empty
  // Xref.
  e.SetProperty("NOTES[ADD].TEXT", "first");
  e.SetProperty("NOTES[ADD].TEXT", "second");
  e.SetProperty("NOTES[1].TEXT", "first again");
  e.SetProperty("NOTES[7].TEXT", "third");  // no seventh note: a new one
  ASSERT_EQ(e.NoteCount(), 3);
  EXPECT_EQ(tree->Notes.Count(), 3);
  EXPECT_EQ(e.NoteAt(0)->Text, std::vector<std::string>{"first again"});
  EXPECT_EQ(e.NoteAt(1)->Text, std::vector<std::string>{"second"});
  EXPECT_EQ(e.NoteAt(2)->Text, std::vector<std::string>{"third"});
  EXPECT_EQ(e.NoteAt(0)->Xref, "");

  // With no citation yet, SOURCES[1] creates one; ABBR sets the abbreviation of the citation's
  // Source, which is created for it.
  e.SetProperty("SOURCES[1].PAGE", "S. 12");
  e.SetProperty("SOURCES[1].ABBR", "KB Ulm");
  e.SetProperty("SOURCES[ADD].PAGE", "S. 13");
  ASSERT_EQ(e.CitationCount(), 2);
  EXPECT_EQ(e.CitationAt(0)->Page, "S. 12");
  EXPECT_EQ(e.CitationAt(1)->Page, "S. 13");
  ASSERT_NE(e.CitationAt(0)->Source, nullptr);
  EXPECT_EQ(e.CitationAt(0)->Source->Abbreviation, "KB Ulm");

  // Indexes below 1 name no entry: a new one is attached.
  e.SetProperty("NOTES[0].TEXT", "fourth");
  e.SetProperty("NOTES[-2147483648].TEXT", "fifth");
  e.SetProperty("SOURCES[0].PAGE", "S. 14");
  EXPECT_EQ(e.NoteCount(), 5);
  EXPECT_EQ(e.NoteAt(4)->Text, std::vector<std::string>{"fifth"});
  EXPECT_EQ(e.CitationCount(), 3);

  // An index that is empty or is not a decimal number within int range throws
  // std::invalid_argument and attaches nothing, so the count stays at 5.
  EXPECT_THROW(e.SetProperty("NOTES[first].TEXT", "x"), std::invalid_argument);
  EXPECT_THROW(e.SetProperty("NOTES[2147483648].TEXT", "x"), std::invalid_argument);
  EXPECT_THROW(e.SetProperty("SOURCES[].PAGE", "x"), std::invalid_argument);
  EXPECT_EQ(e.NoteCount(), 5);
}

TEST(Witnesses, FreeingTheWitnessedEventFreesTheMirrors) {
  TCurrentTreeScope tree;
  auto* groom = new TIndividual("@I1@");
  auto* w1 = new TIndividual("@I2@");
  auto* w2 = new TIndividual("@I3@");
  auto* family = new TFamily("@F1@");
  TEvent* marriage = AddEvent(family->Events, ekMARR, 1920);
  AddEvent(w1->Events, ekBIRT, 1890);
  TWitnessRecord* r1 = marriage->AddWitness(w1, family, TWitnessRecord::wrWitnessOfMarriage);
  marriage->AddWitness(w2, family, TWitnessRecord::wrText, "Trauzeuge");
  marriage->AddWitness(groom, family, TWitnessRecord::wrText);
  EXPECT_EQ(marriage->WitnessCount(), 3);
  // r1's Owner is the family passed in, and its mirror is appended after w1's birth at index 1,
  // pointing back at the marriage.
  EXPECT_EQ(r1->Owner, family);
  EXPECT_EQ(r1->MirrorEvent, w1->Events.Items(1));
  EXPECT_EQ(r1->MirrorEvent->MirroredEvent(), marriage);
  EXPECT_EQ(r1->MirrorEvent->Kind, ekWitnessMirror);

  // Deleting the witnessed event frees the mirror in each witness's list, the groom's too, and
  // leaves w1's own birth.
  family->Events.DeleteItem(marriage);
  EXPECT_EQ(KindsOf(w1->Events), std::vector<std::uint8_t>{ekBIRT});
  EXPECT_EQ(w2->Events.Count(), 0);
  EXPECT_EQ(groom->Events.Count(), 0);
}

TEST(Witnesses, FreeingAMirrorDropsItsWitnessRecord) {
  TCurrentTreeScope tree;
  auto* child = new TIndividual("@I1@");
  auto* g1 = new TIndividual("@I2@");
  auto* g2 = new TIndividual("@I3@");
  TEvent* baptism = AddEvent(child->Events, ekBAPM, 1930);
  baptism->AddWitness(g1, child, TWitnessRecord::wrGodparent);
  TWitnessRecord* second = baptism->AddWitness(g2, child, TWitnessRecord::wrGodparent);
  delete g1;  // its mirror event goes, and with it the first witness record
  ASSERT_EQ(baptism->WitnessCount(), 1);
  EXPECT_EQ(baptism->WitnessAt(0), second);
  // Deleting a mirror straight from its list also drops its witness record, the same as deleting
  // the person did.
  g2->Events.DeleteItem(second->MirrorEvent);
  EXPECT_EQ(baptism->WitnessCount(), 0);
  EXPECT_FALSE(baptism->IsEmpty());  // dated
}

TEST(Witnesses, TreeDestructionInEitherOrderLeavesNothingBehind) {
  // The sanitizers report any dangling access or leak in these trees.
  for (int order = 0; order < 2; ++order) {
    TCurrentTreeScope tree;
    auto* a = new TIndividual("@I1@");
    auto* b = new TIndividual("@I2@");
    auto* family = new TFamily("@F1@");
    TIndividual* first = order == 0 ? a : b;
    TIndividual* second = order == 0 ? b : a;
    TEvent* e1 = AddEvent(first->Events, ekBIRT, 1900);
    TEvent* e2 = AddEvent(second->Events, ekBAPM, 1901);
    e1->AddWitness(second, first, TWitnessRecord::wrText);
    e2->AddWitness(first, second, TWitnessRecord::wrGodparent);
    e1->AddWitness(first, first, TWitnessRecord::wrText);  // a person witnessing its own event
    TEvent* marriage = AddEvent(family->Events, ekMARR, 1925);
    marriage->AddWitness(a, family, TWitnessRecord::wrWitnessOfMarriage);
    marriage->AddWitness(b, family, TWitnessRecord::wrWitnessOfMarriage);
    // The first person holds four events: its birth, a mirror of the second's baptism, a mirror of
    // its own birth, and a mirror of the marriage.
    EXPECT_EQ(first->Events.Count(), 4);
  }
}

TEST(EventXrefs, ResolveLinksNotesMediaWitnessesAndCitations) {
  TCurrentTreeScope tree;
  auto* owner = new TIndividual("@I1@");
  auto* godparent = new TIndividual("@I2@");
  auto* witness = new TIndividual("@I3@");
  auto* other = new TIndividual("@I4@");
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@M1@");
  auto* source = new TSource("@S1@");
  TEvent* e = AddEvent(owner->Events, ekCHR, 1900);
  // The event gets pending references: note @N1@ twice plus an unknown @N9@, one media object,
  // four witness pointers with their roles side by side, and two citations of @S1@ with the same
  // page.
  e->CreateXrefData();
  e->Xref = "@E@";
  e->XrefData()->NoteXrefs = {"@N1@", "@N9@", "@N1@"};
  e->XrefData()->MediaXrefs = {"@M1@"};
  e->XrefData()->WitnessXrefs = {"@I2@", "@I9@", "@I3@", "@I4@"};
  e->XrefData()->WitnessRoles = {"GODPARENT", "", "Godparent", "WITNESS_OF_MARRIAGE"};
  for (int i = 0; i < 2; ++i) {
    TSourceCit* c = e->AddCitation(std::make_unique<TSourceCit>());
    c->CreateXrefData();
    c->XrefData->SourceXref = "@S1@";
    c->Page = "p. 4";
  }
  // Indexes are built once every record exists and before any ResolveXrefs; each resolution test
  // here follows this order.
  tree->BuildXrefIndexes();
  e->ResolveXrefs(owner);

  // Unknown pointers are dropped and a repeated note is linked once. The two citations of one
  // source and page merge into one.
  EXPECT_EQ(e->NoteCount(), 1);
  EXPECT_EQ(e->NoteAt(0), note);
  EXPECT_EQ(e->MediaAt(0), object);
  ASSERT_EQ(e->CitationCount(), 1);  // the duplicate is gone
  EXPECT_EQ(e->CitationAt(0)->Source, source);
  ASSERT_EQ(e->WitnessCount(), 3);
  // Roles are matched with case: 'GODPARENT' becomes wrGodparent, while 'Godparent' stays a text
  // role and keeps its text. The unknown @I9@ is dropped with its empty role. Every record is
  // owned by the owner passed to ResolveXrefs and has one mirror in its person's list.
  const struct {
    TIndividual* person;
    int role;
    const char* text;
  } expected[] = {{godparent, TWitnessRecord::wrGodparent, ""},
                  {witness, TWitnessRecord::wrText, "Godparent"},
                  {other, TWitnessRecord::wrWitnessOfMarriage, ""}};
  for (int i = 0; i < 3; ++i) {
    const TWitnessRecord* r = e->WitnessAt(i);
    EXPECT_EQ(r->Individual, expected[i].person);
    EXPECT_EQ(r->Role, expected[i].role);
    EXPECT_EQ(r->RoleText, expected[i].text);
    EXPECT_EQ(r->Owner, owner);
    ASSERT_EQ(expected[i].person->Events.Count(), 1);
    EXPECT_EQ(r->MirrorEvent, expected[i].person->Events.First());
    EXPECT_EQ(r->MirrorEvent->MirroredEvent(), e);
  }

  e->SetCause("Fieber");
  // FreeXrefData clears the event's Xref and pending data, and the citations' pending data too.
  e->FreeXrefData();
  EXPECT_EQ(e->XrefData(), nullptr);
  EXPECT_EQ(e->Xref, "");
  EXPECT_EQ(e->CitationAt(0)->XrefData, nullptr);
  // Freeing the pending references keeps what the event holds beside them.
  EXPECT_EQ(e->WitnessCount(), 3);
  EXPECT_EQ(e->Cause(), "Fieber");
  EXPECT_EQ(e->WitnessAt(0)->MirrorEvent->MirroredEvent(), e);
}

TEST(EventXrefs, PlacePointerAndCoordinates) {
  TCurrentTreeScope tree;
  auto* person = new TIndividual("@I1@");
  auto* named = new TLocation("@L1@");
  named->Name = "Ulm";
  auto* nameless = new TLocation("");  // must not catch events without a pointer
  tree->BuildXrefIndexes();
  // Adds a RESI with a place text, a location pointer and coordinates, then resolves it. As the
  // expectations show, -1000 as latitude or longitude leaves that coordinate at
  // TLocation::NoCoordinate.
  const auto resolve = [&](const char* place, const char* pointer, double lat, double lon) {
    TEvent* e = AddEvent(person->Events, ekRESI);
    e->Place = place;
    e->CreateXrefData();
    e->XrefData()->PlaceXref = pointer;
    e->XrefData()->Latitude = lat;
    e->XrefData()->Longitude = lon;
    e->ResolveXrefs(person);
    return e;
  };

  // Found by pointer: an empty place takes the location's name.
  TEvent* e1 = resolve("", "@L1@", 48.4, -1000);
  EXPECT_EQ(e1->Place, "Ulm");
  EXPECT_FLOAT_EQ(named->Latitude, 48.4f);
  EXPECT_EQ(named->Longitude, TLocation::NoCoordinate);
  // A pointer that names nothing: the location of the place name, created once.
  resolve("Hamburg", "@L9@", 53.5, -1000);
  TLocation* hamburg = tree->Locations.FindByName("Hamburg");
  ASSERT_NE(hamburg, nullptr);
  EXPECT_EQ(hamburg->Xref, "@LOC@");
  EXPECT_FLOAT_EQ(hamburg->Latitude, 53.5f);
  EXPECT_EQ(hamburg->Longitude, TLocation::NoCoordinate);
  resolve("Hamburg", "", -1000, 10.0);
  // No pointer this time: the place name finds the same Hamburg, which gains the longitude and
  // keeps its latitude. The count stays at three, with @L1@ and the nameless one.
  EXPECT_EQ(tree->Locations.Count(), 3);
  EXPECT_FLOAT_EQ(hamburg->Latitude, 53.5f);
  EXPECT_FLOAT_EQ(hamburg->Longitude, 10.0f);
  EXPECT_TRUE(nameless->IsEmpty());
  // Neither pointer nor coordinates: no location at all.
  resolve("Bremen", "", -1000, -1000);
  EXPECT_EQ(tree->Locations.FindByName("Bremen"), nullptr);
}
