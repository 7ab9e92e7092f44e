/*
 * Keeps the tree of the last import in a function-local static owner, with the global CurrentTree
 * pointing at it, and frees it on the next import, on request, or at program end. A tree's
 * destructor makes that tree current while it runs, so that each record's destructor takes itself
 * out of this tree's lists. The six cross-reference indexes are built and dropped together.
 * Lookups by xref go through the index when one is built, and sources fall back to their own key
 * caches when it is not.
 */
#include "model/FamTree.h"

#include "model/Address.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Submitter.h"
#include "model/Task.h"

TFamTree* CurrentTree = nullptr;

namespace {
// Owner of the tree of the last import; freed at program end.
struct TImportTreeOwner {
  std::unique_ptr<TFamTree> Tree;
  ~TImportTreeOwner() { Free(); }
  void Free() {
    if (!Tree) return;
    // CurrentTree is cleared before the reset, so the destructor saves and later restores nullptr
    // rather than the freed pointer.
    if (CurrentTree == Tree.get()) CurrentTree = nullptr;
    Tree.reset();
  }
};
TImportTreeOwner& ImportTreeOwner() {
  static TImportTreeOwner owner;
  return owner;
}
}  // namespace

TFamTree* NewCurrentTree() {
  TImportTreeOwner& owner = ImportTreeOwner();
  owner.Free();
  owner.Tree = std::make_unique<TFamTree>();
  CurrentTree = owner.Tree.get();
  return CurrentTree;
}

void FreeCurrentTree() { ImportTreeOwner().Free(); }

// After release, Tree is empty, so a later Free stops at its null check and never touches the
// abandoned tree.
void AbandonCurrentTree() { static_cast<void>(ImportTreeOwner().Tree.release()); }

TFamTree::TFamTree() = default;

namespace {
// Frees the records of one list from the last to the first. Each destructor
// takes its record out of the list (this tree is current meanwhile); a record
// whose destructor leaves the list alone (repositories, tasks) is taken out here.
template <class TListT>
void FreeListFromBack(TListT& list) {
  while (list.Count() > 0) {
    const int last = list.Count() - 1;
    auto* record = list.Items(last);
    delete record;
    // The record is deleted here only if its destructor left the list alone. For example, with
    // count 3 and last 2, a destructor that unregisters leaves count 2, so nothing more is
    // deleted.
    if (list.Count() > last) list.Delete(last);
  }
}
}  // namespace

TFamTree::~TFamTree() {
  TFamTree* const previous = CurrentTree;
  CurrentTree = this;
  DropXrefIndexes();
  // Families go before individuals because a family's destructor reaches its partners and children
  // to take itself out of their lists.
  FreeListFromBack(Families);
  FreeListFromBack(Individuals);
  FreeListFromBack(Submitters);
  FreeListFromBack(Sources);
  FreeListFromBack(Repositories);
  FreeListFromBack(Locations);
  FreeListFromBack(Tasks);
  FreeListFromBack(Notes);
  FreeListFromBack(Multimedia);
  HeaderAddress.reset();
  CurrentTree = previous;
}

void TFamTree::BuildXrefIndexes() {
  Individuals.BuildXrefIndex();
  Families.BuildXrefIndex();
  Sources.BuildXrefIndex();
  Repositories.BuildXrefIndex();
  Notes.BuildXrefIndex();
  Multimedia.BuildXrefIndex();
}

void TFamTree::DropXrefIndexes() {
  Individuals.DropXrefIndex();
  Families.DropXrefIndex();
  Sources.DropXrefIndex();
  Repositories.DropXrefIndex();
  Notes.DropXrefIndex();
  Multimedia.DropXrefIndex();
}

// --- cross-reference indexes -------------------------------------------------

template <class T>
std::string_view TXrefList<T>::XrefOf(const T* item) {
  return item->Xref;
}

template <class T>
T* TXrefList<T>::FindByXref(std::string_view xref) const {
  const TStringHashTable* index = XrefIndex();
  if (!index) return nullptr;  // no index built: nothing can be found
  return static_cast<T*>(index->Find(TrimText(xref)));
}

// The member templates are defined in this file, so the six record types used elsewhere are
// instantiated here.
template class TXrefList<TIndividual>;
template class TXrefList<TFamily>;
template class TXrefList<TSource>;
template class TXrefList<TRepository>;
template class TXrefList<TNote>;
template class TXrefList<TMultimedia>;

std::string_view TSources::TXrefKey::operator()(const TSource& s) const { return s.Xref; }
std::string_view TSources::TAbbreviationKey::operator()(const TSource& s) const { return s.Abbreviation; }

TSource* TSources::FindByXref(std::string_view xref) const {
  // The shared index is used when it is built; otherwise the per-source key cache answers.
  if (XrefIndex()) return TXrefList<TSource>::FindByXref(xref);
  return ByXref.Find(*this, xref);
}

TSource* TSources::FindByAbbreviation(std::string_view abbreviation) const {
  return ByAbbreviation.Find(*this, abbreviation);
}

void TSources::KeysChanged() const {
  ByXref.Invalidate();
  ByAbbreviation.Invalidate();
}
