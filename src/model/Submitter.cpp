#include "model/Submitter.h"

#include "model/FamTree.h"

TSubmitter::TSubmitter(std::string xref) : TRecord(std::move(xref)) {
  RegisterIn(&TFamTree::Submitters, this);
}

TSubmitter::~TSubmitter() { UnregisterFrom(&TFamTree::Submitters, this); }
