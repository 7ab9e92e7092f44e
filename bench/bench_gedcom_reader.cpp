// The GEDCOM reader on generated files: repositories that the driver merges
// and numbers after the read (time per repository should stay flat from a
// thousand to fifty thousand), and a file of persons and families read,
// resolved and freed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gedcom/read/GedcomReader.h"
#include "model/FamTree.h"
#include "support/BenchDir.h"

namespace {

namespace fs = std::filesystem;

const TBenchDir& BenchDir() {
  static TBenchDir dir("bench_gedcom_reader");
  return dir;
}

// n repositories under a few dozen names: every third one repeats the name
// and address of the one before it (a merge), the others share a name with
// different addresses (numbered); each has a note and a source citing it.
std::string Repositories(int n) {
  std::string s = "0 HEAD\r\n1 SOUR BENCH\r\n1 CHAR ANSI\r\n";
  for (int i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    const int address = i % 3 == 2 ? i - 1 : i;
    s += "0 @R" + id + "@ REPO\r\n1 NAME Archiv " + std::to_string(i % 37) + "\r\n";
    s += "1 ADDR Strasse " + std::to_string(address) + "\r\n2 CITY Ort\r\n";
    s += "1 NOTE Bestand " + id + "\r\n";
    s += "0 @S" + id + "@ SOUR\r\n1 TITL Quelle " + id + "\r\n1 REPO @R" + id + "@\r\n";
  }
  return s + "0 TRLR\r\n";
}

// n persons in families of two parents and two children, with births,
// deaths, places, notes and sources: the shape of an ordinary family file.
std::string Persons(int n) {
  std::string s = "0 HEAD\r\n1 SOUR BENCH\r\n1 CHAR ANSI\r\n";
  s += "0 @S1@ SOUR\r\n1 TITL Kirchenbuch\r\n";
  for (int i = 1; i <= n; ++i) {
    const std::string id = std::to_string(i);
    const int family = (i + 3) / 4;
    s += "0 @I" + id + "@ INDI\r\n1 NAME Hans" + id + " /Meier" + std::to_string(i % 97) + "/\r\n";
    s += i % 2 ? "1 SEX M\r\n" : "1 SEX F\r\n";
    s += "1 BIRT\r\n2 DATE " + std::to_string(1 + i % 28) + " MAR " + std::to_string(1700 + i % 300) + "\r\n";
    s += "2 PLAC Ort " + std::to_string(i % 211) + "\r\n2 SOUR @S1@\r\n3 PAGE " + id + "\r\n";
    if (i % 3 == 0) s += "1 DEAT\r\n2 DATE ABT " + std::to_string(1760 + i % 300) + "\r\n";
    if (i % 4 == 0) s += "1 NOTE Er war Schuhmacher.\r\n2 CONT Er wohnte am Markt.\r\n";
    s += (i % 4 < 2 && i % 4 != 0 ? "1 FAMS @F" : "1 FAMC @F") + std::to_string(family) + "@\r\n";
  }
  for (int f = 1; f <= (n + 3) / 4; ++f) {
    const int first = 4 * f - 3;
    s += "0 @F" + std::to_string(f) + "@ FAM\r\n1 HUSB @I" + std::to_string(first) + "@\r\n1 WIFE @I" +
         std::to_string(first + 1) + "@\r\n1 CHIL @I" + std::to_string(first + 2) + "@\r\n1 CHIL @I" +
         std::to_string(first + 3) + "@\r\n1 MARR\r\n2 DATE " + std::to_string(1720 + f % 280) + "\r\n";
  }
  return s + "0 TRLR\r\n";
}

void ReadFile(benchmark::State& state, const std::string& path, std::int64_t items) {
  for (auto _ : state) {
    TCurrentTreeScope tree;
    benchmark::DoNotOptimize(ReadGEDCOMFile(path, nullptr, false, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * items);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

void BM_ReadRepositories(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = BenchDir().Write("repositories" + std::to_string(n) + ".ged", Repositories(n));
  ReadFile(state, path, n);
}
BENCHMARK(BM_ReadRepositories)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadPersons(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string path = BenchDir().Write("persons" + std::to_string(n) + ".ged", Persons(n));
  ReadFile(state, path, n);
}
BENCHMARK(BM_ReadPersons)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
