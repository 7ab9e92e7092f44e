// Individual records read from GEDCOM texts: names and their variants in the
// forms of several programs, family links, associations, residence details,
// age and cause of death, godparents, objects and the person tags of GDF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/ReaderTestSupport.h"
#include "gedcom/WriterTestSupport.h"
#include "model/Dates.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"
#include "support/TempDir.h"

namespace {

using ReaderTest::Lines;
using ReaderTest::File;
using ReaderTest::LogHas;
using ReaderTest::NoteTexts;
using ReaderTest::ReadText;


// The main name and every variant of a person as "given/surname" and
// "kind:given/surname".
std::vector<std::string> NamesOf(const TIndividual& p) {
  std::vector<std::string> names{p.GivenNames + "/" + p.Surname};
  for (int i = 0; i < p.NameCount(); ++i) {
    const TName* n = p.NameAt(i);
    names.push_back(std::to_string(n->Kind) + ":" + n->GivenNames + "/" + n->Surname);
  }
  return names;
}

// The lines of every note of a record, one text per note.

TIndividual& Person(ReaderTest::TReadResult& r, int i = 0) {
  EXPECT_GT(r.Tree->Individuals.Count(), i);
  return *r.Tree->Individuals.Items(i);
}

TEST(ReadIndividualsTest, NamesAndTheirVariants) {
  struct TCase {
    std::vector<std::string> Lines;
    std::vector<std::string> Names;
  };
  const TCase cases[] = {
      // The first NAME is the main name, a second one without prefix another name.
      {{"1 NAME Anna /Schulz/", "1 NAME Anni /Schulze/"}, {"Anna/Schulz", "1:Anni/Schulze"}},
      {{"1 NAME Anna /Schulz/", "1 NAME marr. Anna /Meier/", "1 NAME VARIATION /Schultz/", "1 NAME a.k.a. "},
       {"Anna/Schulz", "2:Anna/Meier", "3:/Schultz", "1:/"}},
      {{"1 NAME Anna /Schulz/", "1 _AKA Nan /S/", "1 ALIAS Ann", "1 _ALIA A.", "1 _AKAN Schulte",
        "1 _HEIRATNAME Meier", "1 _MARNM Kurz"},
       {"Anna/Schulz", "1:Nan/S", "1:Ann/", "1:A./", "3:/Schulte", "2:/Meier", "2:/Kurz"}},
      // A nickname, given alone or as the type below an empty NICK line.
      {{"1 NAME Johann /Meyer/", "1 NICK Hans", "1 NICK", "2 TYPE Jo"}, {"Johann/Meyer", "0:Hans/", "0:Jo/"}},
      // Name parts below the main name: only what it does not carry already.
      {{"1 NAME Anna Maria /Schulz/", "2 GIVN Maria", "2 GIVN Anna", "2 GIVN Anna Maria", "2 SURN Schulz",
        "2 GIVN Anna Maria ", "2 SURN Schulz ", "2 SURB  Schulz"},
       {"Anna Maria/Schulz"}},
      {{"1 NAME Anna Maria /Schulz/", "2 GIVN Luise", "2 GIVN Marie Anna", "2 GIVN Ann", "2 SURN Schultz"},
       {"Anna Maria/Schulz", "3:Luise/", "3:Marie Anna/", "3:Ann/", "3:/Schultz"}},
      // A surname at birth: the surname before it becomes the married name.
      {{"1 NAME Anna /Schulz/", "2 SURB Meier"}, {"Anna/Meier", "2:/Schulz"}},
      {{"1 NAME Anna /Schulz/", "2 SPFX von"}, {"Anna von/Schulz"}},
      // A surname that holds its prefix: the prefix and the surname without it
      // are parts of it, neither another given name nor another name.
      {{"1 NAME Ludwig /van Beethoven/", "2 SPFX van", "2 SURN Beethoven"}, {"Ludwig/van Beethoven"}},
      {{"1 NAME Maria /de la Cruz/", "2 SURN Cruz", "2 SPFX de la "}, {"Maria/de la Cruz"}},
      {{"1 NAME Jan /Vandermeer/", "2 SPFX Van", "2 SURN meer"}, {"Jan Van/Vandermeer", "3:/meer"}},
      // Parts below a further NAME line belong to that name, not to the main one.
      {{"1 NAME Johann Georg /Meier/", "1 NAME Hans /von Meier/", "2 GIVN Hans", "2 SPFX von", "2 SURN Meier",
        "2 GIVN Hansi", "1 NAME marr. Anna /Kurz/", "2 SPFX zu"},
       {"Johann Georg/Meier", "1:Hans/von Meier", "3:Hansi/", "2:Anna zu/Kurz"}},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    std::vector<std::string> lines{"0 @I1@ INDI"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    ReadText(r, File(lines));
    EXPECT_EQ(NamesOf(Person(r)), c.Names) << c.Lines.back();
    EXPECT_TRUE(r.Log.empty()) << c.Lines.back() << ": " << (r.Log.empty() ? "" : r.Log.front());
  }
}

// A pointer to another record of the same person is no name: the line is
// reported and kept as a note.
TEST(ReadIndividualsTest, AnAliasPointerIsNoName) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 ALIA @I9@"}), true);
  EXPECT_EQ(NamesOf(Person(r)), (std::vector<std::string>{"Anna/Schulz"}));
  EXPECT_TRUE(LogHas(r.Log, "INDI Tag unknown: ALIA @I9@"));
  EXPECT_EQ(NoteTexts(Person(r)).size(), 1u);
}

TEST(ReadIndividualsTest, NameFormsWrittenAsNoteLines) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 NOTE \t1  NAME VARIATION Anne /Schultz/",
                    "1 COMM \t1  NAME marr. Anna /Meier/", "1 _COMM \t1  NAME a.k.a. Nan //", "1 NOTE \t1  NAME",
                    "1 NOTE Geburtsname: Lange"}));
  TIndividual& p = Person(r);
  EXPECT_EQ(NamesOf(p), (std::vector<std::string>{"Anna/Schulz", "3:Anne/Schultz", "2:Anna/Meier", "1:Nan/"}));
  // A TAB line that is too short for a name form, and a birth name in a file
  // of a program that does not write them so, stay notes.
  EXPECT_EQ(NoteTexts(p), (std::vector<std::string>{"\t1  NAME", "Geburtsname: Lange"}));

  // Programs that write the birth surname as a note line.
  for (const char* program : {"Familienchronik", "Ahnen-Chronik-3", "Ahnen-Chronik-4"}) {
    ReaderTest::TReadResult b;
    ReadText(b, File({"0 @I1@ INDI", "1 NAME Anna /Meier/", "1 NOTE  Geburtsname:  Schulz "}, program));
    EXPECT_EQ(NamesOf(Person(b)), (std::vector<std::string>{"Anna/Schulz", "2:/Meier"})) << program;
    EXPECT_EQ(Person(b).NoteCount(), 0) << program;
  }
}

TEST(ReadIndividualsTest, SexAndFamilyLinks) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 SEX F", "1 FAMC @F1@", "2 PEDI birth", "1 FAMC @F1@",
                    "1 FAMS @F2@", "1 FAMS @F2@", "0 @I2@ INDI", "1 SEX M", "1 FAMS @F2@", "0 @I3@ INDI", "1 SEX x",
                    "0 @F1@ FAM", "0 @F2@ FAM"}),
           true);
  TIndividual& anna = Person(r, 0);
  EXPECT_EQ(anna.Sex, 0);
  EXPECT_EQ(Person(r, 1).Sex, 1);
  EXPECT_EQ(Person(r, 2).Sex, 2);
  ASSERT_EQ(anna.ParentFamilies.Count(), 1);
  EXPECT_EQ(anna.ParentFamilies.Items(0)->Children.ChildAt(0), &anna);
  ASSERT_EQ(anna.SpouseFamilies.Count(), 1);
  TFamily& marriage = *anna.SpouseFamilies.Items(0);
  EXPECT_EQ(marriage.Wife, &anna);
  EXPECT_EQ(marriage.Husband, &Person(r, 1));
  // The pedigree below the first FAMC is kept in a note; each duplicate is
  // reported, the one of the parents' family with a note of the person.
  EXPECT_TRUE(LogHas(r.Log, "Duplicate Parents for Schulz, Anna FAMC @F1@"));
  EXPECT_TRUE(LogHas(r.Log, "Duplicate Marriage for Schulz, Anna FAMS @F2@"));
  EXPECT_EQ(NoteTexts(anna), (std::vector<std::string>{"FAMC @F1@|PEDI birth", "FAMC @F1@"}));
}

TEST(ReadIndividualsTest, DuplicateFamilyLinksAmongManyAreFoundWhereverTheyStand) {
  // Twelve marriages, then the first, the eighth, the ninth and the last
  // once more: each repeat is reported and none is linked twice.
  std::vector<std::string> lines = {"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 SEX F"};
  for (int f = 1; f <= 12; ++f) lines.push_back("1 FAMS @F" + std::to_string(f) + "@");
  for (int f : {1, 8, 9, 12}) lines.push_back("1 FAMS @F" + std::to_string(f) + "@");
  lines.push_back("1 FAMS @F13@");
  for (int f = 1; f <= 13; ++f) lines.push_back("0 @F" + std::to_string(f) + "@ FAM");
  ReaderTest::TReadResult r;
  ReadText(r, File(lines), true);
  EXPECT_EQ(Person(r, 0).SpouseFamilies.Count(), 13);
  int reported = 0;
  for (const std::string& entry : r.Log)
    if (entry.find("Duplicate Marriage for Schulz, Anna") != std::string::npos) ++reported;
  EXPECT_EQ(reported, 4);
  for (int f : {1, 8, 9, 12})
    EXPECT_TRUE(LogHas(r.Log, "Duplicate Marriage for Schulz, Anna FAMS @F" + std::to_string(f) + "@")) << f;
}

TEST(ReadIndividualsTest, PedigreeOfTheParentsFamilyIsTheChildsRelation) {
  ReaderTest::TReadResult r;
  // Children listed by the family or not, with a pedigree in any letter
  // case; a relation that the family states for one parent stays.
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna //", "1 FAMC @F1@", "2 PEDI adopted", "0 @I2@ INDI",
                    "1 NAME Bert //", "1 FAMC @F1@", "2 PEDI Foster", "0 @I3@ INDI", "1 NAME Carl //", "1 FAMC @F1@",
                    "2 PEDI STEP", "0 @I4@ INDI", "1 NAME Dora //", "1 FAMC @F1@", "2 PEDI sealing", "0 @I5@ INDI",
                    "1 NAME Emil //", "1 FAMC @F2@", "2 _X y", "2 PEDI birth", "1 FAMC @F1@", "2 PEDI adopted",
                    "0 @F1@ FAM", "1 CHIL @I1@", "1 CHIL @I2@", "2 _MREL 0", "1 CHIL @I4@", "0 @F2@ FAM",
                    "1 CHIL @I5@", "2 _FREL 3"}),
           true);
  std::vector<std::string> links;
  for (int i = 0; i < r.Tree->Families.Count(); ++i) {
    const TFamily& f = *r.Tree->Families.Items(i);
    for (int c = 0; c < f.Children.Count(); ++c)
      links.push_back(f.Children.ChildAt(c)->GivenNames + ":" + std::to_string(f.Children.FatherRelationAt(c)) +
                      "/" + std::to_string(f.Children.MotherRelationAt(c)));
  }
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"Anna:2/2", "Bert:3/0", "Carl:4/4", "Dora:1/1", "Emil:2/2",
                                             "Emil:3/1"}));
  // The lines below the pointer stay a note of the person all the same.
  EXPECT_EQ(NoteTexts(Person(r, 0)), (std::vector<std::string>{"FAMC @F1@|PEDI adopted"}));
  EXPECT_EQ(NoteTexts(Person(r, 4)), (std::vector<std::string>{"FAMC @F2@|_X y|PEDI birth", "FAMC @F1@|PEDI adopted"}));
  EXPECT_TRUE(LogHas(r.Log, "Ignoring Block  FAMC @F1@"));
}

TEST(ReadIndividualsTest, AssociationsAndRecordFields) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 ASSO @I2@", "2 RELA DISTINCT_FROM", "1 RELA Pate",
                    "1 RIN  17 ", "1 _UID 0123456789ABCDEF0123456789ABCDEF0123", "1 _CREAT 3 MAR 2001", "1 _MODIF x",
                    "1 _WITNC a", "1 _WITNM b", "1 _WITNR c", "0 @I2@ INDI", "1 NAME Anne /Schulz/",
                    "1 UID 3b5a1c2e-1111-2222-3333-444455556666"}));
  TIndividual& anna = Person(r);
  ASSERT_NE(anna.DistinctFrom(), nullptr);
  EXPECT_EQ(anna.DistinctFrom()->Items(0), &Person(r, 1));
  EXPECT_EQ(r.Log, (std::vector<std::string>{"Tag RELA not inside ASSO structure. Schulz, Anna RELA Pate"}));
  EXPECT_EQ(anna.Rin(), "17");
  EXPECT_EQ(anna.UidText(0), "0123456789ABCDEF0123456789ABCDEF0123");
  // A GEDCOM 7 identifier (UID, written as a GUID) is one as well.
  EXPECT_EQ(Person(r, 1).UidText(0), "3B5A1C2E1111222233334444555566660000");

  // A text of other characters would be a block of zeros and a digit or two,
  // the same for many persons: it is kept as an unknown line instead.
  ReaderTest::TReadResult words;
  ReadText(words, File({"0 @I1@ INDI", "1 UID person-1", "0 @I2@ INDI", "1 _UID person-2"}));
  EXPECT_EQ(Person(words).UidCount(), 0);
  EXPECT_EQ(Person(words, 1).UidCount(), 0);
  EXPECT_EQ(NoteTexts(Person(words)), (std::vector<std::string>{"UID person-1"}));
  EXPECT_EQ(NoteTexts(Person(words, 1)), (std::vector<std::string>{"_UID person-2"}));
  EXPECT_EQ(DateTimeToGedcom(anna.Created()), "3 MAR 2001");
}

TEST(ReadIndividualsTest, ResidenceDetailsGoToOneResidence) {
  ReaderTest::TReadResult r;
  // Details that come without any residence before them make one.
  ReadText(r, File({"0 @I1@ INDI", "1 EMAIL anna@example.org", "1 ADR1 Weg 1", "1 ADR2", "1 EMAI",
                    "2 ADDR anna@example.net", "1 FAX 0401", "1 PHON 0402", "1 PLAC Hamburg", "0 @I2@ INDI",
                    "1 PLAC @P7@", "1 PHON 0403"}));
  TIndividual& anna = Person(r);
  ASSERT_EQ(anna.Events.Count(), 1);
  const TEvent& residence = *anna.Events.Items(0);
  EXPECT_EQ(residence.Kind, ekRESI);
  EXPECT_EQ(residence.Place, "Hamburg");
  ASSERT_NE(residence.Address(), nullptr);
  EXPECT_EQ(residence.Address()->Lines, (std::vector<std::string>{"Weg 1"}));
  EXPECT_EQ(residence.Address()->Email, "anna@example.net");
  EXPECT_EQ(residence.Address()->Fax, "0401");
  EXPECT_EQ(residence.Address()->Phones, (std::vector<std::string>{"0402"}));
  // A place pointer is no place name.
  ASSERT_EQ(Person(r, 1).Events.Count(), 1);
  EXPECT_EQ(Person(r, 1).Events.Items(0)->Place, "");
  EXPECT_TRUE(r.Log.empty());
}

TEST(ReadIndividualsTest, AddressLinesMakeAResidenceEach) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 ADDR Weg 1", "2 CITY Hamburg", "1 ADDR Gasse 2", "1 _LEBENSORT Altona",
                    "1 _BUERGERORT Basel"}));
  TIndividual& p = Person(r);
  std::vector<std::string> residences;
  for (const TEvent* e : p.Events) {
    ASSERT_EQ(e->Kind, ekRESI);
    std::string text = e->Value + "@" + e->Place;
    if (e->Address())
      for (const std::string& l : e->Address()->Lines) text += "|" + l;
    residences.push_back(text);
  }
  std::sort(residences.begin(), residences.end());
  EXPECT_EQ(residences,
            (std::vector<std::string>{"@|Gasse 2", "@|Weg 1|Hamburg", "B\xFCrgerort@Basel", "Lebensort@Altona"}));
}

TEST(ReadIndividualsTest, AgeAtDeath) {
  struct TCase {
    const char* Value;
    int Years, Months;
    bool Reported;
  };
  const TCase cases[] = {
      {"45 Jahre + 3 Mo", 45, 3, false}, {"45 Jahre 3 Monate", 45, 3, false}, {"7 Jahre", 7, 0, false},
      {"x Jahre + y Mo", 0, 0, false},   {"3 Mon.", 0, 3, false},             {"Jahre", 0, 0, false},
      {"99999999999 Jahre", 0, 0, false}, {"45", 0, 0, true},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, File({"0 @I1@ INDI", std::string("1 AGE ") + c.Value, "1 CAUS Fieber"}));
    const TEvent* death = FindEvent(&Person(r).Events, ekDEAT);
    ASSERT_NE(death, nullptr) << c.Value;
    ASSERT_NE(death->Age(), nullptr) << c.Value;
    EXPECT_EQ(death->Age()->Years, c.Years) << c.Value;
    EXPECT_EQ(death->Age()->Months, c.Months) << c.Value;
    EXPECT_EQ(death->Cause(), "Fieber") << c.Value;
    EXPECT_EQ(LogHas(r.Log, std::string("INDI Tag unknown: AGE ") + c.Value), c.Reported) << c.Value;
  }
}

TEST(ReadIndividualsTest, CauseWithoutDeathDeclaresTheDeath) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 CAUS Fieber", "1 CAUS Typhus", "0 @I2@ INDI", "1 CAUS"}));
  const TEvent* death = FindEvent(&Person(r).Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(death->Cause(), "Typhus");
  EXPECT_EQ(r.Log, (std::vector<std::string>{"implicit declaration of DEAT CAUS Typhus"}));
  EXPECT_EQ(Person(r, 1).Events.Count(), 0);
}

TEST(ReadIndividualsTest, GodparentsWitnessTheChristening) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 _GODF @I2@", "1 _CWITN @I3@", "0 @I2@ INDI",
                    "0 @I3@ INDI"}));
  TIndividual& anna = Person(r);
  const TEvent* christening = FindEvent(&anna.Events, ekCHR);
  ASSERT_NE(christening, nullptr);
  ASSERT_EQ(christening->WitnessCount(), 2);
  EXPECT_EQ(christening->WitnessAt(0)->Individual, &Person(r, 1));
  EXPECT_EQ(christening->WitnessAt(0)->Role, TWitnessRecord::wrGodparent);
  EXPECT_EQ(christening->WitnessAt(1)->Individual, &Person(r, 2));
  // Only the first godparent had to declare the christening.
  EXPECT_EQ(r.Log, (std::vector<std::string>{"implicit declaration of CHR _GODF @I2@"}));
}

TEST(ReadIndividualsTest, InlineObjectsAndPictures) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 PHOTO Bild C:\\Bilder\\anna.jpg", "1 _TITRE Anna 1900", "1 AUDIO x",
                    "1 DOC Brief.txt", "1 ST.BILD D:\\Fotos\\hof.png", "2 _TITRE Der Hof", "1 ST.BILD ohne"}));
  TIndividual& p = Person(r);
  ASSERT_EQ(p.MediaCount(), 5);
  std::vector<std::string> objects;
  for (int i = 0; i < p.MediaCount(); ++i) {
    const TMultimedia& m = *p.MediaAt(i);
    objects.push_back(m.FileName + "|" + m.Format + "|" + m.Title);
  }
  EXPECT_EQ(objects, (std::vector<std::string>{"C:\\Bilder\\anna|JPG|Anna 1900", "|X|", "Brief|TXT|",
                                               "D:\\Fotos\\hof.png|PNG|Der Hof", "ohne||ohne"}));
}

TEST(ReadIndividualsTest, StirpaPersonTags) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 ST.NAME Meier", "2 ST.NAME.TYP #V", "1 ST.NAME Schulz",
                    "2 ST.NAME.TYP #0", "1 ST.NAME Schultz", "2 ST.NAME.TYP #0", "1 ST.NAME Hansi",
                    "2 ST.NAME.TYP #G", "1 ST.NAME Berg", "2 ST.NAME.TYP #H", "1 ST.SUCHE1 SCHULZ", "1 ST.DAR.NAME x",
                    "1 ST.SORT x", "1 ST.ANZ_NAM 2", "1 ST.ALT_JMT 45", "1 ST.NR_TRANS 3", "1 ST.VNAMEN Anna",
                    "1 ST.VNAMETYP 0", "1 ST.SACH.#900 x", "1 ST.SACH.#POR x", "1 ST.SACH.#902 Bemerkung",
                    "2 CONT zur Person"},
                   "STIRPA"));
  // Remarks are notes of the person, as they are of a family.
  EXPECT_EQ(NoteTexts(Person(r)), (std::vector<std::string>{"x", "Bemerkung|zur Person"}));
  // The name kinds of the database: #V married, #0 a part of the main
  // surname (a variation when it differs), #G a nickname, #H a house.
  EXPECT_EQ(NamesOf(Person(r)), (std::vector<std::string>{"Anna/Schulz", "2:/Meier", "3:/Schultz", "0:/Hansi",
                                                            "3:/aus dem Hause Berg"}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();

  // What stands below a name kind other than #0 and #V is skipped into a
  // note of the person, not read as lines of the person.
  ReaderTest::TReadResult below;
  ReadText(below, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 ST.NAME Hansi", "2 ST.NAME.TYP #G",
                        "3 ST.HBER Schmied", "1 ST.NAME Meier", "2 ST.NAME.TYP #V", "1 ST.NAME.TYP #X"},
                       "STIRPA"));
  EXPECT_EQ(NamesOf(Person(below)), (std::vector<std::string>{"Anna/Schulz", "0:/Hansi", "2:/Meier", "3:/Meier"}));
  EXPECT_EQ(Person(below).Events.Count(), 0);
  EXPECT_EQ(NoteTexts(Person(below)), (std::vector<std::string>{"ST.NAME.TYP #G|ST.HBER Schmied"}));
  EXPECT_EQ(below.Log.front(), "Ignoring Block  ST.NAME.TYP #G");
}

TEST(ReadIndividualsTest, UnknownTagsAreKeptAsNotes) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 _FOO bar", "2 _BAZ qux", "1 NAME Anna /Schulz/", "1 TYPE lost"}), true);
  TIndividual& p = Person(r);
  EXPECT_EQ(NamesOf(p), (std::vector<std::string>{"Anna/Schulz"}));
  EXPECT_TRUE(LogHas(r.Log, "INDI Tag unknown: _FOO bar"));
  EXPECT_TRUE(LogHas(r.Log, "INDI Tag unknown: TYPE lost"));
  EXPECT_EQ(NoteTexts(p), (std::vector<std::string>{"_FOO bar|_BAZ qux", "TYPE lost"}));
}

TEST(ReadIndividualsTest, WitnessRecordsAndTheImportSource) {
  ReaderTest::TReadResult r;
  // The header's DATA makes the source that every person read cites.
  ReadText(r, Lines({"0 HEAD", "1 SOUR KINORA", "1 DATA Kirchenbuch", "0 @W1@ _WITN", "1 NAME Karl /Zeuge/",
                     "0 @I1@ INDI", "0 TRLR"}));
  ASSERT_EQ(r.Tree->Individuals.Count(), 2);
  EXPECT_EQ(Person(r).Surname, "Zeuge");
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Person(r, i).CitationCount(), 1);
    EXPECT_EQ(Person(r, i).CitationAt(0)->Source->TitleLines, (std::vector<std::string>{"Kirchenbuch"}));
  }
}


// The lines of the written INDI record of the person that the writer numbers n.
std::vector<std::string> WrittenPerson(int n) {
  SetGedcomWriterClock(&WriterTest::FixedNow);
  TTempDir dir;
  const std::string path = dir.File("out.ged");
  WriteGEDCOMFile(path, true, false, true, true, true, false);
  SetGedcomWriterClock(nullptr);
  const std::vector<std::string> lines = WriterTest::GedcomLines(TTempDir::Read(path));
  return WriterTest::RecordBlock(lines, "0 @I" + std::to_string(n) + "@ INDI");
}

const TEvent* EventWithValue(const TIndividual& p, std::uint8_t kind, const std::string& value) {
  for (const TEvent* e : p.Events)
    if (e->Kind == kind && e->Value == value) return e;
  return nullptr;
}

TEST(ReadIndividualsTest, DeathStatedWithoutDetailsIsKept) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 NAME Anna /Schulz/", "1 DEAT Y", "0 @I2@ INDI", "1 NAME Berta /Schulz/",
                    "1 AGE 45 Jahre + 3 Mo", "0 @I3@ INDI", "1 NAME Carl /Schulz/", "1 CAUS Fieber", "1 DEAT",
                    "2 DATE 1950"}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  ASSERT_EQ(Person(r, 0).Events.Count(), 1);
  ASSERT_EQ(Person(r, 1).Events.Count(), 1);
  // A cause read before the death is the death's.
  const TEvent* death = FindEvent(&Person(r, 2).Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(death->Cause(), "Fieber");
  EXPECT_EQ(Person(r, 2).Events.Count(), 1);
  EXPECT_TRUE(WriterTest::Contains(WrittenPerson(1), "1 DEAT Y"));
  const std::vector<std::string> berta = WrittenPerson(2);
  EXPECT_TRUE(WriterTest::Contains(berta, "1 DEAT Y")) << berta.size();
  EXPECT_TRUE(WriterTest::Contains(berta, "2 AGE  45y 3m")) << ::testing::PrintToString(berta);
}

TEST(ReadIndividualsTest, EventsCustomTagsAndTheirOrder) {
  ReaderTest::TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR KINORA", "1 SCHEMA", "2 INDI", "3 _HOBBY", "0 @I1@ INDI", "1 BIRT",
                     "2 DATE 1900", "1 _MILI Soldat", "1 OCCU Bauer", "1 _HOBBY Lesen", "1 _HOBBY", "2 DATE 1920",
                     "1 ST.HBER Schmied", "1 ST.SACH.#001 x", "2 ST.DAT.V 19000312", "1 ST.HBER.AUS x", "0 TRLR"}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  const TIndividual& p = Person(r);
  // Events of the tag table get their position in the record; custom and
  // GDF events keep none.
  std::vector<std::string> events;
  for (const TEvent* e : p.Events)
    events.push_back(std::to_string(e->Kind) + ":" + e->Value + ":" + std::to_string(e->SortKey));
  std::sort(events.begin(), events.end());
  EXPECT_EQ(events, (std::vector<std::string>{"1:_HOBBY Lesen:0", "1:_HOBBY:0", "1:_MILI Soldat:2", "31:Bauer:3",
                                              "31:Schmied:0", "4::1", "4:x:0"}));
  EXPECT_EQ(EventWithValue(p, ekEVEN, "_HOBBY")->Date.Year, 1920);
}

TEST(ReadIndividualsTest, DialectsOfEventTags) {
  ReaderTest::TReadResult ftw;
  // The custom tags of FTW name their events; the line's text follows.
  ReadText(ftw, File({"0 @I1@ INDI", "1 _MILT Marine", "1 _DEG"}, "FTW"));
  EXPECT_NE(EventWithValue(Person(ftw), ekEVEN, "Military Service Marine"), nullptr);
  ReaderTest::TReadResult gendawin;
  ReadText(gendawin, File({"0 @I1@ INDI", "1 BAPM", "2 DATE 1900"}, "GenDaWin(c) 2.0"));
  ASSERT_EQ(Person(gendawin).Events.Count(), 1);
  EXPECT_EQ(Person(gendawin).Events.Items(0)->Kind, ekCHR);
  ReaderTest::TReadResult other;
  ReadText(other, File({"0 @I1@ INDI", "1 BAPM", "2 DATE 1900"}));
  EXPECT_EQ(Person(other).Events.Items(0)->Kind, ekBAPM);
}

TEST(ReadIndividualsTest, MiscellanyTitlesWithTheirNotes) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 _DIVERSES", "2 NOTE before any title", "2 TITL Dr.", "2 NOTE promoviert",
                    "2 NOTE  ", "2 TITL Prof.", "2 OTHER x", "1 NAME Anna /Schulz/"}));
  const TIndividual& p = Person(r);
  EXPECT_EQ(p.Surname, "Schulz");
  const TEvent* doctor = EventWithValue(p, ekTITL, "Dr.");
  ASSERT_NE(doctor, nullptr);
  ASSERT_EQ(doctor->NoteCount(), 1);
  EXPECT_EQ(doctor->NoteAt(0)->Text, (std::vector<std::string>{"promoviert"}));
  EXPECT_NE(EventWithValue(p, ekTITL, "Prof."), nullptr);
  EXPECT_EQ(p.NoteCount(), 0);
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

TEST(ReadIndividualsTest, CitationsOfTheNameAndOfThePerson) {
  ReaderTest::TReadResult r;
  // The name's citation is the main name's although a variant was added
  // between them (a variant read before it, a surname part that differs).
  ReadText(r, File({"0 @S1@ SOUR", "1 TITL Taufbuch", "0 @I1@ INDI", "1 _AKA Nan", "1 NAME Anna /von Schulz/",
                    "2 SURN Schultz", "2 SOUR @S1@", "3 PAGE 1", "1 NAME marr. Anna /Meier/", "2 SOUR @S1@",
                    "3 PAGE 2", "1 SOUR @S1@", "2 PAGE 3", "1 NAME Nan //", "2 GIVN Nan", "3 SOUR @S1@"}));
  const TIndividual& p = Person(r);
  ASSERT_EQ(p.NameCitationCount(-1), 1);
  EXPECT_EQ(p.NameCitationAt(-1, 0)->Page, "1");
  EXPECT_EQ(p.NameCitationCount(0), 0);
  EXPECT_EQ(p.NameCitationCount(1), 0);
  ASSERT_EQ(p.NameCitationCount(2), 1);
  EXPECT_EQ(p.NameCitationAt(2, 0)->Page, "2");
  // Deeper than directly below a NAME line, a citation is the person's.
  ASSERT_EQ(p.CitationCount(), 2);
  EXPECT_EQ(p.CitationAt(0)->Page, "3");
}


TEST(ReadIndividualsTest, ObjectsNotesTasksAndChangeDates) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @O1@ OBJE", "1 FILE a.jpg", "0 @N1@ NOTE Text", "0 @I1@ INDI", "1 NAME Anna /Schulz/",
                    "1 OBJE @O1@", "1 NOTE @N1@", "1 CHAN", "2 DATE 2 JAN 2020", "1 CREA", "2 DATE 1 JAN 2020",
                    "1 _TODO", "2 TITL Taufe suchen"}));
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  const TIndividual& p = Person(r);
  ASSERT_EQ(p.MediaCount(), 1);
  EXPECT_EQ(p.MediaAt(0)->FileName, "a.jpg");
  EXPECT_EQ(NoteTexts(p), (std::vector<std::string>{"Text"}));
  EXPECT_EQ(DateTimeToGedcom(p.Changed()), "2 JAN 2020");
  EXPECT_EQ(DateTimeToGedcom(p.Created()), "1 JAN 2020");
  ASSERT_EQ(r.Tree->Tasks.Count(), 1);
  EXPECT_EQ(r.Tree->Tasks.Items(0)->Title, "Taufe suchen");
  // The task names the person it was written under.
  ASSERT_FALSE(r.Tree->Tasks.Items(0)->TextLines.empty());
  EXPECT_TRUE(r.Tree->Tasks.Items(0)->TextLines.back().ends_with("\">Anna Schulz</A>"));
}

}  // namespace
