/*
 * Multimedia objects join the current tree's list on construction, leaving it on destruction.
 */
#include "model/Multimedia.h"

#include "model/FamTree.h"

TMultimedia::TMultimedia(std::string xref) : Xref(std::move(xref)) { RegisterIn(&TFamTree::Multimedia, this); }

TMultimedia::~TMultimedia() { UnregisterFrom(&TFamTree::Multimedia, this); }
