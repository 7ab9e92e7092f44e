// Locations, tasks, notes, multimedia objects and submitters, and the
// first-match lookups of the location and submitter lists.
#include <gtest/gtest.h>

#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "model/Task.h"

// FindOrCreateByName matches names exactly and case-sensitively, so "Ulm" is found again while
// "ulm" makes a second location. Of the two, the first one created answers FindByXref("@LOC@"),
// the identifier a created location gets.
TEST(Locations, FindOrCreateByName) {
  TCurrentTreeScope tree;
  TLocation* ulm = tree->Locations.FindOrCreateByName("Ulm");
  EXPECT_EQ(tree->Locations.FindOrCreateByName("Ulm"), ulm);
  EXPECT_EQ(ulm->Xref, "@LOC@");
  EXPECT_EQ(ulm->Name, "Ulm");
  TLocation* lower = tree->Locations.FindOrCreateByName("ulm");
  EXPECT_NE(lower, ulm);
  EXPECT_EQ(tree->Locations.Count(), 2);
  EXPECT_EQ(tree->Locations.FindByXref("@LOC@"), ulm);

  // A list of a tree that is not current keeps what it creates, with no
  // current tree and with another one.
  TFamTree* current = CurrentTree;
  // With no current tree, the list still finds Bonn on the second call, so it registers what it
  // creates in its own tree.
  CurrentTree = nullptr;
  TLocation* bonn = tree->Locations.FindOrCreateByName("Bonn");
  EXPECT_EQ(tree->Locations.FindOrCreateByName("Bonn"), bonn);
  {
    // Here another tree is current; its empty list shows that Kiel went into tree's list.
    TCurrentTreeScope other;
    TLocation* kiel = tree->Locations.FindOrCreateByName("Kiel");
    EXPECT_EQ(tree->Locations.FindOrCreateByName("Kiel"), kiel);
    EXPECT_EQ(other->Locations.Count(), 0);
  }
  // The final count of 4 is Ulm, ulm, Bonn and Kiel, all kept in the list that made them.
  CurrentTree = current;
  EXPECT_EQ(tree->Locations.Count(), 4);
}

TEST(Locations, IsEmpty) {
  TCurrentTreeScope tree;
  // Each case starts from a location that holds only an identifier and a name, which counts as
  // empty, and applies one change to it.
  const auto emptyAfter = [](auto change) {
    TLocation l("@L@");
    l.Name = "Ulm";
    change(l);
    return l.IsEmpty();
  };
  EXPECT_TRUE(emptyAfter([](TLocation&) {}));
  // A latitude of 0 makes the location non-empty, so a coordinate counts as set whatever its
  // value.
  EXPECT_FALSE(emptyAfter([](TLocation& l) { l.Latitude = 0; }));
  EXPECT_FALSE(emptyAfter([](TLocation& l) { l.Longitude = -999.5f; }));
  EXPECT_FALSE(emptyAfter([](TLocation& l) { l.PostalCode = "89073"; }));
  EXPECT_FALSE(emptyAfter([](TLocation& l) { l.AddNote(new TNote()); }));
  EXPECT_FALSE(emptyAfter([](TLocation& l) { l.AddMedia(new TMultimedia()); }));
  EXPECT_FALSE(emptyAfter([](TLocation& l) { l.AddCitation(std::make_unique<TSourceCit>()); }));
}

// Each location joins the current tree's list when it is constructed, in that order. a and b share
// a name and an identifier, so each lookup gives the earlier one still listed.
TEST(Locations, LookupsGiveTheFirstMatchThroughChanges) {
  TCurrentTreeScope tree;
  TLocations& list = tree->Locations;
  auto* a = new TLocation("@L1@");
  a->Name = "Ulm";
  auto* b = new TLocation("@L1@");
  b->Name = "Ulm";
  EXPECT_EQ(list.FindByName("Ulm"), a);
  EXPECT_EQ(list.FindByXref("@L1@"), a);
  EXPECT_EQ(list.FindByXref(" @L1@"), nullptr);  // exact, untrimmed
  EXPECT_EQ(list.FindByName("Bonn"), nullptr);
  auto* c = new TLocation("@L3@");  // appended after the first lookups
  c->Name = "Bonn";
  EXPECT_EQ(list.FindByName("Bonn"), c);
  // Deleting a takes it out of the list, so b becomes the first match for both keys.
  delete a;
  EXPECT_EQ(list.FindByName("Ulm"), b);
  EXPECT_EQ(list.FindByXref("@L1@"), b);
  // An inserted location comes before the others.
  auto* d = new TLocation("@L1@");
  d->Name = "Ulm";
  // Construction appended d at the back; moving it to index 0 puts it ahead of b.
  list.RemoveFromBack(d);
  list.Insert(0, d);
  EXPECT_EQ(list.FindByName("Ulm"), d);
  // A changed key is seen after KeysChanged.
  b->Name = "Bonn";
  d->Name = "Köln";
  list.KeysChanged();
  EXPECT_EQ(list.FindByName("Bonn"), b);  // b now precedes c
  EXPECT_EQ(list.FindByName("Ulm"), nullptr);
  EXPECT_EQ(list.FindByName("Köln"), d);
  // FreeXrefData clears the identifier and the lookup follows.
  d->FreeXrefData();
  EXPECT_EQ(d->Xref, "");
  // d stands first in the list, so b answering "@L1@" shows that d's old identifier is gone from
  // the lookup.
  EXPECT_EQ(list.FindByXref("@L1@"), b);
  EXPECT_EQ(list.FindByXref(""), d);
}

// ResolveXrefs reads the indexes that BuildXrefIndexes makes, so the indexes are built first.
// "@N7@" names no note and is dropped, leaving one note. The two citations of "@S1@" end up as
// one.
TEST(Locations, ResolveXrefs) {
  TCurrentTreeScope tree;
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@M1@");
  auto* source = new TSource("@S1@");
  auto* l = new TLocation("@L1@");
  l->CreateXrefData();
  l->XrefData->NoteXrefs = {"@N1@", "@N7@"};
  l->XrefData->MediaXrefs = {"@M1@"};
  for (int i = 0; i < 2; ++i) {
    TSourceCit* c = l->AddCitation(std::make_unique<TSourceCit>());
    c->CreateXrefData();
    c->XrefData->SourceXref = "@S1@";
  }
  tree->BuildXrefIndexes();
  l->ResolveXrefs();
  EXPECT_EQ(l->NoteCount(), 1);
  EXPECT_EQ(l->NoteAt(0), note);
  EXPECT_EQ(l->MediaAt(0), object);
  ASSERT_EQ(l->CitationCount(), 1);
  EXPECT_EQ(l->CitationAt(0)->Source, source);
  EXPECT_FALSE(l->IsEmpty());
  // Freeing reaches the citations too, so none keeps its pending data.
  l->FreeXrefData();
  EXPECT_EQ(l->XrefData, nullptr);
  EXPECT_EQ(l->CitationAt(0)->XrefData, nullptr);
}

TEST(Tasks, ConstructionAndResolution) {
  TCurrentTreeScope tree;
  auto* person = new TIndividual("@I1@");
  auto* family = new TFamily("@F1@");
  auto* repository = new TRepository("@R1@");
  auto* note = new TNote("@N1@");
  const auto newTask = [&](const char* record) {
    auto* task = new TTask();
    tree->Tasks.Add(task);
    task->Automatic = true;
    task->CreateXrefData();
    task->XrefData->RecordXref = record;
    return task;
  };
  // A task made alone starts at priority 1 and joins no list, which is why newTask adds it to
  // tree->Tasks itself.
  auto* fresh = new TTask();
  EXPECT_EQ(fresh->Priority, 1);
  EXPECT_EQ(tree->Tasks.Count(), 0);  // not registered by itself
  delete fresh;

  TTask* aboutPerson = newTask("@I1@");
  aboutPerson->XrefData->RepositoryXref = "@R1@";
  aboutPerson->XrefData->NoteXrefs = {"@N1@"};
  TTask* aboutFamily = newTask("@F1@");
  // Automatic stays set only when the record identifier resolves. "@X9@" names nothing and the
  // last task names no record, so both end with no record and Automatic cleared.
  TTask* aboutNobody = newTask("@X9@");
  TTask* withoutRecord = newTask("");
  tree->BuildXrefIndexes();
  for (TTask* t : tree->Tasks) t->ResolveXrefs();

  EXPECT_EQ(aboutPerson->Record, person);
  EXPECT_EQ(aboutPerson->Repository, repository);
  EXPECT_EQ(aboutPerson->NoteAt(0), note);
  EXPECT_TRUE(aboutPerson->Automatic);
  EXPECT_EQ(aboutFamily->Record, family);
  EXPECT_TRUE(aboutFamily->Automatic);
  EXPECT_EQ(aboutNobody->Record, nullptr);
  EXPECT_FALSE(aboutNobody->Automatic);
  EXPECT_EQ(withoutRecord->Record, nullptr);
  EXPECT_FALSE(withoutRecord->Automatic);
  aboutPerson->FreeXrefData();
  EXPECT_EQ(aboutPerson->XrefData, nullptr);
}

TEST(Tasks, FreeTasksOfTakesOnlyTheRecordsTasks) {
  TCurrentTreeScope tree;
  auto* p1 = new TIndividual("@I1@");
  auto* p2 = new TIndividual("@I2@");
  std::vector<TTask*> tasks;
  // Even i goes to p1 and odd i to p2, so freeing p1's tasks leaves tasks 1, 3 and 5 in their
  // order.
  for (int i = 0; i < 6; ++i) {
    auto* t = new TTask();
    t->Record = i % 2 == 0 ? p1 : p2;
    t->Title = std::to_string(i);
    tree->Tasks.Add(t);
    tasks.push_back(t);
  }
  tree->Tasks.FreeTasksOf(p1);
  ASSERT_EQ(tree->Tasks.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tree->Tasks.Items(i), tasks[static_cast<std::size_t>(2 * i + 1)]);
  // Later changes to the list and to a task's record are followed.
  auto* late = new TTask();
  late->Record = p1;
  tree->Tasks.Add(late);
  tasks[1]->Record = p1;
  tree->Tasks.RecordsChanged();
  tree->Tasks.FreeTasksOf(p1);
  ASSERT_EQ(tree->Tasks.Count(), 2);
  EXPECT_EQ(tree->Tasks.Items(0), tasks[3]);
  // A null record, and p1 with no tasks left, remove nothing.
  tree->Tasks.FreeTasksOf(nullptr);
  tree->Tasks.FreeTasksOf(p1);
  EXPECT_EQ(tree->Tasks.Count(), 2);
}

TEST(Tasks, PersonsFreedInAnyOrderTakeTheirTasksAlong) {
  // Tasks listed in an order unrelated to their persons; the list reads the
  // same after each free as if every task had been taken out at once.
  TCurrentTreeScope tree;
  std::vector<TIndividual*> persons;
  for (int i = 0; i < 6; ++i) persons.push_back(new TIndividual("@I" + std::to_string(i) + "@"));
  std::vector<TTask*> expected;
  const auto addTask = [&](TIndividual* person) {
    auto* t = new TTask();
    t->Record = person;
    tree->Tasks.Add(t);
    expected.push_back(t);
  };
  for (int i = 0; i < 16; ++i) addTask(i % 4 == 3 ? nullptr : persons[static_cast<std::size_t>(i * 3 % 5)]);
  tree->Tasks.Add(expected[0]);  // listed twice: freed once, both entries go
  expected.push_back(expected[0]);
  // expected drops the person's tasks before the delete, so the list must match it entry by entry,
  // in order.
  const auto free = [&](std::size_t i, bool readAfter) {
    TIndividual* p = persons[i];
    std::erase_if(expected, [&](const TTask* t) { return t->Record == p; });
    delete p;  // the person's destructor frees its tasks
    if (!readAfter) return;
    ASSERT_EQ(tree->Tasks.Count(), static_cast<int>(expected.size()));
    std::size_t k = 0;
    for (TTask* t : tree->Tasks) EXPECT_EQ(t, expected[k++]);
  };
  free(4, true);  // tasks in the middle and at the end of the list
  free(0, true);  // the task listed twice
  addTask(persons[1]);  // appended after a free, found with the others
  addTask(persons[5]);
  free(1, true);
  // Persons freed one after the other with nobody reading the list between.
  free(2, false);
  free(5, false);
  // One read after three frees has to show the same list as reads after each one.
  free(3, true);
  EXPECT_EQ(expected.size(), 4u);  // the tasks without a person
}

TEST(Notes, SetPropertyKeepsTheLastText) {
  TCurrentTreeScope tree;
  auto* note = new TNote();
  // A second TEXT replaces the first, and its line ends stay inside the one entry. Names other
  // than TEXT leave the note alone.
  note->SetProperty("TEXT", "first");
  note->SetProperty("TEXT", "zweite\r\nZeile");
  note->SetProperty("OTHER", "ignored");
  EXPECT_EQ(note->Text, std::vector<std::string>{"zweite\r\nZeile"});
  // Constructing a note registers it in the tree, and deleting it unregisters it.
  EXPECT_EQ(tree->Notes.Count(), 1);
  delete note;
  EXPECT_EQ(tree->Notes.Count(), 0);
}

TEST(Notes, AttachingManyNotesAndObjectsKeepsOneEntryEach) {
  TCurrentTreeScope tree;
  TIndividual person("@I1@");
  std::vector<TNote*> notes;
  std::vector<TMultimedia*> objects;
  for (int i = 0; i < 40; ++i) {
    notes.push_back(new TNote());
    objects.push_back(new TMultimedia());
  }
  // The second round adds nothing, since an attached note or object is not added twice.
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 40; ++i) {
      person.AddNote(notes[static_cast<std::size_t>(i)]);
      person.AddMedia(objects[static_cast<std::size_t>(i)]);
    }
  EXPECT_EQ(person.NoteCount(), 40);
  EXPECT_EQ(person.MediaCount(), 40);
  person.RemoveNote(notes[3]);
  // notes[5] is still attached and keeps its place, while notes[3], removed and added again, goes
  // to the end at index 39.
  person.AddNote(notes[5]);
  person.AddNote(notes[3]);
  EXPECT_EQ(person.NoteCount(), 40);
  EXPECT_EQ(person.NoteAt(39), notes[3]);
}

TEST(Multimedia, FieldsAndRegistration) {
  TCurrentTreeScope tree;
  auto* object = new TMultimedia("@M1@");
  // Both date fields start at 0. The object joins tree->Multimedia when it is made and leaves it
  // when it is deleted.
  EXPECT_EQ(object->Created, 0);
  EXPECT_EQ(object->Changed, 0);
  EXPECT_EQ(tree->Multimedia.Count(), 1);
  delete object;
  EXPECT_EQ(tree->Multimedia.Count(), 0);
}

TEST(Submitters, FindByXrefTrimsAndGivesTheFirstMatch) {
  TCurrentTreeScope tree;
  auto* s1 = new TSubmitter("@U1@");
  auto* s2 = new TSubmitter("@U1@");
  ASSERT_NE(s1->Address, nullptr);
  // Submitter lookups trim spaces and line ends from the key but keep its case, and give the first
  // of equal identifiers.
  EXPECT_EQ(tree->Submitters.FindByXref(" @U1@\r\n"), s1);
  EXPECT_EQ(tree->Submitters.FindByXref("@u1@"), nullptr);
  delete s1;
  EXPECT_EQ(tree->Submitters.FindByXref("@U1@"), s2);
  // A submitter made after earlier lookups is found without KeysChanged; a changed identifier is
  // only seen after it.
  auto* s3 = new TSubmitter("@U3@");
  EXPECT_EQ(tree->Submitters.FindByXref("@U3@"), s3);
  s2->Xref = "@U2@";
  tree->Submitters.KeysChanged();
  EXPECT_EQ(tree->Submitters.FindByXref("@U2@"), s2);
  EXPECT_EQ(tree->Submitters.FindByXref("@U1@"), nullptr);
}
