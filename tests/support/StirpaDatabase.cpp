/*
 * Fills the eight tables of a test database record by record and writes them as DBF files. The
 * constructor fixes each table's field layout once, and every Add call must then pass its values
 * in exactly that field order. The numbers the Add calls return are what later name parts, links
 * and facts refer to through Ref. Write only stores what was added, so all Add calls come before
 * it.
 */
#include "support/StirpaDatabase.h"

#include <stdexcept>

TStirpaDatabase::TStirpaDatabase(bool withOutputForms)
    : Registers(0x03), Places(0x03), Persons(0x03), Families(0x03), NameLinks(0x03), Links(0x03), Facts(0x03),
      Abbreviations(0x03) {
  // Every table ends in a SYSKZ field, which each Add method fills with one blank.
  Registers.Field("NAME", 'C', 60);
  if (withOutputForms) Registers.Field("AUSGABE", 'C', 60);
  Registers.Field("SYSKZ", 'C', 1);

  Places.Field("ORT", 'C', 60).Field("LAND", 'C', 6).Field("PLZ", 'C', 6).Field("TER", 'C', 3);
  Places.Field("ZUSPLZ", 'C', 6).Field("LOCATOR", 'C', 6).Field("GOK", 'C', 11).Field("ABK", 'C', 15);
  Places.Field("BEMERKUNG", 'M').Field("SYSKZ", 'C', 1);

  Persons.Field("SEX", 'C', 1).Field("KONF", 'C', 2).Field("SYSKZ", 'C', 1);
  Families.Field("HEIRAT", 'C', 1).Field("GESCHIEDEN", 'C', 1).Field("SYSKZ", 'C', 1);

  NameLinks.Field("CNR", 'C', 3).Field("NTYP", 'C', 1).Field("PNAME", 'C', 3).Field("ATITEL", 'C', 3);
  NameLinks.Field("PTYP", 'C', 2).Field("QKZ", 'C', 1);
  Links.Field("KZ", 'C', 1).Field("NR1", 'C', 3).Field("NR2", 'C', 3).Field("LFDNR", 'C', 1).Field("QKZ", 'C', 1);

  Facts.Field("SACHTYP", 'C', 1).Field("CNR", 'C', 3).Field("TYP", 'C', 4).Field("VREG", 'C', 3);
  Facts.Field("DAT_V", 'C', 8).Field("DAT_V_S", 'C', 1).Field("DAT_B", 'C', 8).Field("DAT_B_S", 'C', 1);
  Facts.Field("ORT_V", 'C', 25).Field("ORT", 'C', 3).Field("ORT_S", 'C', 1).Field("SACHEXP", 'C', 1);
  Facts.Field("KBEM", 'C', 80).Field("BEMERKUNG", 'M').Field("BILDER", 'M').Field("QUELLE", 'C', 3);
  Facts.Field("SEITE", 'C', 5).Field("SEITE_POS", 'C', 4).Field("REG_NR", 'C', 20);
  Facts.Field("QORIG", 'M').Field("QKOMM", 'M');

  Abbreviations.Field("ABK", 'C', 15).Field("TEXT", 'C', 60);
}

std::string TStirpaDatabase::Ref(int n) {
  // 222 cubed is 10,941,048, the first number that no longer fits in three digits.
  if (n < 0 || n >= 222 * 222 * 222) throw std::out_of_range("record number beyond three base-222 digits");
  std::string s(3, ' ');
  // 49284 is 222 squared; for example, 300 gives the digits 0, 1 and 78, that is, the character
  // codes 32, 33 and 110.
  s[0] = static_cast<char>(32 + n / 49284);
  s[1] = static_cast<char>(32 + n / 222 % 222);
  s[2] = static_cast<char>(32 + n % 222);
  return s;
}

int TStirpaDatabase::AddRegister(const std::string& name, const std::string& outputForm) {
  // A flag byte plus NAME, AUSGABE and SYSKZ make 122 bytes only when the register was built with
  // output forms; otherwise the output form is dropped.
  if (Registers.RecordLength() == 1 + 60 + 60 + 1)
    Registers.Record({name, outputForm, " "});
  else
    Registers.Record({name, " "});
  // The count grows only after the record is appended, so the first entry is number 1 and matches
  // Ref(1).
  return ++RegisterCount;
}

int TStirpaDatabase::AddPlace(const TPlace& p) {
  Places.Record({p.Name, p.Country, p.PostalCode, p.Territory, p.FurtherPostalCode, p.Locator, p.Coordinates,
                 p.Abbreviation, p.Remark, " "});
  return ++PlaceCount;
}

int TStirpaDatabase::AddPerson(const std::string& sex, const std::string& religion) {
  Persons.Record({sex, religion, " "});
  return ++PersonCount;
}

int TStirpaDatabase::AddFamily(const std::string& married, const std::string& divorced) {
  Families.Record({married, divorced, " "});
  return ++FamilyCount;
}

void TStirpaDatabase::AddNamePart(int person, int registerEntry, const std::string& partKind,
                                  const std::string& nameType, const std::string& title) {
  NameLinks.Record({Ref(person), nameType, Ref(registerEntry), title, partKind, " "});
}

void TStirpaDatabase::AddLink(const std::string& kind, int first, int second) {
  Links.Record({kind, Ref(first), Ref(second), "1", " "});
}

int TStirpaDatabase::AddFact(const TFact& f) {
  // A zero Value, Place or Source gives an empty field rather than Ref(0); SACHEXP is written as
  // one blank for every fact.
  Facts.Record({f.OwnerKind, Ref(f.Owner), f.Code, f.Value ? Ref(f.Value) : "", f.Start, f.StartStatus, f.End,
                f.EndStatus, f.PlacePrefix, f.Place ? Ref(f.Place) : "", f.PlaceStatus, " ", f.ShortRemark, f.Remark,
                f.Pictures, f.Source ? Ref(f.Source) : "", f.Page, f.PagePosition, f.RegisterNumber, f.Quote,
                f.Comment});
  return ++FactCount;
}

// Each table's name is its fixed prefix followed by the one suffix, as in the version 3.4 names
// the import looks for.
void TStirpaDatabase::Write(const std::string& dir, const std::string& suffix) const {
  Registers.Write(dir, "REG__" + suffix);
  Places.Write(dir, "ORT__" + suffix);
  Persons.Write(dir, "PER__" + suffix);
  Families.Write(dir, "FAM__" + suffix);
  NameLinks.Write(dir, "TAB1_" + suffix);
  Links.Write(dir, "TAB2_" + suffix);
  Facts.Write(dir, "DAT__" + suffix);
  Abbreviations.Write(dir, "ABK__" + suffix);
}
