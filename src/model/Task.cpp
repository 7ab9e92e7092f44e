#include "model/Task.h"

#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Note.h"
#include "model/Source.h"

TTask::~TTask() { FreeXrefData(); }

void TTask::CreateXrefData() { XrefData = std::make_unique<TTaskXREF>(); }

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
  for (const std::string& t : XrefData->NoteXrefs) AddNote(tree.Notes.FindByXref(t));
}

// --- the tree's task list -------------------------------------------------------------

void TTasks::RefreshRecordMap() const {
  if (!RecordMapValid || RecordMapGeneration != ListGeneration() ||
      RecordMapCovered > static_cast<std::size_t>(Count())) {
    RecordMap.clear();
    RecordMapCovered = 0;
    RecordMapGeneration = ListGeneration();
    RecordMapValid = true;
  }
  for (; RecordMapCovered < static_cast<std::size_t>(Count()); ++RecordMapCovered) {
    TTask* task = Items(static_cast<int>(RecordMapCovered));
    if (task->Record != nullptr) RecordMap[task->Record].push_back(task);
  }
}

void TTasks::FreeTasksOf(const TRecord* record) {
  if (record == nullptr) return;
  RefreshRecordMap();
  auto it = RecordMap.find(record);
  if (it == RecordMap.end()) return;
  std::vector<TTask*> tasks = std::move(it->second);
  RecordMap.erase(it);
  bool removed = false;
  for (auto t = tasks.rbegin(); t != tasks.rend(); ++t) {
    TTask* task = *t;
    if (task->Record != record) continue;  // its record changed since it was mapped
    if (RemoveFromBack(task) >= 0) {
      removed = true;
      delete task;
    }
  }
  // The map still describes the rest of the list exactly: only this record's
  // tasks left it.
  if (removed && RecordMapValid) {
    RecordMapGeneration = ListGeneration();
    RecordMapCovered = static_cast<std::size_t>(Count());
  }
}
