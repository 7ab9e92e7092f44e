#include "stirpa/StirpaImportForm.h"

#include <climits>
#include <exception>

#include "gedcom/write/GedcomWriter.h"
#include "model/FamTree.h"
#include "platform/Files.h"
#include "stirpa/ImportPasses.h"

namespace {

// a + b, kept at INT_MAX instead of overflowing (record counts come from file sizes).
int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

}  // namespace

TStirpaImportForm::TStirpaImportForm()
    : dbTAB1CNR(dbTAB1.DeclareField("CNR", 'C', 3)),
      dbTAB1NTYP(dbTAB1.DeclareField("NTYP", 'C', 1)),
      dbTAB1PNAME(dbTAB1.DeclareField("PNAME", 'C', 3)),
      dbTAB1ATITEL(dbTAB1.DeclareField("ATITEL", 'C', 3)),
      dbTAB1PTYP(dbTAB1.DeclareField("PTYP", 'C', 2)),
      dbTAB1QKZ(dbTAB1.DeclareField("QKZ", 'C', 1)),
      dbTAB1nCNR(dbTAB1.DeclareCalculatedField("nCNR", 'I')),
      dbTAB1nPNAME(dbTAB1.DeclareCalculatedField("nPNAME", 'I')),
      dbTAB2KZ(dbTAB2.DeclareField("KZ", 'C', 1)),
      dbTAB2NR1(dbTAB2.DeclareField("NR1", 'C', 3)),
      dbTAB2NR2(dbTAB2.DeclareField("NR2", 'C', 3)),
      dbTAB2LFDNR(dbTAB2.DeclareField("LFDNR", 'C', 1)),
      dbTAB2QKZ(dbTAB2.DeclareField("QKZ", 'C', 1)) {
  // The abbreviations table is the only one whose reader converts OEM text.
  ABK.OEM = true;

  Caption = "Kinora Stirpa Import ";
  Left = 237;
  Top = 150;
  ClientWidth = 315;
  ClientHeight = 188;
  Font.Name = "MS Sans Serif";
  Font.Height = -11;  // 8 points

  BriskHeader1.Left = 16;
  BriskHeader1.Top = 16;
  BriskHeader1.Width = 273;
  BriskHeader1.Height = 25;
  BriskHeader1.Font.Name = "Arial";
  BriskHeader1.Font.Height = -14;
  BriskHeader1.Font.Bold = true;
  BriskHeader1.Font.Italic = true;
  BriskHeader1.SetCaption(u"Kinora Stirpa Import ");

  ProgressBar1.Left = 16;
  ProgressBar1.Top = 48;
  ProgressBar1.Width = 273;
  ProgressBar1.Height = 17;
  ProgressBar1.SetMin(0);
  ProgressBar1.SetMax(100);

  struct TRow {
    TLabel& Name;
    TLabel& Counter;
    int Left, CounterLeft, Top;
    const char* Text;
  };
  const TRow rows[] = {
      {Label7, REGcount, 16, 72, 72, "Register:"},
      {Label9, OrtCount, 16, 72, 88, "Orte:"},
      {Label6, PERcount, 16, 72, 104, "Personen:"},
      {Label1, FAMcount, 16, 72, 120, "Familien:"},
      {Label3, Tab2countFam, 160, 248, 72, "Verkn\xC3\xBCpfungen I"},
      {Label2, TAB1count, 160, 248, 88, "Namen:"},
      {Label4, DATcount, 160, 248, 104, "Sachgebiete:"},
      {Label5, Tab2countPATEN, 160, 248, 120, "Verkn\xC3\xBCpfungen II"},
  };
  for (const TRow& row : rows) {
    row.Name.Left = row.Left;
    row.Name.Top = row.Top;
    row.Name.SetCaption(row.Text);
    row.Counter.Left = row.CounterLeft;
    row.Counter.Top = row.Top;
    row.Counter.SetCaption("0");
  }

  Start.Left = 216;
  Start.Top = 136;
  Start.Width = 75;
  Start.Height = 25;
  Start.SetCaption("Start");
  Start.Hide();
  Start.OnClick = [this] { StartClick(); };
}

TStirpaImportForm::~TStirpaImportForm() = default;

std::string TStirpaImportForm::LocateTable(const std::string& prefix, const std::string& alternativePrefix) const {
  const std::string firstName = prefix + DatabaseSuffix + ".DBF";
  // Database files are matched without regard to case, as on the file
  // systems the databases come from.
  std::string found = FindFileNoCase(DatabaseDir, firstName);
  if (found.empty() && !alternativePrefix.empty())
    found = FindFileNoCase(DatabaseDir, alternativePrefix + DatabaseSuffix + "0.DBF");
  // Neither exists: the table keeps the first choice, whose open error then
  // names the file that is missing.
  return found.empty() ? DatabaseDir + firstName : found;
}

void TStirpaImportForm::FormShow() {
  struct TTableFile {
    TVKDBFNTX& Table;
    const char* Prefix;
    const char* Alternative;  // "" for tables with one name only
  };
  const TTableFile discovery[] = {
      {dbREG, "REG__", "NAM1_"}, {dbDAT, "DAT__", "DAT1_"}, {ABK, "ABK__", "ABK1_"}, {dbORT, "ORT__", ""},
      {dbTAB1, "TAB1_", ""},     {dbTAB2, "TAB2_", ""},     {PER, "PER__", "PER1_"}, {FAM, "FAM__", "FAM1_"},
  };
  for (const TTableFile& t : discovery) t.Table.SetDBFFileName(LocateTable(t.Prefix, t.Alternative));

  TVKDBFNTX* const openOrder[] = {&dbREG, &dbDAT, &ABK, &dbORT, &dbTAB1, &dbTAB2, &FAM, &PER};
  for (TVKDBFNTX* table : openOrder) table->Open();

  PostMessage(WM_StartImport, 0, 0);
}

void TStirpaImportForm::OnMessage(const TMessage& msg) {
  if (msg.Msg == WM_StartImport) StartClick();
}

bool TStirpaImportForm::UpdateCounter(TLabel& counter, const TVKDBFNTX& table, int every) {
  // The record count is taken once per pass, not from the file at every record.
  if (CountedLabel != &counter || CountedTable != &table) {
    CountedLabel = &counter;
    CountedTable = &table;
    CountedTotal = table.RecordCount();
  }
  const int recNo = table.RecNo();
  if (recNo <= 0) return false;
  if ((every <= 0 || recNo % every != 0) && recNo != CountedTotal) return false;
  counter.SetCaption(std::to_string(recNo) + " / " + std::to_string(CountedTotal));
  counter.Repaint();
  return true;
}

void TStirpaImportForm::PassDone(const TVKDBFNTX& table) {
  ProgressDone = SaturatingAdd(ProgressDone, table.RecordCount());
  ProgressBar1.SetPosition(ProgressDone);
}

void TStirpaImportForm::FinalCount(TLabel& counter, const TVKDBFNTX& table) {
  counter.SetCaption(std::to_string(table.RecordCount()));
}

void TStirpaImportForm::StartClick() {
  // Messages processed during the run must not start it a second time.
  if (Running) return;
  Running = true;
  struct TRunningGuard {
    bool& Flag;
    ~TRunningGuard() { Flag = false; }
  } guard{Running};

  // 1.
  Start.SetEnabled(false);
  Written = false;

  // 2. A fresh tree; the tree of an earlier import is freed, not used again.
  RunTree = NewCurrentTree();
  TFamTree& tree = *RunTree;

  // 3. The link table is read twice.
  try {
    int total = 0;
    for (const TVKDBFNTX* table : {&dbREG, &dbORT, &PER, &FAM, &dbTAB2, &dbTAB1, &dbDAT, &dbTAB2})
      total = SaturatingAdd(total, table->RecordCount());
    ProgressTotal = total;
  } catch (const std::exception&) {
    ProgressTotal = 1;
  }
  ProgressDone = 0;

  // 4.
  RegisterNames.clear();
  RegisterOutputForms.clear();
  PlaceNames.clear();
  CountedLabel = nullptr;
  CountedTable = nullptr;

  // 5. Registers.
  ImportRegisters(*this, tree);
  FinalCount(REGcount, dbREG);
  ProgressDone = dbREG.RecordCount();
  ProgressBar1.SetMax(ProgressTotal);
  ProgressBar1.SetPosition(ProgressDone);

  // 6. Places (the table is at its first record since it was opened).
  ImportPlaces(*this, tree);
  if (dbORT.Active()) {
    FinalCount(OrtCount, dbORT);
    PassDone(dbORT);
  }

  // 7. Persons, then their index for the passes that look persons up.
  ImportPersons(*this, tree);
  FinalCount(PERcount, PER);
  tree.Individuals.BuildXrefIndex();
  PassDone(PER);

  // 8. Families, then their index.
  ImportFamilies(*this, tree);
  FinalCount(FAMcount, FAM);
  tree.Families.BuildXrefIndex();
  PassDone(FAM);

  // 9. Husbands, wives and children.
  if (dbTAB2.Active()) {
    ImportFamilyLinks(*this, tree);
    FinalCount(Tab2countFam, dbTAB2);
    PassDone(dbTAB2);
  }

  // 10. Names.
  if (dbTAB1.Active()) {
    ImportNames(*this, tree);
    FinalCount(TAB1count, dbTAB1);
    PassDone(dbTAB1);
  }

  // 11. Subject areas.
  ImportSubjectAreas(*this, tree);
  FinalCount(DATcount, dbDAT);
  PassDone(dbDAT);

  // 12. Witnesses and godparents.
  if (dbTAB2.Active()) {
    ImportWitnessLinks(*this, tree);
    FinalCount(Tab2countPATEN, dbTAB2);
    PassDone(dbTAB2);
  }

  // 13.
  ProcessMessages();

  // 14.
  WriteGEDCOMFile(DestFileName, /*writeAll=*/true, /*hideLiving=*/false, /*fullNameForAll=*/true,
                  /*writeNameVariants=*/true, /*useSecondFileReference=*/true, /*reopenAfterWrite=*/false);
  Written = true;

  // 15.
  ModalResult = mrOk;
  Close();
}

void TStirpaImportForm::FormClose() {
  // Every table is closed even when closing one of them fails; the first
  // failure is reported afterwards.
  std::exception_ptr failure;
  for (TVKDBFNTX* table : {&dbDAT, &ABK, &FAM, &PER, &dbORT, &dbREG, &dbTAB1, &dbTAB2}) {
    try {
      table->Close();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}
