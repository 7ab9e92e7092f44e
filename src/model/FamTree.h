// TFamTree: the in-memory family tree that both importers fill and the writer
// walks, and CurrentTree, the tree that record constructors register with.
#pragma once

#include <memory>
#include <string>

#include "model/TreeLists.h"

class TAddress;

class TFamTree {
public:
  TFamTree();
  // Frees every record, list by list from the last element to the first:
  // families, individuals, submitters, sources, repositories, locations,
  // tasks, notes, multimedia objects; then HeaderAddress. While it runs this
  // tree is made current, so that the records leave their lists; CurrentTree
  // is left as it was before.
  ~TFamTree();
  TFamTree(const TFamTree&) = delete;
  TFamTree& operator=(const TFamTree&) = delete;

  TSubmitters Submitters;
  TIndividuals Individuals;
  TFamilies Families;
  TSources Sources;
  TRepositories Repositories;
  TNotes Notes;
  TMultimedias Multimedia;
  TTasks Tasks;
  TLocations Locations;

  TSubmitter* HeaderSubmitter = nullptr;  // reference
  std::string HeaderSubmitterXref;
  std::string SecondSubmitterXref;
  std::string SourceSystem;
  std::string SourceCorporation;
  std::unique_ptr<TAddress> HeaderAddress;

  // Builds or drops the six cross-reference indexes at once.
  void BuildXrefIndexes();
  void DropXrefIndexes();
};

// The tree that new records register with; nullptr when none.
extern TFamTree* CurrentTree;

// The tree of the last import: it lives until the next import replaces it or
// the program ends. NewCurrentTree frees the previous one (if any) and installs
// a fresh, empty tree as CurrentTree; FreeCurrentTree frees it and sets
// CurrentTree to nullptr. Both import paths use these, so there is one owner.
TFamTree* NewCurrentTree();
void FreeCurrentTree();
// Lets go of the tree of the last import without freeing it, for a program
// that ends right afterwards: the operating system takes back its memory at
// once, where freeing millions of records one by one takes a noticeable part
// of a run. CurrentTree still points at it; the next NewCurrentTree or
// FreeCurrentTree leaves it alone.
void AbandonCurrentTree();

// Installs a fresh tree as CurrentTree for its lifetime and restores the
// previous one afterwards (tests, and importers that own one tree per run).
class TCurrentTreeScope {
public:
  TCurrentTreeScope() : Tree(std::make_unique<TFamTree>()), Previous(CurrentTree) { CurrentTree = Tree.get(); }
  ~TCurrentTreeScope() {
    Tree.reset();
    CurrentTree = Previous;
  }
  TCurrentTreeScope(const TCurrentTreeScope&) = delete;
  TCurrentTreeScope& operator=(const TCurrentTreeScope&) = delete;
  TFamTree& operator*() const { return *Tree; }
  TFamTree* operator->() const { return Tree.get(); }
  TFamTree* get() const { return Tree.get(); }

private:
  std::unique_ptr<TFamTree> Tree;
  TFamTree* Previous;
};

// Registration helpers for record constructors and destructors.
template <class TListT, class T>
inline void RegisterIn(TListT TFamTree::*list, T* record) {
  if (CurrentTree) (CurrentTree->*list).Add(record);
}
template <class TListT, class T>
inline void UnregisterFrom(TListT TFamTree::*list, T* record) {
  if (CurrentTree) (CurrentTree->*list).RemoveFromBack(record);
}
