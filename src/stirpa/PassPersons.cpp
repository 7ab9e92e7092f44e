// Person pass. Reads the persons table (PER: SEX, KONF) and creates one
// TIndividual per record, identified by its record number in decimal, with
// the sex letter as it stands and the religion code, when the field is not
// empty, as the value of the person's RELI event.
// Runs after the register and place passes; needs neither. The run builds
// the individuals' cross-reference index afterwards, which every later pass
// uses to find persons by record number.
#include "stirpa/ImportPasses.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"

void ImportPersons(TStirpaImportForm& form, TFamTree&) {
  TVKDBFNTX& table = form.PER;
  const TVKDBFField& sex = table.FieldByName("SEX");
  const TVKDBFField& konf = table.FieldByName("KONF");
  for (table.First(); !table.Eof(); table.Next()) {
    auto* person = new TIndividual(std::to_string(table.RecNo()));  // registers itself in CurrentTree
    person->SetSex(sex.AsString());
    // Two blanks are a value too: only an empty field makes no RELI event.
    const std::string religion = konf.AsString();
    if (!religion.empty()) person->SetProperty("RELI.NAME", religion);
    form.UpdateCounter(form.PERcount, table);
    form.LetMessagesBeProcessed();
  }
}
