// A whole database of the genealogy program in the layout the import reads:
// the eight tables, filled record by record and written into a directory
// under one suffix (REG__<suffix>.DBF, ORT__<suffix>.DBF with its .DBV memo
// file, ...). Used by the pass tests, the example generator and the
// benchmarks. Texts are stored as given: pass OEM (code page 850) bytes
// where the database would hold them.
#pragma once

#include <string>

#include "support/DbfFixture.h"

class TStirpaDatabase {
public:
  // withOutputForms: the register has the AUSGABE field (version 3.4
  // databases); without it, the layout of version 4.0 registers.
  explicit TStirpaDatabase(bool withOutputForms = true);

  // Each Add... returns the number of the record it appended (from 1).
  int AddRegister(const std::string& name, const std::string& outputForm = "");

  struct TPlace {
    std::string Name, Country, PostalCode, Territory, FurtherPostalCode, Locator, Coordinates, Abbreviation;
    std::string Remark;  // memo
  };
  int AddPlace(const TPlace& place);
  int AddPlace(const std::string& name) { return AddPlace(TPlace{name, {}, {}, {}, {}, {}, {}, {}, {}}); }

  int AddPerson(const std::string& sex, const std::string& religion = "");
  int AddFamily(const std::string& married, const std::string& divorced = "");

  // A name part of a person: the register entry, its kind (PTYP, such as
  // "#0"), the name type (NTYP: "0" family name, "1" given name) and an
  // optional title as a register number written in decimal.
  void AddNamePart(int person, int registerEntry, const std::string& partKind, const std::string& nameType,
                   const std::string& title = "");

  // A link: kind "0" husband, "1" wife, "3" child (family, person); "5"
  // marriage witness (family, person); "6" godparent (godparent, child).
  void AddLink(const std::string& kind, int first, int second);

  struct TFact {
    std::string OwnerKind = "0";  // SACHTYP: "0" person, "1" family
    int Owner = 0;
    std::string Code;  // TYP
    int Value = 0;     // VREG: register entry, 0 for none
    std::string Start, StartStatus, End, EndStatus;  // DDMMYYYY and status letters
    std::string PlacePrefix;                         // ORT_V
    int Place = 0;
    std::string PlaceStatus;
    std::string ShortRemark;            // KBEM
    std::string Remark;                 // memo BEMERKUNG
    std::string Pictures;               // memo BILDER
    int Source = 0;                     // QUELLE: register entry, 0 for none
    std::string Page, PagePosition, RegisterNumber;
    std::string Quote, Comment;         // memos QORIG, QKOMM
  };
  int AddFact(const TFact& fact);

  // Writes the eight tables into dir.
  void Write(const std::string& dir, const std::string& suffix) const;

  // A record reference as the tables store it: three characters of a
  // base-222 number (digits are the character codes minus 32); 0 gives
  // three blanks.
  static std::string Ref(int recordNumber);

  TDbfFixture Registers, Places, Persons, Families, NameLinks, Links, Facts, Abbreviations;

  int RegisterCount = 0, PlaceCount = 0, PersonCount = 0, FamilyCount = 0, FactCount = 0;
};
