// Throughput of the GEDCOM writer: a generated tree of 200,000 persons in
// 100,000 families, with dated and placed events, citations, notes and
// locations, written to a file; and the line operation alone into memory.
// Time and bytes per run should grow linearly with the tree (compare the
// 50,000 and 200,000 person runs).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gedcom/write/GedcomWriter.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Note.h"
#include "model/Source.h"

namespace {

namespace fs = std::filesystem;

// Aborts when mkdtemp fails, since no output file could be written. The destructor removes the
// directory with everything in it and ignores errors.
struct TBenchDir {
  fs::path Dir;
  TBenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "bench_writer.XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so tmpl then holds the created path.
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    Dir = tmpl;
  }
  ~TBenchDir() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
};

// A function-local static: made on the first call, removed at program exit, and shared by both
// write benchmarks.
TBenchDir& BenchDir() {
  static TBenchDir dir;
  return dir;
}

// Day and month come from the year: 1705 gives day 1 + 1705 % 28 = 26 and month 1 + 1705 % 12 = 2.
// The callers use the return value of events.AddEvent to attach a citation or a value.
TEvent* AddEvent(TEvents& events, std::uint8_t kind, std::uint16_t year, const std::string& place) {
  auto event = std::make_unique<TEvent>();
  event->Kind = kind;
  event->Date.Day = static_cast<std::uint16_t>(1 + year % 28);
  event->Date.Month = static_cast<std::uint16_t>(1 + year % 12);
  event->Date.Year = year;
  event->Place = place;
  return events.AddEvent(std::move(event));
}

// A tree of persons persons: couples with two children each, every person
// with a birth, half with a death and an occupation; 2,000 places (every
// second one with coordinates), 1,000 sources cited by every birth, a note on
// every tenth person.
std::unique_ptr<TCurrentTreeScope> BuildTree(int persons) {
  // Returned to the caller, so the tree it makes current lives until that pointer is dropped.
  auto scope = std::make_unique<TCurrentTreeScope>();
  std::vector<std::string> places;
  for (int i = 0; i < 2000; ++i) {
    places.push_back("Ort " + std::to_string(i) + ", Kreis " + std::to_string(i / 20));
    auto* location = new TLocation("@LOC@");
    location->Name = places.back();
    if (i % 2 == 0) {
      // Only even places get coordinates: i = 100 gives latitude 50.1 and longitude 8.05.
      location->Latitude = 50.0f + static_cast<float>(i) / 1000.0f;
      location->Longitude = 8.0f + static_cast<float>(i) / 2000.0f;
    }
  }
  std::vector<TSource*> sources;
  for (int i = 0; i < 1000; ++i) {
    auto* source = new TSource();
    source->TitleLines = {"Kirchenbuch der Gemeinde " + std::to_string(i) + ", Taufen, Trauungen und Begraebnisse"};
    source->Abbreviation = "KB " + std::to_string(i);
    sources.push_back(source);
  }
  // Set when i % 4 == 0. Since i starts at 0, cases 1 to 3 always find the family of the current
  // group of four.
  TFamily* family = nullptr;
  for (int i = 0; i < persons; ++i) {
    auto* person = new TIndividual();
    person->GivenNames = (i % 2 == 0) ? "Johann Georg" : "Anna Maria";
    person->Surname = "Familienname" + std::to_string(i / 4);
    person->SetSex(i % 2 == 0 ? "M" : "F");
    // Years cycle from 1700 to 1899. Deaths fall 60 years later and marriages 25 years later.
    const auto year = static_cast<std::uint16_t>(1700 + i % 200);
    TEvent* birth = AddEvent(person->Events, ekBIRT, year, places[static_cast<std::size_t>(i) % places.size()]);
    auto citation = std::make_unique<TSourceCit>();
    citation->Source = sources[static_cast<std::size_t>(i) % sources.size()];
    citation->Page = "S. " + std::to_string(i % 500);
    birth->AddCitation(std::move(citation));
    if (i % 2 == 0) {
      AddEvent(person->Events, ekDEAT, static_cast<std::uint16_t>(year + 60), places[static_cast<std::size_t>(i * 7) % places.size()]);
      // The occupation has year 0, so its date is day 1, month 1, year 0, and it has no place.
      AddEvent(person->Events, ekOCCU, 0, {})->Value = "Bauer";
    }
    if (i % 10 == 0) {
      auto* note = new TNote();
      note->Text = {std::string(150, 'n'), "zweite Zeile"};
      person->AddNote(note);
    }
    // Persons 4k and 4k+1 marry; 4k+2 and 4k+3 are their children.
    switch (i % 4) {
      case 0:
        family = new TFamily();
        family->Husband = person;
        family->Status = 1;
        person->SpouseFamilies.Add(family);
        break;
      case 1:
        family->Wife = person;
        person->SpouseFamilies.Add(family);
        AddEvent(family->Events, ekMARR, static_cast<std::uint16_t>(year + 25), places[static_cast<std::size_t>(i) % places.size()]);
        break;
      default:
        family->Children.Add(person, 1, 1);
        person->ParentFamilies.Add(family);
        break;
    }
  }
  return scope;
}

void BM_WriteTree(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  // Built once, outside the timed loop. Every iteration rewrites the same path.
  const auto tree = BuildTree(persons);
  const std::string file = (BenchDir().Dir / "tree.ged").string();
  for (auto _ : state) WriteGEDCOMFile(file, true, false, true, true, true, false);
  // Every run writes the same tree to the same file, so the final size counts as the bytes of each
  // iteration.
  const auto bytes = static_cast<std::int64_t>(fs::file_size(file));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.SetItemsProcessed(state.iterations() * persons);
  // Bytes divided by 1,048,576.
  state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_WriteTree)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_WriteTreeHidingLiving(benchmark::State& state) {
  const int persons = static_cast<int>(state.range(0));
  const auto tree = BuildTree(persons);
  const std::string file = (BenchDir().Dir / "hidden.ged").string();
  // The same tree is written with the third argument true and the fourth false, unlike
  // BM_WriteTree.
  for (auto _ : state) WriteGEDCOMFile(file, true, true, false, true, true, false);
  state.SetItemsProcessed(state.iterations() * persons);
}
BENCHMARK(BM_WriteTreeHidingLiving)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_WriteLine(benchmark::State& state) {
  std::string sink;
  // The sink is cleared beyond 48 MiB. One batch of 1000 name lines adds far less than the
  // remaining 16 MiB, so the timed loop never grows the buffer.
  sink.reserve(64u << 20);
  TGedcomOutput out;
  out.CharSet = GedcomOutputCharSet;
  out.CaptureTo(&sink);
  const std::string given = "Johann Georg", surname = "Familienname";
  std::int64_t lines = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) WriteGEDCOMLine(out, 1, {"NAME ", given, " /", surname, "/"});
    // Flushed after every batch, so the captured text is in sink before its size is checked.
    out.Flush();
    lines += 1000;
    if (sink.size() > (48u << 20)) sink.clear();
  }
  state.SetItemsProcessed(lines);
}
BENCHMARK(BM_WriteLine);

}  // namespace

BENCHMARK_MAIN();
