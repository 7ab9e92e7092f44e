// Hostile inputs at growing sizes, read and written with living persons
// restricted: blocks nested ever deeper, one endless line, a file of CR
// bytes, persons who are all children and spouses of one family (the
// birth-year estimate asks around in circles), a long chain of undated
// generations, a note of many titles and a place of many parts. The time of
// a conversion should grow linearly with the input (the time per item stays
// flat; the fitted complexity is O(N) with a small RMS). The family of everyone does not yet: each person's estimate reads
// every child of each of their families, so N spouses of one family with N
// children cost N * N (the import paths write with no person restricted and
// never ask for the estimate).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gedcom/read/GedcomReader.h"
#include "gedcom/write/GedcomWriter.h"
#include "model/FamTree.h"
#include "support/BenchDir.h"

namespace {

namespace fs = std::filesystem;

const TBenchDir& BenchDir() {
  static TBenchDir dir("bench_hostile");
  return dir;
}

std::string Person(long long n) {
  return "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME P" + std::to_string(n) + " /X/\r\n";
}

// Reads the file into a fresh tree and writes it with living persons restricted.
void Convert(benchmark::State& state, const std::string& text) {
  const std::string source = BenchDir().Write("hostile.ged", text);
  const std::string dest = BenchDir().File("hostile-out.ged");
  for (auto _ : state) {
    NewCurrentTree();
    ReadGEDCOMFile(source, nullptr, false, nullptr);
    WriteGEDCOMFile(dest, true, /*hideLiving=*/true, false, true, true, false);
    FreeCurrentTree();
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_NestedBlocks(benchmark::State& state) {
  std::string text = "0 HEAD\r\n" + Person(1);
  for (long long level = 1; level <= state.range(0); ++level) text += std::to_string(level) + " _DEEP x\r\n";
  Convert(state, text + "0 TRLR\r\n");
}
BENCHMARK(BM_NestedBlocks)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_EndlessLine(benchmark::State& state) {
  Convert(state, "0 HEAD\r\n" + Person(1) + "1 NOTE " + std::string(static_cast<std::size_t>(state.range(0)), 'x'));
}
BENCHMARK(BM_EndlessLine)->RangeMultiplier(4)->Range(1 << 16, 1 << 24)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_OnlyCarriageReturns(benchmark::State& state) {
  Convert(state, std::string(static_cast<std::size_t>(state.range(0)), '\r'));
}
BENCHMARK(BM_OnlyCarriageReturns)->RangeMultiplier(4)->Range(1 << 16, 1 << 24)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_EveryoneInOneFamily(benchmark::State& state) {
  std::string text = "0 HEAD\r\n";
  for (long long p = 1; p <= state.range(0); ++p) text += Person(p) + "1 FAMC @F1@\r\n1 FAMS @F1@\r\n";
  text += "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n";
  for (long long p = 1; p <= state.range(0); ++p) text += "1 CHIL @I" + std::to_string(p) + "@\r\n";
  Convert(state, text + "0 TRLR\r\n");
}
BENCHMARK(BM_EveryoneInOneFamily)->RangeMultiplier(4)->Range(1 << 8, 1 << 12)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_UndatedGenerations(benchmark::State& state) {
  const long long n = state.range(0);
  std::string text = "0 HEAD\r\n";
  for (long long g = 1; g <= n; ++g) {
    text += Person(g) + "1 SEX M\r\n";
    if (g > 1) text += "1 FAMC @F" + std::to_string(g - 1) + "@\r\n";
    if (g < n) text += "1 FAMS @F" + std::to_string(g) + "@\r\n";
    if (g == n) text += "1 BIRT\r\n2 DATE 1700\r\n";
    if (g < n)
      text += "0 @F" + std::to_string(g) + "@ FAM\r\n1 HUSB @I" + std::to_string(g) + "@\r\n1 CHIL @I" +
              std::to_string(g + 1) + "@\r\n";
  }
  Convert(state, text + "0 TRLR\r\n");
}
BENCHMARK(BM_UndatedGenerations)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// One note of many titles, each put in front of the text before it.
void BM_NoteOfManyTitles(benchmark::State& state) {
  std::string text = "0 HEAD\r\n" + Person(1) + "1 NOTE @N1@\r\n0 @N1@ NOTE text\r\n";
  for (long long t = 1; t <= state.range(0); ++t) text += "1 TITL t" + std::to_string(t) + "\r\n";
  Convert(state, text + "0 TRLR\r\n");
}
BENCHMARK(BM_NoteOfManyTitles)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// One place of many parts (_COU lines), each added to the place before it.
void BM_PlaceOfManyParts(benchmark::State& state) {
  std::string text = "0 HEAD\r\n" + Person(1) + "1 BIRT\r\n2 PLAC p\r\n";
  for (long long t = 1; t <= state.range(0); ++t) text += "2 _COU c" + std::to_string(t) + "\r\n";
  Convert(state, text + "0 TRLR\r\n");
}
BENCHMARK(BM_PlaceOfManyParts)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
