// Persons and families as a large GEDCOM file makes them: every record created
// with its pointer texts, the indexes built, persons and then families
// resolved (children linked, partners put right, spouse families and children
// sorted), the holders freed, and the tree destroyed. The largest size is a
// million persons in some 300,000 families; the cost per person must stay flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/EventTags.h"
#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"

namespace {

std::string PersonXref(std::int64_t i) { return "@I" + std::to_string(i) + "@"; }
std::string FamilyXref(std::int64_t i) { return "@F" + std::to_string(i) + "@"; }

void AddDatedEvent(TEvents& events, int kind, int year) {
  auto e = std::make_unique<TEvent>();
  e->Kind = static_cast<std::uint8_t>(kind);
  e->Date.Year = static_cast<std::uint16_t>(year);
  events.AddEvent(std::move(e));
}

// n persons, 3n/10 families. Family f has husband f (every tenth family
// reuses the husband of the one before: a second marriage, so that spouse
// families get sorted), wife F + f, and the persons from 2F on as children,
// dealt out round the families. Every seventh person and every eleventh
// family is undated, so the orderings meet dates they cannot compare.
void BuildTree(TFamTree& tree, std::int64_t n) {
  const std::int64_t families = n * 3 / 10;
  std::vector<TIndividual*> persons;
  persons.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    auto* p = new TIndividual(PersonXref(i));
    p->CreateXrefData();
    p->SetNameFromGedcom("Johann /Meyer/");
    p->SetSex(i < families ? "M" : (i < 2 * families ? "F" : (i % 2 ? "F" : "M")));
    if (i % 7 != 0) AddDatedEvent(p->Events, ekBIRT, 1700 + static_cast<int>(i % 200));
    persons.push_back(p);
  }
  for (std::int64_t f = 0; f < families; ++f) {
    auto* family = new TFamily(FamilyXref(f));
    family->CreateXrefData();
    const std::int64_t husband = (f % 10 == 9) ? f - 1 : f;
    // The husband's own record names the family; the family names the wife
    // only from its side, and her FAMS comes from her record.
    persons[static_cast<std::size_t>(husband)]->XrefData->SpouseFamilyXrefs.push_back(FamilyXref(f));
    persons[static_cast<std::size_t>(families + f)]->XrefData->SpouseFamilyXrefs.push_back(FamilyXref(f));
    family->XrefData->WifeXref = PersonXref(families + f);
    if (f % 11 != 0) AddDatedEvent(family->Events, ekMARR, 1720 + static_cast<int>((f * 37) % 180));
  }
  for (std::int64_t c = 2 * families; c < n; ++c) {
    const std::int64_t f = c % families;
    persons[static_cast<std::size_t>(c)]->XrefData->ParentFamilyXrefs.push_back(FamilyXref(f));
    TFamilyXREF& fd = *tree.Families.Items(static_cast<int>(f))->XrefData;
    fd.AddChildXref(PersonXref(c));
  }
}

void ResolveTree(TFamTree& tree) {
  tree.BuildXrefIndexes();
  for (TIndividual* p : tree.Individuals) p->ResolveXrefs();
  for (TIndividual* p : tree.Individuals) p->FreeXrefData();
  for (TFamily* f : tree.Families) f->ResolveXrefs();
  for (TFamily* f : tree.Families) f->FreeXrefData();
  tree.DropXrefIndexes();
}

void BM_CreateResolveAndFreeTree(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    auto scope = std::make_unique<TCurrentTreeScope>();
    BuildTree(**scope, n);
    ResolveTree(**scope);
    benchmark::DoNotOptimize((*scope)->Families.Items(0)->Husband);
    scope.reset();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateResolveAndFreeTree)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The resolution alone, the tree built untimed.
void BM_ResolveTree(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto scope = std::make_unique<TCurrentTreeScope>();
    BuildTree(**scope, n);
    state.ResumeTiming();
    ResolveTree(**scope);
    state.PauseTiming();
    scope.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResolveTree)->RangeMultiplier(4)->Range(1 << 14, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

// One family of n children, each named by the family's CHIL lines and by the
// child's own FAMC line (every tenth child only by its FAMC line, in other
// letters than the family's list would have it): the children check the
// family's list one by one, which must not walk it each time.
void BM_ResolveLargeFamily(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    state.PauseTiming();
    auto scope = std::make_unique<TCurrentTreeScope>();
    auto* family = new TFamily("@F@");
    family->CreateXrefData();
    for (std::int64_t i = 0; i < n; ++i) {
      auto* child = new TIndividual(PersonXref(i));
      child->CreateXrefData();
      child->XrefData->ParentFamilyXrefs.push_back("@F@");
      if (i % 10 != 0) family->XrefData->AddChildXref(i % 20 == 1 ? "@i" + std::to_string(i) + "@" : PersonXref(i));
    }
    state.ResumeTiming();
    ResolveTree(**scope);
    benchmark::DoNotOptimize(family->Children.Count());
    state.PauseTiming();
    scope.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ResolveLargeFamily)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

// The living-person test for every person of a resolved tree, as the writer
// asks it when it hides living persons. The estimate looks at most six
// persons deep, so in families of ordinary size its cost per person is
// bounded: largest when nobody has a date (range(1) = 1), small when most
// persons are dated.
void BM_PresumedLiving(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const bool undated = state.range(1) != 0;
  TCurrentTreeScope scope;
  BuildTree(*scope, n);
  ResolveTree(*scope);
  if (undated) {
    for (TIndividual* p : scope->Individuals) p->Events.FreeAll();
    for (TFamily* f : scope->Families) f->Events.FreeAll();
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (TIndividual* p : scope->Individuals) p->EstimatedBirthYear = 0;
    state.ResumeTiming();
    std::int64_t living = 0;
    for (TIndividual* p : scope->Individuals) living += p->IsPresumedLiving(2024);
    benchmark::DoNotOptimize(living);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PresumedLiving)
    ->ArgsProduct({{1 << 14, 1 << 16, 1 << 18}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The living-person test for the parents and n undated children of one
// family. Each child's estimate asks the parents, who ask every child back:
// with the answers reused inside one estimate the family costs n^2 (n per
// person) instead of n^3.
void BM_PresumedLivingLargeUndatedFamily(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TCurrentTreeScope scope;
  auto* family = new TFamily("@F@");
  family->Husband = new TIndividual("@H@");
  family->Wife = new TIndividual("@W@");
  family->Husband->SetSex("M");
  family->Wife->SetSex("F");
  family->Husband->SpouseFamilies.Add(family);
  family->Wife->SpouseFamilies.Add(family);
  for (std::int64_t i = 0; i < n; ++i) {
    auto* child = new TIndividual();
    child->SetSex(i % 2 ? "F" : "M");
    family->Children.Add(child, 1, 1);
    child->ParentFamilies.Add(family);
  }
  for (auto _ : state) {
    std::int64_t living = 0;
    for (TIndividual* p : scope->Individuals) living += p->IsPresumedLiving(2024);
    benchmark::DoNotOptimize(living);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * (n + 2));
}
BENCHMARK(BM_PresumedLivingLargeUndatedFamily)
    ->RangeMultiplier(4)
    ->Range(16, 4096)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);

// Sorting the children of one family with many children, half of them undated.
void BM_SortChildren(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  TCurrentTreeScope scope;
  auto* family = new TFamily("@F@");
  for (std::int64_t i = 0; i < n; ++i) {
    auto* child = new TIndividual();
    if (i % 2) AddDatedEvent(child->Events, ekBIRT, 1700 + static_cast<int>((i * 7919) % 300));
    family->Children.Add(child, 1, 1);
  }
  for (auto _ : state) family->Children.Sort();
  state.SetComplexityN(n);
}
BENCHMARK(BM_SortChildren)->RangeMultiplier(8)->Range(1 << 8, 1 << 17)->Complexity(benchmark::oNLogN);

}  // namespace

BENCHMARK_MAIN();
