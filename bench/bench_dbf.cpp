// Reading a large generated table: 200,000 person-like records with a memo
// for every tenth one, scanned the way the table passes scan them (field
// objects fetched once, values read per record) and with the counter check
// of the import dialog (RecNo against RecordCount for every record).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stirpa/Dbf.h"
#include "stirpa/DbfValues.h"

namespace {

namespace fs = std::filesystem;

constexpr int Records = 200000;

void PutLE(std::string& s, std::size_t at, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Padded(std::string v, std::size_t n, bool right = false) {
  if (v.size() >= n) return v.substr(0, n);
  return right ? std::string(n - v.size(), ' ') + v : v + std::string(n - v.size(), ' ');
}

// A dBase III table (version 0x03) with its .DBV memo file in a temporary directory.
struct TBenchTable {
  fs::path Dir;
  std::string Table;

  TBenchTable() {
    std::string tmpl = (fs::temp_directory_path() / "bench_dbf.XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    Dir = tmpl;
    Table = (Dir / "PER__BM.DBF").string();
    struct F { const char* Name; char Type; int Len; };
    const F fields[] = {{"CNR", 'C', 3}, {"NAME", 'C', 30}, {"VORNAME", 'C', 30}, {"GEBDAT", 'D', 8},
                        {"NR", 'N', 8}, {"BEMERKUNG", 'M', 10}};
    const int headerLen = 32 + 32 * 6 + 1;
    int recordLen = 1;
    for (const F& f : fields) recordLen += f.Len;
    std::string head(static_cast<std::size_t>(headerLen), '\0');
    head[0] = 0x03;
    PutLE(head, 4, Records, 4);
    PutLE(head, 8, static_cast<std::uint32_t>(headerLen), 2);
    PutLE(head, 10, static_cast<std::uint32_t>(recordLen), 2);
    std::size_t at = 32;
    for (const F& f : fields) {
      head.replace(at, std::string(f.Name).size(), f.Name);
      head[at + 11] = f.Type;
      head[at + 16] = static_cast<char>(f.Len);
      at += 32;
    }
    head[at] = 0x0D;
    std::string memo(512, '\0');
    std::string body;
    body.reserve(static_cast<std::size_t>(Records) * static_cast<std::size_t>(recordLen) + 1);
    for (int i = 1; i <= Records; ++i) {
      std::string ref(10, ' ');
      if (i % 10 == 0) {
        const std::string number = std::to_string(memo.size() / 512);
        ref = Padded(number, 10, true);
        std::string text = "Bemerkung zu Person " + std::to_string(i) + "\x8D\nzweite Zeile mit Umlaut \x84\x94\x81";
        text += "\x1A\x1A";
        text.resize((text.size() + 511) / 512 * 512, '\0');
        memo += text;
      }
      const char cnr[3] = {static_cast<char>(32 + i / 49284), static_cast<char>(32 + i / 222 % 222),
                           static_cast<char>(32 + i % 222)};
      body += ' ';
      body.append(cnr, 3);
      body += Padded("M\x81ller-" + std::to_string(i % 997), 30);
      body += Padded("Hans Peter", 30);
      body += "19" + std::to_string(10 + i % 90) + "0" + std::to_string(1 + i % 9) + "1" + std::to_string(i % 10);
      body += Padded(std::to_string(i), 8, true);
      body += ref;
    }
    body += '\x1A';
    std::ofstream(Table, std::ios::binary) << head << body;
    std::ofstream((Dir / "PER__BM.DBV").string(), std::ios::binary) << memo;
  }
  ~TBenchTable() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

const TBenchTable& Table() {
  static const TBenchTable table;
  return table;
}

// Record navigation and the raw bytes of two fields.
void BM_DbfScanRaw(benchmark::State& state) {
  TVKDBFNTX t("PER");
  t.SetDBFFileName(Table().Table);
  t.Open();
  const TVKDBFField& cnr = t.FieldByName("CNR");
  const TVKDBFField& name = t.FieldByName("NAME");
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (t.First(); !t.Eof(); t.Next()) bytes += cnr.RawValue().size() + name.RawValue().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_DbfScanRaw)->Unit(benchmark::kMillisecond);

// What a person pass does per record: text values, OEM conversion, the
// reference decoded, the date and number as text, the memo read and
// converted, and the counter check against RecordCount.
void BM_DbfScanValues(benchmark::State& state) {
  TVKDBFNTX t("PER");
  t.SetDBFFileName(Table().Table);
  t.Open();
  const TVKDBFField& cnr = t.FieldByName("CNR");
  const TVKDBFField& name = t.FieldByName("NAME");
  const TVKDBFField& vorname = t.FieldByName("VORNAME");
  const TVKDBFField& geb = t.FieldByName("GEBDAT");
  const TVKDBFField& nr = t.FieldByName("NR");
  const TVKDBFField& bem = t.FieldByName("BEMERKUNG");
  for (auto _ : state) {
    long long sum = 0;
    for (t.First(); !t.Eof(); t.Next()) {
      sum += DecodeRecordRef(cnr.AsString());
      sum += static_cast<long long>(OemText(name.AsString()).size() + OemText(vorname.AsString()).size());
      sum += static_cast<long long>(geb.AsString().size() + nr.AsString().size());
      std::string memo = bem.AsString();
      if (!memo.empty()) sum += static_cast<long long>(MemoText(std::move(memo)).size());
      if (t.RecNo() % 500 == 0 || t.RecNo() == t.RecordCount()) ++sum;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * Records);
}
BENCHMARK(BM_DbfScanValues)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
