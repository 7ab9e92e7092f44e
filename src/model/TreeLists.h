// The typed lists of the family tree. The tree's lists own their records (the
// tree frees them); the same list classes used inside records (note and media
// references, parent and spouse families, DISTINCT_FROM) only refer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/RecordList.h"
#include "model/StringHashTable.h"

class TIndividual;
class TFamily;
class TSource;
class TRepository;
class TNote;
class TMultimedia;
class TLocation;
class TSubmitter;
class TTask;
class TRecord;

// A list whose elements carry an Xref, with an optional cross-reference index.
template <class T>
class TXrefList : public TList<T> {
public:
  // Starts a new index of the current elements under their untrimmed Xref; a
  // later element with the same Xref replaces the earlier one, which goes to
  // shadowed when given (a reader reports them: no reference finds them).
  void BuildXrefIndex(std::vector<T*>* shadowed = nullptr) {
    this->PrepareIndex();
    auto index = std::make_unique<TStringHashTable>();
    for (T* item : *this) {
      void* const earlier = index->Add(XrefOf(item), item);
      if (earlier != nullptr && shadowed != nullptr) shadowed->push_back(static_cast<T*>(earlier));
    }
    this->SetIndex(std::move(index));
  }
  void DropXrefIndex() { this->SetIndex(nullptr); }
  // The record indexed under the trimmed xref; nullptr when not found or when
  // no index has been built.
  T* FindByXref(std::string_view xref) const;

  // The index of the last BuildXrefIndex; nullptr while none is built.
  TStringHashTable* XrefIndex() const { return this->Index(); }

protected:
  static std::string_view XrefOf(const T* item);
};

class TIndividuals : public TXrefList<TIndividual> {
public:
  // Appends the individual unless it is already in the list.
  void AddUnique(TIndividual* individual) {
    if (!Contains(individual)) Add(individual);
  }
};

class TFamilies : public TXrefList<TFamily> {};

class TSources : public TXrefList<TSource> {
public:
  // With an index: the indexed source under the trimmed xref. Without one: the
  // first source whose Xref equals the untrimmed xref exactly, answered from a
  // first-match map instead of a walk over the list.
  TSource* FindByXref(std::string_view xref) const;
  // The first source whose Abbreviation equals the text exactly.
  TSource* FindByAbbreviation(std::string_view abbreviation) const;
  // To be called after Xref or Abbreviation of a listed source changed.
  void KeysChanged() const;
  // To be called after the Abbreviation of source changed; free of cost for a
  // source just appended and not yet looked at by a search.
  void AbbreviationChanged(const TSource* source) const;
  // The same when the earlier abbreviation is known: a source indexed alone
  // under it is moved to its new abbreviation without a rebuild of the index.
  void AbbreviationChanged(const TSource* source, std::string_view oldAbbreviation) const;

private:
  struct TXrefKey {
    std::string_view operator()(const TSource& s) const;
  };
  struct TAbbreviationKey {
    std::string_view operator()(const TSource& s) const;
  };
  TFirstMatchIndex<TSource, TXrefKey> ByXref;
  TFirstMatchIndex<TSource, TAbbreviationKey> ByAbbreviation;
};

class TRepositories : public TXrefList<TRepository> {};
class TNotes : public TXrefList<TNote> {};
class TMultimedias : public TXrefList<TMultimedia> {};

// Both lookups give the first matching location, as a search from the front
// would, answered from first-match maps.
class TLocations : public TList<TLocation> {
public:
  // The first location with exactly this name (case-sensitive); nullptr when none.
  TLocation* FindByName(std::string_view name) const;
  // The first location whose Xref equals xref exactly (untrimmed).
  TLocation* FindByXref(std::string_view xref) const;
  // The first location with this name, or a new one ("@LOC@") registered in the tree.
  TLocation* FindOrCreateByName(std::string_view name);
  // To be called after Name or Xref of a listed location changed.
  void KeysChanged() const;
  // To be called after the Name of location changed; free of cost for a
  // location just appended and not yet looked at by a search.
  void NameChanged(const TLocation* location) const;

private:
  struct TNameKey {
    std::string_view operator()(const TLocation& l) const;
  };
  struct TXrefKey {
    std::string_view operator()(const TLocation& l) const;
  };
  TFirstMatchIndex<TLocation, TNameKey> ByName;
  TFirstMatchIndex<TLocation, TXrefKey> ByXref;
};

class TSubmitters : public TList<TSubmitter> {
public:
  // The first submitter whose Xref equals the trimmed xref.
  TSubmitter* FindByXref(std::string_view xref) const;
  // To be called after the Xref of a listed submitter changed.
  void KeysChanged() const;

private:
  struct TXrefKey {
    std::string_view operator()(const TSubmitter& s) const;
  };
  TFirstMatchIndex<TSubmitter, TXrefKey> ByXref;
};

// The tree's tasks, in the order they were listed. Tasks do not register
// themselves: their creator appends them, and whoever frees a single task
// deletes it from here. The list offers the operations of the other record
// lists; it is not one of them so that every access goes through the members
// below.
//
// A person's destructor frees the person's tasks (FreeTasksOf). When a tree is
// destroyed, persons go from the last to the first while the task list is
// still full, and their tasks can stand anywhere in it. Taking each task out
// at once would shift the rest of the list every time; instead its slot is
// emptied (or dropped when it is the last one) and the list is closed up the
// next time anything reads or changes it. Freeing all tasks person by person
// thus costs one pass over the list in all, whatever their order.
class TTasks {
public:
  TTasks() = default;
  TTasks(const TTasks&) = delete;
  TTasks& operator=(const TTasks&) = delete;

  int Count() const { return Live().Count(); }
  bool IsEmptyList() const { return Live().IsEmptyList(); }
  TTask* Items(int i) const { return Live().Items(i); }
  TTask* First() const { return Live().First(); }
  TTask* Last() const { return Live().Last(); }
  void Add(TTask* task) { Live().Add(task); }
  void Insert(int i, TTask* task) { Live().Insert(i, task); }
  void Delete(int i) { Live().Delete(i); }
  void Exchange(int i, int j) { Live().Exchange(i, j); }
  int IndexOf(const TTask* task) const { return Live().IndexOf(task); }
  bool Contains(const TTask* task) const { return Live().Contains(task); }
  int Remove(const TTask* task) { return Live().Remove(task); }
  int RemoveFromBack(const TTask* task) { return Live().RemoveFromBack(task); }
  void RemoveAll(const TTask* task) { Live().RemoveAll(task); }
  void Clear() { Live().Clear(); }
  template <class Compare>
  void Sort(Compare compare) {
    Live().Sort(compare);
  }
  auto begin() const { return Live().begin(); }
  auto end() const { return Live().end(); }
  std::uint64_t ListGeneration() const { return Live().ListGeneration(); }

  // Frees every task whose Record is record and takes it out of the list
  // (a person's destructor calls it). The tasks are found through a map from
  // records to their places in the list, not by walking the list.
  void FreeTasksOf(const TRecord* record);
  // To be called after Record of a listed task changed.
  void RecordsChanged() const { RecordMapValid = false; }

private:
  // The list itself, with its slots open to TTasks.
  struct TSlots : TList<TTask> {
    using TList<TTask>::FItems;
    void Shifted() { Changed(); }
  };
  // The list with its emptied slots closed up.
  TSlots& Live() const;
  void RefreshRecordMap() const;

  mutable TSlots Slots;
  mutable std::size_t EmptySlots = 0;  // slots emptied by FreeTasksOf, not yet closed up
  // The positions of each record's tasks in Slots, valid while no entry has
  // moved: RecordMap gives the last one, RecordChain[p] the one before p
  // (NoPosition ends the chain).
  static constexpr std::size_t NoPosition = static_cast<std::size_t>(-1);
  mutable std::unordered_map<const TRecord*, std::size_t> RecordMap;
  mutable std::vector<std::size_t> RecordChain;
  mutable std::size_t RecordMapCovered = 0;
  mutable std::uint64_t RecordMapGeneration = 0;
  mutable bool RecordMapValid = false;
};
