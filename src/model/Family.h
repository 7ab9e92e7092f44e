// TFamily: a couple, its marriage status, its children with their relation to
// father and mother, and the family's events; TChildren, the ordered child
// list; and the two orderings of the model: children by birth and a person's
// spouse families by marriage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Event.h"
#include "model/Records.h"
#include "model/TextList.h"
#include "model/TreeLists.h"

class TIndividual;

// Relation of a child to a parent: the rows of the pedigree table.
enum TChildRelation : std::uint8_t {
  crUnknown = 0,    // "?"
  crNatural = 1,    // "NATURAL", the default
  crAdopted = 2,    // "ADOPTED"
  crFoster = 3,     // "FOSTER"
  crStep = 4,       // "STEP"
  crUncertain = 5,  // "UNCERTAIN"
};
inline constexpr int ChildRelationCount = 6;
// The pedigree word of a relation code; "?" for a code outside the table.
std::string_view ChildRelationWord(int code);

// Marriage status of a family.
enum TFamilyStatus : std::uint8_t {
  fsNotStated = 0,
  fsMarried = 1,
  fsNotMarried = 2,
  fsDivorced = 3,
  fsUncertain = 4,
};

class TChildRecord {
public:
  TIndividual* Child = nullptr;  // reference
  std::uint8_t MotherRelation = crNatural;
  std::uint8_t FatherRelation = crNatural;
  std::int32_t SortKey = 0;  // insertion sequence number, last key of the child order
};

class TChildren {
public:
  TChildren() = default;
  TChildren(const TChildren&) = delete;
  TChildren& operator=(const TChildren&) = delete;

  // Appends a child; its SortKey is one more than the largest key in the list
  // (1 for the first). Returns the new record.
  TChildRecord* Add(TIndividual* child, int fatherRelation, int motherRelation);
  // The index of the first record of the individual, or -1.
  int IndexOf(const TIndividual* individual) const;
  // Deletes the first record of the individual, if any.
  void Remove(const TIndividual* individual);
  // Deletes every record of the individual (a child may be listed twice).
  void RemoveAll(const TIndividual* individual);
  // Removes record i and frees it.
  void Delete(int i);
  int Count() const { return Items.Count(); }
  TIndividual* ChildAt(int i) const { return Items.Items(i)->Child; }
  int FatherRelationAt(int i) const { return Items.Items(i)->FatherRelation; }
  int MotherRelationAt(int i) const { return Items.Items(i)->MotherRelation; }
  // Orders the children with CompareChildren.
  void Sort();

  TOwningList<TChildRecord> Items;

private:
  std::int32_t MaxSortKey() const;
  // The largest key, valid while the list has the generation and count seen
  // when it was taken.
  mutable std::int32_t FMaxKey = 0;
  mutable std::uint64_t FMaxGeneration = 0;
  mutable int FMaxCount = -1;
};

// Pointer texts of a family collected by the reader, linked by ResolveXrefs.
// The three lists of the children's relations and notes run parallel to
// ChildXrefs, but hold entries only as far as the last child whose entry
// differs from the default ("1", "1" and ""): a child beyond a list's end has
// the default. Most children of a large tree have only defaults, and their
// entries would cost the family's pending lists more than its pointers.
struct TFamilyXREF {
  TTextList FatherRelations;  // relation code as decimal text per child
  TTextList MotherRelations;
  TTextList ChildNotes;  // a note text per child ("" when none)
  TTextList ChildXrefs;  // CHIL
  TCompactText HusbandXref;
  TCompactText WifeXref;
  TTextList NoteXrefs;   // NOTE
  TTextList MediaXrefs;  // OBJE

  // The persons that added this family to their ParentFamilies or
  // SpouseFamilies while they were resolved. The family's own resolution
  // makes both sides agree (a child pointer in another letter case, or a
  // duplicate identifier, can leave a claim unanswered), and a family freed
  // before its resolution takes itself out of their lists.
  std::vector<TIndividual*> ClaimingChildren;
  std::vector<TIndividual*> ClaimingSpouses;

  // Appends one child pointer with its relations and note.
  void AddChildXref(std::string_view xref, std::string_view fatherRelation = "1",
                    std::string_view motherRelation = "1", std::string_view note = {});
  // The entry of child i (below ChildXrefs.size()) in FatherRelations,
  // MotherRelations or ChildNotes, made with the defaults up to it first.
  TCompactText& ChildEntry(TTextList& list, std::size_t i);
  // The entry of the last child; ChildXrefs must not be empty.
  TCompactText& LastChildEntry(TTextList& list) { return ChildEntry(list, ChildXrefs.size() - 1); }
  // The position of the first pointer of ChildXrefs equal to xref, letter
  // case ignored, or -1. Answered from an index that follows the appends to
  // ChildXrefs, so that the children of a large family asking one by one
  // cost no walk over the list each.
  int ChildXrefIndex(std::string_view xref) const;
  bool HasChildXref(std::string_view xref) const { return ChildXrefIndex(xref) >= 0; }

private:
  // Up to this many child pointers are searched one by one.
  static constexpr std::size_t ShortChildList = 16;
  // Upper-cased ChildXrefs[0..Covered) -> first position; made for a family
  // with more children than that.
  struct TChildXrefKeys {
    std::unordered_map<std::string, std::size_t> Positions;
    std::size_t Covered = 0;
  };
  mutable std::unique_ptr<TChildXrefKeys> ChildXrefKeys;
};

class TFamily : public TRecordWithGUID {
public:
  // Status 0; registers the family in CurrentTree.Families.
  explicit TFamily(std::string xref = {});
  // Frees the events, unlinks the family from its children and partners (who
  // live on), frees the tasks about the family and leaves CurrentTree.Families.
  ~TFamily() override;

  void CreateXrefData();
  // Links partners (put right by sex), children, notes and objects, resolves
  // the events, derives the status from MARR and DIV and sorts events and
  // children. Nothing when there is no holder. A partner whose SpouseFamilies
  // gain the family here (it was not among the persons that listed it) is
  // appended to gainedPartners when given: the caller puts their lists in
  // order once all families are linked.
  void ResolveXrefs(std::vector<TIndividual*>* gainedPartners = nullptr);
  // Frees the holder and clears Xref; also the citations' and events' holders.
  void FreeXrefData();

  TIndividual* Husband = nullptr;  // reference
  TIndividual* Wife = nullptr;     // reference
  std::uint8_t Status = fsNotStated;
  TChildren Children;
  TEvents Events;  // owned
  std::uint8_t Selected = 0;
  std::unique_ptr<TFamilyXREF> XrefData;
};

// Children by the date of their birth (or christening), then by SortKey.
int CompareChildren(const TChildRecord* a, const TChildRecord* b);
// Families by the date of their marriage (or divorce), then by their position
// in CurrentTree.Families.
int CompareFamilies(const TFamily* a, const TFamily* b);
// Orders a person's spouse families with CompareFamilies.
void SortSpouseFamilies(TFamilies& families);
