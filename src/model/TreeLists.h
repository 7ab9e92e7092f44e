// The typed lists of the family tree. The tree's lists own their records (the
// tree frees them); the same list classes used inside records (note and media
// references, parent and spouse families, DISTINCT_FROM) only refer.
#pragma once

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
  // later element with the same Xref replaces the earlier one.
  void BuildXrefIndex() {
    XrefIndex = std::make_unique<TStringHashTable>();
    for (T* item : *this) XrefIndex->Add(XrefOf(item), item);
  }
  void DropXrefIndex() { XrefIndex.reset(); }
  // The record indexed under the trimmed xref; nullptr when not found or when
  // no index has been built.
  T* FindByXref(std::string_view xref) const;

  std::unique_ptr<TStringHashTable> XrefIndex;

protected:
  static const std::string& XrefOf(const T* item);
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

private:
  struct TXrefKey {
    const std::string& operator()(const TSource& s) const;
  };
  struct TAbbreviationKey {
    const std::string& operator()(const TSource& s) const;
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

private:
  struct TNameKey {
    const std::string& operator()(const TLocation& l) const;
  };
  struct TXrefKey {
    const std::string& operator()(const TLocation& l) const;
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
    const std::string& operator()(const TSubmitter& s) const;
  };
  TFirstMatchIndex<TSubmitter, TXrefKey> ByXref;
};

class TTasks : public TList<TTask> {
public:
  // Frees every task whose Record is record and takes it out of the list
  // (a person's destructor calls it). Found through a map from records to
  // their tasks, not by walking the list.
  void FreeTasksOf(const TRecord* record);
  // To be called after Record of a listed task changed.
  void RecordsChanged() const { RecordMapValid = false; }

private:
  void RefreshRecordMap() const;
  mutable std::unordered_map<const TRecord*, std::vector<TTask*>> RecordMap;
  mutable std::size_t RecordMapCovered = 0;
  mutable std::uint64_t RecordMapGeneration = 0;
  mutable bool RecordMapValid = false;
};
