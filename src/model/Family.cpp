#include "model/Family.h"

#include "model/FamTree.h"

TFamily::TFamily(std::string xref) : TRecordWithGUID(std::move(xref)) {
  RegisterIn(&TFamTree::Families, this);
}

TFamily::~TFamily() { UnregisterFrom(&TFamTree::Families, this); }
