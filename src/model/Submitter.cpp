/*
 * Construction and destruction register and unregister each submitter in the tree's Submitters
 * list; lookups trim the xref and use a first-match index that KeysChanged invalidates.
 */
#include "model/Submitter.h"

#include "model/FamTree.h"

TSubmitter::TSubmitter(std::string xref) : TRecord(std::move(xref)), Address(std::make_unique<TAddress>()) {
  RegisterIn(&TFamTree::Submitters, this);
}

TSubmitter::~TSubmitter() { UnregisterFrom(&TFamTree::Submitters, this); }

std::string_view TSubmitters::TXrefKey::operator()(const TSubmitter& s) const { return s.Xref; }

TSubmitter* TSubmitters::FindByXref(std::string_view xref) const { return ByXref.Find(*this, TrimText(xref)); }

void TSubmitters::KeysChanged() const { ByXref.Invalidate(); }
