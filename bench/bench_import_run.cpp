// The whole database import as the import dialog runs it: a generated
// database of n persons (n/2 families with husband, wife and a child, two
// name links and a birth per person, a marriage per family, witnesses and
// godparents) is opened, converted by all passes with progress and
// counters, and written as a GEDCOM file. The time per person must stay
// flat from 20,000 to 200,000 persons (complexity O(n)).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/FamTree.h"
#include "platform/Forms.h"
#include "stirpa/StirpaImportForm.h"

namespace {

namespace fs = std::filesystem;

struct TBenchField {
  const char* Name;
  char Type;
  int Length;
};

// Writes a dBase III table whose record i (1-based) gets its values from fill;
// values are cut or padded with blanks to the field lengths.
void WriteTable(const fs::path& path, const std::vector<TBenchField>& fields, int records,
                const std::function<void(int, std::vector<std::string>&)>& fill) {
  // The header is a 32-byte file header, one 32-byte descriptor per field and a terminator byte;
  // two fields give 32 + 64 + 1 = 97 bytes.
  const int headerLen = 32 + 32 * static_cast<int>(fields.size()) + 1;
  // Starts at 1 for the flag byte that each record begins with (the blank added per record); the
  // REG table gives 1 + 40 + 40 = 81.
  int recordLen = 1;
  for (const TBenchField& f : fields) recordLen += f.Length;
  std::string bytes(static_cast<std::size_t>(headerLen), '\0');
  bytes[0] = 0x03;
  // Writes the n low bytes of v at offset at, least significant first: a header length of 97
  // written with n = 2 becomes 0x61, 0x00.
  const auto put = [&](std::size_t at, unsigned v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // Record count at bytes 4 to 7, header length at 8 and 9, record length at 10 and 11; all other
  // header bytes stay zero.
  put(4, static_cast<unsigned>(records), 4);
  put(8, static_cast<unsigned>(headerLen), 2);
  put(10, static_cast<unsigned>(recordLen), 2);
  std::size_t at = 32;
  for (const TBenchField& f : fields) {
    // The name is copied without a terminator; the rest of its area is already zero because the
    // buffer was zero-filled, and a name must leave byte 11 free for the type letter.
    bytes.replace(at, std::string(f.Name).size(), f.Name);
    bytes[at + 11] = f.Type;
    bytes[at + 16] = static_cast<char>(f.Length);
    at += 32;
  }
  // After the loop, at is headerLen - 1, the last header byte.
  bytes[at] = 0x0D;
  bytes.reserve(bytes.size() + static_cast<std::size_t>(records) * static_cast<std::size_t>(recordLen) + 1);
  std::vector<std::string> values(fields.size());
  for (int i = 1; i <= records; ++i) {
    // Cleared before each fill, so any field the fill leaves untouched is written as all blanks.
    for (std::string& v : values) v.clear();
    // fill is called only when records > 0, which lets the empty ABK table pass nullptr.
    fill(i, values);
    bytes += ' ';
    for (std::size_t k = 0; k < fields.size(); ++k) {
      // Cut, then padded: "Feldhausen 12" in the 60-byte ORT field gets 47 trailing blanks.
      std::string v = values[k].substr(0, static_cast<std::size_t>(fields[k].Length));
      v.resize(static_cast<std::size_t>(fields[k].Length), ' ');
      bytes += v;
    }
  }
  bytes += '\x1A';
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

// A record number as a three-character reference field (base 222).
std::string Ref(int n) {
  // Three base-222 digits, each offset by 32 so the bytes lie in 32..253; 49284 is 222 * 222. For
  // n = 1000 the digits are 0, 4 and 112, giving bytes 32, 36 and 144.
  return {static_cast<char>(32 + n / 49284), static_cast<char>(32 + n / 222 % 222), static_cast<char>(32 + n % 222)};
}

// REG holds the surnames first and the given names after them; the TAB1 references are built from
// these counts.
constexpr int Surnames = 1000, GivenNames = 300, Places = 500;

// A generated database in a temporary directory, suffix BM.
class TBenchDatabase {
public:
  explicit TBenchDatabase(int persons) {
    std::string tmpl = (fs::temp_directory_path() / "bench_import.XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    Dir = tmpl;
    const int families = persons / 2;

    WriteTable(Dir / "REG__BM.DBF", {{"NAME", 'C', 40}, {"AUSGABE", 'C', 40}}, Surnames + GivenNames,
               [](int i, std::vector<std::string>& v) {
                 v[0] = i <= Surnames ? "M\x81ller-" + std::to_string(i) : "Johann " + std::to_string(i);
               });
    // Every fifth place gets LAND "D" and every seventh a LOCATOR; the memo field stays blank, so
    // no memo file is written.
    WriteTable(Dir / "ORT__BM.DBF",
               {{"ORT", 'C', 60}, {"LAND", 'C', 6}, {"PLZ", 'C', 6}, {"TER", 'C', 3}, {"ZUSPLZ", 'C', 6},
                {"LOCATOR", 'C', 6}, {"GOK", 'C', 11}, {"ABK", 'C', 15}, {"BEMERKUNG", 'M', 10}},
               Places, [](int i, std::vector<std::string>& v) {
                 v[0] = "Feldhausen " + std::to_string(i);
                 if (i % 5 == 0) v[1] = "D";
                 if (i % 7 == 0) v[5] = "JO41CN";
               });
    WriteTable(Dir / "ABK__BM.DBF", {{"ABK", 'C', 15}, {"TEXT", 'C', 60}}, 0, nullptr);
    WriteTable(Dir / "PER__BM.DBF", {{"SEX", 'C', 1}, {"KONF", 'C', 2}}, persons,
               [](int i, std::vector<std::string>& v) {
                 v[0] = i % 2 ? "M" : "F";
                 if (i % 3 == 0) v[1] = "ev";
               });
    WriteTable(Dir / "FAM__BM.DBF", {{"HEIRAT", 'C', 1}, {"GESCHIEDEN", 'C', 1}}, families,
               [](int i, std::vector<std::string>& v) {
                 v[0] = "J";
                 if (i % 20 == 0) v[1] = "J";
               });
    // Per family: husband, wife, a child, and a marriage witness for every
    // tenth; per tenth person a godparent.
    std::vector<std::string> links;
    // A link is the kind character followed by two 3-byte references (7 characters), split apart
    // again when TAB2 is written.
    const auto link = [&](char kind, int nr1, int nr2) { links.push_back(std::string(1, kind) + Ref(nr1) + Ref(nr2)); };
    for (int f = 1; f <= families; ++f) {
      // Family f has persons 2f - 1 and 2f as husband and wife.
      link('0', f, 2 * f - 1);
      link('1', f, 2 * f);
      // The child number always lies in 1..persons: with 20,000 persons, f = 3000 gives 21000 %
      // 20000 + 1 = 1001.
      link('3', f, (f * 7) % persons + 1);
      if (f % 10 == 0) link('5', f, (f * 13) % persons + 1);
    }
    for (int p = 10; p <= persons; p += 10) link('6', (p * 3) % persons + 1, p);
    WriteTable(Dir / "TAB2_BM.DBF",
               {{"KZ", 'C', 1}, {"NR1", 'C', 3}, {"NR2", 'C', 3}, {"LFDNR", 'C', 1}, {"QKZ", 'C', 1}},
               static_cast<int>(links.size()), [&](int i, std::vector<std::string>& v) {
                 const std::string& l = links[static_cast<std::size_t>(i - 1)];
                 v[0] = l.substr(0, 1);
                 v[1] = l.substr(1, 3);
                 v[2] = l.substr(4, 3);
               });
    // Per person a surname and a given name.
    WriteTable(Dir / "TAB1_BM.DBF",
               {{"CNR", 'C', 3}, {"NTYP", 'C', 1}, {"PNAME", 'C', 3}, {"ATITEL", 'C', 3}, {"PTYP", 'C', 2}, {"QKZ", 'C', 1}},
               2 * persons, [](int i, std::vector<std::string>& v) {
                 // Records 2k - 1 and 2k belong to person k. For i = 5, person 3 gets the surname
                 // Ref(4); for i = 6, the given name Ref(1004).
                 const int person = (i + 1) / 2;
                 const bool given = i % 2 == 0;
                 v[0] = Ref(person);
                 v[1] = given ? "1" : "0";
                 v[2] = Ref(given ? Surnames + 1 + person % GivenNames : 1 + person % Surnames);
                 v[4] = "#0";
               });
    // Per person a birth, per family a marriage.
    WriteTable(Dir / "DAT__BM.DBF",
               {{"SACHTYP", 'C', 1}, {"CNR", 'C', 3},      {"TYP", 'C', 4},      {"VREG", 'C', 3},
                {"DAT_V", 'C', 8},   {"DAT_V_S", 'C', 1},  {"DAT_B", 'C', 8},    {"DAT_B_S", 'C', 1},
                {"ORT_V", 'C', 25},  {"ORT", 'C', 3},      {"ORT_S", 'C', 1},    {"SACHEXP", 'C', 1},
                {"KBEM", 'C', 80},   {"BEMERKUNG", 'M', 10}, {"BILDER", 'M', 10}, {"QUELLE", 'C', 3},
                {"SEITE", 'C', 5},   {"SEITE_POS", 'C', 4}, {"REG_NR", 'C', 20}, {"QORIG", 'M', 10},
                {"QKOMM", 'M', 10}},
               persons + families, [persons](int i, std::vector<std::string>& v) {
                 // The first persons records are births with the person number as owner; the rest
                 // are marriages with the family number (i - persons).
                 const bool person = i <= persons;
                 const int owner = person ? i : i - persons;
                 v[0] = person ? "0" : "1";
                 v[1] = Ref(owner);
                 v[2] = person ? "#001" : "#102";
                 // An eight-character value whose year runs from 1700 to 1949: owner 260 gives
                 // "15051710".
                 v[4] = "1505" + std::to_string(1700 + owner % 250);
                 if (owner % 9 == 0) v[5] = "u";
                 // The place reference stays within 1..Places, the records written to ORT.
                 v[9] = Ref(1 + owner % Places);
                 if (owner % 4 == 0) v[12] = "aus dem Kirchenbuch";
               });
  }
  ~TBenchDatabase() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  // Has a trailing slash, so file names can be appended directly.
  std::string DirName() const { return Dir.string() + "/"; }

private:
  fs::path Dir;
};

void BM_DatabaseImportRun(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  // Generated once per size, outside the timed loop.
  const TBenchDatabase db(persons);
  // A failed import prints its message and aborts the run instead of reporting through the error
  // box; the previous handler is restored after the loop.
  const TErrorBoxHandler previous = SetErrorBoxHandler([](const std::string&, const std::string& message) {
    std::fprintf(stderr, "import failed: %s\n", message.c_str());
    std::abort();
  });
  const std::string dest = db.DirName() + "out.ged";
  for (auto _ : state) {
    TStirpaImportForm form;
    form.DatabaseDir = db.DirName();
    form.DatabaseSuffix = "BM";
    form.DestFileName = dest;
    // Runs the whole import: opening the tables, all passes, and writing dest.
    form.ShowModal();
    // Fails the run if the import did not finish or the tree lacks any generated person.
    if (!form.Completed() || form.Tree()->Individuals.Count() != persons) std::abort();
  }
  FreeCurrentTree();
  SetErrorBoxHandler(previous);
  // N is the person count, for the O(n) fit.
  state.SetComplexityN(persons);
  state.SetItemsProcessed(state.iterations() * persons);
  state.counters["persons"] = persons;
}
BENCHMARK(BM_DatabaseImportRun)
    ->Arg(20000)
    ->Arg(50000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
