#include "model/Individual.h"

#include "model/FamTree.h"

TIndividual::TIndividual(std::string xref) : TRecordWithGUID(std::move(xref)) {
  RegisterIn(&TFamTree::Individuals, this);
}

TIndividual::~TIndividual() { UnregisterFrom(&TFamTree::Individuals, this); }
