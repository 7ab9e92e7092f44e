// Family records read from GEDCOM texts: partners, children with their
// relations and states, the marriage state, witnesses and the religious
// marriage, and the family tags of GDF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/ReaderTestSupport.h"
#include "gedcom/WriterTestSupport.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Dates.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "support/TempDir.h"

namespace {

using ReaderTest::Lines;
using ReaderTest::File;
using ReaderTest::LogHas;
using ReaderTest::NoteTexts;
using ReaderTest::ReadText;


// Persons @I1@ to @In@, each with a given name, to be partners and children.
std::vector<std::string> Persons(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    lines.push_back("0 @I" + std::to_string(i) + "@ INDI");
    lines.push_back("1 NAME P" + std::to_string(i) + " //");
  }
  return lines;
}

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TFamily& Family(ReaderTest::TReadResult& r, int i = 0) {
  EXPECT_GT(r.Tree->Families.Count(), i);
  return *r.Tree->Families.Items(i);
}

// The children of a family as "name:father relation/mother relation".
std::vector<std::string> ChildrenOf(const TFamily& f) {
  std::vector<std::string> children;
  for (int i = 0; i < f.Children.Count(); ++i)
    children.push_back(f.Children.ChildAt(i)->GivenNames + ":" + std::to_string(f.Children.FatherRelationAt(i)) +
                       "/" + std::to_string(f.Children.MotherRelationAt(i)));
  return children;
}


TEST(ReadFamiliesTest, PartnersChildrenAndTheirRelations) {
  ReaderTest::TReadResult r;
  ReadText(r, File(With(Persons(9), {"0 @F1@ FAM", "1 _FREL ADOPTED", "1 HUSB @I9@", "1 HUSB @I1@", "1 WIFE @I2@",
                                     "1 CHIL @I3@", "2 _FREL ADOPTED", "2 _MREL 1", "1 CHIL @I4@", "1 _FREL Leiblich",
                                     "1 _MREL stiefkind", "1 CHIL @I3@", "1 CHIL @I5@", "1 _FREL FOSTER",
                                     "1 _MREL UNCERTAIN", "1 CHIL @I6@", "1 _FREL 5", "1 _MREL Familienmitglied",
                                     "1 CHIL @I7@", "1 _FREL 6", "1 _MREL step", "1 CHIL @I8@", "1 _FREL ?",
                                     "1 _MREL", "1 CHIL @I9@", "2 _FREL Birth", "2 _MREL birth"})));
  TFamily& f = Family(r);
  EXPECT_EQ(f.Husband, r.Tree->Individuals.Items(0));
  EXPECT_EQ(f.Wife, r.Tree->Individuals.Items(1));
  // The repeated child is dropped; a relation before the first child is ignored.
  EXPECT_EQ(ChildrenOf(f),
            (std::vector<std::string>{"P3:2/1", "P4:1/4", "P5:3/5", "P6:5/0", "P7:0/4", "P8:0/0", "P9:1/1"}));
  EXPECT_EQ(r.Tree->Individuals.Items(8)->SpouseFamilies.Count(), 0);
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

// A partner named only by the families' HUSB or WIFE (as in every GDF file)
// lists them by marriage date like one whose FAMS lines name them, each once.
TEST(ReadFamiliesTest, SpouseFamiliesInTheOrderOfTheMarriages) {
  ReaderTest::TReadResult r;
  ReadText(r, File(With(Persons(2), {"1 FAMS @F3@", "0 @F1@ FAM", "1 WIFE @I2@", "1 MARR", "2 DATE 1920",
                                     "0 @F2@ FAM", "1 WIFE @I2@", "1 HUSB @I1@", "1 MARR", "2 DATE 1905",
                                     "0 @F3@ FAM", "1 WIFE @I2@", "1 MARR", "2 DATE 1910", "0 @F4@ FAM",
                                     "1 HUSB @I1@", "1 WIFE @I1@"})));
  const auto families = [&r](int person) {
    std::vector<TFamily*> list;
    for (TFamily* f : r.Tree->Individuals.Items(person)->SpouseFamilies) list.push_back(f);
    return list;
  };
  EXPECT_EQ(families(1), (std::vector<TFamily*>{&Family(r, 1), &Family(r, 2), &Family(r, 0)}));
  // A person as both partners of a family lists it once.
  EXPECT_EQ(families(0), (std::vector<TFamily*>{&Family(r, 1), &Family(r, 3)}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

TEST(ReadFamiliesTest, ChildStatesOfTheTable) {
  ReaderTest::TReadResult r;
  ReadText(r, File(With(Persons(5), {"0 @C0@ CSTA", "1 NAME", "0 @C1@ CSTA", "1 NAME adoptiert", "0 @C2@ CSTA", "1 NAME Pflegekind",
                                     "0 @C3@ CSTA", "1 NAME unehelich", "0 @F1@ FAM", "1 CSTA @C3@", "1 CHIL @I1@",
                                     "2 CSTA @C1@", "1 CHIL @I2@", "2 CSTA @C2@", "1 CHIL @I3@", "2 CSTA @C3@",
                                     "1 CHIL @I4@", "2 CSTA @C12@", "1 CHIL @I5@", "2 CSTA @Cx@"})),
           true);
  TFamily& f = Family(r);
  // A state beyond the table is reported; the family is read to its end.
  EXPECT_EQ(ChildrenOf(f), (std::vector<std::string>{"P1:2/2", "P2:3/3", "P3:1/1", "P4:1/1", "P5:1/1"}));
  EXPECT_EQ(NoteTexts(*r.Tree->Individuals.Items(2)), (std::vector<std::string>{"unehelich"}));
  EXPECT_EQ(r.Tree->Individuals.Items(0)->NoteCount(), 0);
  EXPECT_TRUE(LogHas(r.Log, "FAM child status unknown: CHIL.CSTA @C12@"));
  EXPECT_EQ(NoteTexts(f), (std::vector<std::string>{"CHIL.CSTA @C12@"}));
  // Slot 0 ("@Cx@" is no number) has no name: the child stays as it was.
  EXPECT_EQ(r.Tree->Individuals.Items(4)->NoteCount(), 0);
}

TEST(ReadFamiliesTest, MarriageState) {
  struct TCase {
    std::vector<std::string> Lines;
    int Status;
  };
  const TCase cases[] = {
      {{"1 _STAT 3"}, fsDivorced},
      {{"1 _STAT Befreundet (3)"}, fsNotMarried},
      {{"1 _MSTAT married"}, fsNotStated},
      {{"1 _STAT MARRIED"}, fsMarried},
      {{"1 _STAT Verheiratet (2)"}, fsMarried},
      {{"1 _STAT In ehe\xE4hnlicher Gemeinschaft (1)"}, fsNotMarried},
      {{"1 _STAT UNCERTAIN"}, fsUncertain},
      {{"1 _STAT 5"}, fsNotStated},
      {{"1 _STAT MARRIED", "1 _MARR N"}, fsNotMarried},
      {{"1 ST.VERH_JN J"}, fsMarried},
      {{"1 ST.VERH_JN N"}, fsNotMarried},
      {{"1 _STAT UNCERTAIN", "1 ST.VERH_JN j"}, fsUncertain},
      // The divorced flag wins over the marriage state, read before or after it.
      {{"1 ST.GESCH_JN J", "1 ST.VERH_JN J"}, fsDivorced},
      {{"1 ST.VERH_JN N", "1 ST.GESCH_JN J"}, fsDivorced},
      {{"1 ST.VERH_JN J", "1 ST.GESCH_JN N"}, fsMarried},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, File(With({"0 @F1@ FAM"}, c.Lines)));
    EXPECT_EQ(Family(r).Status, c.Status) << c.Lines.back();
    EXPECT_TRUE(r.Log.empty()) << c.Lines.back();
  }
}

TEST(ReadFamiliesTest, WitnessesOfTheMarriages) {
  ReaderTest::TReadResult r;
  ReadText(r, File(With(Persons(5), {"0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 _RWITN @I3@", "1 _MWITN @I4@",
                                     "1 _WITN @I5@", "1 _RWITN @I5@"})));
  TFamily& f = Family(r);
  // The religious marriage is made for its witness; the civil one for the
  // witness of the other marriage; _WITN finds the first marriage.
  EXPECT_EQ(r.Log, (std::vector<std::string>{"implicit declaration of MARR _RWITN @I3@",
                                             "implicit declaration of MARR _MWITN @I4@"}));
  ASSERT_EQ(f.Events.Count(), 2);
  const TEvent* religious = FindNthEvent(&f.Events, ekMARR, 1);
  const TEvent* civil = FindNthEvent(&f.Events, ekMARR, 2);
  ASSERT_EQ(religious->WitnessCount(), 3);
  EXPECT_EQ(religious->WitnessAt(0)->Individual->GivenNames, "P3");
  EXPECT_EQ(religious->WitnessAt(0)->Role, TWitnessRecord::wrWitnessOfMarriage);
  EXPECT_EQ(religious->WitnessAt(1)->Individual->GivenNames, "P5");
  ASSERT_EQ(civil->WitnessCount(), 1);
  EXPECT_EQ(civil->WitnessAt(0)->Individual->GivenNames, "P4");
  EXPECT_EQ(f.Status, fsMarried);
}

TEST(ReadFamiliesTest, RecordFieldsResidenceAndNotes) {
  ReaderTest::TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR KINORA", "1 DATA Kirchenbuch", "0 @O1@ OBJE", "1 FILE a.jpg", "0 @F1@ FAM",
                     "1 OBJE @O1@", "1 SOUR Trauregister", "1 CHAN", "2 DATE 2 JAN 2020", "1 RIN  5 ",
                     "1 _UID 0123456789ABCDEF0123456789ABCDEF0123", "1 _PREF x", "1 PHON 0401", "1 ADDR Weg 1",
                     "1 PHON 0402", "1 NOTE Familie", "1 ST.SACH.#902 geschieden 1880", "0 TRLR"}));
  TFamily& f = Family(r);
  EXPECT_EQ(f.Rin(), "5");
  EXPECT_EQ(f.UidText(0), "0123456789ABCDEF0123456789ABCDEF0123");
  EXPECT_EQ(NoteTexts(f), (std::vector<std::string>{"Familie", "geschieden 1880"}));
  // The import source of the header's DATA is cited by the family first.
  ASSERT_EQ(f.CitationCount(), 2);
  EXPECT_EQ(f.CitationAt(0)->Source->TitleLines, (std::vector<std::string>{"Kirchenbuch"}));
  EXPECT_EQ(f.CitationAt(1)->Source->TitleLines, (std::vector<std::string>{"Trauregister"}));
  ASSERT_EQ(f.MediaCount(), 1);
  EXPECT_EQ(f.MediaAt(0)->FileName, "a.jpg");
  EXPECT_EQ(DateTimeToGedcom(f.Changed()), "2 JAN 2020");
  // PHON goes to the first residence; ADDR makes one of its own.
  ASSERT_EQ(f.Events.Count(), 2);
  std::vector<std::string> phones;
  for (const TEvent* e : f.Events) {
    ASSERT_EQ(e->Kind, ekRESI);
    ASSERT_NE(e->Address(), nullptr);
    for (const std::string& p : e->Address()->Phones) phones.push_back(p);
  }
  std::sort(phones.begin(), phones.end());
  EXPECT_EQ(phones, (std::vector<std::string>{"0401", "0402"}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

TEST(ReadFamiliesTest, UnknownTagsAreKeptAsNotes) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @F1@ FAM", "1 _FOO bar", "2 _BAZ qux", "1 ORDI Y", "1 CHIL @I1@", "2 DATE 1900"}), true);
  TFamily& f = Family(r);
  EXPECT_TRUE(LogHas(r.Log, "FAM Tag unknown: _FOO bar"));
  EXPECT_TRUE(LogHas(r.Log, "FAM Tag unknown: ORDI Y"));
  EXPECT_TRUE(LogHas(r.Log, "FAM Tag unknown: CHIL.DATE 1900"));
  EXPECT_EQ(NoteTexts(f), (std::vector<std::string>{"_FOO bar|_BAZ qux", "ORDI Y", "CHIL.DATE 1900"}));
}

// A family of a GDF file as the host gets it: the Stirpa partner, child and
// state tags become the standard family lines.
TEST(ReadFamiliesTest, StirpaFamilyWritten) {
  SetGedcomWriterClock(&WriterTest::FixedNow);
  ReaderTest::TReadResult r;
  ReadText(r,
           File(With(Persons(4), {"0 @F1@ FAM", "1 ST.MANN.NR @I1@", "1 ST.FRAU.NR @I2@", "1 ST.MANN.NR @I4@",
                                  "2 ST.X y", "1 ST.KIND.NR @I3@", "1 ST.KIND.NR @I3@", "1 ST.VERH_JN J",
                                  "1 ST.GESCH_JN J", "1 ST.SUCHE1 X", "1 ST.NR_KD 1", "1 ST.ANZ_K 1",
                                  "1 ST.ALT_JMT_F1 30", "1 ST.DAR.NAME x", "1 ST.SORT.X y"}),
                "STIRPA"),
           false, true);
  // A second husband is skipped with what stands below it, kept as a note.
  EXPECT_EQ(r.Log.front(), "Ignoring Block  ST.MANN.NR @I4@");
  EXPECT_EQ(NoteTexts(Family(r)), (std::vector<std::string>{"ST.MANN.NR @I4@|ST.X y"}));
  TTempDir dir;
  const std::string path = dir.File("out.ged");
  WriteGEDCOMFile(path, true, false, true, true, true, false);
  SetGedcomWriterClock(nullptr);
  const std::vector<std::string> lines = WriterTest::GedcomLines(TTempDir::Read(path));
  std::vector<std::string> family;
  for (const std::string& l : lines)
    if (l.find(" FAM") != std::string::npos && l.starts_with("0 ")) family = WriterTest::RecordBlock(lines, l);
  ASSERT_FALSE(family.empty());
  EXPECT_EQ(std::vector<std::string>(family.begin() + 1, family.end()),
            (std::vector<std::string>{"1 HUSB @I1@", "1 WIFE @I2@", "1 _STAT DIVORCED", "1 CHIL @I3@", "1 MARR Y",
                                      "1 DIV Y", "1 NOTE @N1@"}));
}


std::vector<std::string> EventsOf(const TFamily& f) {
  std::vector<std::string> events;
  for (const TEvent* e : f.Events)
    events.push_back(std::to_string(e->Kind) + ":" + e->Value + ":" + std::to_string(e->SortKey));
  std::sort(events.begin(), events.end());
  return events;
}

TEST(ReadFamiliesTest, EventsAndTheMarriagesOfOtherPrograms) {
  ReaderTest::TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR KINORA", "1 SCHEMA", "2 FAM", "3 _SEPR", "0 @F1@ FAM", "1 MARR",
                     "2 DATE 1900", "1 CLAW", "2 DATE 1899", "1 _LIV", "2 PLAC Hamburg", "1 _RMARR", "2 DATE 1901",
                     "1 BIRT", "2 DATE 1880", "1 _SEPR Y", "1 ST.SACH.#103 x", "2 ST.DAT.V 19000101",
                     "1 ST.HBER.AUS x", "0 TRLR"}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  // Events of the tag table get the number of events before them; custom
  // and GDF events keep none. A birth is no family event; the religious
  // marriage keeps its tag as its type.
  EXPECT_EQ(EventsOf(Family(r)),
            (std::vector<std::string>{"1:BIRT:4", "1:Lebensgemeinschaft:2", "1:Standesamtliche Eheschlie\xDFung:1",
                                      "1:_SEPR:0", "44::0", "44:_RMARR:3", "44:x:0"}));
}

TEST(ReadFamiliesTest, MarriageThatDidNotTakePlace) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @F1@ FAM", "1 MARR", "2 DATE NOT MARRIED", "1 _STAT MARRIED", "0 @F2@ FAM", "1 _STAT MARRIED",
                    "1 MARR", "2 DATE NOT MARRIED"}));
  // The statement ends as the family's status; no marriage event is left.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Family(r, i).Events.Count(), 0);
    EXPECT_EQ(Family(r, i).Status, i == 0 ? fsMarried : fsNotMarried);
  }
}

TEST(ReadFamiliesTest, OrdinanceIsAMarriageOnlyForProGen) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @F1@ FAM", "1 ORDI", "2 DATE 1900"}, "PRO-GEN"));
  ASSERT_EQ(Family(r).Events.Count(), 1);
  EXPECT_EQ(Family(r).Events.Items(0)->Kind, ekMARR);
  EXPECT_TRUE(r.Log.empty());
}

TEST(ReadFamiliesTest, CitationsOfGdfFamiliesAndPersons) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 ST.SACH.#QQQ", "1 ST.Q.QUELLE KB Altona", "1 ST.Q.SEITE 4", "0 @F1@ FAM",
                    "1 ST.SACH.#QQQ", "1 ST.Q.QUELLE KB Altona", "1 ST.Q.POS 7", "1 ST.VERH_JN J"},
                   "STIRPA"));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  const TIndividual& p = *r.Tree->Individuals.Items(0);
  ASSERT_EQ(p.CitationCount(), 1);
  EXPECT_EQ(p.CitationAt(0)->Page, "Seite 4");
  ASSERT_EQ(Family(r).CitationCount(), 1);
  EXPECT_EQ(Family(r).CitationAt(0)->Page, "Pos. 7");
  EXPECT_EQ(Family(r).CitationAt(0)->Source, p.CitationAt(0)->Source);
  EXPECT_EQ(Family(r).Status, fsMarried);
}

}  // namespace
