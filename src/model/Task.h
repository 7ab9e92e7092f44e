// TTask: a research task. Tasks do not register themselves: their creator
// appends them to CurrentTree.Tasks.
#pragma once

#include "model/Records.h"

class TTask : public TRecordWithNotes {
public:
  explicit TTask(std::string xref = {}) : TRecordWithNotes(std::move(xref)) {}
};
