// Source, repository, object, task and location records as the reader
// builds them, with the addresses and change dates inside them, and the
// repositories that the driver merges and numbers after the read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gedcom/GedcomTags.h"
#include "gedcom/ReaderTestSupport.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Address.h"
#include "model/Dates.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"
#include "platform/Clock.h"
#include "support/TempDir.h"

using ReaderTest::Lines;
using ReaderTest::Joined;
using ReaderTest::LogHas;
using ReaderTest::NotesOf;
using ReaderTest::ReadText;
using ReaderTest::TReadResult;

namespace {

// Walks tree.Multimedia in order and returns the first object whose Xref matches, or nullptr when
// none does. The tests use it to reach object records by identifier, because the multimedia list
// is searched here rather than through a lookup of its own.
const TMultimedia* ObjectByXref(const TFamTree& tree, const std::string& xref) {
  for (const TMultimedia* object : tree.Multimedia)
    if (object->Xref == xref) return object;
  return nullptr;
}

// Collects the repository names in the tree's own order. Comparing the result with a vector
// therefore checks both the names that merging and numbering leave and the order the repositories
// end in.
std::vector<std::string> RepositoryNames(const TFamTree& tree) {
  std::vector<std::string> names;
  for (const TRepository* r : tree.Repositories) names.push_back(r->Name);
  return names;
}

}  // namespace

// Tags with no field of their own in the source end as labelled lines. For example, "1 DATE 1850"
// becomes "Date: 1850" in the title lines and "1 INTE Anna" becomes "Interviewee: Anna" in the
// author lines. CONC joins its value to the line before, so "2 CONC  Hamm" with its leading blank
// turns "Kirchenbuch" into "Kirchenbuch Hamm", while CONT starts a new line.
TEST(ReadSourcesTest, LinesOfASourceRecord) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 TITL Kirchenbuch", "2 CONC  Hamm", "2 CONT 1800-1850", "1 AUTH Pfarramt",
                     "2 CONT St. Paulus", "1 PUBL Hamm", "2 CONC  1900", "1 TEXT Auszug", "2 CONT weiter",
                     "1 RIN 17", "1 ABBR KB Hamm", "1 AGNC Kirche", "1 DATA", "2 AGNC Pfarramt St. Paulus",
                     "2 EVEN BIRT", "3 DATE 1800", "3 PLAC Hamm", "2 EVEN DEAT, ,XYZ,MARR ", "3 DATE FROM 1820 TO 1825",
                     "3 PLAC Amt Hamm", "2 EVEN Register", "3 PLAC Uentrop", "2 NOTE Daten",
                     "1 QUAY 3", "1 REFN 12", "2 TYPE Signatur", "1 TYPE Buch", "1 MEDI Film", "1 DATE 1850",
                     "1 PAGE 7", "1 FILE kb.pdf", "1 FILN 44", "1 PLAC Hamm", "1 INTE Anna", "1 INTV Bernd",
                     "1 _TYPE Database GenDaWin", "1 _LEVEL 2", "1 NOTE Allgemein", "1 OBJE @O1@",
                     "1 CHAN", "2 DATE 1 JAN 2020", "1 CREA", "2 DATE 2 FEB 2019", "0 @O1@ OBJE",
                     "1 FILE scan.tif", "0 TRLR"}));
  const TSource* s = r.Tree->Sources.FindByXref("@S1@");
  ASSERT_NE(s, nullptr);
  // The labelled lines follow the TITL and CONT lines in the order DATE, PAGE, FILE, FILN, PLAC in
  // which the file gives them.
  EXPECT_EQ(Joined(s->TitleLines),
            "Kirchenbuch Hamm|1800-1850|Date: 1850|Page: 7|Filename: kb.pdf|Filenumber: 44|Locality: Hamm");
  EXPECT_EQ(Joined(s->AuthorLines), "Pfarramt|St. Paulus|Interviewee: Anna|Interviewer: Bernd");
  // PUBL with its CONC comes first. Then QUAY, REFN and the TYPE below it, the record's TYPE and
  // MEDI, _TYPE, and _LEVEL as "Level 2".
  EXPECT_EQ(Joined(s->PublicationLines), "Hamm 1900|QUAY: 3|12|Signatur|Buch|Film|Database GenDaWin|Level 2");
  EXPECT_EQ(Joined(s->TextLines), "Auszug|weiter");
  EXPECT_EQ(s->Rin(), "17");
  EXPECT_EQ(s->Abbreviation, "KB Hamm");
  // The file has both "1 AGNC Kirche" and "2 AGNC" under DATA; the DATA value, read later, is the
  // one the source keeps.
  EXPECT_EQ(s->Agency, "Pfarramt St. Paulus");
  // A list of events recorded gives an event per tag that names one, all of
  // them with the date and place below the list; a value naming none gives
  // one event of kind 0.
  ASSERT_EQ(s->SourceEvents.Count(), 4);
  EXPECT_EQ(s->SourceEvents.Items(0)->Kind, EventCodeOfTag("BIRT"));
  EXPECT_EQ(s->SourceEvents.Items(0)->Date.Year, 1800);
  EXPECT_EQ(s->SourceEvents.Items(0)->Place, "Hamm");
  // Items 1 and 2 come from the single line "DEAT, ,XYZ,MARR ". Its blank entry and "XYZ" add no
  // event, and both remaining events share the DATE and PLAC below that line.
  for (int i : {1, 2}) {
    const TSourceEvent* e = s->SourceEvents.Items(i);
    EXPECT_EQ(e->Kind, EventCodeOfTag(i == 1 ? "DEAT" : "MARR"));
    // Writing the date back as GEDCOM text checks that the range was kept as a range and not as a
    // single year.
    EXPECT_EQ(DateToGedcom(e->Date), "FROM 1820 TO 1825");
    EXPECT_EQ(e->Place, "Amt Hamm");
  }
  EXPECT_EQ(s->SourceEvents.Items(3)->Kind, 0);
  EXPECT_EQ(s->SourceEvents.Items(3)->Place, "Uentrop");
  // NotesOf separates notes with " / ". The note under DATA is read before the record's own NOTE,
  // so it comes first.
  EXPECT_EQ(NotesOf(s), "Daten / Allgemein");
  ASSERT_EQ(s->MediaCount(), 1);
  // The pointer @O1@ names an object defined after the source, so it is resolved once the read is
  // done. Its format is taken from the ".tif" file name.
  EXPECT_EQ(s->MediaAt(0)->Format, "TIFF");
  EXPECT_DOUBLE_EQ(s->Changed(), ParseGedcomDateTime("1 JAN 2020", ""));
  EXPECT_DOUBLE_EQ(s->Created(), ParseGedcomDateTime("2 FEB 2019", ""));
  // Guards against the comparison above passing only because both sides are 0.
  EXPECT_NE(s->Created(), 0);
  // The streamed front() is evaluated only when the expectation fails, that is, only when the log
  // holds a line.
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

// With problemNotes set, lines the reader does not know are logged and also kept as notes of the
// record they stand in.
TEST(ReadSourcesTest, AbbreviationAndUnknownLines) {
  TReadResult r;
  ReadText(r,
           Lines({"0 @S1@ SOUR", "1 TITLE Erste Zeile", "2 CONT zweite", "1 _TYPE Buch", "2 _X kept",
                  "1 DATA", "2 FOO bar", "0 @S2@ SOUR", "1 KTIT Kurz", "1 TITL Lang", "0 TRLR"}),
           /*problemNotes=*/true);
  const TSource* first = r.Tree->Sources.FindByXref("@S1@");
  ASSERT_NE(first, nullptr);
  // A long-name alias is the tag itself; the first title line is the abbreviation.
  EXPECT_EQ(Joined(first->TitleLines), "Erste Zeile|zweite");
  // With neither ABBR nor KTIT in the record, the abbreviation falls back to the first title line.
  EXPECT_EQ(first->Abbreviation, "Erste Zeile");
  // An unknown tag below DATA is logged with its path, so it appears as "DATA.FOO", while a
  // level-1 tag appears alone.
  EXPECT_TRUE(LogHas(r.Log, "SOUR Tag unknown: _TYPE Buch"));
  EXPECT_TRUE(LogHas(r.Log, "SOUR Tag unknown: DATA.FOO bar"));
  // An unknown line and the lines under it form one note whose lines are joined with "|". The DATA
  // line makes a second note.
  EXPECT_EQ(NotesOf(first), "_TYPE Buch|_X kept / DATA.FOO bar");
  // KTIT gives the abbreviation even though the TITL line comes after it.
  EXPECT_EQ(r.Tree->Sources.FindByXref("@S2@")->Abbreviation, "Kurz");
  // Sources are found by their abbreviation after the read.
  EXPECT_EQ(r.Tree->Sources.FindByAbbreviation("Erste Zeile"), first);
}

TEST(ReadSourcesTest, RepositoriesAndCallNumbers) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 REPO", "2 NOTE Stadtarchiv", "2 CALN A 12", "3 MEDI book",
                     "1 CALN B 7", "0 @S2@ SOUR", "1 LOCA Regal 4", "1 LOCA Fach 2", "0 @S3@ SOUR",
                     "1 REPO @R1@", "2 CALN C 1", "3 MEDI Mikrofiche", "2 NOTE Lesesaal", "0 @R1@ REPO",
                     "1 NAME Landesarchiv", "0 TRLR"}));
  const TSource* s1 = r.Tree->Sources.FindByXref("@S1@");
  const TSource* s2 = r.Tree->Sources.FindByXref("@S2@");
  const TSource* s3 = r.Tree->Sources.FindByXref("@S3@");
  ASSERT_TRUE(s1 && s2 && s3);
  // A REPO line without pointer: a repository named from its one note line.
  ASSERT_NE(s1->Repository, nullptr);
  EXPECT_EQ(s1->Repository->Name, "Stadtarchiv");
  // The note line under a pointerless REPO becomes the repository's name. It is a note neither of
  // the repository nor of the source.
  EXPECT_EQ(s1->Repository->NoteCount(), 0);
  EXPECT_EQ(s1->NoteCount(), 0);
  ASSERT_EQ(s1->CallNumberCount(), 2);
  EXPECT_EQ(s1->CallNumbers->Items(0)->CallNumber, "A 12");
  // "MEDI book" under the CALN maps to cmBook.
  EXPECT_EQ(s1->CallNumbers->Items(0)->Media, TSourceCallNumber::cmBook);
  // A CALN at level 1, outside the REPO block, still adds a call number to the same source.
  EXPECT_EQ(s1->CallNumbers->Items(1)->CallNumber, "B 7");
  // LOCA: the first names a repository, the next is a line of the text.
  ASSERT_NE(s2->Repository, nullptr);
  EXPECT_EQ(s2->Repository->Name, "Regal 4");
  // The second LOCA is kept as a text line with the "Location of Source :" prefix.
  EXPECT_EQ(Joined(s2->TextLines), "Location of Source :Fach 2");
  // A pointer; an unknown medium leaves it; the note of a pointed
  // repository belongs to the source.
  ASSERT_NE(s3->Repository, nullptr);
  EXPECT_EQ(s3->Repository->Name, "Landesarchiv");
  // "Mikrofiche" is not a known medium, so the call number keeps cmNone.
  EXPECT_EQ(s3->CallNumbers->Items(0)->Media, TSourceCallNumber::cmNone);
  EXPECT_EQ(NotesOf(s3), "Lesesaal");
}

TEST(ReadRepositoriesTest, Fields) {
  TReadResult r;
  // "1 RIN  9 " checks that the value is trimmed; the trailing blank of "Markt 1 " checks the same
  // for an address line.
  ReadText(r, Lines({"0 @R1@ REPO", "1 NAME Stadtarchiv", "1 RIN  9 ", "1 ADDR Markt 1 ", "2 CONT 59065 Hamm",
                     "2 ADR1 Rathaus", "2 CITY", "2 PHON 02381 1", "2 WWW www.hamm.de", "1 PHON 02381 2",
                     "1 NOTE offen", "1 CHAN", "2 DATE 1 JAN 2020", "0 TRLR"}));
  ASSERT_EQ(r.Tree->Repositories.Count(), 1);
  const TRepository* repository = r.Tree->Repositories.Items(0);
  EXPECT_EQ(repository->Name, "Stadtarchiv");
  EXPECT_EQ(repository->Rin(), "9");
  ASSERT_NE(repository->Address, nullptr);
  // ADR1 "Rathaus" is added because the lines do not yet hold it. The empty CITY line adds
  // nothing.
  EXPECT_EQ(Joined(repository->Address->Lines), "Markt 1|59065 Hamm|Rathaus");
  // The phone under ADDR and the phone at level 1 both go into the address's phone list, in file
  // order.
  EXPECT_EQ(Joined(repository->Address->Phones), "02381 1|02381 2");
  EXPECT_EQ(repository->Address->Web, "www.hamm.de");
  EXPECT_EQ(NotesOf(repository), "offen");
  // The change date is not kept: its block is skipped.
  EXPECT_EQ(repository->Changed(), 0);
  EXPECT_FALSE(LogHas(r.Log, "REPO Tag unknown"));
  EXPECT_FALSE(LogHas(r.Log, "ADDR-Tag unknown"));
  // The log text has two blanks between "Block" and "CHAN", and LogHas must match that.
  EXPECT_TRUE(LogHas(r.Log, "Ignoring Block  CHAN"));
}

TEST(ReadRepositoriesTest, UnknownLines) {
  TReadResult r;
  ReadText(r, Lines({"0 @R1@ REPO", "1 NAME A", "1 ADDR x", "2 _ADRX y", "3 CONT z", "2 CONT w", "1 EMAIL a@b",
                     "0 TRLR"}),
           /*problemNotes=*/true);
  const TRepository* repository = r.Tree->Repositories.Items(0);
  // The CONT at level 3 belongs to the unknown _ADRX line, so only the level-2 CONT continues the
  // address.
  EXPECT_EQ(Joined(repository->Address->Lines), "x|w");
  EXPECT_TRUE(LogHas(r.Log, "ADDR-Tag unknown: _ADRX y"));
  EXPECT_TRUE(LogHas(r.Log, "REPO Tag unknown: EMAIL a@b"));
  // EMAIL is not read for a repository; it is logged and kept as a note of the repository.
  EXPECT_EQ(NotesOf(repository), "EMAIL a@b");
  // The block under the address line has no record to keep it with.
  bool kept = false;
  // Searches all notes of the file for the one holding the unknown address line and its CONT,
  // joined with "|".
  for (const TNote* note : r.Tree->Notes) kept = kept || Joined(note->Text) == "_ADRX y|CONT z";
  EXPECT_TRUE(kept);
}

// An address given both as lines and in parts, as many programs write it:
// the parts that the lines hold are not added again; the others, the third
// and fourth address lines included, are.
TEST(ReadRepositoriesTest, AnAddressGivenTwiceIsKeptOnce) {
  TReadResult r;
  ReadText(r, Lines({"0 @R1@ REPO", "1 NAME Archiv", "1 ADDR Markt 1", "2 CONT 59065 Hamm", "2 ADR1 Markt 1",
                     "2 ADR3 Hinterhaus", "2 CITY Hamm", "2 POST 59065", "2 CTRY Deutschland", "2 EMAIL a@hamm.de",
                     "2 FAX 02381 3", "2 FAX 02381 4", "0 @R2@ REPO", "1 NAME Amt", "1 ADDR", "2 ADR1 Weg 2",
                     "2 ADR4 Haus B", "2 CITY Hamm", "0 @R3@ REPO", "1 NAME Haus", "1 ADDR Berliner Strasse 12",
                     "2 CITY Berlin", "2 POST 12", "0 TRLR"}));
  ASSERT_EQ(r.Tree->Repositories.Count(), 3);
  const TAddress* first = r.Tree->Repositories.Items(0)->Address.get();
  ASSERT_NE(first, nullptr);
  // ADR1 "Markt 1", CITY "Hamm" and POST "59065" are already words of the lines and are not
  // repeated. ADR3 and CTRY are appended after them.
  EXPECT_EQ(Joined(first->Lines), "Markt 1|59065 Hamm|Hinterhaus|Deutschland");
  EXPECT_EQ(first->Email, "a@hamm.de");
  // The first FAX line fills the single fax field, and the second is reported rather than kept.
  EXPECT_EQ(first->Fax, "02381 3");
  EXPECT_TRUE(LogHas(r.Log, "ADDR-Tag unknown: FAX 02381 4"));
  // Parts alone make the address.
  const TAddress* second = r.Tree->Repositories.Items(1)->Address.get();
  ASSERT_NE(second, nullptr);
  // With an empty ADDR value, the parts alone make the lines, in the order ADR1, ADR4, CITY.
  EXPECT_EQ(Joined(second->Lines), "Weg 2|Haus B|Hamm");
  // A part counts as held only as whole words: "Berliner" does not hold "Berlin".
  const TAddress* third = r.Tree->Repositories.Items(2)->Address.get();
  ASSERT_NE(third, nullptr);
  // POST "12" is held as the whole word "12" of the first line and is not added, while CITY
  // "Berlin" is.
  EXPECT_EQ(Joined(third->Lines), "Berliner Strasse 12|Berlin");
}

TEST(ReadRepositoriesTest, MergedAndNumberedAfterTheRead) {
  {
    // Same name and address lines: one repository, which the sources citing
    // the others now point at.
    TReadResult r;
    // R2 and R3 equal R1 in name and address lines, so they are merged into R1. S1 and S2 cite the
    // merged records.
    ReadText(r, Lines({"0 @R1@ REPO", "1 NAME Archiv", "1 ADDR Weg 1", "1 NOTE eins", "0 @R2@ REPO",
                       "1 NAME Archiv", "1 ADDR Weg 1", "1 NOTE zwei", "0 @R3@ REPO", "1 NAME Archiv",
                       "1 ADDR Weg 1", "0 @S1@ SOUR", "1 REPO @R2@", "0 @S2@ SOUR", "1 REPO @R3@", "0 TRLR"}));
    ASSERT_EQ(r.Tree->Repositories.Count(), 1);
    const TRepository* survivor = r.Tree->Repositories.Items(0);
    // The first repository of the equal ones is the one that remains.
    EXPECT_EQ(survivor->Xref, "@R1@");
    EXPECT_EQ(r.Tree->Sources.FindByXref("@S1@")->Repository, survivor);
    EXPECT_EQ(r.Tree->Sources.FindByXref("@S2@")->Repository, survivor);
    // The notes of the merged repositories move to the survivor: "eins" from R1 and "zwei" from
    // R2.
    EXPECT_EQ(survivor->NoteCount(), 2);
  }
  {
    // Same name, other addresses: numbered; one without address is numbered, not merged.
    TReadResult r;
    // The three "A" records differ only in address and are renumbered in file order. R4 shares
    // R1's address but not its name, so it is not merged.
    ReadText(r, Lines({"0 @R1@ REPO", "1 NAME A", "1 ADDR Weg 1", "0 @R2@ REPO", "1 NAME A", "1 ADDR Weg 2",
                       "0 @R3@ REPO", "1 NAME A", "1 ADDR Weg 3", "0 @R4@ REPO", "1 NAME B", "1 ADDR Weg 1",
                       "0 @R5@ REPO", "1 NAME B", "0 TRLR"}));
    // "B (2)" shows that a repository without an address is numbered after a namesake that has
    // one.
    EXPECT_EQ(RepositoryNames(*r.Tree), (std::vector<std::string>{"A", "A (2)", "A (3)", "B", "B (2)"}));
  }
}

TEST(ReadObjectsTest, FormatsAndFields) {
  struct TCase {
    const char* File;
    const char* Form;  // nullptr: no FORM line
    const char* Format;
  };
  // The format comes from the file name's extension in upper case, so ".jpeg" gives JPEG and
  // ".tiff" gives TIFF, while ".wmf" gives EMF. A FORM line wins over the extension once trimmed
  // and upper-cased, as " gif " shows. "x" has no dot and gives "X". In the last case the only dot
  // is in a directory name, and the result is GIF.
  const TCase cases[] = {{"bild.wmf", nullptr, "EMF"}, {"bild.jpg", nullptr, "JPEG"}, {"bild.tif", nullptr, "TIFF"},
                         {"bild.png", nullptr, "PNG"}, {"bild.wmf", " gif ", "GIF"},  {"x", nullptr, "X"},
                         {"bild.jpeg", nullptr, "JPEG"}, {"C:\\Bilder\\scan.tiff", nullptr, "TIFF"},
                         {"bild.ps", nullptr, "PS"},     {"C:\\v2.0\\scan_gif", nullptr, "GIF"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    // Lines ends each line with CRLF, so the lines added by hand use the same ending.
    std::string text = Lines({"0 @O1@ OBJE", "1 TITL Bild", "1 _TYPE PHOTO"}) + "1 FILE " + c.File + "\r\n";
    if (c.Form) text += std::string("1 FORM ") + c.Form + "\r\n";
    TReadResult r;
    ReadText(r, text + Lines({"1 CHAN", "2 DATE 5 MAY 2005", "0 TRLR"}));
    const TMultimedia* object = ObjectByXref(*r.Tree, "@O1@");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Format, c.Format);
    // The file name is kept as written, even when a FORM line decides the format.
    EXPECT_EQ(object->FileName, c.File);
    EXPECT_EQ(object->Title, "Bild");
    // For an object, Changed is a field rather than the method that sources and repositories use.
    EXPECT_DOUBLE_EQ(object->Changed, ParseGedcomDateTime("5 MAY 2005", ""));
    EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  }
}

TEST(ReadObjectsTest, InlineObjectsAndPointers) {
  TReadResult r;
  // The inline OBJE becomes an object of its own with a generated identifier. The FILE and FORM
  // under the pointer OBJE do not change the object it points to.
  ReadText(r, Lines({"0 @S1@ SOUR", "1 OBJE", "2 FILE a.jpg", "2 _TYPE SCAN", "1 OBJE @O1@", "2 FILE ignored.png",
                     "2 FORM PNG", "0 @O1@ OBJE", "1 FILE b.gif", "0 TRLR"}));
  const TSource* source = r.Tree->Sources.FindByXref("@S1@");
  ASSERT_EQ(source->MediaCount(), 2);
  EXPECT_EQ(source->MediaAt(0)->Xref, "INLINEOBJECT1");
  EXPECT_EQ(source->MediaAt(0)->Format, "JPEG");
  EXPECT_EQ(source->MediaAt(1)->FileName, "b.gif");
  EXPECT_EQ(source->MediaAt(1)->Format, "GIF");
  // The count is two: the inline object and @O1@.
  EXPECT_EQ(r.Tree->Multimedia.Count(), 2);
  EXPECT_TRUE(LogHas(r.Log, "OBJE-Tag unknown: _TYPE SCAN"));
}

// An object, an address and a submitter have no notes of their own: a line
// of theirs that is not read is kept as a note of the file, also without
// lines below it.
TEST(ReadObjectsTest, LinesNotReadAreKeptAsNotesOfTheFile) {
  TReadResult r;
  ReadText(r, Lines({"0 @O1@ OBJE", "1 FILE a.jpg", "1 NOTE Grabstein", "1 REFN 7", "2 TYPE Nummer", "1 RIN 3",
                     "1 NOTE @N9@", "0 @U1@ SUBM", "1 NAME Anna", "1 ADDR Weg 1", "2 _ORT Hof", "1 URL www.example.org",
                     "0 TRLR"}));
  std::vector<std::string> notes;
  for (const TNote* note : r.Tree->Notes) notes.push_back(Joined(note->Text));
  // Notes follow file order, and each keeps the tag with its value. Lines below are joined with
  // "|", and an address part carries its "ADDR." path.
  EXPECT_EQ(notes, (std::vector<std::string>{"NOTE Grabstein", "REFN 7|TYPE Nummer", "ADDR._ORT Hof", "URL www.example.org"}));
  EXPECT_TRUE(LogHas(r.Log, "OBJE-Tag unknown: NOTE Grabstein"));
  // A pointer alone is reported, not kept; the object's RIN is passed over.
  EXPECT_TRUE(LogHas(r.Log, "OBJE-Tag unknown: NOTE @N9@"));
  // The object's RIN line is read over without being reported.
  EXPECT_FALSE(LogHas(r.Log, "OBJE-Tag unknown: RIN"));
}

TEST(ReadChangesTest, DateAndTime) {
  TReadResult r;
  ReadText(r, Lines({"0 @O1@ OBJE", "1 CREA", "2 DATE 24 DEC 2020", "3 TIME 18:30:15", "2 NOTE x", "0 TRLR"}));
  const TMultimedia* object = ObjectByXref(*r.Tree, "@O1@");
  ASSERT_NE(object, nullptr);
  TDateTime day = 0;
  TDateTime time = 0;
  ASSERT_TRUE(TryEncodeDate(2020, 12, 24, day));
  ASSERT_TRUE(TryEncodeTime(18, 30, 15, 0, time));
  // The date and the time of day are added as day numbers, so a tolerance is used rather than
  // exact equality.
  EXPECT_NEAR(object->Created, day + time, 1e-6);
  // Lines under CREA other than DATE are reported with the "CHANge" prefix.
  EXPECT_TRUE(LogHas(r.Log, "CHANge Tag unknown: NOTE x"));
}

// Each case adds one line after "_PERC 10". When no priority line is read, the priority stays 1,
// as the COMPLETE, STAT, PROGRESS and _PERC cases show. The table holds the mapping: PRTY 8 gives
// 0, PRTY 1 and an unreadable PRTY give 2, and PRTY 3 or 5 give 1. PRIORITY 0 and an unreadable
// PRIORITY give 0, PRIORITY 3 gives 2, and PRIORITY 2 or 7 give 1. An unreadable PROGRESS or _PERC
// sets progress to 0, while an unknown COMPLETE or STAT value leaves it at 10.
TEST(ReadTasksTest, PriorityProgressAndFields) {
  struct TCase {
    const char* Line;
    int Priority;
    int Progress;
  };
  // Each task starts with "_PERC 10".
  const TCase cases[] = {
      {"1 PRTY 8", 0, 10},         {"1 PRTY 1", 2, 10},          {"1 PRTY 5", 1, 10},
      {"1 PRTY 3", 1, 10},         {"1 PRTY x", 2, 10},          {"1 PRIORITY 3", 2, 10},
      {"1 PRIORITY 0", 0, 10},     {"1 PRIORITY 2", 1, 10},      {"1 PRIORITY 7", 1, 10},
      {"1 PRIORITY x", 0, 10},     {"1 _PRIO 2", 2, 10},         {"1 _PRIO x", 1, 10},
      {"1 COMPLETE Yes", 1, 100},  {"1 COMPLETE No", 1, 0},      {"1 COMPLETE maybe", 1, 10},
      {"1 STAT completed ", 1, 100}, {"1 STAT open", 1, 10},     {"1 PROGRESS 40", 1, 40},
      {"1 PROGRESS x", 1, 0},      {"1 _PERC 25", 1, 25},        {"1 _PERC x", 1, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TReadResult r;
    // "0 _TODO" is a task record with no identifier.
    ReadText(r, Lines({"0 _TODO", "1 _PERC 10", c.Line, "0 TRLR"}));
    ASSERT_EQ(r.Tree->Tasks.Count(), 1);
    const TTask* task = r.Tree->Tasks.Items(0);
    EXPECT_EQ(task->Priority, c.Priority);
    EXPECT_EQ(task->Progress, c.Progress);
  }
}

TEST(ReadTasksTest, TextsDatesAndReferences) {
  TReadResult r;
  ReadText(r, Lines({"0 _TASK", "1 TITL Taufe suchen", "1 TEXT Kirchenbuch", "2 CONC  Hamm", "2 CONT 1850",
                     "1 DESC Beschreibung", "1 DATE 24 DEC 2026", "1 _EXP 12.50", "1 _AUTO 3", "1 REPO @R1@",
                     "1 NOTE Notiz", "1 _REC @I9@", "0 _TODO", "1 _CAT Kategorie", "1 EXPENSES 3.5",
                     "1 DUE_DATE 1.2.2027", "1 _EXP 1,5", "1 FOO bar", "0 @R1@ REPO", "1 NAME Archiv", "0 TRLR"}),
           /*problemNotes=*/true);
  ASSERT_EQ(r.Tree->Tasks.Count(), 2);
  const TTask* first = r.Tree->Tasks.Items(0);
  EXPECT_EQ(first->Title, "Taufe suchen");
  // DESC adds a further text line after the TEXT block and its CONC and CONT.
  EXPECT_EQ(Joined(first->TextLines), "Kirchenbuch Hamm|1850|Beschreibung");
  TDateTime due = 0;
  ASSERT_TRUE(TryEncodeDate(2026, 12, 24, due));
  // A full GEDCOM date on the DATE line becomes the due day.
  EXPECT_DOUBLE_EQ(first->DueDate, due);
  EXPECT_DOUBLE_EQ(first->Expenses, 12.5);
  EXPECT_EQ(first->AutoCode, 3);
  // The REPO pointer resolves to a repository defined after the task.
  EXPECT_EQ(first->Repository, r.Tree->Repositories.Items(0));
  EXPECT_EQ(NotesOf(first), "Notiz");
  // The person named by _REC is not in the file: the task is no longer automatic.
  EXPECT_FALSE(first->Automatic);
  const TTask* second = r.Tree->Tasks.Items(1);
  // With no TITL line, the _CAT value becomes the title.
  EXPECT_EQ(second->Title, "Kategorie");
  ASSERT_TRUE(TryEncodeDate(2027, 2, 1, due));
  // The DUE_DATE value "1.2.2027" is read day first, giving 1 February 2027.
  EXPECT_DOUBLE_EQ(second->DueDate, due);
  // "_EXP" takes "." only: "1,5" is no number.
  EXPECT_DOUBLE_EQ(second->Expenses, 0);
  EXPECT_TRUE(LogHas(r.Log, "Task Tag unknown: FOO bar"));
  EXPECT_EQ(NotesOf(second), "FOO bar");

  // A due date that is no whole day is kept as a note of the task.
  TReadResult partial;
  ReadText(partial, Lines({"0 _TASK", "1 TITL Suchen", "1 DATE MAR 1850", "0 TRLR"}));
  ASSERT_EQ(partial.Tree->Tasks.Count(), 1);
  EXPECT_EQ(partial.Tree->Tasks.Items(0)->DueDate, 0);
  // The whole DATE line, tag included, becomes the note.
  EXPECT_EQ(NotesOf(partial.Tree->Tasks.Items(0)), "DATE MAR 1850");
}

TEST(ReadTasksTest, ATaskOfAPersonLinksToIt) {
  // The scope provides the tree into which ReadTask puts the task, while the reader is driven by
  // hand.
  TCurrentTreeScope tree;
  TTempDir dir;
  // The file starts at level 1, as a task would stand inside a person record.
  const std::string path = dir.Write("task.ged", Lines({"1 _TODO", "2 TITL Geburt", "1 NAME next", "0 TRLR"}));
  TGedcomReaderState state;
  ASSERT_TRUE(state.Open(path, TBinaryFile::TMode::Read));
  // Clears the line reader before the first ReadLine, so nothing from an earlier read is handed
  // back.
  ResetGedcomLineReader();
  auto* person = new TIndividual("@I1@");
  person->SetGivenNames("Anna");
  person->SetSurname("Berg");
  TGedcomLine line;
  // Reads "1 _TODO"; ReadTask then reads only the lines below it.
  ReadLine(state, line);
  ReadTask(state, person);
  ASSERT_EQ(tree->Tasks.Count(), 1);
  // The task's only text line is an HTML link to the person's UID, carrying the given names and
  // surname.
  EXPECT_EQ(Joined(tree->Tasks.Items(0)->TextLines), "<A HREF=\"UID" + person->FirstUidText() + "\">Anna Berg</A>");
  // The UID text that the link uses is 36 characters long.
  EXPECT_EQ(person->FirstUidText().size(), 36U);
  // The line after the task is left for the caller.
  ReadLine(state, line);
  EXPECT_EQ(line.Tag, "NAME");
}

TEST(ReadTasksTest, ATaskInsideAPersonRecord) {
  TReadResult r;
  ReadText(r, Lines({"0 @I1@ INDI", "1 NAME Anna /Berg/", "1 _TODO", "2 TITL Taufe", "1 SEX F", "0 TRLR"}));
  ASSERT_EQ(r.Tree->Individuals.Count(), 1);
  ASSERT_EQ(r.Tree->Tasks.Count(), 1);
  TIndividual* person = r.Tree->Individuals.Items(0);
  const TTask* task = r.Tree->Tasks.Items(0);
  EXPECT_EQ(task->Title, "Taufe");
  ASSERT_EQ(task->TextLines.size(), 1U);
  // The link uses FullName, built from the NAME line read before the _TODO.
  EXPECT_EQ(task->TextLines[0], "<A HREF=\"UID" + person->FirstUidText() + "\">" + person->FullName() + "</A>");
}

TEST(ReadLocationsTest, Fields) {
  TReadResult r;
  // _LOC and PLAC records both become locations, and "1 POST  59065 " checks that the value is
  // trimmed.
  ReadText(r, Lines({"0 @L1@ _LOC", "1 NAME Hamm", "1 LATI N51.68", "1 LONG E7.82", "1 POST  59065 ", "1 TYPE Stadt",
                     "2 FOO x", "1 NOTE Kreisfrei", "1 OBJE", "2 FILE hamm.png", "1 SOUR @S1@", "0 @L2@ PLAC",
                     "1 NAME Unna", "1 TITL Unna (Kreis)", "0 @S1@ SOUR", "0 TRLR"}),
           /*problemNotes=*/true);
  ASSERT_EQ(r.Tree->Locations.Count(), 2);
  const TLocation* hamm = r.Tree->Locations.Items(0);
  EXPECT_EQ(hamm->Name, "Hamm");
  // The hemisphere letters N and E are dropped, leaving positive degrees.
  EXPECT_NEAR(hamm->Latitude, 51.68, 1e-4);
  EXPECT_NEAR(hamm->Longitude, 7.82, 1e-4);
  EXPECT_EQ(hamm->PostalCode, "59065");
  EXPECT_EQ(NotesOf(hamm), "Kreisfrei");
  ASSERT_EQ(hamm->MediaCount(), 1);
  EXPECT_EQ(hamm->MediaAt(0)->Format, "PNG");
  ASSERT_EQ(hamm->CitationCount(), 1);
  // The SOUR pointer resolves to a source defined after the location.
  EXPECT_EQ(hamm->CitationAt(0)->Source, r.Tree->Sources.FindByXref("@S1@"));
  // The FOO under TYPE leaves no line in the log.
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
  // The last name wins, and the places are found by their names.
  EXPECT_EQ(r.Tree->Locations.Items(1)->Name, "Unna (Kreis)");
  EXPECT_EQ(r.Tree->Locations.FindByName("Hamm"), hamm);
  EXPECT_EQ(r.Tree->Locations.FindByName("Unna (Kreis)"), r.Tree->Locations.Items(1));
  // "Unna" was replaced by the TITL value, so the place is no longer found under its first name.
  EXPECT_EQ(r.Tree->Locations.FindByName("Unna"), nullptr);
}
