/*
 * Tests the Stirpa import dialog by driving it through ShowModal against table files that a
 * fixture writes into a temporary directory. The dialog finds each table under the first-choice or
 * alternative name and opens them in a fixed order. It then runs passes that fill a fresh tree and
 * write the GEDCOM file, and closes every table at the end. TErrorBoxCapture swaps the global
 * error-box handler to collect messages. Its OnError hook lets a test inspect the form while a
 * report is being shown. The counter tests subclass the form to run one simulated pass, and
 * TCounterView records each caption as it is drawn.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/FamTree.h"
#include "model/Individual.h"
#include "platform/Files.h"
#include "platform/Forms.h"
#include "stirpa/StirpaImportForm.h"
#include "support/DbfFixture.h"
#include "support/ImportDatabase.h"
#include "support/TempDir.h"

namespace {

// Collects what the error box shows.
class TErrorBoxCapture {
public:
  // The handler records each message and then runs OnError while the box is up. The constructor
  // keeps the previous handler and the destructor puts it back, so nested captures unwind in order
  // and the global handler is left as it was found.
  TErrorBoxCapture()
      : Previous(SetErrorBoxHandler([this](const std::string&, const std::string& m) {
          Messages.push_back(m);
          if (OnError) OnError();
        })) {}
  ~TErrorBoxCapture() { SetErrorBoxHandler(Previous); }
  std::vector<std::string> Messages;
  // Because this runs inside the handler, it sees the form at the moment of the report, before the
  // dialog closes its tables.
  std::function<void()> OnError;  // runs while the box is shown

private:
  TErrorBoxHandler Previous;
};

using TTable = TImportTable;
using TDatabase = TImportDatabase;
const auto& Tables = ImportTableNames;
using TTableNames = TImportTableNames;

// The default suffix "AB" matches the file names the fixture writes, such as PER__AB.DBF. DirName
// is the prefix that table file names are appended to, as the expected messages below show.
void SetInputs(TStirpaImportForm& form, const TDatabase& db, const std::string& dest, const std::string& suffix = "AB") {
  form.DatabaseDir = db.DirName();
  form.DatabaseSuffix = suffix;
  form.DestFileName = dest;
}

// Maps each table to the form component that reads it. The trailing return only covers a value
// outside the listed enumerators.
TVKDBFNTX& TableOf(TStirpaImportForm& form, TTable table) {
  switch (table) {
    case TTable::Register: return form.dbREG;
    case TTable::SubjectArea: return form.dbDAT;
    case TTable::Abbreviation: return form.ABK;
    case TTable::Place: return form.dbORT;
    case TTable::NameLink: return form.dbTAB1;
    case TTable::Link: return form.dbTAB2;
    case TTable::Person: return form.PER;
    case TTable::Family: return form.FAM;
  }
  return form.dbREG;
}

// The order here fixes the order of the expected vectors. The link table appears twice, as
// Tab2countFam and Tab2countPATEN.
std::vector<std::string> Counters(const TStirpaImportForm& f) {
  return {f.REGcount.Caption(), f.OrtCount.Caption(), f.PERcount.Caption(),     f.FAMcount.Caption(),
          f.Tab2countFam.Caption(), f.TAB1count.Caption(), f.DATcount.Caption(), f.Tab2countPATEN.Caption()};
}

// ---------------------------------------------------------------------------
// Finding and opening the tables.

TEST(ImportForm, TablesAreFoundUnderTheFirstChoiceElseTheAlternative) {
  const struct {
    const char* Name;
    bool WriteV34, WriteV40;
    bool ExpectV40;
  } cases[] = {
      {"version 3.4 names", true, false, false},
      {"version 4.0 names", false, true, true},
      {"both: the first choice wins", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDatabase db;
    // When both name sets are written, the directory holds both versions of every table, and the
    // one opened shows which name is tried first.
    if (c.WriteV34) db.WriteAll(false);
    if (c.WriteV40) db.WriteAll(true);
    TErrorBoxCapture errors;
    TStirpaImportForm form;
    SetInputs(form, db, db.Path("out.ged"));
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
    for (const TTableNames& n : Tables)
      EXPECT_EQ(TableOf(form, n.Table).DBFFileName(), db.Path(c.ExpectV40 ? n.V40 : n.V34));
    EXPECT_TRUE(form.Completed());
    EXPECT_TRUE(FileExists(db.Path("out.ged")));
    for (const TTableNames& n : Tables) EXPECT_FALSE(TableOf(form, n.Table).Active());  // closed by FormClose
  }
}

TEST(ImportForm, TableFileNamesAreMatchedWithoutRegardToCase) {
  // A database copied from a system that ignores case, chosen as per__ab.dbf.
  TDatabase db;
  for (const TTableNames& n : Tables) {
    std::string lower = n.V40;
    // The char goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    db.Write(n.Table, lower);
  }
  TErrorBoxCapture errors;
  TStirpaImportForm form;
  // With the lower-case suffix, the file names the form reports are the ones actually on disk, in
  // lower case.
  SetInputs(form, db, db.Path("out.ged"), "ab");
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(errors.Messages.empty());
  EXPECT_EQ(form.dbREG.DBFFileName(), db.Path("nam1_ab0.dbf"));
  EXPECT_EQ(form.dbTAB2.DBFFileName(), db.Path("tab2_ab.dbf"));
}

TEST(ImportForm, ATableThatCannotBeOpenedIsReportedAndNothingIsWritten) {
  // A families table whose header says its records have no length.
  std::string noRecordLength = ImportTableFixture(TTable::Family, 3).TableBytes();
  // Bytes 10 and 11 of a DBF header hold the record length, little-endian. Zeroing both makes it
  // 0, which the open refuses.
  noRecordLength[10] = noRecordLength[11] = '\0';
  const struct {
    const char* Remove;       // table file taken away ("" for none)
    const char* Replace;      // table file replaced by other bytes
    std::string Bytes;        // the bytes of the replaced file
    TTable Failing;           // the table whose open fails
    std::string Message;      // what the error box shows, the directory as {}
  } cases[] = {
      {"TAB2_AB.DBF", "", "", TTable::Link, "TVKSmartDBF.InternalOpen: Open error \"{}TAB2_AB.DBF\""},
      // Neither name exists: the error names the first choice.
      {"PER__AB.DBF", "", "", TTable::Person, "TVKSmartDBF.InternalOpen: Open error \"{}PER__AB.DBF\""},
      // The message ends in a letter: the error box adds a full stop.
      {"", "DAT__AB.DBF", std::string(64, '\x11'), TTable::SubjectArea,
       "TVKSmartDBF.InternalOpen: File \"{}DAT__AB.DBF\" is not DBF file."},
      {"", "FAM__AB.DBF", noRecordLength, TTable::Family,
       "TVKSmartDBF.InternalOpen: File \"{}FAM__AB.DBF\" has a record length of 0."},
  };
  // This is the order in which the form opens the tables. The before-and-after check below depends
  // on it, and Family comes before Person here.
  const TTable openOrder[] = {TTable::Register, TTable::SubjectArea, TTable::Abbreviation, TTable::Place,
                              TTable::NameLink, TTable::Link,        TTable::Family,       TTable::Person};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    TDatabase db;
    db.WriteAll();
    if (*c.Remove != '\0') {
      ASSERT_TRUE(DeleteFile(db.Path(c.Remove)));
    }
    if (*c.Replace != '\0') db.Dir.Write(c.Replace, c.Bytes);
    // The destination already holds a file, so the test can show that a failed open leaves it
    // unchanged and makes no backup.
    const std::string dest = db.Dir.Write("out.ged", "older file");

    TErrorBoxCapture errors;
    TStirpaImportForm form;
    SetInputs(form, db, dest);
    std::vector<bool> openAtError;
    // Takes a snapshot of which tables are open at the moment the error is reported, in openOrder.
    errors.OnError = [&] {
      for (TTable t : openOrder) openAtError.push_back(TableOf(form, t).Active());
    };
    EXPECT_EQ(form.ShowModal(), mrAbort);  // the dialog closes after the report

    std::string expected = c.Message;
    expected.replace(expected.find("{}"), 2, db.DirName());
    ASSERT_EQ(errors.Messages, std::vector<std::string>{expected});
    // The tables before the failing one were open, the failing one and those after it were not.
    bool before = true;
    // Example: when Link fails, the snapshot is true for Register through NameLink and false for
    // Link, Family and Person.
    for (std::size_t i = 0; i < openAtError.size(); ++i) {
      if (openOrder[i] == c.Failing) before = false;
      EXPECT_EQ(openAtError[i], before) << i;
    }
    for (TTable t : openOrder) EXPECT_FALSE(TableOf(form, t).Active());
    EXPECT_FALSE(form.Completed());
    // A null tree shows that the failure came before any pass could create one.
    EXPECT_EQ(form.Tree(), nullptr);  // no run took place
    EXPECT_EQ(TTempDir::Read(dest), "older file");
    EXPECT_FALSE(FileExists(dest + ".backup"));
    EXPECT_EQ(Counters(form), std::vector<std::string>(8, "0"));
  }
}

// ---------------------------------------------------------------------------
// The run.

TEST(ImportForm, EmptyTablesGiveTheFileOfAnEmptyTree) {
  TDatabase db;
  db.WriteAll();
  TErrorBoxCapture errors;
  // A current tree already exists, so the test can show that the dialog replaces it rather than
  // adding to it.
  NewCurrentTree();  // the tree of an earlier import, with one person
  new TIndividual("1");
  const std::string dest = db.Path("out.ged");
  const TFamTree* tree = nullptr;
  {
    TStirpaImportForm form;
    SetInputs(form, db, dest);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(errors.Messages.empty());
    EXPECT_EQ(Counters(form), std::vector<std::string>(8, "0"));
    EXPECT_EQ(form.ProgressTotal, 0);
    EXPECT_EQ(form.ProgressDone, 0);
    EXPECT_FALSE(form.Start.Enabled());
    // A fresh tree replaced the earlier one.
    tree = form.Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Individuals.Count(), 0);
    EXPECT_EQ(tree->Families.Count(), 0);
  }
  // The tree of the import outlives the dialog.
  EXPECT_EQ(CurrentTree, tree);
  // The tree the import left as current is freed here, because it outlives the dialog.
  FreeCurrentTree();
  const std::string ged = TTempDir::Read(dest);
  EXPECT_EQ(ged.rfind("0 HEAD\r\n", 0), 0u) << ged.substr(0, 40);
  EXPECT_NE(ged.find("1 CHAR ANSI\r\n"), std::string::npos);
  // Both finds give npos when there is no record at all. Otherwise the first record must be the
  // submitter.
  EXPECT_EQ(ged.find("0 @"), ged.find("0 @SUBM@"));  // no records but the submitter, if any
  // The size test guards the substr against a file shorter than the trailer.
  EXPECT_TRUE(ged.size() >= 8 && ged.substr(ged.size() - 8) == "0 TRLR\r\n");
}

TEST(ImportForm, CountersAndProgressShowEveryTableAfterTheRun) {
  TDatabase db;
  db.WriteAll(false, {{TTable::Register, 3},
                      {TTable::Place, 2},
                      {TTable::Person, 1000},
                      {TTable::Family, 4},
                      {TTable::Link, 6},
                      {TTable::NameLink, 5},
                      {TTable::SubjectArea, 250},
                      {TTable::Abbreviation, 7}});
  TErrorBoxCapture errors;
  TStirpaImportForm form;
  SetInputs(form, db, db.Path("out.ged"));
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
  // Worked through: Register 3, Place 2, Person 1000, Family 4, Link 6, NameLink 5 and SubjectArea
  // 250 give a progress total of 1276. The seventh abbreviation adds nothing, and the last counter
  // shows the link count again.
  EXPECT_EQ(Counters(form), (std::vector<std::string>{"3", "2", "1000", "4", "6", "5", "250", "6"}));
  // The link table counts twice; the abbreviations are not read.
  EXPECT_EQ(form.ProgressTotal, 3 + 2 + 1000 + 4 + 6 + 5 + 250 + 6);
  EXPECT_EQ(form.ProgressDone, form.ProgressTotal);
  EXPECT_EQ(form.ProgressBar1.Max(), form.ProgressTotal);
  EXPECT_EQ(form.ProgressBar1.Position(), form.ProgressTotal);
  // The run leaves an xref index built on both record lists.
  EXPECT_EQ(form.Tree()->Individuals.XrefIndex() != nullptr, true);
  EXPECT_EQ(form.Tree()->Families.XrefIndex() != nullptr, true);
}

TEST(ImportForm, AFailureDuringTheRunIsReportedAndTheDialogCloses) {
  const struct {
    const char* Name;
    std::function<void(const TDatabase&)> Break;  // spoils the database
    const char* Dest;         // relative to the database directory
    std::string Message;      // the directory as {}; "" for: the message names the destination
  } cases[] = {
      {"a pass misses a field",
       [](const TDatabase& db) {
         // This persons table holds only SEX, so the first pass that reads KONF fails with the
         // message named for that field.
         TDbfFixture persons(0x03);
         persons.Field("SEX", 'C', 1).Record({"M"});
         db.Write(persons, "PER__AB.DBF");
       },
       "out.ged", "PER: Field 'KONF' not found."},
      {"a memo lies beyond its memo file",
       [](const TDatabase& db) {
         TDbfFixture places = ImportTableFixture(TTable::Place);
         // The 113 blanks fill the place fields before the remark, so the memo reference lands in
         // the remark field.
         places.RawRecord(std::string(113, ' ') + places.MemoRef(999));
         db.Write(places, "ORT__AB.DBF");
       },
       "out.ged", "TVKSmartDBF: Memo block 999 lies beyond the end in memo file \"{}ORT__AB.FPT\""},
      {"the GEDCOM file cannot be created", [](const TDatabase&) {}, "no-such-dir/out.ged", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TDatabase db;
    // Two registers are written so that the register pass, which runs before the failing one,
    // leaves REGcount at "2".
    db.WriteAll(false, {{TTable::Person, 3}, {TTable::Register, 2}});
    c.Break(db);
    TErrorBoxCapture errors;
    TStirpaImportForm form;
    const std::string dest = db.Path(c.Dest);
    SetInputs(form, db, dest);
    EXPECT_EQ(form.ShowModal(), mrAbort);
    ASSERT_EQ(errors.Messages.size(), 1u);
    if (!c.Message.empty()) {
      std::string expected = c.Message;
      if (const std::size_t at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, db.DirName());
      EXPECT_EQ(errors.Messages[0], expected);
    } else {
      // For an unwritable destination, the message is only required to contain the destination
      // path.
      EXPECT_NE(errors.Messages[0].find(dest), std::string::npos) << errors.Messages[0];
    }
    EXPECT_FALSE(form.Completed());
    // No partial GEDCOM file may remain after a failed run.
    EXPECT_FALSE(FileExists(dest));
    EXPECT_FALSE(form.PER.Active());
    EXPECT_EQ(form.REGcount.Caption(), "2");  // the passes before the failure ran
  }
}

// A dialog whose run is one simulated pass over a table, for the counter rule.
class TCounterForm : public TStirpaImportForm {
public:
  TTable Table = TTable::Person;
  int Every = CounterInterval;
  std::vector<TMessage> Received;

protected:
  // Replaces the real run. It stores the posted message, calls UpdateCounter for every record of
  // the chosen table with interval Every, and then closes the dialog, so ShowModal returns.
  void OnMessage(const TMessage& msg) override {
    Received.push_back(msg);
    TVKDBFNTX& t = TableOf(*this, Table);
    for (t.First(); !t.Eof(); t.Next()) UpdateCounter(Counter(), t, Every);
    Close();
  }

public:
  // Only Person and SubjectArea are used; every other table falls to DATcount.
  TLabel& Counter() { return Table == TTable::Person ? PERcount : DATcount; }
};

// Records every text a label shows when the dialog is drawn.
class TCounterView : public TFormView {
public:
  explicit TCounterView(const TLabel& label) : Label(label) {}
  // A caption is stored only when it differs from the last one, so repeated draws of the same text
  // count once.
  void Redraw(const TForm&) override {
    if (Seen.empty() || Seen.back() != Label.Caption()) Seen.push_back(Label.Caption());
  }
  // Treating a hide as a draw catches the final caption shown as the dialog closes.
  void Hidden(const TForm& form) override { Redraw(form); }
  const TLabel& Label;
  std::vector<std::string> Seen;
};

TEST(ImportForm, CounterShowsRecordNumberAndCountAtEachIntervalAndAtTheLastRecord) {
  const struct {
    TTable Table;
    int Records;
    int Every;
    std::vector<std::string> Expected;
  } cases[] = {
      {TTable::Person, 1000, TStirpaImportForm::CounterInterval, {"0", "500 / 1000", "1000 / 1000"}},
      {TTable::SubjectArea, 250, TStirpaImportForm::SubjectAreaCounterInterval,
       {"0", "100 / 250", "200 / 250", "250 / 250"}},
      {TTable::Person, 499, TStirpaImportForm::CounterInterval, {"0", "499 / 499"}},
      {TTable::Person, 0, TStirpaImportForm::CounterInterval, {"0"}},
  };
  // The expected texts follow from an interval of 500 for persons and 100 for subject areas,
  // always ending on the last record. For example, 499 persons never reach 500, so only "499 /
  // 499" follows the initial "0", and an empty table shows only "0".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Records);
    TDatabase db;
    db.WriteAll(false, {{c.Table, c.Records}});
    TErrorBoxCapture errors;
    TCounterForm form;
    form.Table = c.Table;
    form.Every = c.Every;
    TCounterView view(form.Counter());
    form.SetView(&view);
    SetInputs(form, db, db.Path("out.ged"));
    form.ShowModal();
    EXPECT_TRUE(errors.Messages.empty());
    // FormShow posted message 4096 with both parameters 0, once.
    ASSERT_EQ(form.Received.size(), 1u);
    EXPECT_EQ(form.Received[0].Msg, 4096u);
    EXPECT_EQ(form.Received[0].WParam, 0);
    EXPECT_EQ(form.Received[0].LParam, 0);
    // Each update is drawn at once, without waiting for messages to be processed.
    EXPECT_EQ(view.Seen, c.Expected);
  }
}

TEST(ImportForm, CountersOfTheRunForOneThousandPersonsAndTwoHundredFiftySubjectAreas) {
  TDatabase db;
  db.WriteAll(false, {{TTable::Person, 1000}, {TTable::SubjectArea, 250}});
  for (const bool persons : {true, false}) {
    TErrorBoxCapture errors;
    TStirpaImportForm form;
    TCounterView view(persons ? form.PERcount : form.DATcount);
    form.SetView(&view);
    SetInputs(form, db, db.Path("out.ged"));
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(errors.Messages.empty());
    // After its pass, the real run replaces the last "n / n" with the plain count, which adds the
    // final entry.
    const std::vector<std::string> expected =
        persons ? std::vector<std::string>{"0", "500 / 1000", "1000 / 1000", "1000"}
                : std::vector<std::string>{"0", "100 / 250", "200 / 250", "250 / 250", "250"};
    EXPECT_EQ(view.Seen, expected);
  }
}

// ---------------------------------------------------------------------------
// The dialog as a text view shows it.

TEST(ImportForm, TextViewShowsCaptionProgressAndTheEightCounters) {
  TStirpaImportForm form;
  // The caption keeps its trailing blank, and the rendered first line shows it after two columns
  // of indent.
  EXPECT_EQ(form.Caption, "Kinora Stirpa Import ");
  std::ostringstream out;
  const TTerminalView view(out, false, 80);
  const std::vector<std::string> lines = view.Render(form);
  // The six lines are the caption, the progress line and four rows that each pair two counters.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "  Kinora Stirpa Import ");
  EXPECT_NE(lines[1].find("0%"), std::string::npos);
  const char* const rows[][4] = {{"Register:", "0", "Verkn\xC3\xBCpfungen I", "0"},
                                 {"Orte:", "0", "Namen:", "0"},
                                 {"Personen:", "0", "Sachgebiete:", "0"},
                                 {"Familien:", "0", "Verkn\xC3\xBCpfungen II", "0"}};
  for (int i = 0; i < 4; ++i) {
    std::size_t at = 0;
    for (const char* part : rows[i]) {
      // Each search starts where the previous part was found, so the four parts must appear left
      // to right in that row.
      at = lines[static_cast<std::size_t>(i) + 2].find(part, at);
      ASSERT_NE(at, std::string::npos) << lines[static_cast<std::size_t>(i) + 2] << " lacks " << part;
    }
  }
  EXPECT_EQ(lines[2].find("Start"), std::string::npos);  // the start button is invisible
}

}  // namespace
