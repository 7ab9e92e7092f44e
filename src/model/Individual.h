// TIndividual: a person of the family tree, with the main name and its
// variants (TName), sex, the families the person is a child or partner in,
// the person's events, the persons declared distinct from this one, and the
// pointer texts collected while a GEDCOM file is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Event.h"
#include "model/Records.h"
#include "model/TextList.h"
#include "model/TransientBlocks.h"
#include "model/TreeLists.h"

class TFamily;
class TSourceCit;
class TSourceCits;

// Name variant kinds.
enum TNameKind : std::uint8_t { nkNickname = 0, nkAlsoKnownAs = 1, nkMarriedName = 2, nkVariation = 3 };

// A name variant of a person; it owns its citations.
class TName {
public:
  TName();
  explicit TName(std::uint8_t kind);
  ~TName();
  TName(const TName&) = delete;
  TName& operator=(const TName&) = delete;

  std::uint8_t Kind = nkNickname;  // TNameKind
  TCompactText GivenNames;
  TCompactText Surname;
  std::unique_ptr<TSourceCits> Citations;  // nullptr until the first citation
};

// The name variants of a person; the list owns them.
class TNames : public TOwningList<TName> {};

// Splits a GEDCOM name value: the surname is the text between the first two
// '/' (underscores there become blanks), the given names are the text around
// them with an odd call-name mark closed. Both come back trimmed.
void ParseGedcomName(std::string_view text, std::string& given, std::string& surname);
void ParseGedcomName(std::string_view text, TCompactText& given, TCompactText& surname);

// Underscores mark call names in pairs ('_Hans_ Peter'). When their count is
// odd, the last one that opened a pair becomes a blank.
std::string CloseOddUnderscore(std::string_view text);

// Pointer texts of an individual collected by the reader, linked by ResolveXrefs.
struct TIndividualXrefData {
  TTextList ParentFamilyXrefs;   // FAMC
  // The relation code ("0" to "5") of each FAMC that states its pedigree,
  // same index as ParentFamilyXrefs ("" when none; the list may be shorter).
  TTextList ParentFamilyRelations;
  TTextList SpouseFamilyXrefs;   // FAMS
  TTextList NoteXrefs;           // NOTE
  TTextList MediaXrefs;          // OBJE
  TTextList AssociateXrefs;      // ASSO
  TTextList AssociateRelations;  // RELA of each ASSO, same index ("" when none)
};

// The holder of an individual's pointer texts. CreateXrefData makes it exist,
// but its lists take memory only once the reader stores a text: the persons
// of a file whose families name their members (as the Stirpa GDF files do)
// carry no pointer of their own, and a tree of millions of them would hold
// millions of empty holders while the links are resolved.
class TIndividualXrefHolder {
public:
  TIndividualXrefHolder() = default;
  TIndividualXrefHolder(const TIndividualXrefHolder&) = delete;
  TIndividualXrefHolder& operator=(const TIndividualXrefHolder&) = delete;
  ~TIndividualXrefHolder() { reset(); }

  // The holder exists, with empty lists.
  void Create() {
    reset();
    Bits = EmptyMark;
  }
  // The holder and its lists are gone.
  void reset() {
    std::unique_ptr<TIndividualXrefData> lists(Lists());
    Bits = 0;
  }
  explicit operator bool() const { return Bits != 0; }
  friend bool operator==(const TIndividualXrefHolder& holder, std::nullptr_t) { return !holder; }

  // The lists to fill, made on first use; get gives nullptr when the holder does not exist.
  TIndividualXrefData* get() { return Bits == 0 ? nullptr : &Make(); }
  TIndividualXrefData& operator*() { return Make(); }
  TIndividualXrefData* operator->() { return &Make(); }
  // The lists to read, without making them.
  const TIndividualXrefData& View() const;

private:
  static constexpr std::uintptr_t EmptyMark = 1;  // exists, no lists made
  TIndividualXrefData* Lists() const {
    return Bits > EmptyMark ? reinterpret_cast<TIndividualXrefData*>(Bits) : nullptr;
  }
  TIndividualXrefData& Make() {
    if (!Lists()) {
      const TTransientBlocks transient;
      Bits = reinterpret_cast<std::uintptr_t>(std::make_unique<TIndividualXrefData>().release());
    }
    return *Lists();
  }
  std::uintptr_t Bits = 0;  // 0 none, EmptyMark, or the address of the lists
};

class TIndividual : public TRecordWithGUID {
public:
  // Sex 2 (not stated); registers the person in CurrentTree.Individuals.
  explicit TIndividual(std::string xref = {});
  // Detaches the person from its families (a family left without partners
  // dies), from the persons distinct from it, from the events it witnessed
  // (through its mirror events) and frees the tasks about it.
  ~TIndividual() override;

  // "F" (0), "M" (1) or "-" (anything else).
  virtual std::string_view SexLetter() const;
  // First character 'F' gives 0, 'M' gives 1; anything else, and an empty text, 2.
  void SetSex(std::string_view text);

  // Main name. The setters replace '/' by blanks and trim.
  void SetSurname(std::string_view text);
  void SetGivenNames(std::string_view text);
  // Sets the surname when there is none; otherwise a different surname that no
  // variant has yet becomes a variation.
  void AddSurname(std::string_view text);
  // The same for given names; the text is compared as passed (untrimmed).
  void AddGivenNames(std::string_view text);
  void SetNameFromGedcom(std::string_view text);
  // "Surname, Given Names" without call-name marks; for messages and notes.
  std::string DisplayName() const;
  // "Given Names Surname" as stored.
  std::string FullName() const;

  // Appends a variant whose names are parsed from a GEDCOM name value.
  TName* AddNameVariant(std::uint8_t kind, std::string_view gedcomName);
  int NameCount() const;
  TName* NameAt(int i) const;  // nullptr outside 0..NameCount-1

  // Attaches a citation to the main name (nameIndex < 0) or to variant
  // nameIndex and returns it. A citation for a variant that does not exist is
  // discarded and nullptr returned.
  TSourceCit* AddNameCitation(int nameIndex, std::unique_ptr<TSourceCit> citation);
  int NameCitationCount(int nameIndex) const;
  TSourceCit* NameCitationAt(int nameIndex, int i) const;

  // Adds the person to DistinctFrom unless it is there; nullptr is ignored.
  void AddDistinctFrom(TIndividual* individual);

  // Applies a property path ("RELI.NAME", "NAMES[PREFERRED].LASTNAME",
  // "NOTES[ADD].TEXT", ...). Throws std::invalid_argument when an index that
  // must be a number is not one.
  void SetProperty(std::string_view path, std::string_view value);

  void CreateXrefData();
  // Links the collected pointer texts (the tree's cross-reference indexes must
  // be built); nothing when there is no holder.
  void ResolveXrefs();
  // Frees the holder and clears Xref; also the citations' and events' holders.
  void FreeXrefData();

  // The estimated birth year from the person's dates and those of spouses,
  // children and parents, or 0 when nothing is known. asker is the person on
  // whose behalf the estimate is made (not asked back).
  int EstimateBirthYear(TIndividual* asker);
  // The person may still be alive: no estimate, or at most 110 years since the
  // estimated birth year and no death or burial. Uses the current year, or
  // the given one.
  bool IsPresumedLiving();
  bool IsPresumedLiving(int currentYear);

  // Lists that few persons have; nullptr until their first entry.
  TSourceCits* NameCitations() const { return FRare ? FRare->NameCitations.get() : nullptr; }  // of the main name
  TNames* Names() const { return FRare ? FRare->Names.get() : nullptr; }  // name variants in the order added
  TIndividuals* DistinctFrom() const { return FRare ? FRare->DistinctFrom.get() : nullptr; }  // references; symmetric

  TCompactText GivenNames;  // may hold call-name marks ('_') in pairs
  TCompactText Surname;
  TFamilies ParentFamilies;  // references: families where the person is a child
  TFamilies SpouseFamilies;  // references: families where the person is a partner
  TEvents Events;            // owned
  TIndividualXrefHolder XrefData;
  // The small members stand together so that they share one padded block.
  std::uint8_t Sex = 2;  // 0 female, 1 male, 2 not stated
  std::uint8_t Selected = 0;
  std::int32_t EstimatedBirthYear = 0;  // last estimate, 0 = none

private:
  // The estimate from the dates of death, marriages, spouses, children and
  // parents, for a person without a dated birth or christening.
  int EstimateFromRelatives(TIndividual* asker);

  // One block for the three seldom used lists, made with the first of them:
  // a person without any carries one pointer instead of three.
  struct TRareLists {
    std::unique_ptr<TSourceCits> NameCitations;
    std::unique_ptr<TNames> Names;
    std::unique_ptr<TIndividuals> DistinctFrom;
  };
  TRareLists& Rare();
  std::unique_ptr<TRareLists> FRare;
};
