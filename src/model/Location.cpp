#include "model/Location.h"

#include "model/FamTree.h"

TLocation::TLocation(std::string xref) : TRecordWithMMandNotesAndSources(std::move(xref)) {
  RegisterIn(&TFamTree::Locations, this);
}

TLocation::~TLocation() { UnregisterFrom(&TFamTree::Locations, this); }
