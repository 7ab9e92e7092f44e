// TStirpaImportForm: the modal dialog of the database import. When it is
// shown it finds and opens the eight tables of the database and posts itself
// WM_StartImport; on that message it runs the import: a fresh family tree is
// built by the table passes (ImportPasses.h) in a fixed order, with a
// progress bar and a counter per table, written as a GEDCOM file, and the
// dialog closes. An exception while opening the tables or during the run is
// shown through the error box; the dialog then closes without writing.
#pragma once

#include <string>
#include <vector>

#include "platform/Forms.h"
#include "stirpa/BriskHeader.h"
#include "stirpa/Dbf.h"

class TFamTree;

class TStirpaImportForm : public TForm {
public:
  TStirpaImportForm();
  ~TStirpaImportForm() override;

  // The message FormShow posts to start the run (both parameters 0).
  static constexpr unsigned WM_StartImport = 4096;
  // A counter is updated every this many records (the subject-area pass:
  // every SubjectAreaCounterInterval) and at the last record.
  static constexpr int CounterInterval = 500;
  static constexpr int SubjectAreaCounterInterval = 100;

  // Inputs, set before the dialog is shown.
  std::string DatabaseDir;     // with its trailing path delimiter
  std::string DatabaseSuffix;  // the two characters after the table prefix
  std::string DestFileName;    // the GEDCOM file to write

  // The eight tables.
  TVKDBFNTX dbDAT{"dbDAT", TDbfFormat::dBase3, 512};
  TVKDBFNTX ABK{"ABK", TDbfFormat::dBase3, 512};
  TVKDBFNTX FAM{"FAM", TDbfFormat::dBase3, 512};
  TVKDBFNTX PER{"PER", TDbfFormat::dBase3, 512};
  TVKDBFNTX dbORT{"dbORT", TDbfFormat::FoxPro, 0};
  TVKDBFNTX dbREG{"dbREG", TDbfFormat::dBase3, 512};
  TVKDBFNTX dbTAB1{"dbTAB1", TDbfFormat::dBase3, 512};
  TVKDBFNTX dbTAB2{"dbTAB2", TDbfFormat::dBase3, 512};

  // The declared fields of the link tables (bound to the file's fields on open).
  TVKDBFField& dbTAB1CNR;
  TVKDBFField& dbTAB1NTYP;
  TVKDBFField& dbTAB1PNAME;
  TVKDBFField& dbTAB1ATITEL;
  TVKDBFField& dbTAB1PTYP;
  TVKDBFField& dbTAB1QKZ;
  TVKDBFField& dbTAB1nCNR;    // calculated, never computed: always empty
  TVKDBFField& dbTAB1nPNAME;  // calculated, never computed: always empty
  TVKDBFField& dbTAB2KZ;
  TVKDBFField& dbTAB2NR1;
  TVKDBFField& dbTAB2NR2;
  TVKDBFField& dbTAB2LFDNR;
  TVKDBFField& dbTAB2QKZ;

  // Lookup lists indexed by record number (entry 0 holds nothing), filled by
  // the register and place passes; cleared at the start of each run.
  std::vector<std::string> RegisterNames;
  std::vector<std::string> RegisterOutputForms;
  std::vector<std::string> PlaceNames;

  int ProgressTotal = 0;  // the progress bar's maximum for the run
  int ProgressDone = 0;   // records of all finished passes

  // Controls.
  TBriskHeader BriskHeader1{*this};
  TProgressBar ProgressBar1{*this};
  TLabel Label7{*this}, REGcount{*this};
  TLabel Label9{*this}, OrtCount{*this};
  TLabel Label6{*this}, PERcount{*this};
  TLabel Label1{*this}, FAMcount{*this};
  TLabel Label3{*this}, Tab2countFam{*this};
  TLabel Label2{*this}, TAB1count{*this};
  TLabel Label4{*this}, DATcount{*this};
  TLabel Label5{*this}, Tab2countPATEN{*this};
  TButton Start{*this};

  // Event handlers.
  void FormShow();
  void StartClick();
  void FormClose();

  // For the passes: after a pass has handled the current record of table,
  // the counter shows "RecNo / RecordCount" and the dialog is redrawn at
  // once when RecNo is a multiple of every or the record is the table's last
  // one. Returns whether the counter was updated.
  bool UpdateCounter(TLabel& counter, const TVKDBFNTX& table, int every = CounterInterval);
  // Delivers the messages waiting now, so that the dialog stays painted.
  void LetMessagesBeProcessed() { ProcessMessages(); }

  // The tree of the last run, null before a run. It is CurrentTree and lives
  // until the next import replaces it (NewCurrentTree), not with the dialog.
  TFamTree* Tree() const { return RunTree; }
  // Whether the last run wrote the GEDCOM file.
  bool Completed() const { return Written; }

protected:
  void OnShow() override { FormShow(); }
  void OnClose() override { FormClose(); }
  void OnMessage(const TMessage& msg) override;

private:
  // The file a table is opened from: the first choice when it exists, else
  // the alternative when it exists (alternative empty: none).
  std::string LocateTable(const std::string& prefix, const std::string& alternativePrefix) const;
  // After a pass: ProgressDone += the table's record count, and the bar follows.
  void PassDone(const TVKDBFNTX& table);
  // After a pass: the counter shows the table's record count alone.
  static void FinalCount(TLabel& counter, const TVKDBFNTX& table);

  TFamTree* RunTree = nullptr;
  bool Running = false;
  bool Written = false;
  // The record count of the table whose counter UpdateCounter showed last.
  const TLabel* CountedLabel = nullptr;
  const TVKDBFNTX* CountedTable = nullptr;
  int CountedTotal = 0;
};
