// First link pass ("Verknuepfungen I"). Reads the link table (dbTAB2: KZ,
// NR1, NR2) and gives the families their members: KZ "0" makes the person
// NR2 the husband of family NR1, "1" the wife, "3" a child with unknown
// relation to both parents; the family joins the person's spouse or parent
// families. A later husband or wife replaces the earlier one, who then no
// longer lists the family. Links whose ends are not found, and other kinds,
// are skipped; nothing is checked for duplicates.
// Runs after the person and family passes and the building of both
// cross-reference indexes.
#include "stirpa/ImportPasses.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"

void ImportFamilyLinks(TStirpaImportForm& form, TFamTree& tree) {
  TVKDBFNTX& table = form.dbTAB2;
  for (table.First(); !table.Eof(); table.Next()) {
    const std::string kind = form.dbTAB2KZ.AsString();
    const char k = kind.empty() ? '\0' : kind[0];
    if (k == '0' || k == '1' || k == '3') {
      TFamily* family = FamilyOfRecord(tree, DecodeRecordRef(form.dbTAB2NR1.AsString()));
      TIndividual* person = family ? PersonOfRecord(tree, DecodeRecordRef(form.dbTAB2NR2.AsString())) : nullptr;
      if (family && person) {
        if (k == '3') {
          family->Children.Add(person, crUnknown, crUnknown);
          person->ParentFamilies.Add(family);
        } else {
          // A later partner link replaces the earlier partner. The earlier one
          // no longer lists the family: a person may list only families that
          // name him or her, or the links would point at a freed family once
          // the family is gone.
          TIndividual*& partner = k == '0' ? family->Husband : family->Wife;
          TIndividual* const other = k == '0' ? family->Wife : family->Husband;
          if (partner && partner != person && partner != other) partner->SpouseFamilies.RemoveAll(family);
          partner = person;
          person->SpouseFamilies.Add(family);
        }
      }
    }
    if (form.UpdateCounter(form.Tab2countFam, table)) form.LetMessagesBeProcessed();
  }
}
