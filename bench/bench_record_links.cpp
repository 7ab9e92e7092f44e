// The links between records as large files meet them: place names resolved to
// locations, sources found by abbreviation, duplicate citations removed, many
// notes on one record, tasks freed with their persons, witnessed events freed
// with the tree. Every benchmark reports its complexity over the record count,
// which must come out linear (or n log n at most).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Event.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"

namespace {

std::string PlaceName(std::int64_t i) { return "Ort " + std::to_string(i * 7919 % 1000003); }

// n distinct place names, each resolved twice, as events of a file do.
void BM_FindOrCreateByName(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    TCurrentTreeScope tree;
    for (int round = 0; round < 2; ++round)
      for (std::int64_t i = 0; i < n; ++i) benchmark::DoNotOptimize(tree->Locations.FindOrCreateByName(PlaceName(i)));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_FindOrCreateByName)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();

// Sources made and then looked up by abbreviation one after the other, as the
// inline sources of a file are.
void BM_SourcesByAbbreviation(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    TCurrentTreeScope tree;
    for (std::int64_t i = 0; i < n; ++i) {
      const std::string title = "Kirchenbuch " + std::to_string(i);
      if (tree->Sources.FindByAbbreviation(title) == nullptr) {
        auto* s = new TSource("INLINESOURCE" + std::to_string(i));
        s->TitleLines = {title};
        s->SetAbbreviation(title);
      }
    }
    for (TSource* s : tree->Sources) s->ResolveXrefs();
    benchmark::DoNotOptimize(tree->Sources.FindByAbbreviation("Kirchenbuch 0"));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SourcesByAbbreviation)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();

// One record with n citations of which every second repeats an earlier one.
void BM_RemoveDuplicateCitations(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TCurrentTreeScope tree;
  std::vector<TSource*> sources;
  for (std::int64_t i = 0; i < n / 2 + 1; ++i) sources.push_back(new TSource(std::to_string(i)));
  for (auto _ : state) {
    state.PauseTiming();
    TSourceCits list;
    for (std::int64_t i = 0; i < n; ++i) {
      auto c = std::make_unique<TSourceCit>();
      c->Source = sources[static_cast<std::size_t>(i / 2)];
      c->Page = "S. 1";
      list.Add(c.release());
    }
    state.ResumeTiming();
    RemoveDuplicateCitations(&list);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_RemoveDuplicateCitations)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();

// n notes attached to one record, each twice.
void BM_AddManyNotes(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TCurrentTreeScope tree;
  std::vector<TNote*> notes;
  for (std::int64_t i = 0; i < n; ++i) notes.push_back(new TNote());
  for (auto _ : state) {
    TIndividual person;
    for (int round = 0; round < 2; ++round)
      for (TNote* note : notes) person.AddNote(note);
    benchmark::DoNotOptimize(person.NoteCount());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_AddManyNotes)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();

// The tasks of n persons freed person by person from the last, as the tree's
// destruction does. Persons without tasks cost a map look-up each; a freed task
// leaves an empty slot that is closed up with the others in one pass, so the
// time per person stays flat whether the tasks are listed in the order of
// their persons or scrambled.
void FreeTasksOf(benchmark::State& state, std::int64_t stride, std::int64_t tasksPerEight) {
  const std::int64_t n = state.range(0);
  std::unique_ptr<TCurrentTreeScope> scope;
  for (auto _ : state) {
    state.PauseTiming();
    scope.reset();
    scope = std::make_unique<TCurrentTreeScope>();
    TFamTree* tree = scope->get();
    std::vector<TIndividual*> persons;
    for (std::int64_t i = 0; i < n; ++i) persons.push_back(new TIndividual(std::to_string(i)));
    for (std::int64_t i = 0; i < n * tasksPerEight / 8; ++i) {
      auto* task = new TTask();
      task->Record = persons[static_cast<std::size_t>((i * stride) % n)];
      tree->Tasks.Add(task);
    }
    state.ResumeTiming();
    for (std::int64_t i = n; i-- > 0;) tree->Tasks.FreeTasksOf(persons[static_cast<std::size_t>(i)]);
    benchmark::DoNotOptimize(tree->Tasks.Count());  // closes the list up
  }
  state.SetComplexityN(n);
}
void BM_FreeTasksOfInPersonOrder(benchmark::State& state) { FreeTasksOf(state, 1, 8); }
void BM_FreeTasksOfFewTasks(benchmark::State& state) { FreeTasksOf(state, 7919, 1); }
void BM_FreeTasksOfScrambled(benchmark::State& state) { FreeTasksOf(state, 7919, 8); }
BENCHMARK(BM_FreeTasksOfInPersonOrder)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK(BM_FreeTasksOfFewTasks)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();
BENCHMARK(BM_FreeTasksOfScrambled)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();

// n persons, each with a birth witnessed by the next person; the whole tree freed.
void BM_FreeTreeWithWitnesses(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto scope = std::make_unique<TCurrentTreeScope>();
    std::vector<TIndividual*> persons;
    for (std::int64_t i = 0; i < n; ++i) persons.push_back(new TIndividual(std::to_string(i)));
    for (std::int64_t i = 0; i < n; ++i) {
      auto birth = std::make_unique<TEvent>();
      birth->Kind = ekBIRT;
      TIndividual* person = persons[static_cast<std::size_t>(i)];
      TEvent* e = person->Events.AddEvent(std::move(birth));
      e->AddWitness(persons[static_cast<std::size_t>((i + 1) % n)], person, TWitnessRecord::wrGodparent);
    }
    state.ResumeTiming();
    scope.reset();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_FreeTreeWithWitnesses)->RangeMultiplier(8)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();
