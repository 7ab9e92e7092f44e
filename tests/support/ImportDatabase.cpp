/*
 * Builds blank test tables for the import from one field list per table: ImportTableFixture turns
 * FieldsOf into a TDbfFixture with empty records, and the TImportDatabase writers store it and its
 * memo file in the object's temporary directory. WriteAll walks ImportTableNames, so the tables
 * are written in the order the import dialog looks for them.
 */
#include "support/ImportDatabase.h"

#include <vector>

// Places, name links and links carry the same file name under both versions; the other five tables
// change their name for version 4.0.
const std::array<TImportTableNames, 8> ImportTableNames{{
    {TImportTable::Register, "REG__AB.DBF", "NAM1_AB0.DBF"},
    {TImportTable::SubjectArea, "DAT__AB.DBF", "DAT1_AB0.DBF"},
    {TImportTable::Abbreviation, "ABK__AB.DBF", "ABK1_AB0.DBF"},
    {TImportTable::Place, "ORT__AB.DBF", "ORT__AB.DBF"},
    {TImportTable::NameLink, "TAB1_AB.DBF", "TAB1_AB.DBF"},
    {TImportTable::Link, "TAB2_AB.DBF", "TAB2_AB.DBF"},
    {TImportTable::Person, "PER__AB.DBF", "PER1_AB0.DBF"},
    {TImportTable::Family, "FAM__AB.DBF", "FAM1_AB0.DBF"},
}};

namespace {

struct TFieldRow {
  const char* Name;
  char Type;
  int Length;  // 0 for memo fields
};

// The order of the fields here is the column order of each table, and ImportTableFixture passes
// blank values in that order; the empty result after the switch only serves a value outside the
// enumeration.
std::vector<TFieldRow> FieldsOf(TImportTable table) {
  switch (table) {
    case TImportTable::Register: return {{"NAME", 'C', 40}, {"AUSGABE", 'C', 40}};
    case TImportTable::SubjectArea:
      return {{"SACHTYP", 'C', 1}, {"CNR", 'C', 3},     {"TYP", 'C', 4},      {"VREG", 'C', 3},
              {"DAT_V", 'C', 8},   {"DAT_V_S", 'C', 1}, {"DAT_B", 'C', 8},    {"DAT_B_S", 'C', 1},
              {"ORT_V", 'C', 25},  {"ORT", 'C', 3},     {"ORT_S", 'C', 1},    {"SACHEXP", 'C', 1},
              {"KBEM", 'C', 80},   {"BEMERKUNG", 'M', 0}, {"BILDER", 'M', 0}, {"QUELLE", 'C', 3},
              {"SEITE", 'C', 5},   {"SEITE_POS", 'C', 4}, {"REG_NR", 'C', 20}, {"QORIG", 'M', 0},
              {"QKOMM", 'M', 0}};
    case TImportTable::Abbreviation: return {{"ABK", 'C', 15}, {"TEXT", 'C', 60}};
    case TImportTable::Place:
      return {{"ORT", 'C', 60},    {"LAND", 'C', 6}, {"PLZ", 'C', 6}, {"TER", 'C', 3},         {"ZUSPLZ", 'C', 6},
              {"LOCATOR", 'C', 6}, {"GOK", 'C', 11}, {"ABK", 'C', 15}, {"BEMERKUNG", 'M', 0}};
    case TImportTable::NameLink:
      return {{"CNR", 'C', 3}, {"NTYP", 'C', 1}, {"PNAME", 'C', 3}, {"ATITEL", 'C', 3}, {"PTYP", 'C', 2}, {"QKZ", 'C', 1}};
    case TImportTable::Link: return {{"KZ", 'C', 1}, {"NR1", 'C', 3}, {"NR2", 'C', 3}, {"LFDNR", 'C', 1}, {"QKZ", 'C', 1}};
    case TImportTable::Person: return {{"SEX", 'C', 1}, {"KONF", 'C', 2}};
    case TImportTable::Family: return {{"HEIRAT", 'C', 1}, {"GESCHIEDEN", 'C', 1}};
  }
  return {};
}

}  // namespace

TDbfFixture ImportTableFixture(TImportTable table, int records) {
  // The places table gets a version byte of its own, the FoxPro one of the header, and every other
  // table the dBase III one.
  TDbfFixture t(table == TImportTable::Place ? 0xF5 : 0x03);
  const std::vector<TFieldRow> fields = FieldsOf(table);
  for (const TFieldRow& f : fields) t.Field(f.Name, f.Type, f.Length);
  // Each record holds one empty string per field, so three records for the persons table give
  // three records of two blank values.
  for (int i = 0; i < records; ++i) t.Record(std::vector<std::string>(fields.size()));
  return t;
}

void TImportDatabase::Write(const TDbfFixture& table, const std::string& fileName) const {
  Dir.Write(fileName, table.TableBytes());
  const std::string memo = table.MemoExtension();
  // The memo file keeps the table's name up to its last '.' and appends the fixture's memo
  // extension; a fixture that reports no extension gets no second file.
  if (!memo.empty()) Dir.Write(fileName.substr(0, fileName.rfind('.')) + memo, table.MemoBytes());
}

void TImportDatabase::Write(TImportTable table, const std::string& fileName, int records) const {
  Write(ImportTableFixture(table, records), fileName);
}

void TImportDatabase::WriteAll(bool version40, const std::map<TImportTable, int>& records) const {
  for (const TImportTableNames& n : ImportTableNames) {
    const auto it = records.find(n.Table);
    Write(n.Table, version40 ? n.V40 : n.V34, it == records.end() ? 0 : it->second);
  }
}
