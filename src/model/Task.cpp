#include "model/Task.h"

#include <algorithm>
#include <functional>

#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/TransientBlocks.h"

TTask::~TTask() { FreeXrefData(); }

void TTask::CreateXrefData() {
  const TTransientBlocks transient;
  XrefData = std::make_unique<TTaskXREF>();
}

void TTask::ResolveXrefs() {
  if (!XrefData || CurrentTree == nullptr) return;
  TFamTree& tree = *CurrentTree;
  if (!XrefData->RepositoryXref.empty()) Repository = tree.Repositories.FindByXref(XrefData->RepositoryXref);
  if (!XrefData->RecordXref.empty()) {
    TRecordWithGUID* record = tree.Individuals.FindByXref(XrefData->RecordXref);
    if (record == nullptr) record = tree.Families.FindByXref(XrefData->RecordXref);
    if (record != Record) {
      Record = record;
      tree.Tasks.RecordsChanged();
    }
    if (record == nullptr) Automatic = false;
  } else {
    Automatic = false;
  }
  for (std::string_view t : XrefData->NoteXrefs) AddNote(tree.Notes.FindByXref(t));
}

// --- the tree's task list -------------------------------------------------------------

TTasks::TSlots& TTasks::Live() const {
  if (EmptySlots > 0) {
    auto& items = Slots.FItems;
    items.resize(static_cast<std::size_t>(std::remove(items.begin(), items.end(), nullptr) - items.begin()));
    EmptySlots = 0;
    Slots.Shifted();  // positions have moved: the record map is rebuilt when next needed
  }
  return Slots;
}

void TTasks::RefreshRecordMap() const {
  const auto& items = Slots.FItems;
  if (!RecordMapValid || RecordMapGeneration != Slots.ListGeneration() || RecordMapCovered > items.size()) {
    RecordMap.clear();
    RecordMapCovered = 0;
    RecordMapGeneration = Slots.ListGeneration();
    RecordMapValid = true;
  }
  RecordChain.resize(items.size(), NoPosition);
  for (; RecordMapCovered < items.size(); ++RecordMapCovered) {
    const TTask* task = items[RecordMapCovered];
    if (task == nullptr || task->Record == nullptr) continue;
    auto [it, isNew] = RecordMap.try_emplace(task->Record, RecordMapCovered);
    RecordChain[RecordMapCovered] = isNew ? NoPosition : it->second;
    it->second = RecordMapCovered;
  }
}

void TTasks::FreeTasksOf(const TRecord* record) {
  if (record == nullptr) return;
  // Emptied slots stay where they are, so that the positions in the map
  // remain true for the tasks of every other record.
  RefreshRecordMap();
  auto it = RecordMap.find(record);
  if (it == RecordMap.end()) return;
  std::size_t position = it->second;
  RecordMap.erase(it);
  auto& items = Slots.FItems;
  std::vector<TTask*> freed;
  for (; position != NoPosition; position = RecordChain[position]) {
    TTask* task = position < items.size() ? items[position] : nullptr;
    if (task == nullptr || task->Record != record) continue;  // its record changed since it was mapped
    freed.push_back(task);
    items[position] = nullptr;
    ++EmptySlots;
  }
  while (!items.empty() && items.back() == nullptr) {
    items.pop_back();
    --EmptySlots;
  }
  if (RecordMapCovered > items.size()) RecordMapCovered = items.size();
  if (freed.empty()) return;
  // Other caches of the list start afresh; the record map stays true.
  Slots.Shifted();
  RecordMapGeneration = Slots.ListGeneration();
  // A task listed twice is freed once.
  if (freed.size() > 1) {
    std::sort(freed.begin(), freed.end(), std::less<TTask*>());
    freed.erase(std::unique(freed.begin(), freed.end()), freed.end());
  }
  for (TTask* task : freed) delete task;
}
