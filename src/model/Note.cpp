#include "model/Note.h"

#include "model/FamTree.h"

TNote::TNote(std::string xref) : TRecord(std::move(xref)) {
  RegisterIn(&TFamTree::Notes, this);
}

TNote::~TNote() { UnregisterFrom(&TFamTree::Notes, this); }
