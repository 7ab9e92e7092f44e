// The record base chain, the tree and its lists.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "model/Event.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "model/Task.h"

TEST(RecordNotes, AttachDetachAndBounds) {
  TCurrentTreeScope tree;
  auto* person = new TIndividual("@I1@");
  auto* n1 = new TNote("@N1@");
  auto* n2 = new TNote("@N2@");
  EXPECT_EQ(person->NoteCount(), 0);
  EXPECT_EQ(person->NoteRefs(), nullptr);
  person->AddNote(n1);
  person->AddNote(n1);
  person->AddNote(nullptr);
  person->AddNote(n2);
  EXPECT_EQ(person->NoteCount(), 2);
  EXPECT_EQ(person->NoteAt(5), nullptr);
  EXPECT_EQ(person->NoteAt(-1), nullptr);
  person->RemoveNote(new TNote("@N3@"));  // not attached: nothing changes
  EXPECT_EQ(person->NoteCount(), 2);
  person->RemoveNote(n1);
  EXPECT_EQ(person->NoteAt(0), n2);
  EXPECT_FALSE(person->IsEmpty());
  person->RemoveNote(n2);
  EXPECT_TRUE(person->IsEmpty());
  EXPECT_EQ(tree->Notes.Count(), 3);  // detached notes stay in the tree
}

TEST(RecordCitations, OwnedAndFreedWithTheRecordButNotNotesOrMedia) {
  TCurrentTreeScope tree;
  auto* person = new TIndividual("@I1@");
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@M1@");
  TSourceCit* c1 = person->AddCitation(std::make_unique<TSourceCit>());
  TSourceCit* c2 = person->AddCitation(std::make_unique<TSourceCit>());
  EXPECT_EQ(person->AddCitation(nullptr), nullptr);
  // Handed over again, a held citation stays once and is freed once.
  EXPECT_EQ(person->AddCitation(std::unique_ptr<TSourceCit>(c1)), c1);
  person->AddNote(note);
  person->AddMedia(object);
  person->AddMedia(object);
  EXPECT_EQ(person->CitationCount(), 2);
  EXPECT_EQ(person->MediaCount(), 1);
  // RIN and date-times share their block with the lists, in either order.
  person->SetRin("R7");
  person->SetChanged(2.5);
  EXPECT_EQ(person->NoteAt(0), note);
  EXPECT_EQ(person->CitationAt(1), c2);
  TEvent event;
  event.SetCreated(1.5);
  event.AddNote(note);
  event.SetRin("");
  EXPECT_EQ(event.Created(), 1.5);
  EXPECT_EQ(event.NoteAt(0), note);
  EXPECT_EQ(event.Rin(), "");
  EXPECT_EQ(person->Rin(), "R7");
  EXPECT_EQ(person->Changed(), 2.5);
  EXPECT_EQ(person->Created(), 0);
  TLocation place("@L1@");  // its own emptiness test starts from the chain's
  place.AddMedia(object);
  EXPECT_FALSE(place.TRecordWithMMandNotes::IsEmpty());
  place.RemoveMedia(object);
  EXPECT_TRUE(place.TRecordWithMMandNotes::IsEmpty());
  person->DeleteCitation(c1);
  EXPECT_EQ(person->CitationAt(0), c2);
  person->DeleteCitation(c1 == c2 ? nullptr : reinterpret_cast<TSourceCit*>(&note));  // not there: nothing
  EXPECT_EQ(person->CitationCount(), 1);
  delete person;  // frees c2 (the sanitizer would report a leak otherwise)
  EXPECT_EQ(tree->Individuals.Count(), 0);
  EXPECT_EQ(tree->Notes.Items(0), note);
  EXPECT_EQ(tree->Multimedia.Items(0), object);
}

TEST(RecordUids, TextsAndDuplicates) {
  TCurrentTreeScope tree;
  TIndividual person("@I1@");
  person.AddUidText("");
  EXPECT_EQ(person.UidCount(), 0);
  EXPECT_TRUE(person.TRecordWithGUID::IsEmpty());
  person.AddUidText("0123456789abcdef0123456789ABCDEF4567");
  person.AddUidText("0123456789ABCDEF0123456789abcdef4567");  // same block in other case
  EXPECT_EQ(person.UidCount(), 1);
  EXPECT_EQ(person.UidText(0), "0123456789ABCDEF0123456789ABCDEF4567");
  EXPECT_FALSE(person.TRecordWithGUID::IsEmpty());  // an identifier is worth writing
  person.AddUidText("0123456789");
  EXPECT_EQ(person.UidText(1), "0123456789" + std::string(26, '0'));
  person.AddUidText("z1z2");  // non-digits count as 0
  EXPECT_EQ(person.UidText(2), "0102" + std::string(32, '0'));
  // An identifier of zeros alone is none (the odd last character is ignored).
  for (const char* zeros : {"zz1", "n/a", "unknown", "00000000"}) person.AddUidText(zeros);
  EXPECT_EQ(person.UidCount(), 3);
  person.AddUidText(std::string(36, 'F') + "12");  // beyond 36 digits ignored
  EXPECT_EQ(person.UidText(3), std::string(36, 'F'));
  // A GUID written with braces and dashes keeps its digits in their places.
  person.AddUidText("{01234567-89AB-CDEF-0123-456789ABCDEF}");
  EXPECT_EQ(person.UidText(4), "0123456789ABCDEF0123456789ABCDEF0000");
  EXPECT_EQ(person.UidText(5), "");
  // Appends keep the earlier identifiers, in their order.
  EXPECT_EQ(person.UidText(0), "0123456789ABCDEF0123456789ABCDEF4567");
  EXPECT_EQ(person.UidText(1), "0123456789" + std::string(26, '0'));
}

TEST(RecordUids, NewUidAndFirstUidText) {
  TCurrentTreeScope tree;
  TFamily family("@F1@");
  const std::string first = family.FirstUidText();
  EXPECT_EQ(family.UidCount(), 1);
  EXPECT_EQ(family.FirstUidText(), first);
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(first.substr(32), "0000");
  std::set<std::string> seen{first};
  for (int i = 0; i < 50; ++i) {
    const std::string text = family.UidText(family.NewUid());
    EXPECT_EQ(text.substr(32), "0000");
    EXPECT_TRUE(seen.insert(text).second);
  }
  EXPECT_EQ(family.UidCount(), 51);
  EXPECT_EQ(family.UidText(0), first);
}

TEST(PropertyPath, Split) {
  struct Case {
    const char* path;
    const char* name;
    const char* index;
    const char* rest;
  };
  const Case cases[] = {
      {"NAMES[2].LASTNAME", "NAMES", "2", "LASTNAME"},
      {"RELI.NAME", "RELI", "1", "NAME"},
      {"SEX", "SEX", "1", ""},
      {"A.B.C", "A", "1", "B.C"},
      {"NOTES[ADD].TEXT", "NOTES", "ADD", "TEXT"},
      {"\"a.b[1]\"", "\"a.b[1]\"", "1", ""},
      {"X[3", "X", "", ""},
      {"", "", "1", ""},
  };
  for (const Case& c : cases) {
    const TPropertyPath p = SplitPropertyPath(c.path);
    EXPECT_EQ(p.Name, c.name) << c.path;
    EXPECT_EQ(p.Index, c.index) << c.path;
    EXPECT_EQ(p.Rest, c.rest) << c.path;
  }
  EXPECT_EQ(RemoveUnderscores("_Hans_ Peter"), "Hans Peter");
}

// The model's two compact text fields behave alike.
template <class TText>
class CompactTexts : public ::testing::Test {};
using TCompactTextTypes = ::testing::Types<TSparseText, TCompactText>;
TYPED_TEST_SUITE(CompactTexts, TCompactTextTypes);

TYPED_TEST(CompactTexts, ReadAndAssignLikeAString) {
  TypeParam text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text, "");
  text = std::string_view("Zunft");
  EXPECT_EQ(text, "Zunft");
  EXPECT_EQ(text.size(), 5u);
  TypeParam copy = text;
  text = std::string("Gilde");
  EXPECT_EQ(copy, "Zunft");  // copies do not share their text
  EXPECT_EQ(text, "Gilde");
  TypeParam moved = std::move(copy);
  EXPECT_EQ(moved, "Zunft");
  EXPECT_EQ(std::string(std::string_view(moved)) + "!", "Zunft!");
  // Appending, also the text's own bytes; nothing appended to nothing stays empty.
  text = std::string_view("Ham");
  text += "burg";
  EXPECT_EQ(text, "Hamburg");
  text += text.view();
  EXPECT_EQ(text, "HamburgHamburg");
  TypeParam none;
  none += "";
  EXPECT_TRUE(none.empty());
  // Every way of assigning an empty text leaves it empty.
  text = "";
  EXPECT_TRUE(text.empty());
  moved = std::string();
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved.size(), 0u);
  moved.assign("x");
  moved.clear();
  EXPECT_EQ(moved, std::string_view());
  // A long text, and assignments from its own bytes.
  const std::string longText(40, 'k');
  text = longText + "ende";
  text = text.view().substr(4);
  EXPECT_EQ(text, longText.substr(4) + "ende");
  text.assign(text.view().substr(0, 36));
  EXPECT_EQ(text, longText.substr(4));
  // Shorter, then longer again: the size follows every assignment.
  text = std::string_view("ab");
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(text.size(), 2u);
  text = std::string_view("abc");
  EXPECT_EQ(text, "abc");
  text = longText;
  EXPECT_EQ(text, longText);
}

TYPED_TEST(CompactTexts, TextsAroundTheLimitOfThoseInPlaceKeepEveryByte) {
  // Up to the limit a text stays inside the field, one byte more goes to the
  // heap; either may become the other, also from its own bytes, and moves
  // leave the source empty.
  constexpr std::size_t limit = std::is_same_v<TypeParam, TCompactText> ? 15 : sizeof(char*) - 1;
  for (const std::string& text : {std::string(limit, 'a'), std::string(limit + 1, 'b'), std::string(1, 'c'),
                                  std::string("L\0beck\xFC", 7), std::string("\x01\xFF", 2)}) {
    SCOPED_TRACE(text.size());
    TypeParam field(text);
    EXPECT_EQ(field.view(), text);
    EXPECT_EQ(field.size(), text.size());
    field += "!";
    EXPECT_EQ(field, text + "!");
    field = field.view().substr(1);
    EXPECT_EQ(field, text.substr(1) + "!");
    TypeParam moved(std::move(field));
    EXPECT_TRUE(field.empty());
    EXPECT_EQ(moved, text.substr(1) + "!");
    field = std::move(moved);
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(field, text.substr(1) + "!");
    field = std::string(30, 'z');
    field = std::string_view("kurz");
    EXPECT_EQ(field, "kurz");
    field = text;
    field = field.view().substr(0, text.size() - 1);  // from the heap into the field
    EXPECT_EQ(field, text.substr(0, text.size() - 1));
  }
}

TEST(TextList, ReadsLikeAVectorOfStringsAndStaysEmptyUntilUsed) {
  TTextList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_EQ(list, std::vector<std::string>{});
  list.push_back("@F1@");
  list.emplace_back(std::string(20, 'x'));  // a text too long to stay inline
  list.resize(3);
  list.back() = "2";
  EXPECT_EQ(list, (std::vector<std::string>{"@F1@", std::string(20, 'x'), "2"}));
  TTextList copy = list;
  copy[0] = "@F2@";
  EXPECT_EQ(list[0], "@F1@");  // copies do not share their texts
  TTextList moved = std::move(copy);
  EXPECT_EQ(moved.size(), 3u);
  moved.resize(0);
  EXPECT_TRUE(moved.empty());
  EXPECT_EQ(moved, TTextList{});
}

TEST(TreeLists, RegistrationAndXrefIndex) {
  TCurrentTreeScope tree;
  auto* a = new TIndividual("@I1@");
  auto* b = new TIndividual("@I2@");
  EXPECT_EQ(tree->Individuals.Count(), 2);
  EXPECT_EQ(tree->Individuals.FindByXref("@I1@"), nullptr);  // no index yet
  tree->Individuals.BuildXrefIndex();
  EXPECT_EQ(tree->Individuals.FindByXref(" \t@I1@\r\n"), a);
  EXPECT_EQ(tree->Individuals.FindByXref("@i1@"), nullptr);
  auto* c = new TIndividual("@I3@");
  EXPECT_EQ(tree->Individuals.FindByXref("@I3@"), nullptr);  // not indexed until rebuilt
  tree->Individuals.BuildXrefIndex();
  EXPECT_EQ(tree->Individuals.FindByXref("@I3@"), c);
  tree->Individuals.DropXrefIndex();
  EXPECT_EQ(tree->Individuals.FindByXref("@I2@"), nullptr);
  tree->Individuals.AddUnique(b);
  EXPECT_EQ(tree->Individuals.Count(), 3);
  EXPECT_THROW(tree->Individuals.Items(3), EListError);
  delete b;
  EXPECT_EQ(tree->Individuals.Items(1), c);
}

TEST(TreeLists, SourcesFallBackToTheFirstExactMatch) {
  TCurrentTreeScope tree;
  auto* s1 = new TSource("12");
  auto* s2 = new TSource("12");
  auto* s3 = new TSource(" 13");
  EXPECT_EQ(tree->Sources.FindByXref("12"), s1);
  EXPECT_EQ(tree->Sources.FindByXref(" 13"), s3);  // untrimmed, exact
  EXPECT_EQ(tree->Sources.FindByXref("13"), nullptr);
  delete s1;
  EXPECT_EQ(tree->Sources.FindByXref("12"), s2);
  auto* s4 = new TSource("14");
  EXPECT_EQ(tree->Sources.FindByXref("14"), s4);  // later appends are seen
  s2->Xref = "15";
  tree->Sources.KeysChanged();
  EXPECT_EQ(tree->Sources.FindByXref("15"), s2);
  EXPECT_EQ(tree->Sources.FindByXref("12"), nullptr);
  tree->Sources.BuildXrefIndex();
  auto* s5 = new TSource("16");
  EXPECT_EQ(tree->Sources.FindByXref("16"), nullptr);  // the index rules once built
  EXPECT_EQ(tree->Sources.FindByXref(" 14 "), s4);  // trimmed lookup
  EXPECT_EQ(tree->Sources.FindByXref(" 13"), nullptr);  // indexed untrimmed, looked up trimmed
  tree->Sources.DropXrefIndex();
  EXPECT_EQ(tree->Sources.FindByXref("16"), s5);
  s5->Abbreviation = "KB Rom";
  auto* s6 = new TSource("17");
  s6->Abbreviation = "KB Rom";
  EXPECT_EQ(tree->Sources.FindByAbbreviation("KB Rom"), s5);
}

TEST(TreeLists, CachedIndexOfMatchesIndexOf) {
  TCurrentTreeScope tree;
  std::vector<TFamily*> families;
  for (int i = 0; i < 20; ++i) families.push_back(new TFamily(std::to_string(i)));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(tree->Families.CachedIndexOf(families[i]), i);
  delete families[5];
  delete families[19];
  families.push_back(new TFamily("x"));
  for (TFamily* f : tree->Families) EXPECT_EQ(tree->Families.CachedIndexOf(f), tree->Families.IndexOf(f));
}

TEST(TreeLists, StateOfAListSurvivesGrowthAndClear) {
  // The generation and the position cache live in front of the items and
  // move with them.
  TList<int> list;
  int v[100] = {};
  EXPECT_EQ(list.CachedIndexOf(&v[0]), -1);  // asked while empty
  const std::uint64_t first = list.ListGeneration();
  for (int& i : v) list.Add(&i);
  EXPECT_EQ(list.ListGeneration(), first);  // appends do not count
  EXPECT_EQ(list.CachedIndexOf(&v[70]), 70);
  list.Delete(0);
  EXPECT_EQ(list.ListGeneration(), first + 1);
  EXPECT_EQ(list.CachedIndexOf(&v[70]), 69);
  list.Clear();
  EXPECT_EQ(list.ListGeneration(), first + 2);  // counted on after a clear
  EXPECT_EQ(list.CachedIndexOf(&v[70]), -1);
  list.Add(&v[3]);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.CachedIndexOf(&v[3]), 0);

  // State made late, on a list with room to spare: the items move to a block
  // just large enough, and the list goes on growing from there.
  TList<int> late;
  for (int i = 0; i < 37; ++i) late.Add(&v[i]);
  EXPECT_EQ(late.CachedIndexOf(&v[36]), 36);
  for (int i = 37; i < 100; ++i) late.Add(&v[i]);
  EXPECT_EQ(late.Count(), 100);
  EXPECT_EQ(late.Items(0), &v[0]);
  EXPECT_EQ(late.CachedIndexOf(&v[99]), 99);
}

TEST(TreeLists, MergeSortIsStableUnderNonStrictComparisons) {
  TList<int> list;
  int values[] = {3, 0, 1, 0, 2, 1, 0, 3};
  for (int& v : values) list.Add(&v);
  // 0 means "unknown" and compares equal to everything: not a strict weak ordering.
  list.Sort([](const int* a, const int* b) { return (*a == 0 || *b == 0) ? 0 : *a - *b; });
  EXPECT_EQ(list.Count(), 8);
  std::multiset<int> seen;
  for (int* p : list) seen.insert(*p);
  EXPECT_EQ(seen, std::multiset<int>(std::begin(values), std::end(values)));
  TList<int> ordered;
  int plain[] = {5, 1, 4, 1, 3};
  for (int& v : plain) ordered.Add(&v);
  ordered.Sort([](const int* a, const int* b) { return *a - *b; });
  EXPECT_EQ(ordered.Items(0), &plain[1]);  // equal keys keep their order
  EXPECT_EQ(ordered.Items(1), &plain[3]);
  EXPECT_EQ(*ordered.Items(4), 5);
}

TEST(FamTree, DestroysEveryKindWithoutLeaksAndRestoresCurrentTree) {
  TFamTree* outer = CurrentTree;
  {
    TCurrentTreeScope tree;
    auto* person = new TIndividual("@I1@");
    new TFamily("@F1@");
    new TSubmitter("@U1@");
    new TSource("@S1@");
    new TRepository("@R1@");
    new TLocation("@L1@");
    tree->Tasks.Add(new TTask("@T1@"));
    auto* note = new TNote("@N1@");
    auto* object = new TMultimedia("@M1@");
    person->AddNote(note);
    person->AddMedia(object);
    person->AddCitation(std::make_unique<TSourceCit>());
    tree->BuildXrefIndexes();
    // A second tree freed while the first is current leaves the first alone.
    auto other = std::make_unique<TFamTree>();
    CurrentTree = other.get();
    new TIndividual("@X@");
    CurrentTree = tree.get();
    other.reset();
    EXPECT_EQ(CurrentTree, tree.get());
    EXPECT_EQ(tree->Individuals.Count(), 1);
  }
  EXPECT_EQ(CurrentTree, outer);
}

TEST(FamTree, NewCurrentTreeReplacesTheTreeOfTheLastImport) {
  TFamTree* outer = CurrentTree;
  TFamTree* first = NewCurrentTree();
  EXPECT_EQ(CurrentTree, first);
  new TIndividual("@I1@");
  TFamTree* second = NewCurrentTree();  // frees the first with its person
  EXPECT_EQ(CurrentTree, second);
  EXPECT_EQ(second->Individuals.Count(), 0);
  FreeCurrentTree();
  EXPECT_EQ(CurrentTree, nullptr);
  FreeCurrentTree();  // nothing left to free
  CurrentTree = outer;
}
