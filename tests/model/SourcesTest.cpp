// Sources, citations and repositories: placeholders, resolution of pending
// references, duplicate citations, and the lookups by abbreviation.
#include <gtest/gtest.h>

#include <functional>

#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"

namespace {
// The citation's pointer goes to list.Add through release and nothing frees it here, so the list
// holds it. The returned pointer is kept for comparisons.
TSourceCit* AddCitation(TSourceCits& list, TSource* source, const char* page) {
  auto c = std::make_unique<TSourceCit>();
  c->Source = source;
  c->Page = page;
  TSourceCit* raw = c.get();
  list.Add(c.release());
  return raw;
}
}  // namespace

// Every citation ends with a source. "@S1@" resolves to known. "@S9@" names nothing, so a source
// with that identifier is made. The citation without a source identifier gets a source with an
// empty one. That is why the count is 3. "@N2@" names no note and is dropped.
TEST(CitationXrefs, EveryCitationEndsWithASource) {
  TCurrentTreeScope tree;
  auto* known = new TSource("@S1@");
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@M1@");
  TIndividual person("@I1@");
  TSourceCit* pointing = person.AddCitation(std::make_unique<TSourceCit>("@C1@"));
  TSourceCit* dangling = person.AddCitation(std::make_unique<TSourceCit>());
  TSourceCit* inlined = person.AddCitation(std::make_unique<TSourceCit>());
  pointing->CreateXrefData();
  pointing->XrefData->SourceXref = "@S1@";
  pointing->XrefData->NoteXrefs = {"@N1@", "@N2@"};
  pointing->XrefData->MediaXrefs = {"@M1@"};
  dangling->CreateXrefData();
  dangling->XrefData->SourceXref = "@S9@";
  dangling->Page = "other page";
  inlined->CreateXrefData();
  inlined->Page = "inline";
  tree->BuildXrefIndexes();
  ResolveCitationList(person.Citations(), &person);

  EXPECT_EQ(pointing->Source, known);
  EXPECT_EQ(pointing->NoteCount(), 1);
  EXPECT_EQ(pointing->NoteAt(0), note);
  EXPECT_EQ(pointing->MediaAt(0), object);
  ASSERT_NE(dangling->Source, nullptr);
  EXPECT_EQ(dangling->Source->Xref, "@S9@");
  ASSERT_NE(inlined->Source, nullptr);
  EXPECT_EQ(inlined->Source->Xref, "");
  EXPECT_EQ(tree->Sources.Count(), 3);

  // The citation also loses its own identifier "@C1@"; a source keeps its identifier, as the end
  // of SourceXrefs shows.
  FreeCitationListXrefData(person.Citations());
  EXPECT_EQ(pointing->XrefData, nullptr);
  EXPECT_EQ(pointing->Xref, "");
}

// PAGE sets only the citation's page. The first ABBR makes one placeholder source "@TEMPORARY@" in
// the tree, and TITLE and later calls reuse it. TITLE breaks at "\r\n", "\n" and "\r", and the
// final line end adds no empty line.
TEST(CitationProperty, PlaceholderSourceMadeOnceAndShared) {
  TCurrentTreeScope tree;
  TSourceCit c;
  c.SetProperty("PAGE", "S. 5");
  EXPECT_EQ(c.Source, nullptr);
  c.SetProperty("ABBR", "KB Ulm");
  ASSERT_NE(c.Source, nullptr);
  TSource* placeholder = c.Source;
  EXPECT_EQ(placeholder->Xref, "@TEMPORARY@");
  c.SetProperty("TITLE", "Kirchenbuch\r\nBand 2\nTaufen\r");
  c.SetProperty("OTHER", "ignored");
  EXPECT_EQ(c.Source, placeholder);
  EXPECT_EQ(tree->Sources.Count(), 1);
  EXPECT_EQ(c.Page, "S. 5");
  EXPECT_EQ(placeholder->Abbreviation, "KB Ulm");
  EXPECT_EQ(placeholder->TitleLines, (std::vector<std::string>{"Kirchenbuch", "Band 2", "Taufen"}));
  EXPECT_EQ(tree->Sources.FindByAbbreviation("KB Ulm"), placeholder);

  // A second citation of the same source changes it for both.
  TSourceCit other;
  // other shares the placeholder, so its ABBR renames the source for c as well. The abbreviation
  // lookup follows the rename with no KeysChanged. An empty TITLE clears the title lines.
  other.SetSource(placeholder);
  other.SetProperty("ABBR", "KB Ulm-Münster");
  EXPECT_EQ(c.Source->Abbreviation, "KB Ulm-Münster");
  EXPECT_EQ(tree->Sources.FindByAbbreviation("KB Ulm"), nullptr);
  EXPECT_EQ(tree->Sources.FindByAbbreviation("KB Ulm-Münster"), placeholder);
  other.SetProperty("TITLE", "");
  EXPECT_TRUE(placeholder->TitleLines.empty());

  // A source appended after the last search, and one already searched.
  auto* fresh = new TSource("@S9@");
  fresh->SetAbbreviation("KB Ulm-Münster");
  EXPECT_EQ(tree->Sources.FindByAbbreviation("KB Ulm-Münster"), placeholder);
  fresh->SetAbbreviation("Neu");
  EXPECT_EQ(tree->Sources.FindByAbbreviation("Neu"), fresh);
  EXPECT_EQ(tree->Sources.FindByAbbreviation("KB Ulm-Münster"), placeholder);
  placeholder->SetAbbreviation("Neu");
  EXPECT_EQ(tree->Sources.FindByAbbreviation("Neu"), placeholder);
  EXPECT_EQ(tree->Sources.FindByXref("@S9@"), fresh);
}

TEST(DuplicateCitations, EarliestOfEachGroupStaysInPlace) {
  TCurrentTreeScope tree;
  auto* s1 = new TSource("@S1@");
  auto* s2 = new TSource("@S2@");
  // Each change makes a citation differ from the base one.
  const std::vector<std::function<void(TSourceCit&)>> changes = {
      [&](TSourceCit& c) { c.Source = s2; },
      [](TSourceCit& c) { c.Page = "p. 2"; },
      [](TSourceCit& c) { c.TextLines = {"a", "b"}; },
      [](TSourceCit& c) { c.TextLines = {"ab"}; },
      [](TSourceCit& c) { c.Quality = 3; },
      [](TSourceCit& c) { c.EventKind = 4; },
      [](TSourceCit& c) { c.Date.Year = 1900; },
      [](TSourceCit& c) { c.Date.Month = 4; },      // not in the date's display text
      [](TSourceCit& c) { c.Date.Qualifier = 1; },  // BEF, nor this
      [](TSourceCit& c) { c.Date.Year2 = 1851; },
      [](TSourceCit& c) { c.Role = TSourceCit::crFather; },
      [](TSourceCit& c) { c.RoleText = "Pate"; },
  };
  // Each change is tried alone on a pair that is otherwise equal. Both citations stay, so every
  // field changed there takes part in the comparison.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    TSourceCits list;
    TSourceCit* base = AddCitation(list, s1, "p. 1");
    TSourceCit* other = AddCitation(list, s1, "p. 1");
    // Both citations get the same full date before one of them is changed.
    for (TSourceCit* c : {base, other}) c->Date = TDate{.Day = 5, .Month = 3, .Year = 1850};
    changes[i](*other);
    RemoveDuplicateCitations(&list);
    EXPECT_EQ(list.Count(), 2) << "change " << i;
  }

  // The list reads a, b, a2, c, then a copy of b and a copy of a. Only a, b and c differ, and they
  // stay in that order.
  TSourceCits list;
  TSourceCit* a = AddCitation(list, s1, "p. 1");
  TSourceCit* b = AddCitation(list, s2, "p. 1");
  TSourceCit* a2 = AddCitation(list, s1, "p. 1");
  auto* shared = new TNote();
  auto* own = new TNote();
  auto* object = new TMultimedia();
  a->AddNote(shared);
  // a2 duplicates a, so a2's notes and object move to a. The shared note stays once, giving a two
  // notes.
  a2->AddNote(shared);  // notes and objects do not take part in the comparison
  a2->AddNote(own);
  a2->AddMedia(object);
  TSourceCit* c = AddCitation(list, s1, "");
  AddCitation(list, s2, "p. 1");
  AddCitation(list, s1, "p. 1");
  RemoveDuplicateCitations(&list);
  ASSERT_EQ(list.Count(), 3);
  // Three equal citations in a row: the first stays.
  TSourceCits row;
  TSourceCit* first = AddCitation(row, s2, "p. 9");
  AddCitation(row, s2, "p. 9");
  AddCitation(row, s2, "p. 9");
  RemoveDuplicateCitations(&row);
  ASSERT_EQ(row.Count(), 1);
  EXPECT_EQ(row.First(), first);

  EXPECT_EQ(list.Items(0), a);
  EXPECT_EQ(list.Items(1), b);
  EXPECT_EQ(list.Items(2), c);
  // The links of the removed duplicate stay with the citation that remains.
  ASSERT_EQ(a->NoteCount(), 2);
  EXPECT_EQ(a->NoteAt(0), shared);
  EXPECT_EQ(a->NoteAt(1), own);
  EXPECT_EQ(a->MediaAt(0), object);
  // A null list is accepted and changes nothing.
  RemoveDuplicateCitations(nullptr);
}

TEST(SourceXrefs, RepositoryNotesAndAbbreviation) {
  TCurrentTreeScope tree;
  auto* repository = new TRepository("@R1@");
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@M1@");

  auto* pointed = new TSource("@S1@");
  pointed->CreateXrefData();
  pointed->XrefData->RepositoryXref = "@R1@";
  pointed->XrefData->NoteXrefs = {"@N1@"};
  pointed->XrefData->MediaXrefs = {"@M1@", "@M2@"};
  pointed->AddCallNumber("A 12", TSourceCallNumber::cmBook);
  pointed->Abbreviation = "kept";
  pointed->TitleLines = {"Title"};

  auto* numbered = new TSource("@S2@");
  numbered->CreateXrefData();
  numbered->AddCallNumber("B 7");
  numbered->TitleLines = {"Kirchenbuch", "Band 2"};

  auto* plain = new TSource("@S3@");
  plain->CreateXrefData();

  auto* unknownRepo = new TSource("@S4@");
  unknownRepo->CreateXrefData();
  unknownRepo->XrefData->RepositoryXref = "@R9@";
  unknownRepo->AddCallNumber("C 1");

  // Before resolution no source has this abbreviation; numbered gains it only through
  // ResolveXrefs.
  EXPECT_EQ(tree->Sources.FindByAbbreviation("Kirchenbuch\r\nBand 2\r\n"), nullptr);
  tree->BuildXrefIndexes();
  // The indexes come first. "@M2@" names no object and is dropped, so pointed keeps one. Its
  // abbreviation "kept" is left as it was.
  for (TSource* s : {pointed, numbered, plain, unknownRepo}) s->ResolveXrefs();

  EXPECT_EQ(pointed->Repository, repository);
  EXPECT_EQ(pointed->NoteAt(0), note);
  EXPECT_EQ(pointed->MediaCount(), 1);
  EXPECT_EQ(pointed->MediaAt(0), object);
  EXPECT_EQ(pointed->Abbreviation, "kept");
  ASSERT_NE(numbered->Repository, nullptr);
  // numbered has a call number but no repository identifier, so it gets a repository "@NEW@". Its
  // empty abbreviation is made from the title lines, each ended with "\r\n".
  EXPECT_EQ(numbered->Repository->Xref, "@NEW@");
  EXPECT_EQ(numbered->Abbreviation, "Kirchenbuch\r\nBand 2\r\n");
  EXPECT_EQ(tree->Sources.FindByAbbreviation("Kirchenbuch\r\nBand 2\r\n"), numbered);
  EXPECT_EQ(plain->Repository, nullptr);
  // With no call number and no repository identifier, plain gets neither a repository nor an
  // abbreviation.
  EXPECT_EQ(plain->Abbreviation, "");
  EXPECT_EQ(unknownRepo->Repository, nullptr);  // a pointer that names nothing makes no "@NEW@"
  // The two are "@R1@" and the "@NEW@" made for numbered.
  EXPECT_EQ(tree->Repositories.Count(), 2);

  // Resolving again makes no second "@NEW@"; a source with a repository of its
  // own keeps it; one without holder is resolved like one with an empty holder.
  TRepository* made = numbered->Repository;
  numbered->ResolveXrefs();
  EXPECT_EQ(numbered->Repository, made);
  auto* held = new TSource("@S5@");
  held->Repository = repository;
  held->AddCallNumber("D 3");
  held->ResolveXrefs();
  EXPECT_EQ(held->Repository, repository);
  auto* holderless = new TSource("@S6@");
  holderless->AddCallNumber("E 4");
  holderless->TitleLines = {"Register"};
  // holderless was never given pending data, yet it gets a "@NEW@" repository and an abbreviation
  // from its single title line.
  holderless->ResolveXrefs();
  ASSERT_NE(holderless->Repository, nullptr);
  EXPECT_EQ(holderless->Repository->Xref, "@NEW@");
  EXPECT_EQ(holderless->Abbreviation, "Register\r\n");
  // The third repository is the one made for holderless, so the repository made for numbered is
  // not shared between sources.
  EXPECT_EQ(tree->Repositories.Count(), 3);

  // For a source, FreeXrefData drops the pending data but keeps the identifier, unlike a citation.
  pointed->FreeXrefData();
  EXPECT_EQ(pointed->XrefData, nullptr);
  EXPECT_EQ(pointed->Xref, "@S1@");
}

TEST(Repository, DestructorLeavesTheTreeListAlone) {
  TCurrentTreeScope tree;
  auto* r = new TRepository("@R1@");
  new TRepository("@R2@");
  r->Address = std::make_unique<TAddress>();
  r->Address->Lines = {"Archivstr. 1"};
  r->CreateXrefData();
  r->XrefData->NoteXrefs = {"@N1@"};
  auto* note = new TNote("@N1@");
  tree->BuildXrefIndexes();
  r->ResolveXrefs();
  EXPECT_EQ(r->NoteAt(0), note);
  // Deleting a repository leaves its entry in tree->Repositories, so the count stays 2 until the
  // entry is deleted from the list.
  delete r;
  EXPECT_EQ(tree->Repositories.Count(), 2);
  tree->Repositories.Delete(0);  // the caller's part
  EXPECT_EQ(tree->Repositories.Count(), 1);
}

TEST(Source, OwnsItsEventsAndCallNumbersAndLeavesTheTree) {
  TCurrentTreeScope tree;
  auto* s = new TSource("@S1@");
  auto event = std::make_unique<TSourceEvent>();
  event->Kind = 4;
  event->Date.Year = 1850;
  event->Place = "Ulm";
  // The source is given the event and both call numbers. The second call number is added without a
  // media kind.
  s->SourceEvents.AddEvent(std::move(event));
  s->AddCallNumber("X 1", TSourceCallNumber::cmFilm);
  s->AddCallNumber("X 2");
  EXPECT_EQ(s->CallNumberCount(), 2);
  EXPECT_EQ(s->CallNumbers->Items(0)->Media, TSourceCallNumber::cmFilm);
  delete s;  // the sanitizer reports what is not freed
  EXPECT_EQ(tree->Sources.Count(), 0);
}

// "\r\n", "\r" and "\n" each end a line. A final line end adds no empty line, so "\n" alone gives
// one empty line and "" gives none.
TEST(SplitLines, BreaksAtEveryLineEnd) {
  EXPECT_EQ(SplitLines(""), std::vector<std::string>{});
  EXPECT_EQ(SplitLines("a"), std::vector<std::string>{"a"});
  EXPECT_EQ(SplitLines("a\r\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(SplitLines("a\r\n\r\nb\rc\nd"), (std::vector<std::string>{"a", "", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("\n"), std::vector<std::string>{""});
}
