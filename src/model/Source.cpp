#include "model/Source.h"

#include "model/FamTree.h"

TSource::TSource(std::string xref) : TRecordWithMMandNotes(std::move(xref)) {
  RegisterIn(&TFamTree::Sources, this);
}

TSource::~TSource() { UnregisterFrom(&TFamTree::Sources, this); }

TRepository::TRepository(std::string xref) : TRecordWithNotes(std::move(xref)) {
  RegisterIn(&TFamTree::Repositories, this);
}
