// The example GDF file of examples/family.gdf: it is what the generator
// writes, and it tells the same about the family as the example database of
// examples/database, except where the two formats cannot say the same thing;
// those differences are named below. Its conversion by the plug-in's GDF path
// is tested in tests/plugin/ExampleGdfImportTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ReaderTestSupport.h"
#include "model/Dates.h"
#include "model/EventTags.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "stirpa/StirpaImportForm.h"
#include "support/ExampleGdf.h"
#include "support/TempDir.h"

namespace {

const std::string ExampleGdfFile = std::string(STIRPA_SOURCE_DIR) + "/examples/family.gdf";
const std::string ExampleDatabaseDir = std::string(STIRPA_SOURCE_DIR) + "/examples/database";

TEST(ExampleGdf, IsWhatTheGeneratorWrites) {
  EXPECT_TRUE(TTempDir::Read(ExampleGdfFile) == MakeExampleGdf())
      << "examples/family.gdf differs: run make_example_gdf examples/family.gdf";
}

TEST(ExampleGdf, IsWrittenInTheIbmPcCharacterSetWithCrLf) {
  // The German letters in code page 850.
  const struct {
    const char* Utf8;
    const char* Oem;
  } letters[] = {{"ä", "\x84"}, {"ö", "\x94"}, {"ü", "\x81"}, {"Ä", "\x8E"}, {"Ö", "\x99"},
                 {"Ü", "\x9A"}, {"ß", "\xE1"}, {"é", "\x82"}, {"Abc", "Abc"}};
  for (const auto& l : letters) EXPECT_EQ(Oem850FromUtf8(l.Utf8), l.Oem) << l.Utf8;
  EXPECT_THROW(Oem850FromUtf8("\xE2\x82\xAC"), std::invalid_argument);  // the euro sign: not in code page 850
  EXPECT_THROW(Oem850FromUtf8("\xE4\xB8\xAD"), std::invalid_argument);  // not in Windows-1252 either

  const std::string gdf = MakeExampleGdf();
  EXPECT_NE(gdf.find("1 NAME Johann _Georg_ /M\x81ller/\r\n"), std::string::npos);
  EXPECT_NE(gdf.find("2 ST.ZUS an Altersschw\x84" "che\r\n"), std::string::npos);
  EXPECT_EQ(gdf.rfind("0 HEAD\r\n", 0), 0u);
  EXPECT_EQ(gdf.substr(gdf.size() - 8), "0 TRLR\r\n");
  for (std::size_t i = 0; i < gdf.size(); ++i)
    if (gdf[i] == '\n' || gdf[i] == '\r') {
      ASSERT_EQ(gdf.compare(i, 2, "\r\n"), 0) << "a line end other than CR LF at byte " << i;
      ++i;
    }
}

// ---------------------------------------------------------------- the two imports compared

// What a tree tells about the family, as lines "owner | item", one item a
// line, so that two trees compare line by line whatever the order of their
// records, events and identifiers. Witness mirror events are left out: the
// witnessed event names its witnesses.
using TSummary = std::multiset<std::string>;

std::string PersonKey(const TIndividual* i) { return i == nullptr ? "(none)" : i->GivenNames + " /" + i->Surname + "/"; }

std::string FamilyKey(const TFamily* f) { return "family " + PersonKey(f->Husband) + " + " + PersonKey(f->Wife); }

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : " / ") + l;
  return text;
}

void SummarizeNotes(TSummary& s, const std::string& owner, const TRecordWithNotes& record) {
  for (int i = 0; i < record.NoteCount(); ++i) s.insert(owner + " | note: " + Joined(record.NoteAt(i)->Text));
}

void SummarizeObjects(TSummary& s, const std::string& owner, const TRecordWithMMandNotes& record) {
  for (int i = 0; i < record.MediaCount(); ++i) {
    const TMultimedia* m = record.MediaAt(i);
    s.insert(owner + " | object: " + m->FileName + " | " + m->Format + " | " + m->Title);
  }
}

void SummarizeCitations(TSummary& s, const std::string& owner, const TRecordWithMMandNotesAndSources& record) {
  for (int i = 0; i < record.CitationCount(); ++i) {
    const TSourceCit* c = record.CitationAt(i);
    const std::string key = owner + " | citation " + (c->Source ? c->Source->Abbreviation : "(no source)");
    s.insert(key + ": page " + c->Page);
    for (const std::string& t : c->TextLines) s.insert(key + " | text: " + t);
    SummarizeNotes(s, key, *c);
  }
}

void SummarizeEvents(TSummary& s, const std::string& owner, const TEvents& events) {
  for (const TEvent* e : events) {
    if (e->Kind == ekWitnessMirror) continue;
    std::string key = owner + " | " + std::string(EventTagOfKind(e->Kind));
    if (!e->Value.empty()) key += " " + e->Value;
    if (const std::string date = DateToGedcom(e->Date); !date.empty()) key += ", " + date;
    if (!e->Place.empty()) key += ", at " + e->Place;
    s.insert(key);
    if (e->Preferred) s.insert(key + " | preferred");
    for (int i = 0; i < e->WitnessCount(); ++i) {
      const TWitnessRecord* w = e->WitnessAt(i);
      s.insert(key + " | witness " + std::to_string(w->Role) + w->RoleText + ": " + PersonKey(w->Individual));
    }
    SummarizeNotes(s, key, *e);
    SummarizeObjects(s, key, *e);
    SummarizeCitations(s, key, *e);
  }
}

TSummary Summarize(const TFamTree& tree) {
  TSummary s;
  for (const TIndividual* i : tree.Individuals) {
    const std::string key = PersonKey(i);
    s.insert(key + " | sex " + std::string(i->SexLetter()));
    for (int n = 0; n < i->NameCount(); ++n) {
      const TName* name = i->NameAt(n);
      s.insert(key + " | name " + std::to_string(name->Kind) + ": " + name->GivenNames + " /" + name->Surname + "/");
    }
    for (const TFamily* f : i->ParentFamilies) s.insert(key + " | child in " + FamilyKey(f));
    for (const TFamily* f : i->SpouseFamilies) s.insert(key + " | partner in " + FamilyKey(f));
    SummarizeNotes(s, key, *i);
    SummarizeObjects(s, key, *i);
    SummarizeCitations(s, key, *i);
    SummarizeEvents(s, key, i->Events);
  }
  for (const TFamily* f : tree.Families) {
    const std::string key = FamilyKey(f);
    s.insert(key + " | status " + std::to_string(f->Status));
    for (int c = 0; c < f->Children.Count(); ++c)
      s.insert(key + " | child " + PersonKey(f->Children.ChildAt(c)) + ", relations " +
               std::to_string(f->Children.FatherRelationAt(c)) + "/" + std::to_string(f->Children.MotherRelationAt(c)));
    SummarizeNotes(s, key, *f);
    SummarizeObjects(s, key, *f);
    SummarizeCitations(s, key, *f);
    SummarizeEvents(s, key, f->Events);
  }
  for (const TSource* source : tree.Sources)
    s.insert("source " + source->Abbreviation + " | title: " + Joined(source->TitleLines));
  for (const TLocation* l : tree.Locations) s.insert("location " + l->Name);
  return s;
}

// The owner of a summary line: the text before the first " | ".
std::string OwnerOf(const std::string& line) { return line.substr(0, line.find(" | ")); }

TSummary Minus(const TSummary& a, const TSummary& b) {
  TSummary d;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(d, d.end()));
  return d;
}

// Where the file and the database say different things, and why. A line
// that one side holds and the other does not; both texts when the two hold
// the same item differently.
struct TNamedDifference {
  const char* Database;  // "" when only the GDF file gives the line
  const char* Gdf;       // "" when only the database gives it
  const char* Reason;
};

// The citation page: the database joins page, position and register number
// as "12 Pos. 3 Reg. 45"; the GDF reader puts "Seite" before the page and
// appends the register number bare.
#define PAGE_REASON "page: Seite before the page, the register number without Reg."
// The database import does not know how a child is related to its parents
// (0, unknown); a GDF child is a natural child (1) like a GEDCOM CHIL.
#define CHILD_REASON "child relations: unknown in the database, natural in a GDF family"

const TNamedDifference NamedDifferences[] = {
    {"Johann _Georg_ /M\xFCller/ | BIRT, 15 MAR 1820, at Hamburg | citation KB St. Petri: page 12 Pos. 3 Reg. 45",
     "Johann _Georg_ /M\xFCller/ | BIRT, 15 MAR 1820, at Hamburg | citation KB St. Petri: page Seite 12 Pos. 3 45",
     PAGE_REASON},
    {"Johann _Georg_ /M\xFCller/ | CHR, 22 MAR 1820, at Hamburg | citation KB St. Petri: page 12",
     "Johann _Georg_ /M\xFCller/ | CHR, 22 MAR 1820, at Hamburg | citation KB St. Petri: page Seite 12", PAGE_REASON},
    {"Johann _Georg_ /M\xFCller/ | DEAT, 3 NOV 1890, at Umgebung von Altona | citation Standesamt Altona: page 211",
     "Johann _Georg_ /M\xFCller/ | DEAT, 3 NOV 1890, at Umgebung von Altona | citation Standesamt Altona: page Seite 211",
     PAGE_REASON},
    {"Johann _Georg_ /M\xFCller/ | citation Familienbibel: page S. 3",
     "Johann _Georg_ /M\xFCller/ | citation Familienbibel: page Seite S. 3", PAGE_REASON},
    {"Friedrich /M\xFCller/ | BIRT, 1 MAY 1846, at Hamburg | citation KB St. Petri: page 88",
     "Friedrich /M\xFCller/ | BIRT, 1 MAY 1846, at Hamburg | citation KB St. Petri: page Seite 88", PAGE_REASON},
    {"family Johann _Georg_ /M\xFCller/ + Anna Maria? /Schmidt/ | MARR, 12 JUN 1845, at Hamburg | citation KB St. "
     "Petri: page 301",
     "family Johann _Georg_ /M\xFCller/ + Anna Maria? /Schmidt/ | MARR, 12 JUN 1845, at Hamburg | citation KB St. "
     "Petri: page Seite 301",
     PAGE_REASON},
    {"family Friedrich /M\xFCller/ + Katharina /Weber/ | MARR, 1872, at Altona | citation Standesamt Altona: page 17 "
     "Reg. 1872/17",
     "family Friedrich /M\xFCller/ + Katharina /Weber/ | MARR, 1872, at Altona | citation Standesamt Altona: page "
     "Seite 17 1872/17",
     PAGE_REASON},
    {"family Wilhelm /von Berg, Graf/ + Elisabeth /M\xFCller/ | citation Familienbibel: page S. 9",
     "family Wilhelm /von Berg, Graf/ + Elisabeth /M\xFCller/ | citation Familienbibel: page Seite S. 9", PAGE_REASON},

    {"family Johann _Georg_ /M\xFCller/ + Anna Maria? /Schmidt/ | child Friedrich /M\xFCller/, relations 0/0",
     "family Johann _Georg_ /M\xFCller/ + Anna Maria? /Schmidt/ | child Friedrich /M\xFCller/, relations 1/1",
     CHILD_REASON},
    {"family Johann _Georg_ /M\xFCller/ + Anna Maria? /Schmidt/ | child Elisabeth /M\xFCller/, relations 0/0",
     "family Johann _Georg_ /M\xFCller/ + Anna Maria? /Schmidt/ | child Elisabeth /M\xFCller/, relations 1/1",
     CHILD_REASON},
    {"family Friedrich /M\xFCller/ + Katharina /Weber/ | child Karl /M\xFCller/, relations 0/0",
     "family Friedrich /M\xFCller/ + Katharina /Weber/ | child Karl /M\xFCller/, relations 1/1", CHILD_REASON},
    {"family Wilhelm /von Berg, Graf/ + Elisabeth /M\xFCller/ | child Johanna /von Berg/, relations 0/0",
     "family Wilhelm /von Berg, Graf/ + Elisabeth /M\xFCller/ | child Johanna /von Berg/, relations 1/1",
     CHILD_REASON},

    // A fact code without an event kind: the database's value begins with
    // the code, the GDF reader's with the whole tag and a blank, to which the
    // register text is added after a blank of its own.
    {"Wilhelm /von Berg, Graf/ | EVEN #MIL Infanterie-Regiment 76, 1870",
     "Wilhelm /von Berg, Graf/ | EVEN ST.SACH.#MIL  Infanterie-Regiment 76, 1870", "value of a fact of its own kind"},

    // The database stores Johanna's religion as two blanks; the GDF file
    // has no religion line for her, as a RELI line of blanks is read as empty.
    {"Johanna /von Berg/ | RELI   ", "", "religion of blanks"},

    // Places: the GDF file gives their details in ST.ORT lines beside each
    // event, which the reader passes over; the database makes locations of them.
    {"location Hamburg", "", "locations"},
    {"location Altona", "", "locations"},
    {"location Kiel", "", "locations"},
    {"location Bremen", "", "locations"},
    {"location Neuhaus", "", "locations"},
    {"location New York", "", "locations"},

    // Marie Fischer and her husband are only in the file (below); she is a
    // child of the Fischers.
    {"", "family Karl /Fischer/ + Sophie /Bauer/ | child Marie /Fischer/, relations 1/1", "persons only in the file"},
};

// Persons and families only the GDF file has.
const std::set<std::string> GdfOnlyOwners = {"Marie /Fischer/", "Heinrich /Lange/",
                                            "family Heinrich /Lange/ + Marie /Fischer/"};

TEST(ExampleGdf, TellsWhatTheExampleDatabaseTells) {
  // The database, imported by the database path.
  TTempDir dbDir;
  for (const auto& entry : std::filesystem::directory_iterator(ExampleDatabaseDir))
    std::filesystem::copy_file(entry.path(), dbDir.File(entry.path().filename().string()));
  TStirpaImportForm form;
  form.DatabaseDir = dbDir.Path() + "/";
  form.DatabaseSuffix = "EX";
  form.DestFileName = dbDir.File("example.ged");
  form.ShowModal();
  ASSERT_TRUE(form.Completed());
  const TSummary database = Summarize(*form.Tree());
  FreeCurrentTree();

  // The GDF file, read as the GDF path reads it.
  ReaderTest::TReadResult read;
  ReaderTest::ReadText(read, MakeExampleGdf(), true, true);
  ASSERT_TRUE(read.Opened);
  TSummary gdf;
  std::set<std::string> gdfOwners;
  for (const std::string& line : Summarize(*read.Tree)) {
    if (GdfOnlyOwners.count(OwnerOf(line)) != 0) {
      gdfOwners.insert(OwnerOf(line));
      continue;
    }
    gdf.insert(line);
  }
  EXPECT_EQ(gdfOwners, GdfOnlyOwners);

  TSummary namedDatabase, namedGdf;
  for (const TNamedDifference& d : NamedDifferences) {
    if (*d.Database) namedDatabase.insert(d.Database);
    if (*d.Gdf) namedGdf.insert(d.Gdf);
  }
  const TSummary onlyDatabase = Minus(database, gdf), onlyGdf = Minus(gdf, database);
  for (const std::string& line : Minus(onlyDatabase, namedDatabase)) ADD_FAILURE() << "only the database: " << line;
  for (const std::string& line : Minus(onlyGdf, namedGdf)) ADD_FAILURE() << "only the GDF file: " << line;
  for (const std::string& line : Minus(namedDatabase, onlyDatabase))
    ADD_FAILURE() << "named as the database's, but not a difference: " << line;
  for (const std::string& line : Minus(namedGdf, onlyGdf))
    ADD_FAILURE() << "named as the GDF file's, but not a difference: " << line;
}

}  // namespace
