// Date parsing and writing as the GEDCOM reader and writer meet them: once per
// DATE line of a file.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "model/Dates.h"

namespace {

constexpr std::array<std::string_view, 8> Texts{
    "5 MAR 1850",          "ABT 1850",       "BET 1750/51 AND 1760", "FROM 1850 TO 1860",
    "@#DJULIAN@ 12 FEB 1700", "VOR 5 M\xC4R 1850", "1850?",               "INT 5 MAR 1850 (x)"};

void BM_ParseGedcomDate(benchmark::State& state) {
  TDate date;
  std::size_t i = 0;
  for (auto _ : state) {
    ParseGedcomDate(date, Texts[i++ % Texts.size()]);
    benchmark::DoNotOptimize(date);
  }
}
BENCHMARK(BM_ParseGedcomDate);

void BM_DateToGedcom(benchmark::State& state) {
  std::array<TDate, Texts.size()> dates;
  for (std::size_t k = 0; k < Texts.size(); ++k) ParseGedcomDate(dates[k], Texts[k]);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(DateToGedcom(dates[i++ % dates.size()]));
}
BENCHMARK(BM_DateToGedcom);

}  // namespace

BENCHMARK_MAIN();
