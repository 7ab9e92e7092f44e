// TTask: a research task, possibly about one person or family. Tasks do not
// register themselves: their creator appends them to CurrentTree.Tasks, and
// whoever frees a single task deletes it from there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Records.h"
#include "model/TextList.h"

class TRepository;

// Pointers collected by the task reader.
struct TTaskXREF {
  TTextList NoteXrefs;
  TCompactText RepositoryXref;
  TCompactText RecordXref;  // the person or family the task is about
};

class TTask : public TRecordWithNotes {
public:
  enum : std::int32_t { tpLow = 0, tpNormal = 1, tpHigh = 2 };

  explicit TTask(std::string xref = {}) : TRecordWithNotes(std::move(xref)) {}
  ~TTask() override;

  void CreateXrefData();
  // Links repository, person or family (a person first) and notes; a task
  // whose record cannot be found is no longer automatic.
  void ResolveXrefs();
  // Frees the holder; Xref stays.
  void FreeXrefData() { XrefData.reset(); }

  std::string Title;
  std::vector<std::string> TextLines;
  bool Automatic = false;  // an automatic task about Record
  std::int32_t Priority = tpNormal;
  std::int32_t Progress = 0;  // percent done
  TDateTime DueDate = 0;      // 0 = none
  double Expenses = 0;
  std::int32_t AutoCode = 0;
  // The person or family the task is about (reference). After changing it for
  // a task in CurrentTree.Tasks, call CurrentTree->Tasks.RecordsChanged().
  TRecordWithGUID* Record = nullptr;
  TRepository* Repository = nullptr;
  std::unique_ptr<TTaskXREF> XrefData;
};
