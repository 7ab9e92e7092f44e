// Hostile databases through the whole import run (tables, passes, writer):
// tables whose record count and file size disagree, memo references that
// point back at the memo file's header, at one block from many records, at
// texts that never end or at blocks beyond the file, and tables that name
// records that do not exist. Each either converts into a sound GEDCOM file
// or is refused with a clear message and no destination file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/FamTree.h"
#include "platform/Forms.h"
#include "stirpa/StirpaImportForm.h"
#include "support/StirpaDatabase.h"
#include "support/TempDir.h"
#include "support/WrittenGedcomCheck.h"

namespace {

struct TImportRun {
  bool Completed = false;
  std::vector<std::string> Errors;  // the messages of the error box
  bool Written = false;
  std::string File;
};

TImportRun RunImport(const std::string& dir) {
  TImportRun run;
  const TErrorBoxHandler previous = SetErrorBoxHandler(
      [&run](const std::string&, const std::string& message) { run.Errors.push_back(message); });
  const std::string dest = dir + "/out.ged";
  {
    TStirpaImportForm form;
    form.DatabaseDir = dir + "/";
    form.DatabaseSuffix = "EX";
    form.DestFileName = dest;
    form.ShowModal();
    run.Completed = form.Completed();
  }
  SetErrorBoxHandler(previous);
  FreeCurrentTree();
  run.Written = std::filesystem::exists(dest);
  run.File = TTempDir::Read(dest);
  return run;
}

int Count(const std::string& file, const std::string& what) {
  int n = 0;
  for (auto at = file.find(what); at != std::string::npos; at = file.find(what, at + 1)) ++n;
  return n;
}

std::string Pad(const std::string& text, std::size_t length) { return text + std::string(length - text.size(), ' '); }

// A place record whose remark is the memo reference given, as raw bytes.
std::string PlaceWithMemoRef(const std::string& name, const std::string& ref) {
  return Pad(name, 60) + Pad("", 6 + 6 + 3 + 6 + 6 + 11 + 15) + ref + " ";
}

// Two persons with their names, a family, a place with a remark and a
// birth with a place, a source and quoted text.
TStirpaDatabase SmallDatabase() {
  TStirpaDatabase db;
  const int surname = db.AddRegister("Weber");
  const int given = db.AddRegister("Anna");
  const int book = db.AddRegister("Kirchenbuch");
  TStirpaDatabase::TPlace place{"Hamburg", "D", "", "", "", "JO43", "5333N01000E", "", "remark of the place"};
  const int hamburg = db.AddPlace(place);
  const int husband = db.AddPerson("M");
  const int wife = db.AddPerson("F");
  db.AddNamePart(husband, surname, "#0", "0");
  db.AddNamePart(wife, given, "#1", "1");
  db.AddNamePart(wife, surname, "#0", "0");
  const int family = db.AddFamily("J");
  db.AddLink("0", family, husband);
  db.AddLink("1", family, wife);
  TStirpaDatabase::TFact birth;
  birth.Owner = wife, birth.Code = "#001", birth.Start = "15031820", birth.Place = hamburg;
  birth.Source = book, birth.Page = "12", birth.Remark = "born at home", birth.Quote = "quoted text";
  db.AddFact(birth);
  return db;
}

std::uint32_t LE32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint8_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

void PutLE32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

TEST(HostileDatabase, RecordCountAndFileSizeThatDisagree) {
  // The header's record count is not what the import goes by: the records
  // that the file holds are read, a record cut short by the file's end is not.
  const struct {
    const char* Name;
    std::function<void(std::string&)> Change;
    int Persons;
  } cases[] = {
      {"as written", [](std::string&) {}, 2},
      {"a header that claims a thousand records", [](std::string& t) { PutLE32(t, 4, 1000); }, 2},
      {"a header that claims none", [](std::string& t) { PutLE32(t, 4, 0); }, 2},
      {"a header that claims four thousand million", [](std::string& t) { PutLE32(t, 4, 0xFFFFFFFFu); }, 2},
      {"a file cut in the second record", [](std::string& t) { t.resize(t.size() - 3); }, 1},
      {"a file cut after the header", [](std::string& t) { t.resize(LE32(t, 8) & 0xFFFF); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    SmallDatabase().Write(dir.Path(), "EX");
    std::string persons = TTempDir::Read(dir.File("PER__EX.DBF"));
    c.Change(persons);
    dir.Write("PER__EX.DBF", persons);
    const TImportRun run = RunImport(dir.Path());
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Errors.empty()) << run.Errors.front();
    EXPECT_EQ(Count(run.File, " INDI\r\n"), c.Persons);
    EXPECT_EQ(WrittenGedcomFault(run.File), "");
  }
}

TEST(HostileDatabase, MemoReferencesThatPointBackOrNowhere) {
  const struct {
    const char* Name;
    std::function<void(TStirpaDatabase&)> Change;
    std::function<void(std::string&)> ChangeMemo;  // of the places table
    const char* Error;  // the start of the message, or nullptr for a conversion
  } cases[] = {
      {"a remark in the memo file's header block",
       [](TStirpaDatabase& db) { db.Places.RawRecord(PlaceWithMemoRef("Kiel", db.Places.MemoRef(0))); }, {}, nullptr},
      {"one remark block for three places",
       [](TStirpaDatabase& db) {
         for (const char* name : {"Kiel", "Bremen", "Altona"}) db.Places.RawRecord(PlaceWithMemoRef(name, db.Places.MemoRef(1)));
       },
       {}, nullptr},
      {"remarks that run to the end of the memo file",
       [](TStirpaDatabase&) {},
       [](std::string& memo) {
         for (char& c : memo)
           if (c == '\x1A') c = 'x';
       },
       nullptr},
      {"a remark beyond the end of the memo file",
       [](TStirpaDatabase& db) { db.Places.RawRecord(PlaceWithMemoRef("Kiel", db.Places.MemoRef(999))); }, {},
       "TVKSmartDBF: Memo block 999 lies beyond the end"},
      {"a remark in a block that starts at the file's last byte",
       [](TStirpaDatabase& db) { db.Places.RawRecord(PlaceWithMemoRef("Kiel", db.Places.MemoRef(2))); },
       [](std::string& memo) { memo.resize(2 * 512 + 1); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    TStirpaDatabase db = SmallDatabase();
    c.Change(db);
    db.Write(dir.Path(), "EX");
    if (c.ChangeMemo) {
      std::string memo = TTempDir::Read(dir.File("ORT__EX.DBV"));
      c.ChangeMemo(memo);
      dir.Write("ORT__EX.DBV", memo);
    }
    const TImportRun run = RunImport(dir.Path());
    if (c.Error == nullptr) {
      EXPECT_TRUE(run.Completed);
      EXPECT_TRUE(run.Errors.empty()) << run.Errors.front();
      EXPECT_EQ(Count(run.File, " INDI\r\n"), 2);
      EXPECT_EQ(WrittenGedcomFault(run.File), "");
      // A text is never longer than the memo file it came from.
      EXPECT_LT(run.File.size(), 64u * 1024);
    } else {
      EXPECT_FALSE(run.Completed);
      ASSERT_EQ(run.Errors.size(), 1u);
      EXPECT_EQ(run.Errors[0].rfind(c.Error, 0), 0u) << run.Errors[0];
      EXPECT_FALSE(run.Written);
    }
  }
}

TEST(HostileDatabase, TablesThatNameRecordsThatDoNotExist) {
  const struct {
    const char* Name;
    std::function<void(TStirpaDatabase&)> Change;
  } cases[] = {
      {"links to a family and persons beyond the tables",
       [](TStirpaDatabase& db) {
         db.AddLink("0", 300, 1);
         db.AddLink("3", 1, 500);
         db.AddLink("5", 400, 600);
         db.AddLink("6", 700, 2);
       }},
      {"name parts of a person and of a register entry beyond the tables",
       [](TStirpaDatabase& db) {
         db.AddNamePart(400, 1, "#0", "0");
         db.AddNamePart(1, 999, "#1", "1", "998");
       }},
      {"facts of owners, places, values and sources beyond the tables",
       [](TStirpaDatabase& db) {
         TStirpaDatabase::TFact f;
         f.Owner = 700, f.Code = "#001", f.Start = "00001800";
         db.AddFact(f);
         f.OwnerKind = "1", f.Owner = 800;
         db.AddFact(f);
         f.OwnerKind = "0", f.Owner = 1, f.Code = "#007", f.Value = 900, f.Place = 99, f.Source = 98;
         db.AddFact(f);
       }},
      {"references of record number zero",
       [](TStirpaDatabase& db) {
         db.AddLink("0", 0, 0);
         db.AddNamePart(0, 0, "#0", "0");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    TStirpaDatabase db = SmallDatabase();
    c.Change(db);
    db.Write(dir.Path(), "EX");
    const TImportRun run = RunImport(dir.Path());
    EXPECT_TRUE(run.Completed);
    EXPECT_TRUE(run.Errors.empty()) << run.Errors.front();
    EXPECT_EQ(Count(run.File, " INDI\r\n"), 2);
    EXPECT_EQ(Count(run.File, " FAM\r\n"), 1);
    EXPECT_EQ(WrittenGedcomFault(run.File), "");
  }
}

}  // namespace
