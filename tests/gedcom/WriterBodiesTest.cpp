// The record bodies of the writer, written into memory: events, citations,
// addresses and the NOTE, OBJE, SOUR, REPO, _LOC and _TASK records.
#include <gtest/gtest.h>

#include "WriterTestSupport.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"
#include "platform/Clock.h"

using namespace WriterTest;

namespace {

using TLines = std::vector<std::string>;

// Fixture for the writer's body routines; each test builds records in memory, calls one writer
// routine into a capture and compares the lines it produced.
class WriterBodiesTest : public ::testing::Test {
protected:
  // Builds a bare event of the given kind and value; the caller owns it until AddEvent takes it
  // over and hands back a raw pointer for further setup.
  static std::unique_ptr<TEvent> Event(std::uint8_t kind, std::string_view value = {}) {
    auto event = std::make_unique<TEvent>();
    event->Kind = kind;
    event->Value = value;
    return event;
  }
  // Writes one event at the given level into a capture and returns its lines; with writeAll false
  // the writer leaves out pointers to records that are not selected, as the selection tests show.
  TLines EventLines(const TEvent& event, int level = 1, bool writeAll = true) {
    TCapture c;
    WriteGEDCOMEvent(c.Out, level, event, writeAll);
    return c.Lines();
  }
  // Same for a citation, always with the last flag true, so every pointer the citation holds is
  // written.
  TLines CitationLines(const TSourceCit& citation, int level = 1) {
    TCapture c;
    WriteGEDCOMCitation(c.Out, level, citation, true);
    return c.Lines();
  }

  // A fresh current tree for each test; the writer finds a location by the event's place name, as
  // PlaceWithLocation shows, so records made here must live in this tree.
  TCurrentTreeScope Tree;
};

TEST_F(WriterBodiesTest, EventsAndAttributes) {
  struct TCase {
    std::uint8_t Kind;
    std::string_view Value;
    TLines Lines;
  };
  const TCase cases[] = {
      {ekBIRT, "Haus", {"1 BIRT", "2 TYPE Haus"}},
      {ekOCCU, "Bauer", {"1 OCCU Bauer"}},
      {ekOCCU, "", {"1 OCCU "}},
      {ekEVEN, "Auswanderung", {"1 EVEN", "2 TYPE Auswanderung"}},
      {ekDEAT, "", {"1 DEAT"}},
      {ekTITL, "Dr.", {"1 TITL Dr."}},
      {ekCAST, "x", {"1 CAST x"}},
  };
  // Events put their value on a TYPE line (BIRT, EVEN), attributes on the tag line itself; an
  // empty attribute still keeps the trailing space ("1 OCCU "), while an empty event writes the
  // bare tag. The kind is printed as a number when a case fails.
  for (const TCase& c : cases) EXPECT_EQ(EventLines(*Event(c.Kind, c.Value)), c.Lines) << int(c.Kind);
}

TEST_F(WriterBodiesTest, EventWithEverythingInOrder) {
  auto* witness = new TIndividual("@I5@");
  auto* other = new TIndividual("@I6@");
  auto* named = new TIndividual("@I7@");
  auto* owner = new TIndividual("@I1@");
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@O1@");
  auto* source = new TSource("@S1@");
  TEvent* event = owner->Events.AddEvent(Event(ekCHR, "evangelisch"));
  event->Restriction = TEvent::rsLocked;
  event->Date.Day = 5;
  event->Date.Month = 3;
  event->Date.Year = 1850;
  event->Place = "Irgendwo";
  event->SetCause("Taufe");
  event->SetTemple("T");
  event->SetAgency("Kirche");
  event->EnsureAddress().Lines = {"Kirchweg 1"};
  event->EnsureAge().Days = 3;
  // HusbandAge is built through the rare details; its 30 years come out as a HUSB line with an AGE
  // line one level deeper.
  event->EnsureDetails().EnsureRare().HusbandAge = std::make_unique<TAge>();
  event->HusbandAge()->Years = 30;
  event->EnsureDetails().EnsureRare().WifeAge = std::make_unique<TAge>();  // nothing above 0: no line
  // Three witness forms: a known role gives a TYPE word, role 0 gives no TYPE line, and free text
  // is written trimmed, "  Pate  " becoming "3 TYPE Pate".
  event->AddWitness(witness, owner, TWitnessRecord::wrGodparent);
  event->AddWitness(other, owner, 0);
  event->AddWitness(named, owner, TWitnessRecord::wrText, "  Pate  ");
  event->AddCitation(std::make_unique<TSourceCit>())->Source = source;
  event->AddMedia(object);
  event->AddNote(note);
  event->Preferred = true;
  // The expected order is fixed: TYPE, RESN, DATE, PLAC, CAUS, TEMP, AGNC, ADDR, AGE, HUSB,
  // witnesses, SOUR, OBJE, NOTE and last _PRI for Preferred; moving a step in the writer breaks
  // this test.
  EXPECT_EQ(EventLines(*event), (TLines{
                                    "1 CHR",
                                    "2 TYPE evangelisch",
                                    "2 RESN locked",
                                    "2 DATE 5 MAR 1850",
                                    "2 PLAC Irgendwo",
                                    "2 CAUS Taufe",
                                    "2 TEMP T",
                                    "2 AGNC Kirche",
                                    "2 ADDR Kirchweg 1",
                                    "2 AGE  3d",
                                    "2 HUSB",
                                    "3 AGE  30y",
                                    "2 _WTN @I5@",
                                    "3 TYPE GODPARENT",
                                    "2 _WTN @I6@",
                                    "2 _WTN @I7@",
                                    "3 TYPE Pate",
                                    "2 SOUR @S1@",
                                    "2 OBJE @O1@",
                                    "2 NOTE @N1@",
                                    "2 _PRI",
                                }));
}

TEST_F(WriterBodiesTest, RestrictionWords) {
  // Each restriction value maps to its lowercase RESN word, one level below the event tag.
  const std::pair<std::uint8_t, std::string_view> cases[] = {
      {TEvent::rsConfidential, "2 RESN confidential"}, {TEvent::rsLocked, "2 RESN locked"},
      {TEvent::rsPrivacy, "2 RESN privacy"}};
  for (const auto& [restriction, line] : cases) {
    auto event = Event(ekDEAT);
    event->Restriction = restriction;
    EXPECT_EQ(EventLines(*event), (TLines{"1 DEAT", std::string(line)}));
  }
}

TEST_F(WriterBodiesTest, PlaceWithLocation) {
  auto* hamburg = new TLocation("@L1@");
  hamburg->Name = "Hamburg";
  // The latitude is a float, so 53.55f holds about 53.5499992 and the expected line shows that
  // stored value, "N53.54999924", not the decimal typed.
  hamburg->Latitude = 53.55f;
  auto* empty = new TLocation("@L2@");
  empty->Name = "Kiel";
  auto* west = new TLocation("@L3@");
  west->Name = "Bremen";
  // A negative longitude becomes a W prefix with the sign dropped: -8.8f is written
  // "W8.800000191".
  west->Longitude = -8.8f;
  struct TCase {
    std::string_view Place;
    TLines Lines;
  };
  // A place with a matching location gets MAP with only the coordinates that are set, then _LOC;
  // Kiel's location has no coordinates and adds nothing, Lübeck has no location at all.
  const TCase cases[] = {
      {"Hamburg", {"1 BIRT", "2 PLAC Hamburg", "3 MAP", "4 LATI N53.54999924", "3 _LOC @L1@"}},
      {"Bremen", {"1 BIRT", "2 PLAC Bremen", "3 MAP", "4 LONG W8.800000191", "3 _LOC @L3@"}},
      {"Kiel", {"1 BIRT", "2 PLAC Kiel"}},
      {"Lübeck", {"1 BIRT", "2 PLAC Lübeck"}},
  };
  for (const TCase& c : cases) {
    auto event = Event(ekBIRT);
    event->Place = c.Place;
    EXPECT_EQ(EventLines(*event), c.Lines) << c.Place;
  }
  // Only the locations that produced MAP and _LOC lines are marked as referenced; Kiel's stays
  // unmarked.
  EXPECT_TRUE(hamburg->Referenced);
  EXPECT_TRUE(west->Referenced);
  EXPECT_FALSE(empty->Referenced);
}

TEST_F(WriterBodiesTest, UnselectedLocationIsMarkedButNotPointedTo) {
  auto* hamburg = new TLocation("@L1@");
  hamburg->Name = "Hamburg";
  hamburg->PostalCode = "20095";
  auto event = Event(ekBIRT);
  event->Place = "Hamburg";
  event->Selected = 1;
  // With writeAll false and the location unselected, no coordinates or _LOC pointer are written,
  // yet the writer still sets Referenced on it.
  EXPECT_EQ(EventLines(*event, 1, false), (TLines{"1 BIRT", "2 PLAC Hamburg"}));
  EXPECT_TRUE(hamburg->Referenced);
}

TEST_F(WriterBodiesTest, WitnessesAndPointersFollowTheSelection) {
  auto* owner = new TIndividual("@I1@");
  auto* chosen = new TIndividual("@I2@");
  auto* left = new TIndividual("@I3@");
  auto* note = new TNote("@N1@");
  auto* source = new TSource("@S1@");
  // Only chosen is selected; the second witness, the note and the source stay unselected.
  chosen->Selected = 1;
  TEvent* event = owner->Events.AddEvent(Event(ekMARR));
  event->AddWitness(chosen, owner, TWitnessRecord::wrWitnessOfMarriage);
  event->AddWitness(left, owner, TWitnessRecord::wrGodparent);
  event->AddNote(note);
  event->AddCitation(std::make_unique<TSourceCit>())->Source = source;
  // With writeAll false only the selected witness remains; the NOTE and SOUR lines vanish because
  // their records are unselected.
  EXPECT_EQ(EventLines(*event, 1, false), (TLines{"1 MARR", "2 _WTN @I2@", "3 TYPE WITNESS_OF_MARRIAGE"}));
}

TEST_F(WriterBodiesTest, CitationInOrder) {
  auto* source = new TSource("@S1@");
  auto* object = new TMultimedia("@O1@");
  auto* note = new TNote("@N1@");
  TSourceCit citation;
  citation.Source = source;
  citation.Page = "S. 12";
  citation.Quality = 3;
  citation.EventKind = ekBIRT;
  citation.Role = TSourceCit::crHusband;
  citation.Date.Year = 1851;
  citation.TextLines = {"Text"};
  citation.AddMedia(object);
  citation.AddNote(note);
  // Citation sub-lines come in this order: PAGE, QUAY, OBJE, EVEN with ROLE under it, DATA holding
  // DATE and TEXT, and NOTE last.
  EXPECT_EQ(CitationLines(citation), (TLines{"1 SOUR @S1@", "2 PAGE S. 12", "2 QUAY 3", "2 OBJE @O1@",
                                             "2 EVEN BIRT", "3 ROLE HUSB", "2 DATA", "3 DATE 1851", "3 TEXT Text",
                                             "2 NOTE @N1@"}));
}

TEST_F(WriterBodiesTest, CitationRoles) {
  auto* source = new TSource("@S1@");
  const std::pair<std::uint8_t, std::string_view> words[] = {
      {TSourceCit::crChild, "CHIL"}, {TSourceCit::crHusband, "HUSB"}, {TSourceCit::crWife, "WIFE"},
      {TSourceCit::crMother, "MOTH"}, {TSourceCit::crFather, "FATH"}, {TSourceCit::crSpouse, "SPOU"}};
  // Called at level 2, the citation pushes EVEN to level 3 and ROLE to level 4.
  for (const auto& [role, word] : words) {
    TSourceCit citation;
    citation.Source = source;
    citation.EventKind = ekMARR;
    citation.Role = role;
    EXPECT_EQ(CitationLines(citation, 2), (TLines{"2 SOUR @S1@", "3 EVEN MARR", "4 ROLE " + std::string(word)}));
  }
  TSourceCit text;
  text.Source = source;
  text.EventKind = ekBIRT;
  text.RoleText = "Pate";
  // A free role text is written in parentheses in place of a role word; once cleared, the ROLE
  // line is dropped while EVEN stays.
  EXPECT_EQ(CitationLines(text), (TLines{"1 SOUR @S1@", "2 EVEN BIRT", "3 ROLE (Pate)"}));
  text.RoleText.clear();
  EXPECT_EQ(CitationLines(text), (TLines{"1 SOUR @S1@", "2 EVEN BIRT"}));
  // A role without a cited event is not written.
  TSourceCit noEvent;
  noEvent.Source = source;
  noEvent.Role = TSourceCit::crChild;
  EXPECT_EQ(CitationLines(noEvent), (TLines{"1 SOUR @S1@"}));
}

TEST_F(WriterBodiesTest, CitationWithOnlyADate) {
  auto* source = new TSource("@S1@");
  TSourceCit citation;
  citation.Source = source;
  citation.Date.Qualifier = 4;
  citation.Date.Year = 1900;
  // A year with qualifier 4 gives a DATA block whose date reads "ABT 1900"; without a writable
  // date no DATA line appears at all.
  EXPECT_EQ(CitationLines(citation), (TLines{"1 SOUR @S1@", "2 DATA", "3 DATE ABT 1900"}));
  // A month without its word (13 of the Gregorian calendar) writes no date.
  citation.Date.Year = 0;
  citation.Date.Month = 13;
  EXPECT_EQ(CitationLines(citation), (TLines{"1 SOUR @S1@"}));
}

TEST_F(WriterBodiesTest, CitationWithoutSourceKeepsItsData) {
  TSourceCit citation;
  citation.Page = "S. 4";
  // A citation without a source still writes the SOUR tag with an empty value, so its PAGE line
  // keeps a parent.
  EXPECT_EQ(CitationLines(citation), (TLines{"1 SOUR ", "2 PAGE S. 4"}));
}

TEST_F(WriterBodiesTest, Address) {
  TAddress address;
  address.Lines = {"Hauptstr. 1", std::string(100, 'x')};
  address.Phones = {"040 1", "040 2"};
  address.Email = "a@b.de";
  address.Fax = "040 3";
  address.Web = "www.b.de";
  TCapture c;
  WriteGEDCOMAddress(c.Out, 2, address);
  // Each address line after the first becomes a CONT line one level deeper and stays whole even at
  // 100 characters; the phones keep their order, followed by EMAIL, FAX and WWW at the address's
  // own level.
  EXPECT_EQ(c.Lines(), (TLines{"2 ADDR Hauptstr. 1", "3 CONT " + std::string(100, 'x'), "2 PHON 040 1",
                               "2 PHON 040 2", "2 EMAIL a@b.de", "2 FAX 040 3", "2 WWW www.b.de"}));
}

TEST_F(WriterBodiesTest, NameVariantsWithCitations) {
  auto* source = new TSource("@S1@");
  auto* person = new TIndividual("@I1@");
  person->AddNameVariant(nkNickname, "Hansi //");
  person->AddNameVariant(nkMarriedName, "Anna /Schulz/");
  person->AddNameVariant(nkVariation, "/Meier/");
  // Kind 9 is none of the named kinds and writes no line.
  person->AddNameVariant(9, "Unbekannt");
  person->AddNameCitation(1, std::make_unique<TSourceCit>())->Source = source;
  person->AddNameCitation(3, std::make_unique<TSourceCit>())->Source = source;
  TCapture c;
  WriteGEDCOMNameVariants(c.Out, *person, true);
  // The nickname comes out as a level-2 NICK line, the married name as a NAME with "marr." and the
  // variation as "VARIATION " plus its text; one SOUR line follows each of these two NAME lines.
  EXPECT_EQ(c.Lines(), (TLines{"2 NICK Hansi //", "1 NAME marr. Anna /Schulz/", "2 SOUR @S1@",
                               "1 NAME VARIATION  /Meier/", "2 SOUR @S1@"}));
}

TEST_F(WriterBodiesTest, NoteRecord) {
  auto* note = new TNote("@N1@");
  note->SetRin("8");
  note->Text = {"", std::string(150, 'n'), "zwei\r\ndrei"};
  note->LeadingTilde = true;
  TCapture c;
  WriteGEDCOMNoteRecord(c.Out, *note);
  // The record line carries no text, so every note line starts as CONT: the empty first line holds
  // only the tilde, the 150 n's split into 70 + 70 + 10 with CONC, and the embedded CR LF starts a
  // new CONT line.
  EXPECT_EQ(c.Lines(), (TLines{"0 @N1@ NOTE", "1 RIN 8", "1 CONT ~", "1 CONT " + std::string(70, 'n'),
                               "1 CONC " + std::string(70, 'n'), "1 CONC " + std::string(10, 'n'), "1 CONT zwei",
                               "1 CONT drei"}));
}

TEST_F(WriterBodiesTest, NoteRecordTildeCountsInTheFirstPiece) {
  auto* note = new TNote("@N1@");
  note->Text = {std::string(70, 'a')};
  note->LeadingTilde = true;
  TCapture c;
  WriteGEDCOMNoteRecord(c.Out, *note);
  // The tilde takes one of the 70 places of the first piece: "~" plus 69 a's, then the last a on
  // its own CONC line.
  EXPECT_EQ(c.Lines(), (TLines{"0 @N1@ NOTE", "1 CONT ~" + std::string(69, 'a'), "1 CONC a"}));
}

TEST_F(WriterBodiesTest, ObjectRecordFileReference) {
  auto* object = new TMultimedia("@O1@");
  object->FileName = "bild.jpg";
  struct TCase {
    std::string_view Second;
    bool UseSecond;
    std::string_view File;
  };
  // The second file name is used only when asked for and not empty; otherwise FileName is written.
  const TCase cases[] = {{"", true, "bild.jpg"}, {"zweit.jpg", true, "zweit.jpg"}, {"zweit.jpg", false, "bild.jpg"}};
  for (const TCase& c : cases) {
    object->SecondFileName = c.Second;
    TCapture capture;
    WriteGEDCOMObjectRecord(capture.Out, *object, c.UseSecond);
    // FORM and TITL are written even when empty, leaving a trailing space.
    EXPECT_EQ(capture.Lines(), (TLines{"0 @O1@ OBJE", "1 FILE " + std::string(c.File), "1 FORM ", "1 TITL "}));
  }
}

TEST_F(WriterBodiesTest, SourceRecordInOrder) {
  auto* repository = new TRepository("@R1@");
  auto* note = new TNote("@N1@");
  auto* object = new TMultimedia("@O1@");
  auto* source = new TSource("@S1@");
  source->SetRin("2");
  source->Abbreviation = "KB";
  source->AuthorLines = {"Pfarramt"};
  auto recorded = std::make_unique<TSourceEvent>();
  recorded->Kind = ekBIRT;
  recorded->Date.Year = 1800;
  recorded->Place = "Dorf";
  source->SourceEvents.AddEvent(std::move(recorded));
  auto undated = std::make_unique<TSourceEvent>();
  undated->Kind = ekDEAT;
  source->SourceEvents.AddEvent(std::move(undated));
  source->Agency = "Kirche";
  source->PublicationLines = {"1900"};
  source->TitleLines = {std::string(200, 't')};
  source->TextLines = {"Text"};
  source->Repository = repository;
  source->AddCallNumber("K 12", TSourceCallNumber::cmFilm);
  source->AddCallNumber("K 13");
  source->AddNote(note);
  source->AddMedia(object);
  TCapture c;
  WriteGEDCOMSourceRecord(c.Out, *source, true);
  // Source events and the agency go under DATA, and an event without date or place is a bare EVEN
  // line; the 200-character title splits into 70 + 70 + 60 with CONC at level 2; call numbers
  // follow REPO, and K 13, added without a medium, gets no MEDI line.
  EXPECT_EQ(c.Lines(), (TLines{"0 @S1@ SOUR",
                               "1 RIN 2",
                               "1 ABBR KB",
                               "1 AUTH Pfarramt",
                               "1 DATA",
                               "2 EVEN BIRT",
                               "3 DATE 1800",
                               "3 PLAC Dorf",
                               "2 EVEN DEAT",
                               "2 AGNC Kirche",
                               "1 PUBL 1900",
                               "1 TITL " + std::string(70, 't'),
                               "2 CONC " + std::string(70, 't'),
                               "2 CONC " + std::string(60, 't'),
                               "1 TEXT Text",
                               "1 REPO @R1@",
                               "2 CALN K 12",
                               "3 MEDI FILM",
                               "2 CALN K 13",
                               "1 NOTE @N1@",
                               "1 OBJE @O1@"}));
}

TEST_F(WriterBodiesTest, SourceWithoutRepositoryWritesNoCallNumbers) {
  auto* source = new TSource("@S1@");
  source->AddCallNumber("K 12", TSourceCallNumber::cmBook);
  TCapture c;
  WriteGEDCOMSourceRecord(c.Out, *source, true);
  // Without a repository there is no REPO line for the call numbers to hang under, and they are
  // left out.
  EXPECT_EQ(c.Lines(), (TLines{"0 @S1@ SOUR"}));
}

// An abbreviation made from title lines ends in a line break; one-line values
// lose it, while the lines of a multi-line text become CONT lines.
TEST_F(WriterBodiesTest, LineBreaksInSourceValues) {
  auto* source = new TSource("@S1@");
  source->Abbreviation = "Kirchenbuch\r\nBand 3\r\n";
  source->TitleLines = {"Kirchenbuch\r\nBand 3\r\n"};
  TCapture c;
  WriteGEDCOMSourceRecord(c.Out, *source, true);
  // The inner CR LF of the abbreviation becomes a space, while in the title it starts a CONT line;
  // the trailing break adds no empty line in either.
  EXPECT_EQ(c.Lines(),
            (TLines{"0 @S1@ SOUR", "1 ABBR Kirchenbuch Band 3", "1 TITL Kirchenbuch", "2 CONT Band 3"}));
}

TEST_F(WriterBodiesTest, RepositoryRecord) {
  auto* note = new TNote("@N1@");
  auto* repository = new TRepository("@R1@");
  repository->SetRin("5");
  repository->Name = "Staatsarchiv";
  repository->Address = std::make_unique<TAddress>();
  repository->Address->Lines = {"Archivstr. 2"};
  repository->Address->Email = "info@archiv.de";
  repository->AddNote(note);
  TCapture c;
  WriteGEDCOMRepositoryRecord(c.Out, *repository, true);
  // The address is written at level 1 directly under the record, its e-mail as EMAIL right after
  // ADDR.
  EXPECT_EQ(c.Lines(), (TLines{"0 @R1@ REPO", "1 RIN 5", "1 NAME Staatsarchiv", "1 ADDR Archivstr. 2",
                               "1 EMAIL info@archiv.de", "1 NOTE @N1@"}));
}

TEST_F(WriterBodiesTest, LocationRecord) {
  auto* source = new TSource("@S1@");
  auto* note = new TNote("@N1@");
  auto* location = new TLocation("@L1@");
  location->Latitude = -33.5f;
  location->Longitude = 18.25f;
  location->AddCitation(std::make_unique<TSourceCit>())->Source = source;
  location->AddNote(note);
  TCapture c;
  WriteGEDCOMLocationRecord(c.Out, *location, true);
  // An empty name still gives a NAME line; a negative latitude is written with S and a positive
  // longitude with E, both under MAP.
  EXPECT_EQ(c.Lines(), (TLines{"0 @L1@ _LOC", "1 NAME ", "1 MAP", "2 LATI S33.5", "2 LONG E18.25",
                               "1 SOUR @S1@", "1 NOTE @N1@"}));
}

TEST_F(WriterBodiesTest, TaskRecord) {
  auto* person = new TIndividual("@I3@");
  auto* repository = new TRepository("@R1@");
  auto* note = new TNote("@N1@");
  auto task = std::make_unique<TTask>();
  task->Title = "Kirchenbuch lesen";
  task->TextLines = {"Band 3"};
  task->Automatic = true;
  task->AutoCode = 7;
  task->Record = person;
  task->Progress = 40;
  task->Priority = TTask::tpHigh;
  task->Repository = repository;
  // TryEncodeDate fills DueDate and reports success; ASSERT stops the test if encoding fails,
  // since the expected DATE line depends on it.
  ASSERT_TRUE(TryEncodeDate(2027, 1, 15, task->DueDate));
  task->AddNote(note);
  task->Expenses = 12.5;
  TCapture c;
  WriteGEDCOMTaskRecord(c.Out, *task, true);
  // A task record has no cross-reference on its 0 line; _AUTO carries AutoCode with the linked
  // record as _REC under it, tpHigh is written as 2, the due date as a GEDCOM date and the
  // expenses with two decimals, 12.5 as "12.50".
  EXPECT_EQ(c.Lines(), (TLines{"0 _TASK", "1 TITL Kirchenbuch lesen", "1 TEXT Band 3", "1 _AUTO 7", "2 _REC @I3@",
                               "1 _PERC 40", "1 _PRIO 2", "1 REPO @R1@", "1 DATE 15 JAN 2027", "1 NOTE @N1@",
                               "1 _EXP 12.50"}));
}

TEST_F(WriterBodiesTest, BareTaskStillHasItsPriority) {
  TTask task;
  task.Priority = TTask::tpLow;
  task.Automatic = true;  // without a record no _AUTO line
  TCapture c;
  WriteGEDCOMTaskRecord(c.Out, task, true);
  // The priority is written even for an otherwise empty task; tpLow comes out as 0.
  EXPECT_EQ(c.Lines(), (TLines{"0 _TASK", "1 _PRIO 0"}));
}

TEST_F(WriterBodiesTest, WhichTasksAreWritten) {
  auto* person = new TIndividual();
  auto* family = new TFamily();
  TTask manual, ofPerson, ofFamily, orphan;
  ofPerson.Automatic = ofFamily.Automatic = orphan.Automatic = true;
  ofPerson.Record = person;
  ofFamily.Record = family;
  // With the second argument true every task is written, even an automatic one without a record.
  EXPECT_TRUE(IsGEDCOMTaskWritten(orphan, true));
  EXPECT_TRUE(IsGEDCOMTaskWritten(manual, false));
  // With false, a manual task is written, an automatic one only while its record, person or
  // family, is selected, and one without a record is dropped.
  EXPECT_FALSE(IsGEDCOMTaskWritten(ofPerson, false));
  EXPECT_FALSE(IsGEDCOMTaskWritten(ofFamily, false));
  EXPECT_FALSE(IsGEDCOMTaskWritten(orphan, false));
  person->Selected = 1;
  family->Selected = 1;
  EXPECT_TRUE(IsGEDCOMTaskWritten(ofPerson, false));
  EXPECT_TRUE(IsGEDCOMTaskWritten(ofFamily, false));
}

}  // namespace
