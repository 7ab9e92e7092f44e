/*
 * Notes join the current tree's note list when made and leave it when destroyed.
 */
#include "model/Note.h"

#include "model/FamTree.h"

TNote::TNote(std::string xref) : TRecord(std::move(xref)) { RegisterIn(&TFamTree::Notes, this); }

TNote::~TNote() { UnregisterFrom(&TFamTree::Notes, this); }

void TNote::SetProperty(std::string_view path, std::string_view value) {
  // Only the name before any index or dot counts, so "TEXT[2].X" also replaces the text.
  if (SplitPropertyPath(path).Name != "TEXT") return;
  Text.clear();
  Text.emplace_back(value);
}
