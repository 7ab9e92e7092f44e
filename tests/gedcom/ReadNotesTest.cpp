// Notes and citations as the reader builds them: note records, inline notes
// and pointers, the continuation rules, source citations with inline sources,
// roles, and the lines a note or citation does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/GedcomTags.h"
#include "gedcom/ReaderTestSupport.h"
#include "gedcom/read/ReaderCore.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "support/TempDir.h"

using ReaderTest::Lines;
using ReaderTest::Joined;
using ReaderTest::LogHas;
using ReaderTest::NotesOf;
using ReaderTest::ReadText;
using ReaderTest::TReadResult;

namespace {

const TNote* NoteByXref(const TFamTree& tree, const std::string& xref) {
  for (const TNote* note : tree.Notes)
    if (note->Xref == xref) return note;
  return nullptr;
}

// Text as UTF-16 little-endian with a byte-order mark; each byte of text is one unit.
std::string Utf16(const std::string& text) {
  std::string out("\xFF\xFE", 2);
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

const TLocation* FirstLocation(const TFamTree& tree) {
  return tree.Locations.Count() > 0 ? tree.Locations.Items(0) : nullptr;
}

}  // namespace

TEST(ReadNotesTest, NoteRecords) {
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Expected;  // the lines joined with "|"; nullptr: no note is left
    bool Tilde = false;
  };
  const TCase cases[] = {
      {"text on the head line and a CONT line", Lines({"0 @N1@ NOTE Erste Zeile", "1 CONT zweite"}),
       "Erste Zeile|zweite"},
      {"no text at all", Lines({"0 @N1@ NOTE"}), nullptr},
      {"only blank lines", Lines({"0 @N1@ NOTE", "1 CONT   ", "1 CONT"}), nullptr},
      {"CONC starts the first line", Lines({"0 @N1@ NOTE", "1 CONC abc", "1 CONC def", "1 CONT ghi"}),
       "abcdef|ghi"},
      {"blank lines off both ends, not from the middle",
       Lines({"0 @N1@ NOTE", "1 CONT  ", "1 CONT a", "1 CONT", "1 CONT b", "1 CONT  "}), "a||b"},
      {"a CONT at the record's own level continues it", Lines({"0 @N1@ NOTE x", "0 CONT y"}), "x|y"},
      {"NOTE lines below are text", Lines({"0 @N1@ NOTE body", "1 NOTE more"}), "body|more"},
      {"a leading tilde is a flag", Lines({"0 @N1@ NOTE ~privat", "1 CONT x"}), "privat|x", true},
      {"a shared note of GEDCOM 7", Lines({"0 @N1@ SNOTE Geteilt", "1 CONT zweite"}), "Geteilt|zweite"},
      {"a shared note without text on its head line", Lines({"0 @N1@ SNOTE", "1 CONT zweite"}), "zweite"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TReadResult r;
    ReadText(r, c.Text);
    const TNote* note = NoteByXref(*r.Tree, "@N1@");
    if (!c.Expected) {
      EXPECT_EQ(note, nullptr);
      EXPECT_EQ(r.Tree->Notes.Count(), 0);
      continue;
    }
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(Joined(note->Text), c.Expected);
    EXPECT_EQ(note->LeadingTilde, c.Tilde);
  }

  // A person's pointer to a shared note finds it.
  {
    TReadResult shared;
    ReadText(shared, Lines({"0 @I1@ INDI", "1 SNOTE @N1@", "0 @N1@ SNOTE Geteilt"}));
    const TNote* note = NoteByXref(*shared.Tree, "@N1@");
    ASSERT_NE(note, nullptr);
    ASSERT_EQ(shared.Tree->Individuals.Count(), 1);
    EXPECT_EQ(NotesOf(shared.Tree->Individuals.Items(0)), "Geteilt");
    EXPECT_TRUE(shared.Log.empty());
  }

  // A note record without an identifier keeps its text.
  TReadResult r;
  ReadText(r, Lines({"0 NOTE Ohne Kennung", "1 CONT zweite"}));
  ASSERT_EQ(r.Tree->Notes.Count(), 1);
  EXPECT_EQ(Joined(r.Tree->Notes.Items(0)->Text), "Ohne Kennung|zweite");
}

// Lines longer than a line may be (as files of GEDCOM 7 write a note) keep
// all their text, and a long line where no text goes on is kept as a note.
TEST(ReadNotesTest, LongLinesKeepAllTheirText) {
  TReadResult r;
  const std::string text = "0 @N1@ NOTE " + std::string(600, 'a') + "\r\n1 CONT " + std::string(300, 'b') +
                           "c\r\n0 @I1@ INDI\r\n1 NAME Anna /" + std::string(300, 'S') + "/\r\n0 TRLR\r\n";
  ReadText(r, text, /*problemNotes=*/true);
  const TNote* note = NoteByXref(*r.Tree, "@N1@");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(Joined(note->Text), std::string(600, 'a') + "|" + std::string(300, 'b') + "c");
  ASSERT_EQ(r.Tree->Individuals.Count(), 1);
  bool kept = false;
  for (const TNote* n : r.Tree->Notes) kept = kept || Joined(n->Text).find("SSSS/") != std::string::npos;
  EXPECT_TRUE(kept);
}

TEST(ReadNotesTest, ReferenceReturnedForEachForm) {
  // The note reader called on the first line of a text, as a record reader
  // calls it: a note record answers with its head tag, a pointer with itself,
  // an inline note with its made-up identifier, an empty note with the mark
  // of a removed one.
  struct TCase {
    const char* Text;
    const char* Reference;
  };
  const TCase cases[] = {
      {"0 @N1@ NOTE Erste Zeile\r\n1 CONT zweite\r\n", "NOTE Erste Zeile"},
      {"0 @N1@ NOTE\r\n1 CONT x\r\n", "NOTE"},
      {"0 @N1@ NOTE\r\n", "###REMOVED###"},
      {"1 NOTE  @N7@ \r\n", "@N7@"},
      {"1 NOTE text\r\n", "INLINENOTE1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TCurrentTreeScope tree;
    TTempDir dir;
    TGedcomReaderState state;
    ASSERT_TRUE(state.Open(dir.Write("note.ged", c.Text), TBinaryFile::TMode::Read));
    ResetGedcomLineReader();
    ReadUnit().InlineNoteNumber = 1;
    TGedcomLine line;
    ReadLine(state, line);
    EXPECT_EQ(ReadNote(state, nullptr), c.Reference);
    state.File.Close();
  }
}

TEST(ReadNotesTest, ALineWithoutALevelIsText) {
  // A text written with its line breaks as they are goes on in such lines.
  for (bool wide : {false, true}) {
    TReadResult r;
    const std::string text = Lines({"0 @N1@ NOTE a", "continued here", "1 RIN 5", "0 TRLR"});
    ReadText(r, wide ? Utf16(text) : text);
    const TNote* note = NoteByXref(*r.Tree, "@N1@");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(Joined(note->Text), "a|continued here");
    EXPECT_EQ(note->Rin(), "5");
  }
}

TEST(ReadNotesTest, RecordFieldsAndTheNextRecord) {
  TReadResult r;
  ReadText(r, Lines({"0 @N1@ NOTE Text", "1 RIN  42 ", "1 CHAN", "2 DATE 3 MAR 2021", "3 TIME 10:30:00",
                     "1 COLR red", "0 @N2@ NOTE Second", "0 TRLR"}));
  const TNote* first = NoteByXref(*r.Tree, "@N1@");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Joined(first->Text), "Text");
  EXPECT_EQ(first->Rin(), "42");
  EXPECT_DOUBLE_EQ(first->Changed(), ParseGedcomDateTime("3 MAR 2021", "10:30:00"));
  EXPECT_NE(first->Changed(), 0);
  ASSERT_NE(NoteByXref(*r.Tree, "@N2@"), nullptr);
  EXPECT_EQ(Joined(NoteByXref(*r.Tree, "@N2@")->Text), "Second");
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

TEST(ReadNotesTest, InlineNotesAndPointers) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 NOTE ~privat", "2 CONT more", "2 CONC  text", "2 TITL Heading",
                     "2 TITL ~Top", "1 NOTE @N1@",
                     "2 CONT ignored", "2 RIN 7", "1 NOTE", "2 CONT   ", "1 NOTE plain", "1 NOTE @@ sign",
                     "1 NOTE", "2 TITL Kopf", "2 CONC zeile", "0 @N1@ NOTE Shared", "0 TRLR"}));
  const TSource* source = r.Tree->Sources.FindByXref("@S1@");
  ASSERT_NE(source, nullptr);
  // The empty note is gone from the tree; the pointer links the shared note
  // without giving it the lines below the pointer.
  // "@@" begins a text with "@", no pointer.
  // A CONC line after a title continues the title where the note has no
  // line of its own.
  EXPECT_EQ(NotesOf(source), "Top|Heading|~privat|more text / Shared / plain / @ sign / Kopfzeile");
  EXPECT_TRUE(source->NoteAt(0)->LeadingTilde);
  EXPECT_EQ(source->NoteAt(1)->Rin(), "");
  EXPECT_EQ(r.Tree->Notes.Count(), 5);
  // The running number counts every inline note, the removed one included.
  EXPECT_EQ(source->NoteAt(0)->Xref, "INLINENOTE1");
  EXPECT_EQ(source->NoteAt(2)->Xref, "INLINENOTE3");
}

TEST(ReadNotesTest, NoteLinesContinueANoteInFamiliendateiFiles) {
  const std::string body = Lines({"0 @S1@ SOUR", "1 NOTE a", "1 NOTE b", "2 CONT c", "1 TITL Title",
                                  "1 NOTE @N1@", "1 NOTE d", "1 NOTE @N2@", "0 @N1@ NOTE x", "0 @N2@ NOTE y",
                                  "0 TRLR"});
  {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", "1 SOUR Familiendatei-V1.0"}) + body);
    const TSource* source = r.Tree->Sources.FindByXref("@S1@");
    ASSERT_NE(source, nullptr);
    // Pointers are notes of their own and never continue one.
    EXPECT_EQ(NotesOf(source), "a|b|c / x / d / y");
    EXPECT_EQ(Joined(source->TitleLines), "Title");
    // Note records stay records of their own.
    ASSERT_NE(NoteByXref(*r.Tree, "@N1@"), nullptr);
    EXPECT_EQ(Joined(NoteByXref(*r.Tree, "@N1@")->Text), "x");
    EXPECT_NE(NoteByXref(*r.Tree, "@N2@"), nullptr);
  }
  {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", "1 SOUR OTHER"}) + body);
    EXPECT_EQ(NotesOf(r.Tree->Sources.FindByXref("@S1@")), "a / b|c / x / d / y");
  }
}

TEST(ReadNotesTest, NoteLinesOfAPersonInFamiliendateiFiles) {
  const std::string body =
      Lines({"0 @I1@ INDI", "1 NAME Anna /Berg/", "1 NOTE a", "1 NOTE b", "1 SEX F", "1 NOTE c", "0 TRLR"});
  {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", "1 SOUR Familiendatei-V1.0"}) + body);
    ASSERT_EQ(r.Tree->Individuals.Count(), 1);
    EXPECT_EQ(NotesOf(r.Tree->Individuals.Items(0)), "a|b / c");
  }
  {
    TReadResult r;
    ReadText(r, body);
    ASSERT_EQ(r.Tree->Individuals.Count(), 1);
    EXPECT_EQ(NotesOf(r.Tree->Individuals.Items(0)), "a / b / c");
  }
}

TEST(ReadNotesTest, UnknownLinesOfANote) {
  TReadResult r;
  ReadText(r,
           Lines({"0 @S1@ SOUR", "1 NOTE text", "2 FOO bar", "3 CONT kept", "2 CONT after", "0 TRLR"}),
           /*problemNotes=*/true);
  EXPECT_TRUE(LogHas(r.Log, "NOTE-Tag unknown: FOO bar")) << r.Log.size();
  EXPECT_TRUE(LogHas(r.Log, "Ignoring Block  FOO bar"));
  // The note goes on after the skipped block; the source keeps the problem
  // with the skipped line (attached at once, before the note is linked).
  EXPECT_EQ(NotesOf(r.Tree->Sources.FindByXref("@S1@")), "FOO bar|CONT kept / text|after");

  // A note record has no record to keep such a line: it is a note of the file.
  TReadResult rec;
  ReadText(rec, Lines({"0 @N1@ NOTE text", "1 XYZ unbekannt", "1 CONT after", "0 TRLR"}), true);
  EXPECT_TRUE(LogHas(rec.Log, "NOTE-Tag unknown: XYZ unbekannt"));
  ASSERT_NE(NoteByXref(*rec.Tree, "@N1@"), nullptr);
  EXPECT_EQ(Joined(NoteByXref(*rec.Tree, "@N1@")->Text), "text|after");
  const TNote* kept = NoteByXref(*rec.Tree, "@EXCEPTION@");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Joined(kept->Text), "XYZ unbekannt");
}

TEST(ReadNotesTest, SourceOfANoteMovesToTheRecord) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 TITL Kirchenbuch", "0 @P1@ _LOC", "1 NOTE text", "2 SOUR @S1@",
                     "3 PAGE 12", "2 CONT more", "0 TRLR"}));
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(NotesOf(location), "text|more");
  ASSERT_EQ(location->CitationCount(), 1);
  EXPECT_EQ(location->CitationAt(0)->Page, "12");
  EXPECT_EQ(location->CitationAt(0)->Source, r.Tree->Sources.FindByXref("@S1@"));
  EXPECT_TRUE(LogHas(r.Log, "Source-to-Note Moved to Main Record SOUR @S1@"));
}

TEST(ReadNotesTest, SourceOfANoteWithoutCitationsIsUnknown) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 NOTE text", "2 SOUR @S2@", "3 PAGE 12", "0 TRLR"}));
  EXPECT_TRUE(LogHas(r.Log, "NOTE-Tag unknown: SOUR @S2@"));
  EXPECT_FALSE(LogHas(r.Log, "Source-to-Note"));
}

// Citations are read here through place records, which keep them.
TEST(ReadCitationsTest, InlineSourcesByTheirText) {
  TReadResult r;
  ReadText(r, Lines({"0 @P1@ _LOC", "1 SOUR Kirchenbuch Hamm", "2 PAGE 1", "1 SOUR Kirchenbuch Hamm", "2 PAGE 2",
                     "1 SOUR Kirchbuch", "2 PAGE 3", "1 SOUR Kirchbuch", "2 PAGE 4", "0 TRLR"}));
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_NE(location, nullptr);
  ASSERT_EQ(location->CitationCount(), 4);
  // Longer than 9 characters: one source cited twice; 9 or fewer: a source each time.
  EXPECT_EQ(location->CitationAt(0)->Source, location->CitationAt(1)->Source);
  EXPECT_NE(location->CitationAt(2)->Source, location->CitationAt(3)->Source);
  EXPECT_EQ(r.Tree->Sources.Count(), 3);
  const TSource* hamm = location->CitationAt(0)->Source;
  ASSERT_NE(hamm, nullptr);
  EXPECT_EQ(Joined(hamm->TitleLines), "Kirchenbuch Hamm");
  EXPECT_EQ(hamm->Abbreviation, "Kirchenbuch Hamm");
  // The running number moved on for the citation that found its source.
  EXPECT_EQ(hamm->Xref, "INLINESOURCE1");
  ASSERT_NE(location->CitationAt(3)->Source, nullptr);
  EXPECT_EQ(location->CitationAt(3)->Source->Xref, "INLINESOURCE4");
}

// A CONC directly below the head continues the head's text: the inline
// source's title, or the text a CONT line began.
TEST(ReadCitationsTest, AnInlineSourceTextContinuedBelowItsHead) {
  TReadResult r;
  ReadText(r, Lines({"0 @P1@ _LOC", "1 SOUR Kirchenbuch der Gemeinde", "2 CONC  Hamm, Band 3", "2 PAGE 7",
                     "1 SOUR Kirchenbuch der Gemeinde", "2 CONC  Hamm, Band 3", "1 SOUR Taufregister",
                     "2 CONT Eintrag 12", "2 CONC , Seite 4", "0 TRLR"}));
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_TRUE(location && location->CitationCount() == 3);
  const TSource* book = location->CitationAt(0)->Source;
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(Joined(book->TitleLines), "Kirchenbuch der Gemeinde Hamm, Band 3");
  EXPECT_EQ(book->Abbreviation, "Kirchenbuch der Gemeinde");
  EXPECT_EQ(location->CitationAt(0)->Page, "7");
  // The second citation finds that source by its text, whose title stays as it is.
  EXPECT_EQ(location->CitationAt(1)->Source, book);
  const TSourceCit* baptism = location->CitationAt(2);
  ASSERT_NE(baptism->Source, nullptr);
  EXPECT_EQ(Joined(baptism->Source->TitleLines), "Taufregister");
  EXPECT_EQ(Joined(baptism->TextLines), "Eintrag 12, Seite 4");
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

TEST(ReadCitationsTest, AnInlineSourceFindsASourceRecordByItsAbbreviation) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 ABBR Standesamt Hamm", "0 @P1@ _LOC", "1 SOUR Standesamt Hamm",
                     "2 NOTE about the register", "0 TRLR"}));
  const TSource* record = r.Tree->Sources.FindByXref("@S1@");
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_TRUE(record && location && location->CitationCount() == 1);
  EXPECT_EQ(location->CitationAt(0)->Source, record);
  EXPECT_EQ(r.Tree->Sources.Count(), 1);
  EXPECT_EQ(NotesOf(record), "about the register");
}

TEST(ReadCitationsTest, Fields) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "0 @P1@ _LOC", "1 SOUR @S1@", "2 PAGE S. 12", "3 CONC , Nr. 7", "2 QUAY 3",
                     "2 DATE 5 MAY 1850",
                     "2 EVEN BIRT", "2 DATA", "3 TEXT line one", "4 CONC  continued", "4 CONT line two",
                     "2 NOTE cited", "2 OBJE", "3 FILE scan.jpg", "1 SOUR @S1@", "2 QUAY x", "2 CONC dropped",
                     "2 PAGE other", "0 TRLR"}));
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_TRUE(location && location->CitationCount() == 2);
  const TSourceCit* c = location->CitationAt(0);
  EXPECT_EQ(c->Source, r.Tree->Sources.FindByXref("@S1@"));
  EXPECT_EQ(c->Page, "S. 12, Nr. 7");  // a CONC below PAGE continues it
  EXPECT_EQ(c->Quality, 3);
  EXPECT_EQ(c->Date.Year, 1850);
  EXPECT_EQ(c->Date.Month, 5);
  EXPECT_EQ(c->EventKind, EventCodeOfTag("BIRT"));
  EXPECT_NE(c->EventKind, 0);
  EXPECT_EQ(Joined(c->TextLines), "line one continued|line two");
  EXPECT_EQ(NotesOf(c), "cited");
  ASSERT_EQ(c->MediaCount(), 1);
  EXPECT_EQ(c->MediaAt(0)->FileName, "scan.jpg");
  const TSourceCit* second = location->CitationAt(1);
  EXPECT_EQ(second->Quality, 0);
  EXPECT_TRUE(second->TextLines.empty());
  EXPECT_EQ(second->Page, "other");
}

TEST(ReadCitationsTest, Roles) {
  struct TCase {
    const char* Value;
    int Role;
    const char* Text;
  };
  const TCase cases[] = {{"(Taufpate)", 0, "Taufpate"}, {"( Zeuge )", 0, "Zeuge"}, {"moth", 4, ""},
                         {"CHIL", 1, ""},             {"Husb", 2, ""},           {"wife", 3, ""},
                         {"FATH", 5, ""},             {"spou", 6, ""},           {"mother", 0, "mother"},
                         {"(open", 0, "(open"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    TReadResult r;
    ReadText(r, Lines({"0 @S1@ SOUR", "0 @P1@ _LOC", "1 SOUR @S1@"}) + "2 ROLE " + c.Value + "\r\n");
    const TLocation* location = FirstLocation(*r.Tree);
    ASSERT_TRUE(location && location->CitationCount() == 1);
    EXPECT_EQ(location->CitationAt(0)->Role, c.Role);
    EXPECT_EQ(location->CitationAt(0)->RoleText, c.Text);
  }
}

TEST(ReadCitationsTest, AnAgeLineEndsTheCitation) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "0 @P1@ _LOC", "1 SOUR @S1@", "2 PAGE 7", "2 AGE 30y", "2 PAGE 8", "0 TRLR"}));
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_TRUE(location && location->CitationCount() == 1);
  EXPECT_EQ(location->CitationAt(0)->Page, "7");
}

TEST(ReadCitationsTest, LinesOfInlineSources) {
  TReadResult r;
  ReadText(r,
           Lines({"0 @P1@ _LOC", "1 SOUR Kirchenbuch Hamm", "2 STAT  verfilmt ", "2 NOTE about it", "2 OBJE @O1@",
                  "2 FOO bar", "1 SOUR @S9@", "2 STAT x", "0 @O1@ OBJE", "1 FILE a.png", "0 @S9@ SOUR", "0 TRLR"}),
           /*problemNotes=*/true);
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_TRUE(location && location->CitationCount() == 2);
  const TSource* inlineSource = location->CitationAt(0)->Source;
  ASSERT_NE(inlineSource, nullptr);
  EXPECT_EQ(inlineSource->Abbreviation, "Kirchenbuch Hamm (verfilmt)");
  // Notes, objects and unknown lines of a citation with an inline source
  // belong to the source.
  EXPECT_EQ(NotesOf(inlineSource), "FOO bar / about it");
  ASSERT_EQ(inlineSource->MediaCount(), 1);
  EXPECT_EQ(inlineSource->MediaAt(0)->FileName, "a.png");
  EXPECT_TRUE(LogHas(r.Log, "SOURce Tag unknown: FOO bar"));
  EXPECT_TRUE(LogHas(r.Log, "SOURce Citation-Tag unknown: STAT x"));
  EXPECT_EQ(NotesOf(location->CitationAt(1)), "STAT x");
}

TEST(ReadCitationsTest, AStatusRenamesTheSourceThatLaterCitationsFind) {
  TReadResult r;
  ReadText(r, Lines({"0 @S1@ SOUR", "1 ABBR Standesamt Hamm", "0 @S2@ SOUR", "1 ABBR Standesamt Hamm",
                     "0 @P1@ _LOC", "1 SOUR Kirchenbuch Hamm", "2 PAGE 1", "1 SOUR Kirchenbuch Hamm", "2 STAT x",
                     "1 SOUR Kirchenbuch Hamm", "2 PAGE 3", "1 SOUR Kirchenbuch Hamm (x)", "2 PAGE 4",
                     "1 SOUR Standesamt Hamm", "2 STAT y", "1 SOUR Standesamt Hamm", "2 PAGE 6",
                     "1 SOUR Standesamt Hamm (y)", "2 PAGE 7", "0 TRLR"}));
  const TLocation* location = FirstLocation(*r.Tree);
  ASSERT_TRUE(location && location->CitationCount() == 7);
  const TSource* renamed = location->CitationAt(0)->Source;
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->Abbreviation, "Kirchenbuch Hamm (x)");
  EXPECT_EQ(location->CitationAt(1)->Source, renamed);
  // The old text now names no source: the next citation of it makes one.
  EXPECT_NE(location->CitationAt(2)->Source, renamed);
  EXPECT_EQ(location->CitationAt(2)->Source->Abbreviation, "Kirchenbuch Hamm");
  EXPECT_EQ(location->CitationAt(3)->Source, renamed);
  // Of two records of one abbreviation the first is renamed, and the second
  // is found under the old one.
  const TSource* s1 = r.Tree->Sources.FindByXref("@S1@");
  const TSource* s2 = r.Tree->Sources.FindByXref("@S2@");
  EXPECT_EQ(location->CitationAt(4)->Source, s1);
  EXPECT_EQ(s1->Abbreviation, "Standesamt Hamm (y)");
  EXPECT_EQ(location->CitationAt(5)->Source, s2);
  EXPECT_EQ(location->CitationAt(6)->Source, s1);
  EXPECT_EQ(r.Tree->Sources.Count(), 4);
}

TEST(ReadCitationsTest, ANoteNamesABareInlineSourceInProSAhnFiles) {
  const std::string body =
      Lines({"0 @P1@ _LOC", "1 SOUR KB Hamm 1850", "2 NOTE Kirchenbuch der Pauluskirche", "0 TRLR"});
  {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", "1 SOUR Pro-S-Ahn", "2 VERS 2"}) + body);
    const TSource* source = FirstLocation(*r.Tree)->CitationAt(0)->Source;
    EXPECT_EQ(Joined(source->TitleLines), "Kirchenbuch der Pauluskirche");
    EXPECT_EQ(source->Abbreviation, "KB Hamm 1850");
    EXPECT_EQ(source->NoteCount(), 0);
  }
  {
    TReadResult r;
    ReadText(r, body);
    const TSource* source = FirstLocation(*r.Tree)->CitationAt(0)->Source;
    EXPECT_EQ(Joined(source->TitleLines), "KB Hamm 1850");
    EXPECT_EQ(NotesOf(source), "Kirchenbuch der Pauluskirche");
  }
}
