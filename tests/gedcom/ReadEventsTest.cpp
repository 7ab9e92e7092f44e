// Event structures read from GEDCOM texts: the head line and the kind fitted
// to the owner, dates with status letters, places and coordinates, the lines
// below an event, church-book references, the ST. events of GDF files with
// their subject codes, eight-digit dates and status letters, and the flat
// citation structure of GDF files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/ReaderTestSupport.h"
#include "gedcom/WriterTestSupport.h"
#include "model/Dates.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"

namespace {

using ReaderTest::File;
using ReaderTest::LogHas;
using ReaderTest::NoteTexts;
using ReaderTest::ReadText;


// A file of one person (or one family) with the given lines below it.
std::string Record(const char* head, const std::vector<std::string>& lines, const char* source = "KINORA") {
  std::vector<std::string> all{head};
  all.insert(all.end(), lines.begin(), lines.end());
  return File(all, source);
}
std::string Person(const std::vector<std::string>& lines, const char* source = "KINORA") {
  return Record("0 @I1@ INDI", lines, source);
}
std::string Family(const std::vector<std::string>& lines, const char* source = "KINORA") {
  return Record("0 @F1@ FAM", lines, source);
}

TIndividual& FirstPerson(ReaderTest::TReadResult& r) {
  EXPECT_GT(r.Tree->Individuals.Count(), 0);
  return *r.Tree->Individuals.Items(0);
}
TFamily& FirstFamily(ReaderTest::TReadResult& r) {
  EXPECT_GT(r.Tree->Families.Count(), 0);
  return *r.Tree->Families.Items(0);
}

// The only event of a list; fails the test when there is not exactly one.
const TEvent* OnlyEvent(const TEvents& events) {
  EXPECT_EQ(events.Count(), 1);
  return events.Count() == 1 ? events.Items(0) : nullptr;
}


// Every citation of a record as "title/page", title lines joined by "|".
std::vector<std::string> Citations(const TRecordWithMMandNotesAndSources& record) {
  std::vector<std::string> result;
  for (int i = 0; i < record.CitationCount(); ++i) {
    const TSourceCit* c = record.CitationAt(i);
    std::string title;
    if (c->Source)
      for (const std::string& line : c->Source->TitleLines) title += (title.empty() ? "" : "|") + line;
    result.push_back(title + "/" + c->Page);
  }
  return result;
}

// The event as the writer writes it at level 1, lines joined by "|".
std::string Written(const TEvent& event) {
  WriterTest::TCapture capture;
  WriteGEDCOMEvent(capture.Out, 1, event, true);
  std::string text;
  for (const std::string& line : capture.Lines()) text += (text.empty() ? "" : "|") + line;
  return text;
}

// --- the event reader -----------------------------------------------------------------

TEST(ReadEventsTest, HeadLineGivesKindAndValueFittedToTheOwner) {
  struct TCase {
    bool InFamily;
    std::vector<std::string> Lines;
    int Kind;
    const char* Value;
    const char* Written;
  };
  const TCase cases[] = {
      // Y says that the event took place: no value, and the event stays
      // although nothing else shows it, so that the output still says so.
      {false, {"1 DEAT Y"}, ekDEAT, "", "1 DEAT Y"},
      {false, {"1 BURI Y"}, ekBURI, "", "1 BURI Y"},
      // A date or a place shows it as well: the tag stands alone then.
      {false, {"1 BIRTH Y", "2 DATE 1850"}, ekBIRT, "", "1 BIRT|2 DATE 1850"},
      {false, {"1 DEAT Y", "2 PLAC Hamm"}, ekDEAT, "", "1 DEAT|2 PLAC Hamm"},
      {false, {"1 DEAT Y", "2 CAUS Fieber"}, ekDEAT, "", "1 DEAT Y|2 CAUS Fieber"},
      {true, {"1 MARR Y"}, ekMARR, "", "1 MARR Y"},
      // An event without Y and without anything else is empty and goes.
      {false, {"1 DEAT"}, -1, "", ""},
      // For EVEN, Y is the event's name.
      {false, {"1 EVEN Y"}, ekEVEN, "Y", "1 EVEN|2 TYPE Y"},
      {false, {"1 OCCU  Bauer "}, ekOCCU, "Bauer", "1 OCCU Bauer"},
      // A tag outside the event table keeps its own name and its text.
      {false, {"1 _MILI Soldat"}, ekEVEN, "_MILI Soldat", "1 EVEN|2 TYPE _MILI Soldat"},
      {false, {"1 _MILI"}, ekEVEN, "_MILI", "1 EVEN|2 TYPE _MILI"},
      // Kinds the owner cannot have become EVEN events named by their tag;
      // a value they had follows the tag.
      {false, {"1 MARR"}, ekEVEN, "MARR", "1 EVEN|2 TYPE MARR"},
      {false, {"1 ENGA", "2 TYPE kirchlich"}, ekEVEN, "ENGA kirchlich", "1 EVEN|2 TYPE ENGA kirchlich"},
      {true, {"1 BIRT"}, ekEVEN, "BIRT", "1 EVEN|2 TYPE BIRT"},
      {true, {"1 OCCU Bauer"}, ekEVEN, "OCCU Bauer", "1 EVEN|2 TYPE OCCU Bauer"},
      {true, {"1 SLGS", "2 TEMP SLAKE"}, ekSLGS, "", "1 SLGS|2 TEMP SLAKE"},
      // The number of children is an attribute of families as well.
      {true, {"1 NCHI 2"}, ekNCHI, "2", "1 NCHI 2"},
      {false, {"1 SLGC", "2 TEMP SLAKE"}, ekSLGC, "", "1 SLGC|2 TEMP SLAKE"},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, c.InFamily ? Family(c.Lines) : Person(c.Lines));
    const TEvents& events = c.InFamily ? FirstFamily(r).Events : FirstPerson(r).Events;
    if (c.Kind < 0) {
      EXPECT_EQ(events.Count(), 0) << c.Lines[0];
      continue;
    }
    const TEvent* e = OnlyEvent(events);
    ASSERT_NE(e, nullptr) << c.Lines[0];
    EXPECT_EQ(e->Kind, c.Kind) << c.Lines[0];
    EXPECT_EQ(e->Value, c.Value) << c.Lines[0];
    EXPECT_EQ(Written(*e), c.Written) << c.Lines[0];
    EXPECT_TRUE(r.Log.empty()) << c.Lines[0] << ": " << (r.Log.empty() ? "" : r.Log.front());
  }
}

TEST(ReadEventsTest, DatesStatusLettersAndPeriods) {
  struct TCase {
    std::vector<std::string> Lines;
    const char* Date;
    bool Unknown = false;
  };
  const TCase cases[] = {
      {{"2 DATE 1850", "3 STAT v"}, "BEF 1850"},
      {{"2 DATE 1850", "3 STAT n"}, "AFT 1850"},
      {{"2 DATE 1850", "3 STAT c"}, "ABT 1850"},
      {{"2 DATE 1850", "3 STAT u"}, "ABT 1850"},
      {{"2 DATE 1850", "3 STAT ?"}, "EST 1850"},
      {{"2 DATE 1850", "3 STAT R"}, "CAL 1850"},
      {{"2 DATE 1850", "3 STAT !"}, "1850"},
      {{"2 DATE 1850", "3 STAT x"}, "1850", true},
      // STAT anywhere else says nothing.
      {{"2 DATE 1850", "2 STAT v"}, "1850"},
      {{"2 FROM 1850", "2 TO 1860"}, "FROM 1850 TO 1860"},
      {{"2 DATE ABT 1850", "2 TO 1860"}, "FROM 1850 TO 1860"},
      {{"2 TO 1860"}, "TO 1860"},
      {{"2 FROM 3 MAR 1850"}, "FROM 3 MAR 1850"},
      // An interpreted date keeps its date, not its phrase.
      {{"2 DATE INT 5 MAR 1850 (estimated)"}, "5 MAR 1850"},
      {{"2 DATE INT 1850 (about the war)"}, "1850"},
      // The date of a change structure is not the event's.
      {{"2 DATE 1850", "2 CHAN", "3 DATE 1 JAN 2000"}, "1850"},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    std::vector<std::string> lines{"1 BIRT"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    ReadText(r, Person(lines));
    const TEvent* e = OnlyEvent(FirstPerson(r).Events);
    ASSERT_NE(e, nullptr) << c.Lines.back();
    EXPECT_EQ(DateToGedcom(e->Date), c.Date) << c.Lines.back();
    EXPECT_EQ(LogHas(r.Log, "unknown tag in EVENT: "), c.Unknown) << c.Lines.back();
  }

  // A marriage that did not take place is said in the date line.
  ReaderTest::TReadResult r;
  ReadText(r, Person({"1 EVEN", "2 DATE NOT MARRIED"}));
  const TEvent* e = OnlyEvent(FirstPerson(r).Events);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Value, "NOT MARRIED");
  EXPECT_TRUE(DateIsEmpty(e->Date));
}

TEST(ReadEventsTest, DateThatDoesNotFitIsReportedAndTheRecordReadOn) {
  // A year beyond what a date holds: the line is reported and kept as a note
  // of its event, and the lines after it still belong to the person.
  ReaderTest::TReadResult r;
  ReadText(r, Person({"1 BIRT", "2 DATE 1 JAN 99999", "2 PLAC Hamm", "1 SEX M", "1 DEAT", "2 FROM 1850",
                      "2 TO 70000", "1 BURI", "2 SOUR @S1@", "3 DATE 99999999999999999999"}));
  TIndividual& person = FirstPerson(r);
  EXPECT_EQ(person.SexLetter(), "M");
  ASSERT_EQ(person.Events.Count(), 3);
  const TEvent* birth = FindEvent(&person.Events, ekBIRT);
  ASSERT_NE(birth, nullptr);
  EXPECT_TRUE(DateIsEmpty(birth->Date));
  EXPECT_EQ(birth->Place, "Hamm");
  ASSERT_EQ(birth->NoteCount(), 1);
  EXPECT_EQ(birth->NoteAt(0)->Text, std::vector<std::string>{"DATE 1 JAN 99999"});
  const TEvent* death = FindEvent(&person.Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(DateToGedcom(death->Date), "FROM 1850") << "the period keeps the start that fits";
  EXPECT_TRUE(LogHas(r.Log, "Exception: Range check error DATE 1 JAN 99999"));
  EXPECT_TRUE(LogHas(r.Log, "Exception: Range check error TO 70000"));
  EXPECT_TRUE(LogHas(r.Log, "Exception: Range check error DATE 99999999999999999999"));
  EXPECT_FALSE(LogHas(r.Log, "indentation Fault"));
}

TEST(ReadEventsTest, PlacesOfTheDialects) {
  struct TCase {
    const char* Source;
    std::vector<std::string> Lines;
    int Kind;
    const char* Value;
    const char* Place;
  };
  const TCase cases[] = {
      {"KINORA", {"1 BIRT", "2 PLAC  Ham", "3 CONC burg "}, ekBIRT, "", "Hamburg"},
      // A blank a CONC line begins with parts two words.
      {"KINORA", {"1 BIRT", "2 PLAC Sankt Johann im", "3 CONC  Pongau"}, ekBIRT, "", "Sankt Johann im Pongau"},
      // A place that went on after a line break written as it is.
      {"KINORA", {"1 BIRT", "2 PLAC Sankt Johann im", "Pongau", "2 DATE 1850"}, ekBIRT, "", "Sankt Johann im Pongau"},
      {"KINORA", {"1 BIRT", "2 PLAC", "3 CONC  Pongau "}, ekBIRT, "", "Pongau"},
      {"FTW", {"1 OCCU", "2 PLAC Bauer und", "3 CONC  Wirt "}, ekOCCU, "Bauer und Wirt", ""},
      {"KINORA", {"1 BIRT", "2 PLAC Hamburg", "2 _COU Deutschland"}, ekBIRT, "", "Hamburg, Deutschland"},
      // An attribute's PLAC line holds its value in files of "FTW".
      {"FTW", {"1 OCCU", "2 PLAC Bau", "3 CONC er"}, ekOCCU, "Bauer", ""},
      {"FTW", {"1 BIRT", "2 PLAC Hamburg"}, ekBIRT, "", "Hamburg"},
      {"KINORA", {"1 OCCU", "2 PLAC Hamburg"}, ekOCCU, "", "Hamburg"},
      // An attribute with a value of its own keeps it: the line is its place.
      {"FTW", {"1 OCCU Schmied", "2 PLAC Ha", "3 CONC mm"}, ekOCCU, "Schmied", "Hamm"},
      // A note below the place continues it in files of "Pro-S-Ahn".
      {"Pro-S-Ahn 1.0", {"1 BIRT", "2 PLAC Hamburg", "3 NOTE Altona"}, ekBIRT, "", "Hamburg, Altona"},
      {"Pro-S-Ahn 1.0", {"1 BIRT", "2 PLAC Hamburg", "3 COMM Altona"}, ekBIRT, "", "Hamburg, Altona"},
      // A label is a note, also there.
      {"Pro-S-Ahn 1.0", {"1 BIRT", "2 PLAC Hamburg", "3 LABL Altona"}, ekBIRT, "", "Hamburg"},
      {"Pro-S-Ahn 1.0", {"1 BIRT", "2 NOTE Altona", "2 PLAC Hamburg"}, ekBIRT, "", "Hamburg"},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, Person(c.Lines, c.Source));
    const TEvent* e = OnlyEvent(FirstPerson(r).Events);
    ASSERT_NE(e, nullptr) << c.Lines[1];
    EXPECT_EQ(e->Kind, c.Kind) << c.Lines[1];
    EXPECT_EQ(e->Value, c.Value) << c.Lines[1];
    EXPECT_EQ(e->Place, c.Place) << c.Lines[1];
  }
}

TEST(ReadEventsTest, CoordinatesGoToTheLocationOfThePlace) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 BIRT", "2 PLAC Hamburg", "2 _LAD 53", "2 _LAM 30", "2 _LOD 9", "2 _LOM 59",
                    "2 _LOS 24", "1 DEAT", "2 PLAC Kiel", "3 MAP", "4 LATI N54.32", "4 LONG E10.13",
                    // Minutes without degrees count from 0, not from the
                    // mark of a coordinate not given.
                    "1 BURI", "2 PLAC Laboe", "2 _LAM 30", "2 _LOS 36",
                    // South and west of 0 minutes and seconds count away from 0 as well.
                    "1 RESI", "2 PLAC Lima", "2 _LAD -12", "2 _LAM 3", "2 _LOD -0", "2 _LOM 30", "2 _LOS 36"}));
  const TLocation* hamburg = r.Tree->Locations.FindByName("Hamburg");
  ASSERT_NE(hamburg, nullptr);
  EXPECT_FLOAT_EQ(hamburg->Latitude, 53.5f);
  EXPECT_FLOAT_EQ(hamburg->Longitude, 9.99f);
  const TLocation* kiel = r.Tree->Locations.FindByName("Kiel");
  ASSERT_NE(kiel, nullptr);
  EXPECT_FLOAT_EQ(kiel->Latitude, 54.32f);
  EXPECT_FLOAT_EQ(kiel->Longitude, 10.13f);
  const TLocation* laboe = r.Tree->Locations.FindByName("Laboe");
  ASSERT_NE(laboe, nullptr);
  EXPECT_FLOAT_EQ(laboe->Latitude, 0.5f);
  EXPECT_FLOAT_EQ(laboe->Longitude, 0.01f);
  const TLocation* lima = r.Tree->Locations.FindByName("Lima");
  ASSERT_NE(lima, nullptr);
  EXPECT_FLOAT_EQ(lima->Latitude, -12.05f);
  EXPECT_FLOAT_EQ(lima->Longitude, -0.51f);
  EXPECT_TRUE(r.Log.empty()) << (r.Log.empty() ? "" : r.Log.front());
}

TEST(ReadEventsTest, LinesBelowAnEvent) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 DEAT", "2 ADDR Hauptstr. 5", "2 PHON 040 1234", "3 _TYPE privat",
                    "2 EMAIL a@b.de", "2 FAX 040 5678", "2 WWW www.b.de", "2 SITE Friedhof", "2 AGE 72y",
                    "2 AGNC Standesamt", "2 CAUS Fieber", "2 TEMP SLAKE", "2 RESN privacy", "2 _WTN @I2@",
                    "3 TYPE Nachbar", "2 ASSO @I3@", "3 RELA Arzt", "3 TYPE ignoriert", "2 _GODP Pate Paul",
                    "2 RELI rk", "1 BIRT", "2 CAUS Sturz", "1 OCCU", "2 CAUSE Bauer", "1 EVEN", "2 TYPE Lebenslauf",
                    "1 EVEN Reise", "2 TYPE Lebenslauf", "1 EVEN Reise", "2 TYPE Wanderung", "2 RELI ev",
                    "0 @I2@ INDI", "0 @I3@ INDI"}));
  TIndividual& p = FirstPerson(r);
  const TEvent* death = FindEvent(&p.Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  ASSERT_TRUE(death->Address());
  EXPECT_EQ(death->Address()->Lines, (std::vector<std::string>{"Hauptstr. 5", "Friedhof"}));
  EXPECT_EQ(death->Address()->Phones, (std::vector<std::string>{"040 1234 (privat)"}));
  EXPECT_EQ(death->Address()->Email, "a@b.de");
  EXPECT_EQ(death->Address()->Fax, "040 5678");
  EXPECT_EQ(death->Address()->Web, "www.b.de");
  ASSERT_TRUE(death->Age());
  EXPECT_EQ(death->Age()->Years, 72);
  EXPECT_EQ(death->Agency(), "Standesamt");
  EXPECT_EQ(death->Cause(), "Fieber");
  EXPECT_EQ(death->Temple(), "SLAKE");
  EXPECT_EQ(death->Restriction, TEvent::rsPrivacy);
  ASSERT_EQ(death->WitnessCount(), 2);
  EXPECT_EQ(death->WitnessAt(0)->Individual, r.Tree->Individuals.Items(1));
  EXPECT_EQ(death->WitnessAt(0)->RoleText, "Nachbar");
  EXPECT_EQ(death->WitnessAt(1)->Individual, r.Tree->Individuals.Items(2));
  EXPECT_EQ(death->WitnessAt(1)->RoleText, "Arzt");
  EXPECT_EQ(NoteTexts(*death), (std::vector<std::string>{"Pate Paul"}));

  // A cause of an event that has none is kept as a note; CAUSE of an
  // occupation names it.
  const TEvent* birth = FindEvent(&p.Events, ekBIRT);
  ASSERT_NE(birth, nullptr);
  EXPECT_EQ(birth->Cause(), "");
  EXPECT_EQ(NoteTexts(*birth), (std::vector<std::string>{"Sturz"}));
  EXPECT_EQ(birth->NoteAt(0)->Xref, "@EXCEPTION_CAUSE@");
  ASSERT_NE(FindEvent(&p.Events, ekOCCU), nullptr);
  EXPECT_EQ(FindEvent(&p.Events, ekOCCU)->Value, "Bauer");

  // "Lebenslauf" names an event only when nothing else does; another type
  // of a named event is a note beside its name.
  EXPECT_EQ(FindNthEvent(&p.Events, ekEVEN, 1)->Value, "Lebenslauf");
  EXPECT_EQ(FindNthEvent(&p.Events, ekEVEN, 2)->Value, "Reise");
  EXPECT_EQ(NoteTexts(*FindNthEvent(&p.Events, ekEVEN, 2)), std::vector<std::string>{});
  EXPECT_EQ(FindNthEvent(&p.Events, ekEVEN, 3)->Value, "Reise");
  EXPECT_EQ(NoteTexts(*FindNthEvent(&p.Events, ekEVEN, 3)), std::vector<std::string>{"Wanderung"});

  // A religion inside an event becomes the person's religion once.
  ASSERT_NE(FindEvent(&p.Events, ekRELI), nullptr);
  EXPECT_EQ(FindEvent(&p.Events, ekRELI)->Value, "rk");
  EXPECT_EQ(FindNthEvent(&p.Events, ekRELI, 2), nullptr);
  EXPECT_TRUE(r.Log.empty()) << (r.Log.empty() ? "" : r.Log.front());
}

TEST(ReadEventsTest, TypeNamesAnEventWithoutOverwritingItsValue) {
  struct TCase {
    std::vector<std::string> Lines;
    int Kind;
    const char* Value;
    std::vector<std::string> Notes;
  };
  const TCase cases[] = {
      // An attribute's value and an event's description stay; the type is a note.
      {{"1 IDNO 123-45", "2 TYPE Passport"}, ekIDNO, "123-45", {"Passport"}},
      {{"1 OCCU Farmer", "2 TYPE main job"}, ekOCCU, "Farmer", {"main job"}},
      {{"1 EVEN Went to America", "2 TYPE Emigration"}, ekEVEN, "Went to America", {"Emigration"}},
      {{"1 _MILI Soldat", "2 TYPE Infanterie"}, ekEVEN, "_MILI Soldat", {"Infanterie"}},
      {{"1 OCCU", "2 CAUSE Farmer", "2 TYPE main job"}, ekOCCU, "Farmer", {"main job"}},
      {{"1 OCCU Schmied", "2 CAUSE Lehre"}, ekOCCU, "Schmied", {"Lehre"}},
      {{"1 EVEN Reise", "2 TYPE Wanderung", "2 TYPE Lebenslauf", "2 TYPE Schiff"}, ekEVEN, "Reise",
       {"Wanderung", "Schiff"}},
      // Without a value of its own, the type names the event.
      {{"1 RESI", "2 TYPE Home", "2 PLAC Hamm"}, ekRESI, "Home", {}},
      {{"1 EVEN", "2 TYPE Emigration"}, ekEVEN, "Emigration", {}},
      {{"1 EVEN Y", "2 TYPE Emigration"}, ekEVEN, "Emigration", {}},
      {{"1 OCCU Farmer", "2 TYPE Farmer"}, ekOCCU, "Farmer", {}},
      {{"1 OCCU Farmer", "2 TYPE OCCU"}, ekOCCU, "Farmer", {}},  // the event's own tag says nothing more
      {{"1 EVEN", "2 TYPE Lebenslauf"}, ekEVEN, "Lebenslauf", {}},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, Person(c.Lines));
    const TEvent* e = OnlyEvent(FirstPerson(r).Events);
    ASSERT_NE(e, nullptr) << c.Lines[0];
    EXPECT_EQ(e->Kind, c.Kind) << c.Lines[0];
    EXPECT_EQ(e->Value, c.Value) << c.Lines[0];
    EXPECT_EQ(NoteTexts(*e), c.Notes) << c.Lines[0];
    EXPECT_TRUE(r.Log.empty()) << c.Lines[0] << ": " << (r.Log.empty() ? "" : r.Log.front());
  }
}

TEST(ReadEventsTest, EventsStatedWithDetailsThatDoNotCountAreKept) {
  struct TCase {
    bool InFamily;
    std::vector<std::string> Lines;
    bool Kept;
    std::vector<std::string> Notes;
    const char* Written;  // nullptr: not compared
  };
  const TCase cases[] = {
      {false, {"1 DEAT", "2 AGE 45y"}, true, {}, nullptr},
      // An age the event cannot hold is a note of it.
      {false, {"1 DEAT", "2 AGE 45 Jahre"}, true, {"AGE 45 Jahre"}, nullptr},
      {true, {"1 MARR", "2 HUSB", "3 AGE 30 years"}, true, {"HUSB AGE 30 years"}, nullptr},
      {true, {"1 MARR", "2 HUSB", "3 AGE 30y"}, true, {}, nullptr},
      {false, {"1 BURI", "2 AGNC Bestatter Schmidt"}, true, {}, "1 BURI|2 AGNC Bestatter Schmidt"},
      {false, {"1 CHR", "2 RESN privacy"}, true, {}, "1 CHR|2 RESN privacy"},
      {false, {"1 OCCU", "2 AGNC Zeche Zollern"}, true, {}, nullptr},
      // A date of words only is no date: its text is a note of the event.
      {false, {"1 BURI", "2 DATE (summer of the flood)"}, true, {"(summer of the flood)"}, nullptr},
      {false, {"1 DEAT", "2 DATE ABT (sometime)", "2 PLAC Hamm"}, true, {"ABT (sometime)"}, nullptr},
      {false, {"1 BIRT", "2 DATE INT (before the war)"}, true, {"INT (before the war)"}, nullptr},
      {false, {"1 BIRT", "2 DATE ABT 1850"}, true, {}, "1 BIRT|2 DATE ABT 1850"},
      // A phrase after a date: the date is read, the whole text is a note.
      {false, {"1 BIRT", "2 DATE INT 5 MAR 1850 (from the register)"}, true, {"INT 5 MAR 1850 (from the register)"},
       nullptr},
      // So are words after the year, alternatives and words the date does not know.
      {false, {"1 BIRT", "2 DATE 5 MAR 1850 abends"}, true, {"5 MAR 1850 abends"}, "1 BIRT|2 DATE 5 MAR 1850|2 NOTE INLINENOTE1"},
      {false, {"1 DEAT", "2 DATE 1 JAN 1900 12:30"}, true, {"1 JAN 1900 12:30"}, "1 DEAT|2 DATE 1 JAN 1900|2 NOTE INLINENOTE1"},
      {false, {"1 BIRT", "2 DATE 1850 oder 1851"}, true, {"1850 oder 1851"}, "1 BIRT|2 DATE 1850|2 NOTE INLINENOTE1"},
      {false, {"1 BIRT", "2 DATE CA 1850"}, true, {"CA 1850"}, "1 BIRT|2 DATE 1850|2 NOTE INLINENOTE1"},
      // German ranges are ranges, and need no note.
      {false, {"1 RESI", "2 DATE zwischen 1850 und 1860"}, true, {}, "1 RESI |2 DATE BET 1850 AND 1860"},
      {false, {"1 RESI", "2 DATE von 1850 bis 1860"}, true, {}, "1 RESI |2 DATE FROM 1850 TO 1860"},
      {false, {"1 BIRT", "2 DATE 12 March 1850"}, true, {}, "1 BIRT|2 DATE 12 MAR 1850"},
      // Lines without anything in them state nothing.
      {false, {"1 CHR"}, false, {}, nullptr},
      {false, {"1 CHR", "2 DATE  ", "2 AGE", "2 AGNC"}, false, {}, nullptr},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, c.InFamily ? Family(c.Lines) : Person(c.Lines));
    const TEvents& events = c.InFamily ? FirstFamily(r).Events : FirstPerson(r).Events;
    if (!c.Kept) {
      EXPECT_EQ(events.Count(), 0) << c.Lines.back();
      continue;
    }
    const TEvent* e = OnlyEvent(events);
    ASSERT_NE(e, nullptr) << c.Lines.back();
    EXPECT_EQ(NoteTexts(*e), c.Notes) << c.Lines.back();
    if (c.Written) {
      EXPECT_EQ(Written(*e), c.Written) << c.Lines.back();
    }
    EXPECT_TRUE(r.Log.empty()) << c.Lines.back() << ": " << (r.Log.empty() ? "" : r.Log.front());
  }

  // The same for the events of GDF files.
  ReaderTest::TReadResult r;
  ReadText(r, Person({"1 ST.SACH.#004", "2 AGNC Bestatter Schmidt", "1 ST.SACH.#003", "2 RESN locked"}, "STIRPA"),
           true, true);
  TIndividual& p = FirstPerson(r);
  ASSERT_NE(FindEvent(&p.Events, ekBURI), nullptr);
  EXPECT_EQ(FindEvent(&p.Events, ekBURI)->Agency(), "Bestatter Schmidt");
  ASSERT_NE(FindEvent(&p.Events, ekDEAT), nullptr);
  EXPECT_EQ(FindEvent(&p.Events, ekDEAT)->Restriction, TEvent::rsLocked);
}

TEST(ReadEventsTest, FamilyEventsAgesOfThePartnersAndDivorce) {
  ReaderTest::TReadResult r;
  ReadText(r, Family({"1 MARR", "2 DATE 1850", "2 HUSB", "3 AGE 30y", "2 WIFE", "3 AGE 25y", "2 AGE 99y", "2 DIV Y"}));
  TFamily& f = FirstFamily(r);
  const TEvent* marriage = OnlyEvent(f.Events);
  ASSERT_NE(marriage, nullptr);
  ASSERT_TRUE(marriage->HusbandAge() && marriage->WifeAge() && marriage->Age());
  EXPECT_EQ(marriage->HusbandAge()->Years, 30);
  EXPECT_EQ(marriage->WifeAge()->Years, 25);
  EXPECT_EQ(marriage->Age()->Years, 99);
  EXPECT_EQ(f.Status, fsDivorced);

  // DIV in a person's event, or with another value, is an unknown line.
  ReaderTest::TReadResult p;
  ReadText(p, Person({"1 BIRT", "2 DIV Y"}));
  EXPECT_TRUE(LogHas(p.Log, "unknown tag in EVENT:  DIV Y"));
}

TEST(ReadEventsTest, RestrictionAndQualityOfTheDialects) {
  struct TCase {
    const char* Source;
    const char* Line;
    int Restriction;
    const char* Date;
    std::vector<std::string> Notes;
    bool Unknown;
  };
  const TCase cases[] = {
      {"KINORA", "2 RESN confidential", TEvent::rsConfidential, "1850", {}, false},
      {"KINORA", "2 RESN  Locked ", TEvent::rsLocked, "1850", {}, false},
      {"KINORA", "2 RESN secret", 0, "1850", {"RESN secret"}, true},
      {"GESW 3.0", "2 QUAY r", 0, "CAL 1850", {}, false},
      {"GESW 3.0", "2 QUAY u", 0, "ABT 1850", {}, false},
      {"GESW 3.0", "2 QUAY 3", 0, "1850", {"QUAY 3"}, true},
      {"KINORA", "2 QUAY 3", 0, "1850", {"QUAY 3"}, false},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, Person({"1 BIRT", "2 DATE 1850", c.Line}, c.Source), true);
    const TEvent* e = OnlyEvent(FirstPerson(r).Events);
    ASSERT_NE(e, nullptr) << c.Line;
    EXPECT_EQ(e->Restriction, c.Restriction) << c.Line;
    EXPECT_EQ(DateToGedcom(e->Date), c.Date) << c.Line;
    EXPECT_EQ(NoteTexts(*e), c.Notes) << c.Source << " " << c.Line;
    EXPECT_EQ(LogHas(r.Log, "unknown tag in EVENT: "), c.Unknown) << c.Source << " " << c.Line;
  }
}

TEST(ReadEventsTest, UnknownLinesAreKeptAsNotesAndContinuationEndsTheEvent) {
  ReaderTest::TReadResult r;
  ReadText(r, Person({"1 BIRT", "2 DATE 1850", "2 _XYZ abc", "3 _SUB def", "2 PLAC Hamm", "2 CONT weiter",
                      "1 SEX M"}),
           true);
  TIndividual& p = FirstPerson(r);
  const TEvent* birth = OnlyEvent(p.Events);
  ASSERT_NE(birth, nullptr);
  EXPECT_TRUE(LogHas(r.Log, "unknown tag in EVENT:  _XYZ abc"));
  EXPECT_EQ(NoteTexts(*birth), (std::vector<std::string>{"_XYZ abc|_SUB def"}));
  EXPECT_EQ(birth->Place, "Hamm");
  // The continuation line is the person's again, and so are the lines after it.
  EXPECT_EQ(NoteTexts(p), (std::vector<std::string>{"weiter"}));
  EXPECT_EQ(p.Sex, 1);
}

// --- church-book references -------------------------------------------------------------

TEST(ReadEventsTest, ChurchBookReferencesBecomeCitations) {
  struct TCase {
    const char* Source;
    std::vector<std::string> Lines;
    std::vector<std::string> Citations;
    const char* Agency = "";
  };
  const TCase cases[] = {
      {"KINORA", {"2 _CHUR St. Marien", "2 _REGNR 12"}, {"St. Marien/12"}},
      {"KINORA", {"2 _CHUR St. Marien", "2 _STAM Taufen", "2 _REGNR 12"}, {"St. Marien Taufen/12"}},
      {"KINORA", {"2 _STAM Taufen"}, {"Taufen/"}},
      // A second church or register closes the first one.
      {"KINORA", {"2 _CHUR A", "2 _CHUR B"}, {"A/", "B/"}},
      {"KINORA", {"2 _CHUR A", "2 _REGNR 3", "2 _STAM R", "2 _STAM S"}, {"R/3", "A S/"}},
      {"KINORA", {"2 _STAM T", "2 _REGNR 5", "2 _REGNR 6"}, {"T/5", "/6"}},
      // In files of "PRO-GEN" the church is the agency.
      {"PRO-GEN-2.1", {"2 _CHUR St. Marien", "2 _REGNR 12"}, {"/12"}, "St. Marien"},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    std::vector<std::string> lines{"1 CHR"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    ReadText(r, Person(lines, c.Source));
    const TEvent* e = OnlyEvent(FirstPerson(r).Events);
    ASSERT_NE(e, nullptr) << c.Lines.back();
    EXPECT_EQ(Citations(*e), c.Citations) << c.Lines.back();
    EXPECT_EQ(e->Agency(), c.Agency) << c.Lines.back();
    for (int i = 0; i < e->CitationCount(); ++i)
      EXPECT_EQ(e->CitationAt(i)->Source->Xref, "@SimpleInline@") << c.Lines.back();
  }
}

TEST(ReadEventsTest, ChurchBookBeforeACitationExtendsItsSource) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @S1@ SOUR", "1 TITL Kirchenbuch", "1 ABBR KB", "0 @I1@ INDI", "1 CHR", "2 _CHUR St. Marien",
                    "2 _STAM Taufen", "2 _REGNR 12", "2 SOUR @S1@", "3 PAGE 7", "1 BURI", "2 _CHUR St. Jakobi",
                    "2 SOUR @S2@", "0 @I2@ INDI", "1 CHR", "2 _CHUR St. Marien", "2 _STAM Taufen", "2 _REGNR 13",
                    "2 SOUR @S1@", "0 @S2@ SOUR", "1 TITL Sterberegister"}));
  TIndividual& p = FirstPerson(r);
  const TEvent* christening = FindEvent(&p.Events, ekCHR);
  ASSERT_NE(christening, nullptr);
  // One citation: the register number is its page, church and register
  // complete the title and the abbreviation of the source cited.
  EXPECT_EQ(Citations(*christening), (std::vector<std::string>{"Kirchenbuch St. Marien Taufen/12"}));
  EXPECT_EQ(christening->CitationAt(0)->Source->Abbreviation, "KB St. Marien Taufen");
  // Another entry of the same church book cites the source as it is.
  const TEvent* second = FindEvent(&r.Tree->Individuals.Items(1)->Events, ekCHR);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Citations(*second), (std::vector<std::string>{"Kirchenbuch St. Marien Taufen/13"}));
  EXPECT_EQ(second->CitationAt(0)->Source->Abbreviation, "KB St. Marien Taufen");
  // A source read after the citation keeps its title; the church is cited by
  // itself beside it instead of being lost. Nothing is pending afterwards.
  const TEvent* burial = FindEvent(&p.Events, ekBURI);
  ASSERT_NE(burial, nullptr);
  EXPECT_EQ(Citations(*burial), (std::vector<std::string>{"Sterberegister/", "St. Jakobi/"}));
}

// --- ST. events of GDF files -------------------------------------------------------------

TEST(ReadEventsTest, StirpaEventDatesAndStatusLetters) {
  struct TCase {
    std::vector<std::string> Lines;
    const char* Date;
  };
  const TCase cases[] = {
      {{"2 ST.DAT.V 18500312"}, "12 MAR 1850"},
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT u"}, "ABT 12 MAR 1850"},
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT v"}, "BEF 12 MAR 1850"},
      // Status letters are compared as written: GDF files write them in
      // lower case, and an upper-case letter means nothing.
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT V"}, "12 MAR 1850"},
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT a"}, "FROM 12 MAR 1850"},
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT b"}, "TO 12 MAR 1850"},
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT"}, "12 MAR 1850"},
      {{"2 ST.DAT.V 18500000", "2 ST.DAT.B 18600000"}, "FROM 1850 TO 1860"},
      {{"2 ST.DAT.V 18500000", "2 ST.DAT.B 18600000", "2 ST.DAT.B.STAT o"}, "BET 1850 AND 1860"},
      {{"2 ST.DAT.V 18500000", "2 ST.DAT.B 18600000", "2 ST.DATUM.B.STAT z"}, "BET 1850 AND 1860"},
      {{"2 ST.DAT.V 18500000", "2 ST.DAT.B 18600000", "2 ST.DAT.B.STAT x"}, "FROM 1850 TO 1860"},
      {{"2 ST.DAT.V 18500000", "2 ST.DAT.B 18600000", "2 ST.DAT.B.STAT O"}, "FROM 1850 TO 1860"},
      // The status of an end that is not there changes nothing: "before"
      // does not become a range open at its end.
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.V.STAT v", "2 ST.DAT.B.STAT o"}, "BEF 12 MAR 1850"},
      {{"2 ST.DAT.V 18500312", "2 ST.DAT.B.STAT x"}, "12 MAR 1850"},
      // The end of a range overrides a start status given before it.
      {{"2 ST.DAT.V 18500000", "2 ST.DAT.V.STAT v", "2 ST.DAT.B 18600000"}, "FROM 1850 TO 1860"},
      // Blanks of an unknown day or month are unknown parts, not an error
      // that would end the person's record.
      {{"2 ST.DAT.V 1850    "}, "1850"},
      {{"2 ST.DAT.V 185003  "}, "MAR 1850"},
      {{"2 ST.DAT.V 185003"}, "MAR 1850"},
      {{"2 ST.DAT.V 1850 3 1", "2 ST.DAT.B 1860 x 0"}, "FROM 1 MAR 1850 TO 1860"},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    std::vector<std::string> lines{"1 ST.SACH.#001"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    lines.push_back("1 SEX M");
    ReadText(r, Person(lines, "STIRPA"), true, true);
    TIndividual& p = FirstPerson(r);
    const TEvent* e = OnlyEvent(p.Events);
    ASSERT_NE(e, nullptr) << c.Lines.back();
    EXPECT_EQ(e->Kind, ekBIRT);
    EXPECT_EQ(DateToGedcom(e->Date), c.Date) << c.Lines.back();
    EXPECT_EQ(p.Sex, 1) << c.Lines.back();
    EXPECT_FALSE(LogHas(r.Log, "Exception")) << c.Lines.back();
  }
}

TEST(ReadEventsTest, StirpaEventKindsPlacesAndValues) {
  struct TCase {
    std::vector<std::string> Lines;
    int Kind;
    const char* Value;
    const char* Place;
  };
  const TCase cases[] = {
      {{"1 ST.SACH.#003", "2 PLAC Hamburg", "2 ST.ORT.STAT u"}, ekDEAT, "", "Umgebung von Hamburg"},
      {{"1 ST.SACH.#004", "2 PLAC  Hamburg ", "2 ST.ORT.STAT w"}, ekBURI, "", "Hamburg (wahrscheinlich)"},
      {{"1 ST.SACH.#004", "2 PLAC Hamburg", "2 ST.ORT.STAT W"}, ekBURI, "", "Hamburg"},
      {{"1 ST.SACH.#0A4", "2 PLAC Hamburg", "2 ST.ORT.STAT ?"}, ekBURI, "", "Hamburg?"},
      {{"1 ST.SACH.#0A3", "2 PLAC Hamburg", "2 ST.ORT.STAT r"}, ekDEAT, "", "Raum Hamburg"},
      {{"1 ST.SACH.#007", "2 ST.REG Bauer"}, ekOCCU, "Bauer", ""},
      {{"1 ST.SACH.##T2", "2 ST.REG Dr."}, ekTITL, "Dr.", ""},
      // The kind of the code stands: ST. events are not fitted to their owner.
      {{"1 ST.SACH.#102", "2 ST.DAT.V 18500312"}, ekMARR, "", ""},
      // A code without a kind names its event; its key goes in front, a
      // register text behind.
      {{"1 ST.SACH.#XYZ Meier"}, ekEVEN, "ST.SACH.#XYZ Meier", ""},
      // The tag, a blank and the text as written: without a text the blank
      // stays, and a register text follows it after a blank of its own.
      {{"1 ST.SACH.#XYZ"}, ekEVEN, "ST.SACH.#XYZ ", ""},
      {{"1 ST.SACH.#MIL", "2 ST.REG Infanterie"}, ekEVEN, "ST.SACH.#MIL  Infanterie", ""},
      {{"1 ST.SACH.#XYZ", "2 ST.SACH.KZ Reise", "2 ST.REG nach Amerika"}, ekEVEN,
       "Reise ST.SACH.#XYZ nach Amerika", ""},
      {{"1 ST.SACH.#001", "2 ST.SACH.KZ Reise", "2 PLAC Hamm"}, ekBIRT, "", "Hamm"},
      // TYPE names an event without a value.
      {{"1 ST.SACH.#001", "2 TYPE Haustaufe"}, ekBIRT, "Haustaufe", ""},
      // Text on the head line says what a register text would.
      {{"1 ST.SACH.#007 Schmied"}, ekOCCU, "Schmied", ""},
      {{"1 ST.SACH.#001  Hausgeburt "}, ekBIRT, "Hausgeburt", ""},
      // A register text goes on in CONC and CONT lines below it.
      {{"1 ST.SACH.#003", "2 ST.REG Lungen", "3 CONC entzuendung", "3 CONT und Fieber"}, ekDEAT,
       "Lungenentzuendung und Fieber", ""},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, Person(c.Lines, "STIRPA"), true, true);
    TIndividual& p = FirstPerson(r);
    const TEvent* e = OnlyEvent(p.Events);
    ASSERT_NE(e, nullptr) << c.Lines[0];
    EXPECT_EQ(e->Kind, c.Kind) << c.Lines[0];
    EXPECT_EQ(e->Value, c.Value) << c.Lines[0];
    EXPECT_EQ(e->Place, c.Place) << c.Lines[0];
    EXPECT_TRUE(r.Log.empty()) << c.Lines[0] << ": " << (r.Log.empty() ? "" : r.Log.front());
  }
}

// Standard lines below an ST. event: fewer than below a standard event, and
// without the dialect rules of the standard event reader.
TEST(ReadEventsTest, StandardLinesBelowAStirpaEvent) {
  struct TCase {
    const char* Line;
    const char* Value;
    const char* Place;
    std::vector<std::string> Notes;
    bool Unknown;
  };
  const TCase cases[] = {
      // CAUSE names no occupation here: it is a cause the kind cannot have.
      {"2 CAUSE Fieber", "Bauer", "", {"Fieber"}, false},
      // TYPE does not replace the event's value: it is a note beside it.
      {"2 TYPE Lebenslauf", "Bauer", "", {"Lebenslauf"}, false},
      {"2 TYPE Bauer", "Bauer", "", {}, false},
      {"2 PLAC @P1@", "Bauer", "@P1@", {}, false},
      {"2 QUAY 3", "Bauer", "", {"QUAY 3"}, true},
      {"2 URL www.b.de", "Bauer", "", {"URL www.b.de"}, true},
      {"2 COMM Text", "Bauer", "", {"COMM Text"}, true},
      {"2 _CHUR St. Marien", "Bauer", "", {"_CHUR St. Marien"}, true},
      {"2 CONT weiter", "Bauer", "", {"CONT weiter"}, true},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    ReadText(r, Person({"1 ST.SACH.#007", "2 ST.REG Bauer", c.Line, "1 SEX M"}, "STIRPA"), true, true);
    TIndividual& p = FirstPerson(r);
    const TEvent* e = OnlyEvent(p.Events);
    ASSERT_NE(e, nullptr) << c.Line;
    EXPECT_EQ(e->Kind, ekOCCU) << c.Line;
    EXPECT_EQ(e->Value, c.Value) << c.Line;
    EXPECT_EQ(e->Place, c.Place) << c.Line;
    EXPECT_EQ(NoteTexts(*e), c.Notes) << c.Line;
    EXPECT_EQ(LogHas(r.Log, "unknown tag in EVENT: "), c.Unknown) << c.Line;
    EXPECT_EQ(p.Sex, 1) << c.Line;
  }

  // A witness with its role.
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @I1@ INDI", "1 ST.SACH.#002", "2 _WTN @I2@", "3 TYPE Pate", "0 @I2@ INDI"}, "STIRPA"), true,
           true);
  const TEvent* christening = FindEvent(&FirstPerson(r).Events, ekCHR);
  ASSERT_NE(christening, nullptr);
  ASSERT_EQ(christening->WitnessCount(), 1);
  EXPECT_EQ(christening->WitnessAt(0)->Individual, r.Tree->Individuals.Items(1));
  EXPECT_EQ(christening->WitnessAt(0)->RoleText, "Pate");
}

TEST(ReadEventsTest, StirpaPreferredOccupationNotesAndUnknownLines) {
  ReaderTest::TReadResult r;
  ReadText(r, Person({"1 OCCU Knecht", "1 ST.HBER Bauer", "1 TITL Graf", "1 ST.HTIT Dr.", "1 ST.HBER.AUS Bauer",
                      "1 ST.SACH.#001", "2 ST.DAT.V 18500312", "2 ST.ZUS  im Pfarrhaus ", "2 ST.ZUS", "2 ST.ORT.PLZ1 20095",
                      "2 ST.EXPKZ 1", "2 ST.FOO bar", "1 ST.UNBEKANNT x", "2 ST.ZUS verloren"},
                     "STIRPA"),
           true, true);
  TIndividual& p = FirstPerson(r);
  // The preferred occupation and title are the ST. ones.
  EXPECT_EQ(FindEvent(&p.Events, ekOCCU)->Value, "Bauer");
  EXPECT_EQ(FindEvent(&p.Events, ekTITL)->Value, "Dr.");
  const TEvent* birth = FindEvent(&p.Events, ekBIRT);
  ASSERT_NE(birth, nullptr);
  // Remarks are inline notes; an unknown line is kept as a note of the event.
  std::vector<std::string> notes = NoteTexts(*birth);
  EXPECT_EQ(notes, (std::vector<std::string>{"ST.FOO bar", "im Pfarrhaus", ""}));
  EXPECT_EQ(birth->NoteAt(1)->Xref, "INLINENOTE1");
  EXPECT_TRUE(LogHas(r.Log, "unknown tag in EVENT:  ST.FOO bar"));
  EXPECT_FALSE(LogHas(r.Log, "unknown tag in EVENT:  ST.ORT.PLZ1"));
  // A structure without a recognised head makes no event.
  EXPECT_EQ(p.Events.Count(), 5);

  // A remark goes on in CONT and CONC lines below it.
  ReaderTest::TReadResult c;
  ReadText(c, Person({"1 ST.SACH.#003", "2 ST.ZUS erste Zeile", "3 CONT zweite Zeile", "3 CONC  Ende", "1 SEX M"},
                     "STIRPA"),
           true, true);
  const TEvent* death = FindEvent(&FirstPerson(c).Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  ASSERT_EQ(death->NoteCount(), 1);
  EXPECT_EQ(death->NoteAt(0)->Text, (std::vector<std::string>{"erste Zeile", "zweite Zeile Ende"}));
  EXPECT_TRUE(c.Log.empty()) << c.Log.front();
}

// What a subject area gives its owner depends on its code, as in the database
// import: an event, or only its notes, its citation or its pictures.
TEST(ReadEventsTest, SubjectAreaHandlingKinds) {
  struct TCase {
    bool InFamily;
    const char* Code;
    int EventKind;  // -1: no event
    int OwnerNotes;
    int OwnerMedia;
  };
  const TCase cases[] = {
      {false, "#001", ekBIRT, 0, 0}, {false, "#XYZ", ekEVEN, 0, 0}, {true, "#102", ekMARR, 0, 0},
      {false, "#000", -1, 2, 0},     {false, "#901", -1, 2, 0},     {false, "#906", -1, 2, 0},
      {false, "#910", -1, 2, 0},     {false, "#911", -1, 2, 0},     {true, "#900", -1, 2, 0},
      {true, "#POR", -1, 0, 1},
  };
  for (const TCase& c : cases) {
    ReaderTest::TReadResult r;
    // A remark's head text is a note of the owner, before the notes below it.
    const std::vector<std::string> lines{std::string("1 ST.SACH.") + c.Code + " Lebenslauf", "2 ST.ZUS Bemerkung",
                                         "2 OBJE @O1@", "2 ST.DAT.V 18500312"};
    std::vector<std::string> file{c.InFamily ? "0 @F1@ FAM" : "0 @I1@ INDI"};
    file.insert(file.end(), lines.begin(), lines.end());
    file.insert(file.end(), {"0 @O1@ OBJE", "1 FILE bild.jpg", "1 FORM jpg"});
    ReadText(r, File(file, "STIRPA"), true, true);
    const TRecordWithGUID& owner =
        c.InFamily ? static_cast<const TRecordWithGUID&>(FirstFamily(r)) : FirstPerson(r);
    const TEvents& events = c.InFamily ? FirstFamily(r).Events : FirstPerson(r).Events;
    if (c.EventKind < 0) {
      EXPECT_EQ(events.Count(), 0) << c.Code;
    } else {
      const TEvent* e = OnlyEvent(events);
      ASSERT_NE(e, nullptr) << c.Code;
      EXPECT_EQ(e->Kind, c.EventKind) << c.Code;
      EXPECT_EQ(e->NoteCount(), 1) << c.Code;
      EXPECT_EQ(e->MediaCount(), 1) << c.Code;
    }
    EXPECT_EQ(owner.NoteCount(), c.OwnerNotes) << c.Code;
    if (c.OwnerNotes > 0) {
      EXPECT_EQ(NoteTexts(owner), (std::vector<std::string>{"Lebenslauf", "Bemerkung"})) << c.Code;
    }
    EXPECT_EQ(owner.MediaCount(), c.OwnerMedia) << c.Code;
  }
}

// --- the citation structure of GDF files ---------------------------------------------------

TEST(ReadEventsTest, StirpaCitationWrittenFlat) {
  ReaderTest::TReadResult r;
  ReadText(r, Person({"1 ST.SACH.#QQQ", "1 ST.Q.QUELLE Kirchenbuch Hamm", "1 ST.Q.SEITE 4", "1 ST.Q.POS 7",
                      "1 ST.Q.KOMM unleserlich", "1 ST.Q.QUELLE Zweite", "1 SEX M", "1 ST.SACH.#QQQ",
                      "1 ST.Q.QUELLE Kirchenbuch Hamm", "1 ST.Q.REG 12", "1 ST.Q.AUS Kirchenbuch der Gemeinde Hamm",
                      "1 ST.SACH.#QQQ", "1 ST.Q.SEITE 9", "1 ST.Q.QUELLE Standesamt", "2 ST.Q.ORIG Anderes",
                      "2 ST.SACH.KZ x", "2 ST.EXPKZ 1"},
                     "STIRPA"),
           true, true);
  TIndividual& p = FirstPerson(r);
  EXPECT_EQ(p.Sex, 1);
  // A page before the source is dropped; a second source line of the same
  // structure is not read, nor are the keys below it. "ST.Q.QUELLE Zweite" at
  // the level of the structure, after its source, begins a citation of its
  // own (as a further source does in an event) instead of vanishing.
  EXPECT_EQ(Citations(p), (std::vector<std::string>{"Kirchenbuch der Gemeinde Hamm/Seite 4 Pos. 7", "Zweite/",
                                                    "Kirchenbuch der Gemeinde Hamm/12", "Standesamt/"}));
  ASSERT_EQ(p.CitationCount(), 4);
  EXPECT_EQ(NoteTexts(*p.CitationAt(0)), (std::vector<std::string>{"unleserlich"}));

  // One source for the same text, found by its abbreviation; the running
  // number of inline sources counts every citation.
  EXPECT_EQ(p.CitationAt(0)->Source, p.CitationAt(2)->Source);
  EXPECT_EQ(p.CitationAt(0)->Source->Xref, "INLINESOURCE1");
  EXPECT_EQ(p.CitationAt(0)->Source->Abbreviation, "Kirchenbuch Hamm");
  EXPECT_EQ(p.CitationAt(3)->Source->Xref, "INLINESOURCE4");
  EXPECT_EQ(r.Tree->Sources.Count(), 3);
  EXPECT_EQ(p.Events.Count(), 0);
  // The original's text is the text quoted from the source.
  EXPECT_EQ(p.CitationAt(3)->TextLines, (std::vector<std::string>{"Anderes"}));
  // Also on the level of the structure, after the citation of a family.
  ReaderTest::TReadResult f;
  ReadText(f, Family({"1 ST.SACH.#QQQ", "1 ST.Q.QUELLE Bibel", "1 ST.Q.SEITE 9", "1 ST.Q.ORIG Trauung am 5. Mai",
                      "1 ST.Q.ORIG in Hamm", "1 ST.Q.KOMM unleserlich"},
                     "STIRPA"),
           true, true);
  EXPECT_EQ(Citations(FirstFamily(f)), (std::vector<std::string>{"Bibel/Seite 9"}));
  ASSERT_EQ(FirstFamily(f).CitationCount(), 1);
  EXPECT_EQ(FirstFamily(f).CitationAt(0)->TextLines, (std::vector<std::string>{"Trauung am 5. Mai", "in Hamm"}));
  EXPECT_EQ(NoteTexts(*FirstFamily(f).CitationAt(0)), (std::vector<std::string>{"unleserlich"}));
}

TEST(ReadEventsTest, StirpaCitationOfAnEvent) {
  ReaderTest::TReadResult r;
  ReadText(r, File({"0 @S1@ SOUR", "1 ABBR KB Hamm", "1 TITL Kirchenbuch Hamm", "0 @I1@ INDI", "1 ST.SACH.#001",
                    "2 ST.Q", "3 ST.Q.QUELLE KB Hamm", "3 ST.Q.SEITE 4", "3 ST.Q.ORIG Johann Georg,",
                    "3 ST.Q.ORIG Sohn des", "4 ST.Q.XYZ unbekannt", "2 PLAC Hamm", "1 ST.SACH.#003",
                    "2 ST.Q.QUELLE KB Hamm", "2 ST.Q.SEITE 5", "2 ST.Q.ORIG Totenregister", "1 ST.SACH.#004", "2 ST.Q",
                    "3 ST.Q.ORIG Grabstein", "3 ST.Q.SEITE 2", "3 ST.Q.QUELLE KB Hamm", "1 SEX M"},
                   "STIRPA"),
           true, true);
  TIndividual& p = FirstPerson(r);
  const TEvent* birth = FindEvent(&p.Events, ekBIRT);
  ASSERT_NE(birth, nullptr);
  // A source of the file is found by its abbreviation.
  EXPECT_EQ(Citations(*birth), (std::vector<std::string>{"Kirchenbuch Hamm/Seite 4"}));
  EXPECT_EQ(birth->CitationAt(0)->Source, r.Tree->Sources.FindByXref("@S1@"));
  // Original lines are the text quoted from the source; a line the
  // structure does not know is kept as a note of the citation.
  EXPECT_EQ(birth->CitationAt(0)->TextLines, (std::vector<std::string>{"Johann Georg,", "Sohn des"}));
  EXPECT_EQ(NoteTexts(*birth->CitationAt(0)), (std::vector<std::string>{"ST.Q.XYZ unbekannt"}));
  EXPECT_EQ(birth->Place, "Hamm");
  // Also written flat, on the level of the event's lines.
  const TEvent* death = FindEvent(&p.Events, ekDEAT);
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(Citations(*death), (std::vector<std::string>{"Kirchenbuch Hamm/Seite 5"}));
  EXPECT_EQ(death->CitationAt(0)->TextLines, (std::vector<std::string>{"Totenregister"}));
  // An original line before the source line is quoted text all the same.
  const TEvent* burial = FindEvent(&p.Events, ekBURI);
  ASSERT_NE(burial, nullptr);
  EXPECT_EQ(Citations(*burial), (std::vector<std::string>{"Kirchenbuch Hamm/Seite 2"}));
  EXPECT_EQ(burial->CitationAt(0)->TextLines, (std::vector<std::string>{"Grabstein"}));
  EXPECT_EQ(p.Sex, 1);
  EXPECT_EQ(r.Tree->Sources.Count(), 1);
  // Without a source line, the original's first line names the source, and
  // the others are its text.
  ReaderTest::TReadResult q;
  ReadText(q, Person({"1 ST.SACH.#001", "2 ST.Q", "3 ST.Q.ORIG Familienbibel", "3 ST.Q.SEITE 3", "3 ST.Q.ORIG Zeile"},
                     "STIRPA"),
           true, true);
  const TEvent* b = FindEvent(&FirstPerson(q).Events, ekBIRT);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Citations(*b), (std::vector<std::string>{"Familienbibel/Seite 3"}));
  EXPECT_EQ(b->CitationAt(0)->TextLines, (std::vector<std::string>{"Zeile"}));
}

}  // namespace
