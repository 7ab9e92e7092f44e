// The writer's numbering and its INDI and FAM records, written to a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "WriterTestSupport.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "support/TempDir.h"

using namespace WriterTest;

namespace {

// The defaults match the first four flags that Write passes to WriteGEDCOMFile, so each test
// changes only the flag it checks.
struct TOptions {
  bool WriteAll = true;
  bool HideLiving = false;
  bool FullNameForAll = true;
  bool WriteNameVariants = true;
};

class WriterRecordsTest : public ::testing::Test {
protected:
  void SetUp() override { SetGedcomWriterClock(&FixedNow); }
  void TearDown() override { SetGedcomWriterClock(nullptr); }

  // The last argument is the reopen flag of the file tests, kept false here. The file is read back
  // and split into lines for RecordBlock and Contains.
  std::vector<std::string> Write(TOptions o = {}) {
    const std::string path = Dir.File("out.ged");
    WriteGEDCOMFile(path, o.WriteAll, o.HideLiving, o.FullNameForAll, o.WriteNameVariants, true, false);
    return GedcomLines(TTempDir::Read(path));
  }

  // Year 0 is the default. For the RESI event of FamilyStatusLines it gives the bare line "1 RESI
  // " with no DATE line.
  static TEvent* AddEvent(TEvents& events, std::uint8_t kind, std::uint16_t year = 0) {
    auto event = std::make_unique<TEvent>();
    event->Kind = kind;
    event->Date.Year = year;
    return events.AddEvent(std::move(event));
  }
  // The unique_ptr is released into a raw pointer, and callers wrap it again in a unique_ptr for
  // AddCitation, so ownership passes on.
  static TSourceCit* Cite(TSource* source, std::string_view page) {
    auto citation = std::make_unique<TSourceCit>();
    citation->Source = source;
    citation->Page = page;
    return citation.release();
  }

  TCurrentTreeScope Tree;
  TTempDir Dir;
};

// A person with everything an INDI record can carry.
struct TFullPerson {
  TIndividual* Person;
  TIndividual* Other;
  TFamily* Parents;
  TFamily* Own;
  TNote* Note;
  TMultimedia* Object;
  TSource* Source;
};

// In a fresh tree each object here is the first of its kind, so pointers come out as @I2@, @F1@,
// @F2@, @S1@, @N1@ and @O1@. The person becomes @I1@, and the @X1@ and @X2@ identifiers are not
// kept.
TFullPerson MakeFullPerson(int birthYear) {
  TFullPerson f{};
  f.Person = new TIndividual("@X1@");
  f.Other = new TIndividual("@X2@");
  f.Parents = new TFamily();
  f.Own = new TFamily();
  f.Note = new TNote();
  f.Object = new TMultimedia();
  f.Source = new TSource();
  TIndividual& p = *f.Person;
  p.GivenNames = "Anna Maria";
  p.Surname = "Meyer";
  p.SetSex("F");
  p.SetRin("17");
  p.AddNameCitation(-1, std::make_unique<TSourceCit>())->Source = f.Source;
  p.AddNameVariant(nkAlsoKnownAs, "Anni /Meier/");
  p.AddNameVariant(nkNickname, "Mia //");
  p.AddDistinctFrom(f.Other);
  // The DISTINCT_FROM link is set on both persons.
  f.Other->AddDistinctFrom(&p);
  p.ParentFamilies.Add(f.Parents);
  // Family membership is recorded both in the person's list and in the family.
  f.Parents->Children.Add(&p, 1, 1);
  p.SpouseFamilies.Add(f.Own);
  f.Own->Wife = &p;
  p.AddCitation(std::make_unique<TSourceCit>())->Source = f.Source;
  p.AddNote(f.Note);
  p.AddMedia(f.Object);
  auto birth = std::make_unique<TEvent>();
  birth->Kind = ekBIRT;
  birth->Date.Year = static_cast<std::uint16_t>(birthYear);
  p.Events.AddEvent(std::move(birth));
  return f;
}

TEST_F(WriterRecordsTest, IndividualRecordInOrder) {
  const TFullPerson f = MakeFullPerson(1850);
  // A mirror event stands for a witnessing elsewhere and is not written here.
  auto witnessed = std::make_unique<TEvent>();
  witnessed->Kind = ekCHR;
  TEvent* chr = f.Other->Events.AddEvent(std::move(witnessed));
  chr->AddWitness(f.Person, f.Other, 2);
  const auto block = RecordBlock(Write(), "0 @I1@ INDI");
  ASSERT_GE(block.size(), 2u);
  // The _UID value is made fresh for this person, so only its tag and its 36-byte length are
  // checked. That is the same length as the identifier text given to the family in
  // FamilyRecordInOrder.
  EXPECT_EQ(block[1].substr(0, 7), "1 _UID ");
  EXPECT_EQ(block[1].size(), 7u + 36u);
  const std::vector<std::string> rest(block.begin() + 2, block.end());
  // The expected order is RIN, NAME with its citation and variants, ASSO, SEX, family links,
  // citations, notes, objects, then events. The CHR event kept on f.Other adds nothing to this
  // block.
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "1 RIN 17",
                      "1 NAME Anna Maria /Meyer/",
                      "2 SOUR @S1@",
                      "1 NAME a.k.a. Anni /Meier/",
                      "2 NICK Mia //",
                      "1 ASSO @I2@",
                      "2 RELA DISTINCT_FROM",
                      "1 SEX F",
                      "1 FAMC @F1@",
                      "1 FAMS @F2@",
                      "1 SOUR @S1@",
                      "1 NOTE @N1@",
                      "1 OBJE @O1@",
                      "1 BIRT",
                      "2 DATE 1850",
                  }));
  // The new identifier stays with the person and is written again next time.
  ASSERT_EQ(f.Person->UidCount(), 1);
  // A second write must repeat the same _UID line, so the identifier made by the first write was
  // stored on the person.
  EXPECT_EQ(RecordBlock(Write(), "0 @I1@ INDI")[1], block[1]);
}

TEST_F(WriterRecordsTest, NameWithoutGivenNamesAndUnknownSex) {
  auto* person = new TIndividual();
  person->Surname = "Miller";
  const auto block = RecordBlock(Write(), "0 @I1@ INDI");
  // With no given names, NAME is followed by two blanks before the slashes.
  EXPECT_TRUE(Contains(block, "1 NAME  /Miller/"));
  // There is no SEX line, because SetSex was never called.
  for (const std::string& line : block) EXPECT_NE(line.substr(0, 6), "1 SEX ");
}

TEST_F(WriterRecordsTest, LivingPersonRestrictedWhenHidden) {
  // Born 50 years before the current year, the person counts as living when HideLiving is set.
  const TFullPerson f = MakeFullPerson(CurrentYear() - 50);
  TOptions hidden;
  hidden.HideLiving = true;
  hidden.FullNameForAll = false;
  auto block = RecordBlock(Write(hidden), "0 @I1@ INDI");
  // The _UID value differs from run to run, so that line is removed before the comparison.
  block.erase(block.begin() + 1);  // _UID
  // With FullNameForAll off, only the surname stays in NAME. SEX, the name citation, the variants
  // and ASSO go, while links, citations, notes, objects and the birth stay.
  EXPECT_EQ(block, (std::vector<std::string>{"0 @I1@ INDI", "1 RIN 17", "1 NAME /Meyer/", "1 FAMC @F1@",
                                             "1 FAMS @F2@", "1 SOUR @S1@", "1 NOTE @N1@", "1 OBJE @O1@",
                                             "1 BIRT", "2 DATE " + std::to_string(CurrentYear() - 50)}));

  // With full names for all, name and sex stay; citations, variants and ASSO still go.
  hidden.FullNameForAll = true;
  block = RecordBlock(Write(hidden), "0 @I1@ INDI");
  EXPECT_TRUE(Contains(block, "1 NAME Anna Maria /Meyer/"));
  EXPECT_TRUE(Contains(block, "1 SEX F"));
  EXPECT_FALSE(Contains(block, "2 SOUR @S1@"));
  EXPECT_FALSE(Contains(block, "1 NAME a.k.a. Anni /Meier/"));
  EXPECT_FALSE(Contains(block, "1 ASSO @I2@"));

  // A person born long ago is not restricted.
  f.Person->Events.Items(0)->Date.Year = 1850;
  hidden.FullNameForAll = false;
  EXPECT_TRUE(Contains(RecordBlock(Write(hidden), "0 @I1@ INDI"), "1 ASSO @I2@"));
}

TEST_F(WriterRecordsTest, NameVariantsOnlyWhenAsked) {
  MakeFullPerson(1850);
  TOptions noVariants;
  noVariants.WriteNameVariants = false;
  const auto block = RecordBlock(Write(noVariants), "0 @I1@ INDI");
  EXPECT_FALSE(Contains(block, "1 NAME a.k.a. Anni /Meier/"));
  EXPECT_FALSE(Contains(block, "2 NICK Mia //"));
  // The name citation is not a variant and stays.
  EXPECT_TRUE(Contains(block, "2 SOUR @S1@"));
}

TEST_F(WriterRecordsTest, FamilyStatusLines) {
  struct TCase {
    std::uint8_t Status;
    bool Marriage, Divorce;
    std::vector<std::string> Lines;  // after '0 @F1@ FAM'
  };
  // Traced from the cases: status 1 writes "MARR Y" when there is no marriage event, and the event
  // with its date otherwise. Status 2 writes no _STAT, only a MARR dated "NOT MARRIED". Status 3
  // writes "MARR Y" and "DIV Y" for missing events, after the family's own RESI. Status 0 writes
  // nothing, and status 4 writes only its _STAT line.
  const TCase cases[] = {
      {0, false, false, {}},
      {1, false, false, {"1 _STAT MARRIED", "1 MARR Y"}},
      {1, true, false, {"1 _STAT MARRIED", "1 MARR", "2 DATE 1900"}},
      {2, false, false, {"1 MARR", "2 DATE NOT MARRIED"}},
      {3, false, false, {"1 _STAT DIVORCED", "1 RESI ", "1 MARR Y", "1 DIV Y"}},
      {3, true, true, {"1 _STAT DIVORCED", "1 MARR", "2 DATE 1900", "1 DIV", "2 DATE 1910"}},
      {4, false, false, {"1 _STAT UNCERTAIN"}},
  };
  for (const TCase& c : cases) {
    // Each case gets a scope of its own, so the family it builds is the one found as @F1@.
    TCurrentTreeScope scope;
    auto* family = new TFamily();
    family->Status = c.Status;
    if (c.Marriage) AddEvent(family->Events, ekMARR, 1900);
    if (c.Divorce) AddEvent(family->Events, ekDIV, 1910);
    // The RESI event, added only for status 3 without a marriage, shows that the family's events
    // come before the made-up "MARR Y".
    if (c.Status == 3 && !c.Marriage) AddEvent(family->Events, ekRESI);
    auto block = RecordBlock(Write(), "0 @F1@ FAM");
    ASSERT_FALSE(block.empty());
    block.erase(block.begin());
    EXPECT_EQ(block, c.Lines) << int(c.Status);
  }
}

TEST_F(WriterRecordsTest, FamilyRecordInOrder) {
  auto* husband = new TIndividual();
  auto* wife = new TIndividual();
  auto* child1 = new TIndividual();
  auto* child2 = new TIndividual();
  auto* note = new TNote();
  auto* source = new TSource();
  auto* family = new TFamily("@OLD@");
  family->SetRin("4");
  family->Husband = husband;
  family->Wife = wife;
  family->Status = 1;
  family->AddUidText("00112233445566778899AABBCCDDEEFF0000");
  family->Children.Add(child1, 2, 1);
  // The expected lines show the result of these values: child1 gets only _FREL ADOPTED, while
  // child2 gets both _FREL FOSTER and _MREL UNCERTAIN.
  family->Children.Add(child2, 0x80 | 3, 5);
  AddEvent(family->Events, ekMARR, 1900);
  family->AddCitation(std::unique_ptr<TSourceCit>(Cite(source, "p. 3")));
  family->AddNote(note);
  // @OLD@ gives way to @F1@. Persons are numbered in creation order, so the husband and wife are
  // @I1@ and @I2@ and the children @I3@ and @I4@. The stored _UID is written as it is.
  EXPECT_EQ(RecordBlock(Write(), "0 @F1@ FAM"),
            (std::vector<std::string>{"0 @F1@ FAM", "1 RIN 4", "1 HUSB @I1@", "1 WIFE @I2@", "1 _STAT MARRIED",
                                      "1 _UID 00112233445566778899AABBCCDDEEFF0000", "1 CHIL @I3@",
                                      "2 _FREL ADOPTED", "1 CHIL @I4@", "2 _FREL FOSTER", "2 _MREL UNCERTAIN",
                                      "1 MARR", "2 DATE 1900", "1 SOUR @S1@", "2 PAGE p. 3",
                                      "1 NOTE @N1@"}));
  EXPECT_EQ(family->UidCount(), 1);  // a family gets no identifier made up
}

// Records are created in mixed order but written grouped by kind in a fixed order, between HEAD
// with SUBM and TRLR.
TEST_F(WriterRecordsTest, RecordsComeKindByKind) {
  new TNote();
  new TFamily();
  new TSource();
  new TIndividual();
  auto* object = new TMultimedia();
  object->FileName = "a.jpg";
  auto* repository = new TRepository();
  repository->Name = "Archiv";
  std::vector<std::string> heads;
  for (const std::string& line : Write())
    if (line.rfind("0 ", 0) == 0) heads.push_back(line);
  EXPECT_EQ(heads, (std::vector<std::string>{"0 HEAD", "0 @SUBM@ SUBM", "0 @I1@ INDI", "0 @F1@ FAM", "0 @N1@ NOTE",
                                             "0 @O1@ OBJE", "0 @S1@ SOUR", "0 @R1@ REPO", "0 TRLR"}));
}

// Objects take numbers from their place in the list, so the only written one is @O2@ even though
// it carries @M7@. The two placeholder objects get no record and keep @TEMPORARY@, and the
// person's OBJE lines for them are dropped.
TEST_F(WriterRecordsTest, ObjectsAreNumberedByListPosition) {
  auto* first = new TMultimedia("@TEMPORARY@");
  auto* second = new TMultimedia("@M7@");
  auto* third = new TMultimedia("@TEMPORARY@");
  second->FileName = "bild.jpg";
  second->Format = "JPG";
  second->Title = "Hochzeit";
  // A person that refers to all three gets a pointer only to the written one.
  auto* person = new TIndividual();
  for (TMultimedia* object : {first, second, third}) person->AddMedia(object);
  const auto lines = Write();
  EXPECT_EQ(RecordBlock(lines, "0 @O2@ OBJE"),
            (std::vector<std::string>{"0 @O2@ OBJE", "1 FILE bild.jpg", "1 FORM JPG", "1 TITL Hochzeit"}));
  EXPECT_TRUE(RecordBlock(lines, "0 @O1@ OBJE").empty());
  EXPECT_TRUE(RecordBlock(lines, "0 @O3@ OBJE").empty());
  EXPECT_EQ(first->Xref, "@TEMPORARY@");
  EXPECT_EQ(third->Xref, "@TEMPORARY@");
  const auto block = RecordBlock(lines, "0 @I1@ INDI");
  EXPECT_EQ(std::count_if(block.begin(), block.end(), [](const std::string& l) { return l.rfind("1 OBJE", 0) == 0; }),
            1);
  EXPECT_TRUE(Contains(block, "1 OBJE @O2@"));
}

// Unlike objects, all three notes are written: each placeholder note gets a number by position,
// and no record keeps @TEMPORARY@. A note's text goes out as "1 CONT" lines under a bare NOTE
// head.
TEST_F(WriterRecordsTest, InlineNotesGetIdentifiersOfTheirOwn) {
  auto* person = new TIndividual();
  auto* inline1 = new TNote("@TEMPORARY@");
  auto* shared = new TNote("@N9@");
  auto* inline2 = new TNote("@TEMPORARY@");
  inline1->Text = {"first"};
  shared->Text = {"shared"};
  inline2->Text = {"second"};
  person->AddNote(inline1);
  person->AddNote(shared);
  person->AddNote(inline2);
  const auto lines = Write();
  const auto block = RecordBlock(lines, "0 @I1@ INDI");
  EXPECT_TRUE(Contains(block, "1 NOTE @N1@"));
  EXPECT_TRUE(Contains(block, "1 NOTE @N2@"));
  EXPECT_TRUE(Contains(block, "1 NOTE @N3@"));
  EXPECT_EQ(RecordBlock(lines, "0 @N1@ NOTE"), (std::vector<std::string>{"0 @N1@ NOTE", "1 CONT first"}));
  EXPECT_EQ(RecordBlock(lines, "0 @N3@ NOTE"), (std::vector<std::string>{"0 @N3@ NOTE", "1 CONT second"}));
  EXPECT_TRUE(RecordBlock(lines, "0 @TEMPORARY@ NOTE").empty());
}

// Without WriteAll, only selected records and events are written, renumbered from 1. The FAMS link
// to the unselected family, the note, the death and every link to hidden are dropped, and
// unwritten records keep their identifiers.
TEST_F(WriterRecordsTest, OnlySelectedRecordsAndLinksWithoutWriteAll) {
  auto* shown = new TIndividual("@A@");
  auto* hidden = new TIndividual("@B@");
  auto* family = new TFamily("@C@");
  auto* otherFamily = new TFamily("@D@");
  auto* note = new TNote("@E@");
  shown->Selected = 1;
  family->Selected = 1;
  shown->SpouseFamilies.Add(family);
  shown->SpouseFamilies.Add(otherFamily);
  shown->AddNote(note);
  family->Husband = shown;
  family->Wife = hidden;
  otherFamily->Husband = shown;
  family->Children.Add(hidden, 1, 1);
  TEvent* birth = AddEvent(shown->Events, ekBIRT, 1900);
  birth->Selected = 1;
  AddEvent(shown->Events, ekDEAT, 1950);
  TOptions marked;
  marked.WriteAll = false;
  const auto lines = Write(marked);
  // The six lines are INDI, _UID, NAME, FAMS, BIRT and DATE.
  EXPECT_EQ(RecordBlock(lines, "0 @I1@ INDI").size(), 6u);  // INDI, _UID, NAME, FAMS, BIRT, DATE
  EXPECT_TRUE(Contains(lines, "1 FAMS @F1@"));
  EXPECT_FALSE(Contains(lines, "1 NOTE @E@"));
  EXPECT_FALSE(Contains(lines, "1 DEAT"));
  EXPECT_EQ(RecordBlock(lines, "0 @F1@ FAM"), (std::vector<std::string>{"0 @F1@ FAM", "1 HUSB @I1@"}));
  EXPECT_EQ(hidden->Xref, "@B@");  // not written, not renumbered
  EXPECT_EQ(otherFamily->Xref, "@D@");
}

// Both locations carry @LOC@ and are numbered by position, so Hamburg is @L2@. Only the location
// named by an event's place is written and marked Referenced, and its pointer hangs under PLAC at
// level 3. 53.55f is stored as the nearest float, 53.5499992..., which shows at eight decimals.
TEST_F(WriterRecordsTest, ReferencedLocationsBecomeLocationRecords) {
  auto* person = new TIndividual();
  auto* unused = new TLocation("@LOC@");
  unused->Name = "Bremen";
  unused->Latitude = 53.0f;
  auto* hamburg = new TLocation("@LOC@");
  hamburg->Name = "Hamburg";
  hamburg->PostalCode = "20095";
  hamburg->Latitude = 53.55f;
  AddEvent(person->Events, ekBIRT, 1900)->Place = "Hamburg";
  const auto lines = Write();
  EXPECT_EQ(RecordBlock(lines, "0 @I1@ INDI").back(), "3 _LOC @L2@");
  EXPECT_EQ(RecordBlock(lines, "0 @L2@ _LOC"),
            (std::vector<std::string>{"0 @L2@ _LOC", "1 NAME Hamburg", "1 POST 20095", "1 MAP",
                                      "2 LATI N53.54999924"}));
  EXPECT_TRUE(RecordBlock(lines, "0 @L1@ _LOC").empty());
  EXPECT_FALSE(unused->Referenced);
  EXPECT_TRUE(hamburg->Referenced);
  // A later lookup by the new identifier finds the location.
  EXPECT_EQ(Tree->Locations.FindByXref("@L2@"), hamburg);
}

// Without writeAll a location that is not selected gets no number, no
// pointer and no record, also when an earlier write had marked it.
TEST_F(WriterRecordsTest, UnselectedLocationsAreNotWrittenWithoutWriteAll) {
  auto* person = new TIndividual();
  person->Selected = 1;
  auto* hamburg = new TLocation("@LOC@");
  hamburg->Name = "Hamburg";
  hamburg->PostalCode = "20095";
  auto* bremen = new TLocation("@LOC@");
  bremen->Name = "Bremen";
  bremen->PostalCode = "28195";
  bremen->Referenced = true;  // left over from an earlier write
  TEvent* birth = AddEvent(person->Events, ekBIRT, 1900);
  birth->Place = "Hamburg";
  birth->Selected = 1;
  TOptions marked;
  marked.WriteAll = false;
  const auto lines = Write(marked);
  EXPECT_EQ(RecordBlock(lines, "0 @I1@ INDI").back(), "2 PLAC Hamburg");
  for (const std::string& line : lines) EXPECT_EQ(line.find("_LOC"), std::string::npos) << line;
  EXPECT_EQ(hamburg->Xref, "@LOC@");
  EXPECT_TRUE(hamburg->Referenced);
  // Referenced is set anew by each write: the leftover mark on bremen is cleared, and hamburg is
  // marked even though it is not written.
  EXPECT_FALSE(bremen->Referenced);

  // Selected, it is numbered, pointed to and written.
  hamburg->Selected = 1;
  const auto selected = Write(marked);
  // Once selected, hamburg is the only numbered location and becomes @L1@. With no latitude set,
  // its record has no MAP line.
  EXPECT_EQ(RecordBlock(selected, "0 @I1@ INDI").back(), "3 _LOC @L1@");
  EXPECT_EQ(RecordBlock(selected, "0 @L1@ _LOC"),
            (std::vector<std::string>{"0 @L1@ _LOC", "1 NAME Hamburg", "1 POST 20095"}));
}

// Records that carry the model's placeholder identifiers still end up with
// identifiers of their own, and every pointer names exactly one record.
TEST_F(WriterRecordsTest, EveryPointerNamesOneRecord) {
  // Placeholders are shared: @NEW@ by two repositories, @TEMPORARY@ by the sources and notes,
  // @LOC@ by three locations, @I1@ by three persons, and an empty identifier by the other three.
  auto* repository1 = new TRepository("@NEW@");
  auto* repository2 = new TRepository("@NEW@");
  std::vector<TSource*> sources;
  for (int i = 0; i < 3; ++i) {
    sources.push_back(new TSource("@TEMPORARY@"));
    sources.back()->Repository = i % 2 == 0 ? repository1 : repository2;
  }
  for (int i = 0; i < 3; ++i) {
    auto* location = new TLocation("@LOC@");
    location->Name = "Ort " + std::to_string(i);
    location->PostalCode = "1234" + std::to_string(i);
  }
  auto* family = new TFamily("@F1@");
  std::vector<TIndividual*> persons;
  for (int i = 0; i < 6; ++i) {
    auto* person = new TIndividual(i % 2 == 0 ? "@I1@" : "");
    persons.push_back(person);
    auto* note = new TNote("@TEMPORARY@");
    note->Text = {"Notiz " + std::to_string(i)};
    person->AddNote(note);
    person->AddCitation(std::unique_ptr<TSourceCit>(Cite(sources[static_cast<std::size_t>(i) % 3], "")));
    TEvent* birth = AddEvent(person->Events, ekBIRT, static_cast<std::uint16_t>(1800 + i));
    birth->Place = "Ort " + std::to_string(i % 3);
    // Each later birth gets a witness tied to persons[0], which adds links between persons to the
    // pointers checked.
    if (i > 0) birth->AddWitness(persons[0], person, 2);
    person->ParentFamilies.Add(family);
    family->Children.Add(person, 1, 1);
  }
  const auto lines = Write();
  std::map<std::string, int> records;
  std::vector<std::string> pointers;
  for (const std::string& line : lines) {
    // A level-0 line whose second field starts with '@' declares a record. Any other line whose
    // third field starts with '@' is a pointer. For "1 FAMC @F1@", blank is 1, second is 6, and
    // the pointer is "@F1@". "0 HEAD" and "0 TRLR" fail the '@' test.
    const std::size_t blank = line.find(' ');
    const std::size_t second = line.find(' ', blank + 1);
    if (line[0] == '0' && line[blank + 1] == '@') {
      ++records[line.substr(blank + 1, second - blank - 1)];
    } else if (second != std::string::npos && line[second + 1] == '@') {
      pointers.push_back(line.substr(second + 1));
    }
  }
  for (const auto& [xref, count] : records) EXPECT_EQ(count, 1) << xref;
  // More than 30 pointers means the scan found many links and not only a few.
  EXPECT_GT(pointers.size(), 30u);
  for (const std::string& pointer : pointers) EXPECT_EQ(records.count(pointer), 1u) << pointer;
  // No placeholder survives as the identifier of a written record.
  EXPECT_EQ(records.count("@TEMPORARY@") + records.count("@NEW@") + records.count("@LOC@"), 0u);
}

}  // namespace
