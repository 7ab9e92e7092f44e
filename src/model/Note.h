// TNote: a note record, shared or inline.
#pragma once

#include "model/Records.h"

class TNote : public TRecord {
public:
  // Registers the note in CurrentTree.Notes.
  explicit TNote(std::string xref = {});
  ~TNote() override;
};
