// Register pass. Reads the register table (dbREG: NAME and, when the table
// has it, AUSGABE) and fills the dialog's RegisterNames and
// RegisterOutputForms, indexed by record number (entry 0 stays empty), with
// the texts trimmed and converted to ANSI. A register without AUSGABE (the
// later database version) gives every entry its name as output form.
// Runs first; needs nothing. Every pass that resolves a name, value or
// source reference needs it.
#include "stirpa/ImportPasses.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"

void ImportRegisters(TStirpaImportForm& form, TFamTree&) {
  TVKDBFNTX& table = form.dbREG;
  const TVKDBFField& nameField = table.FieldByName("NAME");
  const TVKDBFField* outputField = table.FindField("AUSGABE");
  for (table.First(); !table.Eof(); table.Next()) {
    const int recNo = table.RecNo();
    std::string name = AnsiTrimmed(nameField.AsString());
    std::string output = outputField ? AnsiTrimmed(outputField->AsString()) : name;
    EntryFor(form.RegisterNames, recNo) = std::move(name);
    EntryFor(form.RegisterOutputForms, recNo) = std::move(output);
    form.LetMessagesBeProcessed();
    form.UpdateCounter(form.REGcount, table);
  }
}
