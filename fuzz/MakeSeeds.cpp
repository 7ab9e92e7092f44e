// Writes the seed corpora and dictionaries of the fuzz targets from the
// project's own examples and test fixtures:
//   make_fuzz_seeds SOURCE_DIR OUTPUT_DIR
// OUTPUT_DIR/seeds/<corpus>/ holds the seeds, OUTPUT_DIR/<name>.dict the
// dictionaries (the GEDCOM one from the reader's tag table and month words).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "gedcom/GedcomTags.h"
#include "model/DateTables.h"
#include "support/DatabaseContents.h"
#include "support/ExampleGdf.h"
#include "support/ImportDatabase.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF and byte-order marks as they are. A file that cannot be opened throws,
// and main turns that into exit status 1.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, std::string_view bytes) {
  // The seeds/<corpus> directories need not exist yet.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checking after the write catches both a failed open and a short write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteSeeds(const fs::path& dir, const std::vector<std::string>& seeds) {
  // Seeds are named seed1, seed2, and so on, in vector order; an empty vector writes nothing and
  // creates no directory.
  for (std::size_t i = 0; i < seeds.size(); ++i) WriteAll(dir / ("seed" + std::to_string(i + 1)), seeds[i]);
}

// One dictionary entry in the quoted form libFuzzer reads.
std::string DictEntry(std::string_view word) {
  static const char hex[] = "0123456789ABCDEF";
  std::string line = "\"";
  for (unsigned char c : word) {
    // Control bytes, bytes from 0x7F up, the quote and the backslash are written as \xHH; CR LF,
    // for example, becomes "\x0D\x0A".
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      line += "\\x";
      // Because c is unsigned char, c >> 4 and c & 15 are the two hex digits with no sign
      // extension; 0x0D gives hex[0] and hex[13].
      line += hex[c >> 4];
      line += hex[c & 15];
    } else {
      line += static_cast<char>(c);
    }
  }
  return line + "\"\n";
}

void WriteDict(const fs::path& path, const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += DictEntry(w);
  WriteAll(path, text);
}

// The GEDCOM files: the example GDF file, the files the writer's tests keep,
// and small files for the byte-order marks and character sets.
std::vector<std::string> GedcomSeeds(const fs::path& source) {
  // A missing examples/family.gdf throws, while the two test fixtures below are added only when
  // they exist.
  std::vector<std::string> seeds{MakeExampleGdf(), ReadAll(source / "examples/family.gdf")};
  for (const char* file : {"tests/plugin/data/example_gdf.ged", "tests/stirpa/data/example.ged"})
    if (fs::exists(source / file)) seeds.push_back(ReadAll(source / file));
  // One person, one family and one note record with CR LF line ends, covering coordinates, date
  // ranges and CONT/CONC continuation; it has no HEAD, so each character-set seed puts its own in
  // front.
  const std::string body =
      "0 @I1@ INDI\r\n1 NAME Anna /Weber/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE ABT 1850\r\n2 PLAC Feldhausen\r\n"
      "3 MAP\r\n4 LATI N53.5\r\n4 LONG E9.98\r\n1 FAMS @F1@\r\n1 NOTE @N1@\r\n"
      "0 @F1@ FAM\r\n1 WIFE @I1@\r\n1 MARR\r\n2 DATE BET 1870 AND 1872\r\n"
      "0 @N1@ NOTE first line\r\n1 CONT second line\r\n1 CONC  continued\r\n0 TRLR\r\n";
  // Six seeds with the same body, differing only in their CHAR line.
  for (const char* charset : {"ANSI", "ANSEL", "IBMPC", "UTF-8", "UNICODE", "ASCII"})
    seeds.push_back(std::string("0 HEAD\r\n1 CHAR ") + charset + "\r\n" + body);
  seeds.push_back("\xEF\xBB\xBF" "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME J\xC3\xBCrgen /M\xC3\xBCller/\n0 TRLR\n");
  // UTF-16 little-endian is built from the FF FE mark plus each ASCII byte followed by a zero
  // byte, so "0" becomes 30 00; this works only because the text is ASCII.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Eva /Ott/\r\n0 TRLR\r\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  seeds.push_back(utf16);
  return seeds;
}

std::vector<std::string> GedcomWords() {
  std::vector<std::string> words{"0 ", "1 ", "2 ", "3 ", "\r\n", "@I1@", "@F1@", "@N1@", "@S1@",
                                 "@#DHEBREW@", "@#DFRENCH R@", "@#DJULIAN@", "ANSI", "ANSEL", "IBMPC",
                                 "UTF-8", "UNICODE", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "BEF", "AFT",
                                 "BET", "AND", "ABT", "EST", "CAL", "FROM", "TO", "INT", "B.C."};
  // Tags are taken from code 1 on, with each alias added only when it is non-empty, so no empty
  // dictionary entry is written.
  for (std::size_t code = 1; code < GedcomTagTable.size(); ++code) {
    words.emplace_back(GedcomTagTable[code].Tag);
    if (!GedcomTagTable[code].Alias.empty()) words.emplace_back(GedcomTagTable[code].Alias);
  }
  for (auto m : DateTables::GregorianMonths) words.emplace_back(m);
  for (auto m : DateTables::HebrewMonths) words.emplace_back(m);
  for (auto m : DateTables::FrenchMonths) words.emplace_back(m);
  for (auto m : DateTables::GermanMonths) words.emplace_back(m.Word);
  return words;
}

// For the date parsers alone: it adds the German prefixes, the Gregorian calendar escape and
// punctuation, but has no level numbers or line ends.
std::vector<std::string> DateWords() {
  std::vector<std::string> words{"ABT", "UM", "CIRCA", "CA.", "BEF", "VOR", "AFT", "NACH", "FROM", "TO", "EST",
                                 "CAL", "BET", "BET.", "AND", "INT", "B.C.", "@#DHEBREW@", "@#DFRENCH R@",
                                 "@#DJULIAN@", "@#DGREGORIAN@", "/", "-", ".", "<", ">", "?", "(", ")"};
  for (auto m : DateTables::GregorianMonths) words.emplace_back(m);
  for (auto m : DateTables::HebrewMonths) words.emplace_back(m);
  for (auto m : DateTables::FrenchMonths) words.emplace_back(m);
  for (auto m : DateTables::GermanMonths) words.emplace_back(m.Word);
  return words;
}

// A database as one fuzz input: each table followed by its memo file, in
// the order the database target writes them.
std::string PackDatabase(const TStirpaDatabase& db) {
  std::vector<std::string> files;
  // Each of the eight tables is followed by its memo, which makes sixteen pieces; the database
  // target splits its input back in this order.
  for (const TDbfFixture* t : {&db.Registers, &db.Facts, &db.Abbreviations, &db.Places, &db.NameLinks, &db.Links,
                               &db.Persons, &db.Families}) {
    files.push_back(t->TableBytes());
    files.push_back(t->MemoBytes());
  }
  return Fuzz::PackFiles(files);
}

std::vector<std::string> DatabaseSeeds() {
  std::vector<std::string> seeds{PackDatabase(MakeExampleDatabase()), PackDatabase(MakeGeneratedDatabase(12))};
  // The tables with the fields the import reads and two blank records each.
  std::vector<std::string> blank;
  // The same sixteen-piece layout as PackDatabase, built from the import's own table descriptions,
  // with two blank records each.
  for (TImportTable t : {TImportTable::Register, TImportTable::SubjectArea, TImportTable::Abbreviation,
                         TImportTable::Place, TImportTable::NameLink, TImportTable::Link, TImportTable::Person,
                         TImportTable::Family}) {
    const TDbfFixture f = ImportTableFixture(t, 2);
    blank.push_back(f.TableBytes());
    blank.push_back(f.MemoBytes());
  }
  seeds.push_back(Fuzz::PackFiles(blank));
  return seeds;
}

// Tables of every memo layout with fields of the usual types.
std::vector<std::string> DbfSeeds() {
  std::vector<std::string> seeds;
  // One table per version byte, each with the same five fields and three records.
  for (std::uint8_t version : {0x03, 0x83, 0x8B, 0x8C, 0xF5, 0x30}) {
    TDbfFixture t(version);
    t.Field("NAME", 'C', 12).Field("COUNT", 'N', 6, 2).Field("BORN", 'D').Field("ALIVE", 'L').Field("TEXT", 'M');
    t.Record({"Anna", "12.50", "18500301", "T", "a memo text"});
    t.Record({"Bernd", "", "", "", std::string(700, 'x')}, true);
    t.Record({"", "-3", "19991231", "F", ""});
    seeds.push_back(Fuzz::PackFiles({t.TableBytes(), t.MemoBytes()}));
  }
  return seeds;
}

std::vector<std::string> DbfWords() {
  // The separator itself lets the fuzzer join or split pieces. Strings with zero bytes need their
  // explicit length, since the char* constructor stops at the first zero.
  return {std::string(Fuzz::FileSeparator), std::string("\x0D", 1), std::string("\x1A", 1), "C", "N", "D", "L", "M",
          "F", "I", "B", "T", "Y", "G", "P", "+", "O", "@", "W", std::string("\0\0\0\0", 4),
          std::string("\xFF\xFF\x08\x00", 4), std::string("\x00\x00\x00\x40", 4)};
}

}  // namespace

int main(int argc, char** argv) {
  // Anything but exactly two arguments is a usage error with exit status 2.
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_fuzz_seeds SOURCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  try {
    const fs::path source = argv[1], out = argv[2];
    // Old seeds are removed so the corpora hold this run's seeds only; the dictionaries are
    // rewritten in place by WriteAll's truncation.
    fs::remove_all(out / "seeds");
    WriteSeeds(out / "seeds/gedcom", GedcomSeeds(source));
    WriteSeeds(out / "seeds/database", DatabaseSeeds());
    WriteSeeds(out / "seeds/dbf", DbfSeeds());
    WriteSeeds(out / "seeds/gedcom_date",
               {"5 MAR 1760", "BET 1750/51 AND 5 MAR 1760", "ABT 1850", "FROM 1 JAN 1900 TO 1910", "BEF 12 B.C.",
                "@#DHEBREW@ 5 TSH 5700", "@#DFRENCH R@ 1 VEND 3", "INT 1850 (about then)", "um 3. M\xC4R 1799",
                "zw. 1800 und 1810", "AFT 31 DEC 1899", "(text only)"});
    WriteSeeds(out / "seeds/free_date",
               {"1850", "ca. 1850", "<1850", ">1850", "1850 1860", "1850 -", "- 1850", "12.3.1850", "3.1850",
                "?1850", "12.03.1850 - 14.5.1851", "1.1.1 v.Chr."});
    WriteSeeds(out / "seeds/age", {"> 12y 3m", "< 3d", "CHILD", "infant", "STILLBORN", "45", "1y 2m 3d", "-5y"});
    WriteSeeds(out / "seeds/coordinates", {"N53.5", "W9.98", "S12,5", "e0.000001", "JO43", "jo43xm", "5333N 01000E",
                                           "01000O 5333N", "5333N01000E", "4530S 17000W"});
    WriteDict(out / "gedcom.dict", GedcomWords());
    WriteDict(out / "date.dict", DateWords());
    WriteDict(out / "dbf.dict", DbfWords());
    WriteDict(out / "age.dict", {"CHILD", "INFANT", "STILLBORN", "<", ">", "y", "m", "d", " "});
    WriteDict(out / "coordinates.dict", {"N", "S", "E", "W", "O", ".", ",", " "});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
