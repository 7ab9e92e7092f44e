// The reader driver: where a read starts and stops, the character set a file
// is read in, the header and submitter records, the child-status table, the
// problem log and what becomes of records the reader does not know.
#include <gtest/gtest.h>

#include <string>

#include "gedcom/read/ReaderCore.h"
#include "gedcom/ReaderTestSupport.h"
#include "model/Address.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Submitter.h"

using ReaderTest::Lines;
using ReaderTest::LogHas;
using ReaderTest::ReadText;
using ReaderTest::TReadResult;

namespace {

std::string SubmitterName(const TFamTree& tree, const char* xref) {
  const TSubmitter* s = tree.Submitters.FindByXref(xref);
  return s ? s->Name : "<none>";
}

// Text as UTF-16 with a byte-order mark; each byte of text is one unit.
std::string Utf16(const std::string& text, bool bigEndian) {
  std::string out = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (char c : text) {
    if (bigEndian) {
      out += '\0';
      out += c;
    } else {
      out += c;
      out += '\0';
    }
  }
  return out;
}

}  // namespace

TEST(ReaderDriverTest, ReadsToTheTrailerOrToTheEndOfTheFile) {
  {
    // Nothing after the trailer is read.
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", "0 @U1@ SUBM", "1 NAME Anna", "0 TRLR", "0 @U2@ SUBM", "1 NAME Berta"}));
    EXPECT_TRUE(r.Opened);
    EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), "Anna");
    EXPECT_EQ(r.Tree->Submitters.Count(), 1);
  }
  {
    // Without a trailer, and with the last line unterminated: the last record
    // is read all the same, although its head line was handed back by the
    // reader of the record before it when the file was already at its end.
    TReadResult r;
    ReadText(r, "0 HEAD\r\n0 @U1@ SUBM\r\n1 NAME Anna\r\n0 @U2@ SUBM");
    EXPECT_EQ(r.Tree->Submitters.Count(), 2);
    EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), "Anna");
  }
  {
    TReadResult r;
    ReadText(r, "");
    EXPECT_TRUE(r.Opened);
    EXPECT_TRUE(r.Log.empty());
  }
}

TEST(ReaderDriverTest, FileThatCannotBeOpened) {
  TCurrentTreeScope tree;
  EXPECT_FALSE(ReadGEDCOMFile("/nonexistent/dir/file.ged", nullptr, false, nullptr));
  EXPECT_EQ(tree->Submitters.Count(), 0);
}

TEST(ReaderDriverTest, CharacterSetOfTheHeader) {
  // "M\xC3\xBCller" is Müller in UTF-8, the same bytes as ANSI text; the
  // submitter's name shows which set the rest of the file was read in.
  struct TCase {
    const char* Char;
    const char* Expected;
  };
  const TCase cases[] = {
      {"UTF-8", "M\xFCller"},
      {"utf8", "M\xFCller"},
      {"ANSI", "M\xC3\xBCller"},
      // An 8-bit file said to be ASCII or Unicode holds UTF-8 beyond ASCII.
      {"ASCII", "M\xFCller"},
      {"ascii", "M\xFCller"},
      {"UNICODE", "M\xFCller"},
      {"UTF-16", "M\xFCller"},
  };
  for (const TCase& c : cases) {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", (std::string("1 CHAR ") + c.Char).c_str(), "0 @U1@ SUBM", "1 NAME M\xC3\xBCller",
                       "0 TRLR"}),
             false, false);
    EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), c.Expected) << c.Char;
  }
  // A line of such a file that is no UTF-8 stays Windows-1252.
  for (const char* set : {"ASCII", "UNICODE"}) {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", (std::string("1 CHAR ") + set).c_str(), "0 @U1@ SUBM", "1 NAME M\xFCller",
                       "0 TRLR"}),
             false, false);
    EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), "M\xFCller") << set;
  }
  // A GDF import reads the IBM PC set from the CHAR line on, whatever it says.
  TReadResult gdf;
  ReadText(gdf, Lines({"0 HEAD", "1 CHAR UTF-8", "0 @U1@ SUBM", "1 NAME M\x81ller", "0 TRLR"}), false, true);
  EXPECT_EQ(SubmitterName(*gdf.Tree, "@U1@"), "M\xFCller");
}

TEST(ReaderDriverTest, Utf8ByteOrderMarkAndVersion7) {
  // The UTF-8 mark outranks whatever the header says, as a UTF-16 byte order
  // does, even in a GDF import. A version 7 header names no set: without a
  // CHAR line such a file is UTF-8, but a CHAR line, before or after the
  // version, and a GDF import's forced set still rule.
  const std::string mark = "\xEF\xBB\xBF";
  const char* utf8 = "1 NAME M\xC3\xBCller";
  const char* oem = "1 NAME M\x81ller";  // Müller in the IBM PC set
  struct TCase {
    std::string Head;  // the header's lines after "0 HEAD"
    const char* Name;
    bool Gdf;
    bool Marked;
    const char* Expected;
  };
  const TCase cases[] = {
      {"1 CHAR ANSI", utf8, false, true, "M\xFCller"},
      {"1 CHAR ANSEL", utf8, false, true, "M\xFCller"},
      {"1 CHAR UNICODE", utf8, false, true, "M\xFCller"},
      {"1 Char ANSI", utf8, false, true, "M\xFCller"},
      {"1 CHAR MACINTOSH\r\n2 VERS MacOS Roman", utf8, false, true, "M\xFCller"},
      {"1 SOUR Ahnenforscher\r\n2 VERS 2000\r\n1 CHAR ANSI", utf8, false, true, "M\xFCller"},
      {"1 SOUR X", utf8, false, true, "M\xFCller"},
      {"1 CHAR IBMPC", utf8, true, true, "M\xFCller"},
      {"1 CHAR IBMPC", oem, true, false, "M\xFCller"},
      {"1 GEDC\r\n2 VERS 7.0", utf8, false, false, "M\xFCller"},
      {"1 GEDC\r\n2 VERS 7.0.14\r\n2 FORM LINEAGE-LINKED", utf8, false, false, "M\xFCller"},
      {"1 GEDC\r\n2 VERS 7", utf8, false, false, "M\xFCller"},
      {"1 GEDC\r\n2 VERS 7.0", utf8, false, true, "M\xFCller"},
      {"1 CHAR ANSI\r\n1 GEDC\r\n2 VERS 7.0", utf8, false, false, "M\xC3\xBCller"},
      {"1 GEDC\r\n2 VERS 7.0\r\n1 CHAR ANSI", utf8, false, false, "M\xC3\xBCller"},
      {"1 GEDC\r\n2 VERS 5.5.1", utf8, false, false, "M\xC3\xBCller"},
      {"1 SOUR X\r\n2 VERS 7.0", utf8, false, false, "M\xC3\xBCller"},  // the program's version
      {"1 GEDC\r\n2 VERS 7.0", oem, true, false, "M\xFCller"},
  };
  for (const TCase& c : cases) {
    const std::string text = (c.Marked ? mark : "") + "0 HEAD\r\n" + c.Head + "\r\n0 @U1@ SUBM\r\n" + c.Name +
                             "\r\n0 TRLR\r\n";
    TReadResult r;
    ReadText(r, text, false, c.Gdf);
    EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), c.Expected)
        << c.Head << (c.Marked ? " (marked)" : "") << (c.Gdf ? " (GDF)" : "");
  }
}

TEST(ReaderDriverTest, StrayBytesAndBlankLinesDoNotTearAPersonApart) {
  // A UTF-8 file with Latin-1 letters in it, a line of blanks and a DOS
  // end-of-file byte inside the person and at the end of the file.
  TReadResult r;
  ReadText(r,
           Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jos\xE9 /Garc\xED" "a/", "   ", "1 SEX M",
                  "\x1A", "1 BIRT", "2 DATE 1850", "2 PLAC M\xE1laga", "1 NOTE Z\xC3\xBCrich", "0 TRLR"}) +
               "\x1A",
           true);
  ASSERT_EQ(r.Tree->Individuals.Count(), 1);
  const TIndividual& p = *r.Tree->Individuals.Items(0);
  EXPECT_EQ(p.GivenNames, "Jos\xE9");
  EXPECT_EQ(p.Surname, "Garc\xED" "a");
  EXPECT_EQ(p.SexLetter(), "M");
  const TEvent* birth = FindEvent(&p.Events, ekBIRT);
  ASSERT_NE(birth, nullptr);
  EXPECT_EQ(birth->Place, "M\xE1laga");
  EXPECT_EQ(ReaderTest::NotesOf(&p), "Z\xFCrich");
  EXPECT_EQ(r.Tree->Notes.Count(), 1) << "no line became a note of its own";
  EXPECT_TRUE(r.Log.empty()) << r.Log.front();
}

TEST(ReaderDriverTest, Utf16FileIsReadAsUtf16ToItsEndEvenInAGdfImport) {
  // Neither a CHAR line nor the "Char ANSI" of some programs switches a
  // 16-bit file to an 8-bit set.
  for (const char* charLine : {"1 CHAR IBMPC", "1 Char ANSI", "1 CHAR MACINTOSH\r\n2 VERS MacOS Roman"}) {
    const std::string text = Lines({"0 HEAD", charLine, "0 @U1@ SUBM", "1 NAME M\xFCller", "0 TRLR"});
    for (bool bigEndian : {false, true}) {
      for (bool forced : {false, true}) {
        TReadResult r;
        ReadText(r, Utf16(text, bigEndian), true, forced);
        EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), "M\xFCller") << charLine << bigEndian << forced;
        EXPECT_EQ(r.Tree->Notes.Count(), 0) << "no line became a problem note";
      }
    }
  }
  const std::string text = Lines({"0 HEAD", "1 CHAR IBMPC", "0 @U1@ SUBM", "1 NAME M\xFCller", "0 TRLR"});
  // Without a byte-order mark: "0" and a zero byte.
  std::string noMark = Utf16(text, false).substr(2);
  TReadResult r;
  ReadText(r, noMark, false, true);
  EXPECT_EQ(SubmitterName(*r.Tree, "@U1@"), "M\xFCller");
}

TEST(ReaderDriverTest, LineWithoutLevelReachingTheDriver) {
  // On the 16-bit path a line need not start with a digit.
  TReadResult r;
  ReadText(r, Utf16(Lines({"stray text", "0 HEAD", "0 TRLR"}), false));
  EXPECT_TRUE(LogHas(r.Log, "indentation Fault"));
  EXPECT_EQ(GedcomHighestSeverity(), 2);
}

TEST(ReaderDriverTest, SourceSystemAndItsVersion) {
  struct TCase {
    const char* Sour;
    const char* Vers;
    const char* Expected;
  };
  const TCase cases[] = {
      {"FTW", "4.0", "FTW"},
      {"PRO-GEN", "2.1", "PRO-GEN-2.1"},
      {"Ahnenforscher", "2000", "Ahnenforscher-2000"},
  };
  for (const TCase& c : cases) {
    TReadResult r;
    ReadText(r, Lines({"0 HEAD", (std::string("1 SOUR ") + c.Sour).c_str(), (std::string("2 VERS ") + c.Vers).c_str(),
                       "0 TRLR"}));
    EXPECT_EQ(r.Tree->SourceSystem, c.Expected);
    if (std::string(c.Sour) == "PRO-GEN") {
      EXPECT_TRUE(SourceSystemStartsWith("PRO-GEN")) << "tested by its first seven characters";
    }
  }
  // Only the plug-in's own files leave the highest severity alone.
  TReadResult own;
  ReadText(own, Lines({"0 HEAD", "1 SOUR KINORA", "0 TRLR"}));
  EXPECT_EQ(GedcomHighestSeverity(), 0);
  TReadResult other;
  ReadText(other, Lines({"0 HEAD", "1 SOUR OTHER", "0 TRLR"}));
  EXPECT_EQ(GedcomHighestSeverity(), 2);
}

TEST(ReaderDriverTest, HeaderFields) {
  TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR X", "2 NAME Program", "2 CORP Firma", "3 ADDR Weg 1", "4 CONT 12345 Ort",
                     "3 PHON 0123", "3 CONT zweite Zeile", "1 SUBM @U2@", "1 SUBM @U1@", "1 _UNKNOWN x", "0 @U1@ SUBM",
                     "1 NAME Erster", "0 @U2@ SUBM", "1 NAME Zweiter", "0 TRLR"}));
  const TFamTree& tree = *r.Tree;
  EXPECT_EQ(tree.SourceSystem, "X");
  ASSERT_NE(tree.HeaderAddress, nullptr);
  EXPECT_EQ(tree.HeaderAddress->Phones, std::vector<std::string>{"0123"});
  EXPECT_EQ(tree.SourceCorporation, "Firma\r\nzweite Zeile");
  EXPECT_EQ(tree.HeaderSubmitterXref, "@U2@");
  EXPECT_EQ(tree.SecondSubmitterXref, "@U1@");
  ASSERT_NE(tree.HeaderSubmitter, nullptr);
  EXPECT_EQ(tree.HeaderSubmitter->Name, "Zweiter");
  EXPECT_TRUE(LogHas(r.Log, "unknown tag in HEAD : _UNKNOWN x"));
}

TEST(ReaderDriverTest, OneSubmitterIsTheHeaderSubmitter) {
  TReadResult r;
  ReadText(r, Lines({"0 HEAD", "0 @X@ SUBM", "1 NAME unknown", "1 ADDR Weg 1", "2 ADR1 Weg 1", "2 CITY Ort", "2 PHON 1",
                     "1 _EMAIL a@b", "1 WWW www.example.org", "1 FOO bar", "1 RIN 12", "0 TRLR"}));
  const TSubmitter* s = r.Tree->HeaderSubmitter;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Name, "");
  EXPECT_EQ(s->Address->Lines, (std::vector<std::string>{"Weg 1", "Ort"}));
  EXPECT_EQ(s->Address->Phones, std::vector<std::string>{"1"});
  EXPECT_EQ(s->Address->Email, "a@b");
  EXPECT_EQ(s->Address->Web, "www.example.org");
  EXPECT_TRUE(LogHas(r.Log, "unknown tag in submitter (SUBM):  FOO bar"));
  EXPECT_FALSE(LogHas(r.Log, "unknown tag in submitter (SUBM):  RIN"));  // a number of the program that wrote it
}

TEST(ReaderDriverTest, SubmitterLinesUnderLongTagNames) {
  // A tag under its long name is the tag: its path is the tag's own.
  TReadResult r;
  ReadText(r, Lines({"0 @U1@ SUBM", "1 NAME Anna", "1 ADDRESS Weg 1", "2 CONTINUATION Ort", "2 PHONE 1",
                     "1 RESIDENCE Hof", "1 PHONE 2", "1 TITLE x", "0 TRLR"}));
  const TSubmitter* s = r.Tree->Submitters.FindByXref("@U1@");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Address->Lines, (std::vector<std::string>{"Weg 1", "Ort", "Hof"}));
  EXPECT_EQ(s->Address->Phones, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(r.Log, std::vector<std::string>{"unknown tag in submitter (SUBM):  TITL x"});
}

TEST(ReaderDriverTest, ChildStatusRecords) {
  TReadResult r;
  ReadText(r, Lines({"0 @C3@ CSTA", "1 NAME adoptiert", "0 @C12@ CSTA", "1 NAME Pflegekind", "1 TYPE x", "0 TRLR"}));
  EXPECT_EQ(ReadUnit().ChildStatus[3], "adoptiert");
  EXPECT_EQ(ReadUnit().ChildStatus[9], "Pflegekind");
  EXPECT_TRUE(LogHas(r.Log, "indentation Fault CSTA.TYPE x"));

  // A CSTA record without a line below it leaves its slot and the next record alone.
  TReadResult bare;
  ReadText(bare, Lines({"0 @C5@ CSTA", "1 NAME erst", "0 @C5@ CSTA", "0 @U1@ SUBM", "1 NAME Anna", "0 TRLR"}));
  EXPECT_EQ(ReadUnit().ChildStatus[5], "erst");
  EXPECT_EQ(SubmitterName(*bare.Tree, "@U1@"), "Anna");
  EXPECT_TRUE(bare.Log.empty()) << bare.Log.front();
}

TEST(ReaderDriverTest, ARecordWhoseIdentifierALaterOneTakesIsReported) {
  // Every reference goes to the later record of the identifier (as the index
  // has it); the earlier one is reported and keeps that as a note.
  TReadResult r;
  ReadText(r, Lines({"0 HEAD", "0 @I1@ INDI", "1 NAME Anna /A/", "0 @I1@ INDI", "1 NAME Berta /B/", "0 @F1@ FAM",
                     "1 WIFE @I1@", "0 @I2@ INDI", "0 TRLR"}),
           true);
  EXPECT_EQ(r.Log, (std::vector<std::string>{"Duplicate identifier: @I1@ (references go to the later record of it)"}));
  ASSERT_EQ(r.Tree->Individuals.Count(), 3);
  const TIndividual& anna = *r.Tree->Individuals.Items(0);
  ASSERT_EQ(anna.NoteCount(), 1);
  EXPECT_EQ(anna.NoteAt(0)->Text, (std::vector<std::string>{"@I1@ (references go to the later record of it)"}));
  EXPECT_EQ(r.Tree->Families.Items(0)->Wife, r.Tree->Individuals.Items(1));
}

TEST(ReaderDriverTest, UnknownRecordsAreLoggedAndKeptAsNotes) {
  TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR KINORA", "0 @X1@ _FOO bar", "1 NAME Inhalt", "2 DATE 1900", "0 TRLR"}), true);
  EXPECT_TRUE(LogHas(r.Log, "unknown 0-Record: _FOO bar @X1@"));
  EXPECT_TRUE(LogHas(r.Log, "Ignoring Block  _FOO bar @X1@"));
  ASSERT_EQ(r.Tree->Notes.Count(), 1);
  const TNote* note = r.Tree->Notes.Items(0);
  EXPECT_EQ(note->Xref, "@EXCEPTION@");
  EXPECT_EQ(note->Text, (std::vector<std::string>{"_FOO bar @X1@", "NAME Inhalt", "DATE 1900"}));
  EXPECT_EQ(GedcomSkippedLineCount(), 2);
  // The statistics close the log when lines were skipped.
  ASSERT_GE(r.Log.size(), 4u);
  const std::size_t n = r.Log.size();
  EXPECT_EQ(r.Log[n - 4], "------------------");
  EXPECT_EQ(r.Log[n - 3], "total # lines6");
  EXPECT_EQ(r.Log[n - 2], "skipped#lines2");
  EXPECT_EQ(r.Log[n - 1], "done.");

  // Without skipped lines there are no statistics.
  TReadResult plain;
  ReadText(plain, Lines({"0 HEAD", "0 @X1@ _FOO", "0 TRLR"}));
  EXPECT_EQ(plain.Log, std::vector<std::string>{"unknown 0-Record: _FOO @X1@"});
}

TEST(ReaderDriverTest, ProblemLogKeepsTheFirst30000Lines) {
  std::string text;
  for (int i = 0; i < 30001; ++i) text += "0 @X" + std::to_string(i) + "@ _FOO\r\n";
  TReadResult r;
  ReadText(r, text);
  ASSERT_EQ(r.Log.size(), MaxProblemLogLines);
  EXPECT_EQ(r.Log.back(), "unknown 0-Record: _FOO @X29999@");
  EXPECT_EQ(GedcomProblemCount(), 30001);
}

TEST(ReaderDriverTest, SchemaAndCustomTagsLiveForOneRead) {
  // The custom-tag lists are filled by the header and emptied at the end of the read.
  TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR FTW", "1 SCHEMA", "2 INDI", "3 _HOBBY", "4 LABL Hobby", "2 XYZ", "3 _NO",
                     "2 FAM", "3 _FEST", "0 TRLR"}));
  EXPECT_TRUE(LogHas(r.Log, "unknown tag in SCHEMA : XYZ"));
  EXPECT_EQ(ReadUnit().IndividualTags.Count(), 0);
  EXPECT_EQ(ReadUnit().FamilyTags.Count(), 0);
}

TEST(ReaderDriverTest, CustomEventTagsOfTheHeader) {
  // The header names custom event tags; a person's line with such a tag is
  // an event named by it (how the line's own text joins the name is the
  // individual reader's). A NAME of the header names the program wherever
  // it stands, below SOUR too.
  struct TCase {
    std::vector<const char*> Header;
    const char* Line;
    const char* Name;  // beginning the value of the person's one event; nullptr: no event
  };
  const TCase cases[] = {
      {{"1 SOUR X", "2 NAME MacFamilyTree"}, "1 DEED Haus", "Deed"},
      {{"1 SOUR X", "1 NAME MacFamilyTree"}, "1 MISE", "Military Service"},
      {{"1 SOUR X", "2 NAME Other"}, "1 DEED Haus", nullptr},
      {{"1 SOUR FTW"}, "1 _NAMS Opa", "Namesake"},
      {{"1 SOUR X", "1 SCHEMA", "2 INDI", "3 _HOBBY", "4 LABL Hobby"}, "1 _HOBBY Lesen", "_HOBBY"},
      {{"1 SOUR X", "1 SCHEMA", "2 INDIVIDUAL", "3 _HOBBY"}, "1 _HOBBY Lesen", "_HOBBY"},
      {{"1 SOUR X", "1 SCHEMA", "3 _HOBBY"}, "1 _HOBBY Lesen", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    std::vector<const char*> lines{"0 HEAD"};
    lines.insert(lines.end(), c.Header.begin(), c.Header.end());
    for (const char* l : {"0 @I1@ INDI", c.Line, "0 TRLR"}) lines.push_back(l);
    std::string text;
    for (const char* l : lines) text.append(l).append("\r\n");
    TReadResult r;
    ReadText(r, text);
    ASSERT_EQ(r.Tree->Individuals.Count(), 1);
    const TIndividual& person = *r.Tree->Individuals.Items(0);
    if (!c.Name) {
      EXPECT_EQ(person.Events.Count(), 0);
      continue;
    }
    ASSERT_EQ(person.Events.Count(), 1);
    EXPECT_EQ(person.Events.Items(0)->Kind, ekEVEN);
    EXPECT_TRUE(person.Events.Items(0)->Value.view().starts_with(c.Name)) << person.Events.Items(0)->Value;
  }
}

TEST(ReaderDriverTest, HeaderDataBecomesTheImportSource) {
  TReadResult r;
  ReadText(r, Lines({"0 HEAD", "1 SOUR X", "2 DATA Kirchenbuch", "3 DATE 1 JAN 1900", "3 COPR frei", "0 TRLR"}));
  const TSource* source = r.Tree->Sources.FindByXref("@HEADDATA@");
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->TitleLines, (std::vector<std::string>{"Kirchenbuch", "1 JAN 1900"}));
  EXPECT_EQ(source->PublicationLines, std::vector<std::string>{"frei"});
}
