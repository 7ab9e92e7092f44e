// A Stirpa database for tests of the import: the eight tables with the
// fields the import reads, written with blank records into a directory of
// its own under version 3.4 or version 4.0 file names (database suffix AB).
#pragma once

#include <array>
#include <map>
#include <string>

#include "support/DbfFixture.h"
#include "support/TempDir.h"

enum class TImportTable { Register, SubjectArea, Abbreviation, Place, NameLink, Link, Person, Family };

struct TImportTableNames {
  TImportTable Table;
  const char* V34;  // version 3.4 file name
  const char* V40;  // version 4.0 file name (the same for tables that have only one)
};
// In the order in which the import dialog looks for the tables.
extern const std::array<TImportTableNames, 8> ImportTableNames;

// A table with the fields the import reads and the given number of records
// whose values are all blank (the places table as FoxPro, the others dBase III).
TDbfFixture ImportTableFixture(TImportTable table, int records = 0);

class TImportDatabase {
public:
  // The directory with a trailing '/'.
  std::string DirName() const { return Dir.Path() + "/"; }
  std::string Path(const std::string& fileName) const { return Dir.File(fileName); }
  // Writes a table (and its memo file) under a file name.
  void Write(TImportTable table, const std::string& fileName, int records = 0) const;
  void Write(const TDbfFixture& table, const std::string& fileName) const;
  // All eight tables under their version 3.4 (or 4.0) names, with blank records.
  void WriteAll(bool version40 = false, const std::map<TImportTable, int>& records = {}) const;

  TTempDir Dir;
};
