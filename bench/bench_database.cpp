// The table passes of the database import over generated databases of
// 20,000, 60,000 and 200,000 persons (families of five, name parts, links,
// witnesses, godparents, births, deaths, occupations and marriages with
// places, register sources and remarks), written once per size by the
// project's database generator. Each iteration opens the tables and runs
// every pass in the order of the import run into a fresh tree, which is
// freed again; the GEDCOM writer is not part of it. The time per record
// (of all tables, the link table counted twice as the run reads it twice)
// must stay flat as the database grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <unistd.h>

#include "model/FamTree.h"
#include "stirpa/ImportPasses.h"
#include "stirpa/StirpaImportForm.h"
#include "support/DatabaseContents.h"

namespace {

namespace fs = std::filesystem;

// The generated databases, one directory per size, removed at exit.
class TDatabases {
public:
  ~TDatabases() {
    std::error_code ec;
    if (!Root.empty()) fs::remove_all(Root, ec);
  }
  const std::string& DirOf(int persons) {
    auto it = Dirs.find(persons);
    if (it != Dirs.end()) return it->second;
    if (Root.empty()) {
      Root = fs::temp_directory_path() / ("stirpa-bench-database-" + std::to_string(getpid()));
      fs::create_directories(Root);
    }
    const fs::path dir = Root / std::to_string(persons);
    fs::create_directories(dir);
    MakeGeneratedDatabase(persons).Write(dir.string(), "BM");
    return Dirs.emplace(persons, dir.string() + "/").first->second;
  }

private:
  fs::path Root;
  std::map<int, std::string> Dirs;
};

TDatabases Databases;

void OpenTables(TStirpaImportForm& form, const std::string& dir) {
  struct {
    TVKDBFNTX& Table;
    const char* Prefix;
  } tables[] = {{form.dbREG, "REG__"}, {form.dbDAT, "DAT__"},   {form.ABK, "ABK__"},  {form.dbORT, "ORT__"},
                {form.dbTAB1, "TAB1_"}, {form.dbTAB2, "TAB2_"}, {form.FAM, "FAM__"}, {form.PER, "PER__"}};
  for (auto& t : tables) {
    t.Table.SetDBFFileName(dir + t.Prefix + "BM.DBF");
    t.Table.Open();
  }
}

void BM_DatabasePasses(benchmark::State& state) {
  const std::string& dir = Databases.DirOf(static_cast<int>(state.range(0)));
  long long records = 0;
  for (auto _ : state) {
    TCurrentTreeScope scope;
    TFamTree& tree = *scope;
    TStirpaImportForm form;
    OpenTables(form, dir);
    RunImportPassesInOrder(form, tree);
    benchmark::DoNotOptimize(tree.Individuals.Count());
    records = 0;
    for (const TVKDBFNTX* t : {&form.dbREG, &form.dbORT, &form.PER, &form.FAM, &form.dbTAB2, &form.dbTAB1,
                               &form.dbDAT, &form.dbTAB2})
      records += t->RecordCount();
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["time_per_record"] = benchmark::Counter(
      static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DatabasePasses)->Arg(20000)->Arg(60000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
