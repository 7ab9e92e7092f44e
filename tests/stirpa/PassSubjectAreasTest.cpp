/*
 * Checks the pass that reads the facts table. Each record becomes an event, a note, a citation or
 * media on a person or a family, chosen by its owner kind and code. Its date, place, value and
 * source fields become the event's date, place text and value, and a citation whose source is
 * shared per register entry. EventsOf picks the events of one kind in list order. Fact builds a
 * record with only the owner and the code set, leaving the owner kind at its default, which these
 * tests use for persons.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "PassTestSupport.h"
#include "model/EventTags.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"

namespace {

using Strings = std::vector<std::string>;
using TFact = TStirpaDatabase::TFact;

// The events of a kind in list order.
std::vector<const TEvent*> EventsOf(const TEvents& events, int kind) {
  std::vector<const TEvent*> result;
  for (const TEvent* e : events)
    if (e->Kind == kind) result.push_back(e);
  return result;
}

TFact Fact(int owner, const std::string& code) {
  TFact f;
  f.Owner = owner;
  f.Code = code;
  return f;
}

// Start and end dates are DDMMYYYY, and a part that does not read as a number gives 0, as the
// blanks, x and -1 show. A start status alone sets the qualifier: v gives 1, N 2, u 4, ? 5, a 7
// and none 0. An end date with no status gives 9, and with an end status it gives 3. A blank end
// is ignored, so 15031850 with v keeps 1.
TEST_F(PassTest, SubjectAreaDatesAndStatusLetters) {
  const struct {
    const char *Start, *StartStatus, *End, *EndStatus;
    TDate Expected;  // Qualifier, Calendar, Day, Month, Year, DualYear, BC, Day2, Month2, Year2
  } cases[] = {
      {"15031850", "", "", "", {0, 0, 15, 3, 1850}},
      {"15031850", "v", "", "", {1, 0, 15, 3, 1850}},
      {"15031850", "N", "", "", {2, 0, 15, 3, 1850}},
      {"00001850", "", "", "", {0, 0, 0, 0, 1850}},
      {"00001850", "", "00001860", "", {9, 0, 0, 0, 1850, false, false, 0, 0, 1860}},
      {"00001850", "v", "00001860", "o", {3, 0, 0, 0, 1850, false, false, 0, 0, 1860}},
      {"01011850", "", "31121860", "Z", {3, 0, 1, 1, 1850, false, false, 31, 12, 1860}},
      {"15031850", "v", "        ", "o", {1, 0, 15, 3, 1850}},
      {"  031850", "u", "", "", {4, 0, 0, 3, 1850}},
      {"xx03185x", "?", "", "", {5, 0, 0, 3, 0}},
      {"-1031850", "", "", "", {0, 0, 0, 3, 1850}},
      {"", "a", "", "", {7, 0, 0, 0, 0}},
  };
  const int person = Db.AddPerson("M");
  for (const auto& c : cases) {
    TFact f = Fact(person, "#001");
    f.Start = c.Start, f.StartStatus = c.StartStatus, f.End = c.End, f.EndStatus = c.EndStatus;
    Db.AddFact(f);
  }
  Import();
  // Each record adds one birth, so births[i] matches cases[i].
  const auto births = EventsOf(Person(person)->Events, ekBIRT);
  ASSERT_EQ(births.size(), std::size(cases));
  for (std::size_t i = 0; i < births.size(); ++i)
    EXPECT_EQ(births[i]->Date, cases[i].Expected) << cases[i].Start << " " << cases[i].StartStatus << " "
                                                  << cases[i].End << " " << cases[i].EndStatus;
}

// The prefix is trimmed, converted and put before the place name. Status u puts Umgebung von in
// front and drops a lower-case in, but keeps bei. The status ? appends a question mark, R puts
// Raum in front and w appends (wahrscheinlich), while an unknown letter adds nothing. Place 0 or
// 99 gives an empty place, prefix included.
TEST_F(PassTest, SubjectAreaPlaceWithPrefixAndStatus) {
  const int hamburg = Db.AddPlace("Hamburg");
  const struct {
    const char* Prefix;
    int Place;
    const char* Status;
    const char* Expected;
  } cases[] = {
      {"in", hamburg, "u", "Umgebung von Hamburg"},
      {"bei", hamburg, "u", "Umgebung von bei Hamburg"},
      {"In", hamburg, "", "In Hamburg"},
      {"  s\x81" "dl. ", hamburg, "", "s\xFC" "dl. Hamburg"},
      {"", hamburg, "?", "Hamburg?"},
      {"", hamburg, "R", "Raum Hamburg"},
      {"bei", hamburg, "w", "bei Hamburg (wahrscheinlich)"},
      {"bei", hamburg, "x", "bei Hamburg"},
      {"bei", 0, "u", ""},
      {"bei", 99, "u", ""},
  };
  const int person = Db.AddPerson("F");
  for (const auto& c : cases) {
    TFact f = Fact(person, "#003");
    f.PlacePrefix = c.Prefix, f.Place = c.Place, f.PlaceStatus = c.Status;
    Db.AddFact(f);
  }
  Import();
  const auto deaths = EventsOf(Person(person)->Events, ekDEAT);
  ASSERT_EQ(deaths.size(), std::size(cases));
  for (std::size_t i = 0; i < deaths.size(); ++i)
    EXPECT_EQ(deaths[i]->Place, cases[i].Expected) << cases[i].Prefix << " " << cases[i].Status;
}

// An unknown code gives a general event whose value is the code followed by the register text, or
// the code alone for value 0. Known codes give their own kinds, and the value is the entry's
// output form if it has one, otherwise its name. A value past the register gives an empty value.
TEST_F(PassTest, SubjectAreaKindsAndValueTexts) {
  const int mueller = Db.AddRegister("M\x81ller");
  const int farmer = Db.AddRegister("Bauer", "Landwirt");
  const int person = Db.AddPerson("M");
  const struct {
    const char* Code;
    int Value;
    int Kind;
    const char* Expected;
  } cases[] = {
      {"#XYZ", mueller, ekEVEN, "#XYZ M\xFCller"},
      {"#XYZ", 0, ekEVEN, "#XYZ"},
      {"##B1", farmer, ekOCCU, "Landwirt"},  // the output form when there is one
      {"#007", mueller, ekOCCU, "M\xFCller"},
      {"##T2", 99, ekTITL, ""},  // beyond the register
      {"#AWA", 0, ekEMIG, ""},
      {"#102", 0, ekMARR, ""},  // as the database has it, also on a person
  };
  for (const auto& c : cases) {
    TFact f = Fact(person, c.Code);
    f.Value = c.Value;
    Db.AddFact(f);
  }
  Import();
  const TEvents& events = Person(person)->Events;
  ASSERT_EQ(events.Count(), static_cast<int>(std::size(cases)) + 1);  // after the RELI event
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The index is shifted by one to skip the RELI event that every person gets.
    const TEvent* e = events.Items(static_cast<int>(i) + 1);
    EXPECT_EQ(e->Kind, cases[i].Kind) << cases[i].Code;
    EXPECT_EQ(e->Value, cases[i].Expected) << cases[i].Code;
  }
}

// Facts that name the same register entry share one source. Sources are created in order of first
// use, with the register number as Xref, the entry's name as the abbreviation, and its output form
// as the title, or the name when the output form is empty.
TEST_F(PassTest, SubjectAreaCitationsShareOneSourcePerRegisterEntry) {
  const int church = Db.AddRegister("KB Altona", "Kirchenbuch Altona 1800-1850");
  const int census = Db.AddRegister("Volksz\x84hlung", "");
  const int person = Db.AddPerson("M");
  TFact birth = Fact(person, "#001");
  birth.Source = church;
  birth.Page = "12", birth.PagePosition = "3", birth.RegisterNumber = "45";
  birth.Quote = "  Zeile 1\x8D\nZeile 2\r\n";
  birth.Comment = "schwer lesbar";
  Db.AddFact(birth);
  TFact death = Fact(person, "#003");
  death.Source = church;
  death.RegisterNumber = "S. \x81" "ber";
  Db.AddFact(death);
  TFact residence = Fact(person, "#005");
  residence.Source = census;
  Db.AddFact(residence);
  TFact nowhere = Fact(person, "#004");
  nowhere.Source = 77;  // beyond the register: no citation
  Db.AddFact(nowhere);
  Import();

  ASSERT_EQ(Tree->Sources.Count(), 2);
  const TSource* kb = Tree->Sources.Items(0);
  EXPECT_EQ(kb->Xref, std::to_string(church));
  EXPECT_EQ(kb->Abbreviation, "KB Altona");
  EXPECT_EQ(kb->TitleLines, (Strings{"Kirchenbuch Altona 1800-1850"}));
  const TSource* vz = Tree->Sources.Items(1);
  EXPECT_EQ(vz->Abbreviation, "Volksz\xE4hlung");
  EXPECT_EQ(vz->TitleLines, (Strings{"Volksz\xE4hlung"}));

  const TIndividual* p = Person(person);
  const TSourceCit* c1 = FindEvent(&p->Events, ekBIRT)->CitationAt(0);
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->Source, kb);
  // The page joins the parts that are set: the page, then Pos. with the position, then Reg. with
  // the register number.
  EXPECT_EQ(c1->Page, "12 Pos. 3 Reg. 45");
  // The quote is trimmed and split at both kinds of line break, and the trailing break adds no
  // empty line.
  EXPECT_EQ(c1->TextLines, (Strings{"Zeile 1", "Zeile 2"}));
  ASSERT_EQ(c1->NoteCount(), 1);
  // The comment field becomes a note on the citation.
  EXPECT_EQ(c1->NoteAt(0)->Xref, "@0@");
  EXPECT_EQ(c1->NoteAt(0)->Text, (Strings{"schwer lesbar"}));

  const TSourceCit* c2 = FindEvent(&p->Events, ekDEAT)->CitationAt(0);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(c2->Source, kb);
  EXPECT_EQ(c2->Page, "Reg. S. \xFC" "ber");
  EXPECT_TRUE(c2->TextLines.empty());
  EXPECT_EQ(c2->NoteCount(), 0);

  EXPECT_EQ(FindEvent(&p->Events, ekRESI)->CitationAt(0)->Source, vz);
  // Source 77 lies past the register, so the burial gets no citation.
  EXPECT_EQ(FindEvent(&p->Events, ekBURI)->CitationCount(), 0);
}

TEST_F(PassTest, SubjectAreaNotesCitationsAndPicturesOfTheOwner) {
  const int source = Db.AddRegister("Familienbibel");
  const int person = Db.AddPerson("F");
  const int family = Db.AddFamily("J");

  TFact birth = Fact(person, "#001");
  birth.ShortRemark = "Hausgeburt";
  birth.Remark = "Die Hebamme\x8D\nkam zu sp\x84t.";
  Db.AddFact(birth);
  TFact blank = Fact(person, "#003");
  blank.ShortRemark = std::string(80, ' ');
  Db.AddFact(blank);
  TFact remarks = Fact(family, "#900");
  remarks.OwnerKind = "1";
  remarks.ShortRemark = "kurz";
  remarks.Remark = "lang";
  remarks.Source = source;  // not used by a note record
  Db.AddFact(remarks);
  TFact citation = Fact(person, "#QQQ");
  citation.Source = source;
  citation.Page = "7";
  citation.ShortRemark = "unused";  // stays in the tree, attached to nothing
  Db.AddFact(citation);
  TFact pictures = Fact(person, "#POR");
  pictures.Pictures = "Portr\x84t\x02" "C:\\BILDER\\M\x81LLER\\anna.jpg\x02x\x01Hochzeit\x02hochzeit.Jpeg\x02\x01" "Rest\x02rest.png";
  Db.AddFact(pictures);
  TFact odd = Fact(family, "#POR");
  odd.OwnerKind = "1";
  odd.Pictures = "nur Titel\x01Titel\x02ohne.gif\x01\x01";
  Db.AddFact(odd);
  Db.AddFact(Fact(person, "#POR"));  // an empty list adds nothing
  Import();

  const TIndividual* p = Person(person);
  const TEvent* b = FindEvent(&p->Events, ekBIRT);
  // The short and the long remark become two notes, short first, and a short remark of blanks
  // gives no note.
  ASSERT_EQ(b->NoteCount(), 2);
  EXPECT_EQ(b->NoteAt(0)->Text, (Strings{"Hausgeburt"}));
  EXPECT_EQ(b->NoteAt(1)->Text, (Strings{"Die Hebamme", "kam zu sp\xE4t."}));
  EXPECT_EQ(FindEvent(&p->Events, ekDEAT)->NoteCount(), 0);

  const TFamily* f = Family(family);
  // Family-owned #900 records attach their remarks to the family itself, make no event and give no
  // citation despite their source.
  ASSERT_EQ(f->NoteCount(), 2);
  EXPECT_EQ(f->NoteAt(0)->Text, (Strings{"kurz"}));
  EXPECT_EQ(f->NoteAt(1)->Text, (Strings{"lang"}));
  EXPECT_EQ(f->CitationCount(), 0);
  EXPECT_EQ(f->Events.Count(), 0);

  // A #QQQ record with a source gives a citation on the person itself and no event. Its short
  // remark becomes a note that nothing holds, counted in Tree->Notes with the other four.
  ASSERT_EQ(p->CitationCount(), 1);
  EXPECT_EQ(p->CitationAt(0)->Page, "7");
  EXPECT_EQ(p->CitationAt(0)->Source->Abbreviation, "Familienbibel");
  EXPECT_EQ(p->NoteCount(), 0);
  EXPECT_EQ(Tree->Notes.Count(), 5);  // the "unused" remark included

  // Picture entries end at byte 1, and their parts are separated by byte 2. The text after the
  // last byte 1 is not read, so Rest gives no media. The format is the file extension in upper
  // case.
  ASSERT_EQ(p->MediaCount(), 2);
  EXPECT_EQ(p->MediaAt(0)->Xref, "PHOTO");
  EXPECT_EQ(p->MediaAt(0)->Title, "Portr\xE4t");  // converted from the OEM code page
  EXPECT_EQ(p->MediaAt(0)->FileName, "C:\\BILDER\\M\xFCLLER\\anna.jpg");
  EXPECT_EQ(p->MediaAt(0)->Format, "JPG");
  EXPECT_EQ(p->MediaAt(1)->Title, "Hochzeit");
  EXPECT_EQ(p->MediaAt(1)->Format, "JPEG");
  // The family list splits into nur Titel, Titel with ohne.gif, and one empty entry.
  ASSERT_EQ(f->MediaCount(), 3);
  EXPECT_EQ(f->MediaAt(0)->Title, "nur Titel");
  EXPECT_EQ(f->MediaAt(0)->FileName, "");
  EXPECT_EQ(f->MediaAt(1)->FileName, "");  // a file name needs its closing separator
  EXPECT_EQ(f->MediaAt(2)->Title, "");
  EXPECT_EQ(f->MediaAt(2)->Format, "");
  // Two person media plus three family media give five records in the tree.
  EXPECT_EQ(Tree->Multimedia.Count(), 5);
}

// Owner kinds 2, blank and empty name no owner, and person 9 and family 9 match no record, so
// these facts attach nothing.
TEST_F(PassTest, SubjectAreaRecordsWithoutOwnerAddNothing) {
  const int source = Db.AddRegister("Quelle");
  const int person = Db.AddPerson("M");
  const int family = Db.AddFamily("J");
  for (const char* kind : {"2", " ", ""}) {
    TFact f = Fact(person, "#001");
    f.OwnerKind = kind;
    f.Source = source;
    Db.AddFact(f);
  }
  TFact unknownPerson = Fact(9, "#001");
  unknownPerson.Remark = "verloren";
  Db.AddFact(unknownPerson);
  TFact unknownFamily = Fact(9, "#POR");
  unknownFamily.OwnerKind = "1";
  unknownFamily.Pictures = "Bild\x02" "bild.jpg\x02\x01";
  Db.AddFact(unknownFamily);
  // The owner changes between person and family from record to record.
  TFact marriage = Fact(family, "#103");
  marriage.OwnerKind = "1";
  Db.AddFact(marriage);
  Db.AddFact(Fact(person, "#002"));
  Db.AddFact(marriage);
  Import();

  EXPECT_EQ(EventsOf(Person(person)->Events, ekBIRT).size(), 0u);
  EXPECT_EQ(EventsOf(Person(person)->Events, ekCHR).size(), 1u);
  // Both family marriages arrive even though a person record lies between them, so the owner is
  // looked up for each record.
  EXPECT_EQ(EventsOf(Family(family)->Events, ekMARR).size(), 2u);
  EXPECT_EQ(Family(family)->MediaCount(), 0);
  // What was made for the records without owner stays in the tree.
  EXPECT_EQ(Tree->Sources.Count(), 1);
  EXPECT_EQ(Tree->Notes.Count(), 1);
  EXPECT_EQ(Tree->Multimedia.Count(), 1);
}

// A reference of three characters below the blank decodes to a negative
// record number; every pass treats it like a reference to no record.
TEST_F(PassTest, ReferencesBelowOneLeadNowhereInEveryPass) {
  const std::string below = "\x1F  ";  // -49284
  const std::string one = TStirpaDatabase::Ref(1);
  const int berg = Db.AddRegister("Berg");
  Db.AddRegister("Quelle");
  Db.AddPlace("Hamburg");
  const int person = Db.AddPerson("M");
  const int family = Db.AddFamily("J");
  // A negative person or register reference adds no name part.
  Db.NameLinks.Record({below, "0", one, "", "#0", " "});   // no person
  Db.NameLinks.Record({one, "0", below, "", "#0", " "});   // no register entry
  // Title -1 names no register entry, so the surname comes without a title.
  Db.AddNamePart(person, berg, "#0", "0", "-1");           // no title
  // One link per kind, with the negative number on either side; none of them links the person or
  // the family.
  for (const auto& [kind, first, second] : {std::tuple{"3", below, one}, std::tuple{"0", one, below},
                                            std::tuple{"5", one, below}, std::tuple{"6", below, one}})
    Db.Links.Record({kind, first, second, "1", " "});
  // Fields: SACHTYP CNR TYP VREG DAT_V DAT_V_S DAT_B DAT_B_S ORT_V ORT ORT_S SACHEXP
  //         KBEM BEMERKUNG BILDER QUELLE SEITE SEITE_POS REG_NR QORIG QKOMM
  Db.Facts.Record({"0", below, "#001", "", "", "", "", "", "", "", "", " ", "", "", "", "", "", "", "", "", ""});
  // With negative owners, neither this marriage nor the birth above is added.
  Db.Facts.Record({"1", below, "#102", "", "", "", "", "", "", "", "", " ", "", "", "", "", "", "", "", "", ""});
  // The value, place and source are negative: the death stays, with an empty value and place and
  // no citation, even though a prefix, a status and a page are set.
  Db.Facts.Record(
      {"0", one, "#003", below, "", "", "", "", "bei", below, "u", " ", "", "", "", below, "7", "", "", "Text", ""});
  Import();

  const TIndividual* p = Person(person);
  EXPECT_EQ(p->Surname, "Berg");
  EXPECT_EQ(p->NameCount(), 0);
  EXPECT_EQ(p->SpouseFamilies.Count() + p->ParentFamilies.Count(), 0);
  ASSERT_EQ(p->Events.Count(), 2);  // RELI and the death
  const TEvent* death = FindEvent(&p->Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(death->Value, "");
  EXPECT_EQ(death->Place, "");
  EXPECT_EQ(death->CitationCount(), 0);
  const TFamily* f = Family(family);
  EXPECT_EQ(f->Husband, nullptr);
  EXPECT_EQ(f->Children.Count(), 0);
  EXPECT_EQ(f->Events.Count(), 0);
  // A negative source reference creates no source.
  EXPECT_EQ(Tree->Sources.Count(), 0);
}

// Without the remaining fields, the run stops with a list index error rather than an error that
// names a field.
TEST_F(PassTest, SubjectAreaTableWithoutAFieldStopsTheRun) {
  Db.Facts = TDbfFixture(0x03);
  Db.Facts.Field("SACHTYP", 'C', 1).Field("CNR", 'C', 3).Field("TYP", 'C', 4);
  Db.Facts.Record({"0", "  !", "#001"});
  EXPECT_EQ(ImportError(), "List index out of bounds (-1)");
}

}  // namespace
