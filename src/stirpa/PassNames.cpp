// Name pass. Reads the name-link table (dbTAB1: CNR, PNAME, PTYP, NTYP,
// ATITEL) and builds the persons' names from the register texts: family-name
// parts ("#0" joined into the surname, the other kinds as married names,
// nicknames and variations, a register title appended as ", Title") and
// given-name parts (joined into the given names, the call name between
// underscores, an uncertain name with "?", the other kinds as variants).
// Parts are taken in table order. Records naming no person, no register
// entry or an NTYP other than 0 and 1 are skipped.
// Runs after the register pass and the person pass (with the individuals'
// cross-reference index built).
#include "model/StringTools.h"
#include "stirpa/ImportPasses.h"
#include "stirpa/NameAndFamilyCodes.h"
#include "stirpa/PassSupport.h"
#include "stirpa/StirpaImportForm.h"

namespace {

void AddFamilyNamePart(TIndividual& person, std::string_view kind, const std::string& namePart) {
  if (kind == "#0") {
    person.SetSurname(TrimText(person.Surname + " " + namePart));
    return;
  }
  AddFamilyNameVariant(person, kind, namePart);
}

void AddGivenNamePart(TIndividual& person, char kind, const std::string& name) {
  switch (kind) {
    case '0': person.SetGivenNames(TrimText(person.GivenNames + " " + name)); break;
    case '1': person.SetGivenNames(TrimText(person.GivenNames + " _" + name + "_")); break;  // call name
    case '3': person.SetGivenNames(TrimText(person.GivenNames + " " + name + "?")); break;   // uncertain
    // A slash of the register's text ("Ann/Marie") would begin the surname
    // of the variant's GEDCOM name.
    case '2':
    case 'G': person.AddNameVariant(nkNickname, WithoutSlashes(name) + " //"); break;
    default: person.AddNameVariant(nkVariation, WithoutSlashes(name) + " //"); break;  // '4' and every other kind
  }
}

}  // namespace

void ImportNames(TStirpaImportForm& form, TFamTree& tree) {
  TVKDBFNTX& table = form.dbTAB1;
  const std::vector<std::string>& names = form.RegisterNames;
  TIndividual* person = nullptr;
  int personNumber = -1;
  for (table.First(); !table.Eof(); table.Next()) {
    form.UpdateCounter(form.TAB1count, table);

    // Consecutive records of one person cost one lookup.
    const int number = DecodeRecordRef(form.dbTAB1CNR.AsString());
    if (number != personNumber) {
      person = PersonOfRecord(tree, number);
      personNumber = number;
    }
    if (!person) continue;

    const std::string* namePart = ListEntry(names, DecodeRecordRef(form.dbTAB1PNAME.AsString()));
    if (!namePart) continue;

    // The title is a register number written in decimal.
    const std::int64_t titleNumber = StrToInt64Def(TrimText(form.dbTAB1ATITEL.AsString()), 0);
    const std::string* title =
        titleNumber > 0 && titleNumber < static_cast<std::int64_t>(names.size())
            ? &names[static_cast<std::size_t>(titleNumber)]
            : nullptr;

    // A blank NTYP is an empty one and counts as a family-name part.
    const std::string nameKindField = form.dbTAB1NTYP.AsString();
    const std::string_view nameKind = TrimText(nameKindField);
    const std::int64_t ntyp = nameKind.empty() ? 0 : StrToInt64Def(nameKind, -1);
    const std::string kind = form.dbTAB1PTYP.AsString();
    if (ntyp == 0)
      AddFamilyNamePart(*person, kind, title ? *namePart + ", " + *title : *namePart);
    else if (ntyp == 1)
      AddGivenNamePart(*person, kind.size() >= 2 ? kind[1] : '\0', *namePart);
  }
}
