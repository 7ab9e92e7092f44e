// Family pass. Reads the families table (FAM: HEIRAT, GESCHIEDEN) and creates
// one TFamily per record, identified by its record number in decimal, with
// its marriage status: "J" married, "N" not married, else not stated; a
// divorce ("J" in GESCHIEDEN) wins over the marriage state. The values are
// compared exactly.
// Runs after the person pass. The run builds the families' cross-reference
// index afterwards, which the link and subject-area passes use.
#include "stirpa/ImportPasses.h"
#include "stirpa/NameAndFamilyCodes.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"

void ImportFamilies(TStirpaImportForm& form, TFamTree&) {
  TVKDBFNTX& table = form.FAM;
  const TVKDBFField& married = table.FieldByName("HEIRAT");
  const TVKDBFField& divorced = table.FieldByName("GESCHIEDEN");
  for (table.First(); !table.Eof(); table.Next()) {
    auto* family = new TFamily(std::to_string(table.RecNo()));  // registers itself in CurrentTree
    // A new family is not stated until its flags say otherwise.
    ApplyMarriedFlag(married.AsString(), family->Status);
    ApplyDivorcedFlag(divorced.AsString(), family->Status);
    form.UpdateCounter(form.FAMcount, table);
    form.LetMessagesBeProcessed();
  }
}
