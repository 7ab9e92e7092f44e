// The record hierarchy shared by every kind of genealogical record: notes,
// multimedia links, source citations and unique identifiers, plus the text
// helpers used by the property setters.
//
//   TRecord
//     TRecordWithNotes
//       TRecordWithMMandNotes
//         TRecordWithMMandNotesAndSources
//           TRecordWithGUID -> TIndividual, TFamily
//           TEvent, TLocation
//         TSourceCit, TSource
//       TRepository, TTask
//     TNote, TSubmitter
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Dates.h"
#include "model/RecordList.h"
#include "model/SparseText.h"
#include "model/StringTools.h"

class TNote;
class TMultimedia;
class TSourceCit;
class TNotes;
class TMultimedias;
class TSourceCits;

class TRecord {
public:
  explicit TRecord(std::string_view xref = {}) : Xref(xref) {}
  TRecord(const TRecord&) = delete;
  TRecord& operator=(const TRecord&) = delete;
  virtual ~TRecord() = default;

  // True when the record carries nothing worth writing.
  virtual bool IsEmpty() const { return true; }

  TSparseText Xref;  // the record's identifier; most events and citations have none

  // RIN and the creation and change date-times (0 = not set). Most records
  // have none of them (see TExtras).
  std::string_view Rin() const { return FExtras ? FExtras->Rin.view() : std::string_view(); }
  TDateTime Created() const { return FExtras ? FExtras->Created : 0; }
  TDateTime Changed() const { return FExtras ? FExtras->Changed : 0; }
  void SetRin(std::string_view rin) {
    if (FExtras || !rin.empty()) Extras().Rin = rin;
  }
  void SetCreated(TDateTime created) {
    if (FExtras || created != 0) Extras().Created = created;
  }
  void SetChanged(TDateTime changed) {
    if (FExtras || changed != 0) Extras().Changed = changed;
  }

protected:
  // The members that most records leave unset: RIN, the two date-times, and
  // the note, object and citation lists of the kinds derived from this one.
  // They stand in one block, made when the first of them is set, so that a
  // tree of millions of events pays one pointer per record for all of them.
  struct TExtras {
    TExtras();
    ~TExtras();  // where the list classes are known
    TSparseText Rin;
    TDateTime Created = 0;
    TDateTime Changed = 0;
    std::unique_ptr<TNotes> NoteRefs;         // TRecordWithNotes and below
    std::unique_ptr<TMultimedias> MediaRefs;  // TRecordWithMMandNotes and below
    std::unique_ptr<TSourceCits> Citations;   // TRecordWithMMandNotesAndSources and below
  };
  TExtras* ExtrasIfAny() const { return FExtras.get(); }
  TExtras& Extras() {
    if (!FExtras) FExtras = std::make_unique<TExtras>();
    return *FExtras;
  }

private:
  std::unique_ptr<TExtras> FExtras;  // nullptr while none is set
};

class TRecordWithNotes : public TRecord {
public:
  explicit TRecordWithNotes(std::string xref = {});
  ~TRecordWithNotes() override;

  bool IsEmpty() const override { return TRecord::IsEmpty() && NoteCount() == 0; }

  // Attaches the note unless it is already attached; nullptr is ignored.
  void AddNote(TNote* note);
  // Detaches every occurrence of the note; the note itself lives on.
  void RemoveNote(TNote* note);
  int NoteCount() const;
  TNote* NoteAt(int i) const;  // nullptr outside 0..NoteCount-1

  // References only; nullptr until the first note.
  TNotes* NoteRefs() const { return ExtrasIfAny() ? ExtrasIfAny()->NoteRefs.get() : nullptr; }
};

class TRecordWithMMandNotes : public TRecordWithNotes {
public:
  explicit TRecordWithMMandNotes(std::string xref = {});
  ~TRecordWithMMandNotes() override;

  bool IsEmpty() const override { return TRecordWithNotes::IsEmpty() && MediaCount() == 0; }

  void AddMedia(TMultimedia* object);
  void RemoveMedia(TMultimedia* object);
  int MediaCount() const;
  TMultimedia* MediaAt(int i) const;

  // References only; nullptr until the first object.
  TMultimedias* MediaRefs() const { return ExtrasIfAny() ? ExtrasIfAny()->MediaRefs.get() : nullptr; }
};

class TRecordWithMMandNotesAndSources : public TRecordWithMMandNotes {
public:
  explicit TRecordWithMMandNotesAndSources(std::string xref = {});
  ~TRecordWithMMandNotesAndSources() override;

  bool IsEmpty() const override { return TRecordWithMMandNotes::IsEmpty() && CitationCount() == 0; }

  // Takes ownership of the citation and appends it unless the record holds it
  // already; nullptr is ignored. Returns the citation (nullptr when none was given).
  TSourceCit* AddCitation(std::unique_ptr<TSourceCit> citation);
  // Removes the citation from Citations and frees it; nothing when it is not there.
  void DeleteCitation(TSourceCit* citation);
  int CitationCount() const;
  TSourceCit* CitationAt(int i) const;

  // Owned; nullptr until the first citation.
  TSourceCits* Citations() const { return ExtrasIfAny() ? ExtrasIfAny()->Citations.get() : nullptr; }
};

// One unique identifier: 16 bytes of a GUID and two more bytes.
using TUidBlock = std::array<std::uint8_t, 18>;
using TUidChars = std::array<char, 36>;  // a block as 36 hexadecimal digits

// The identifiers of a record. Nearly every person and family holds one or
// none, so the list is one pointer (8 bytes, where a std::vector takes 24)
// to a block that holds the count and exactly that many identifiers; nullptr
// while the list is empty. An append makes the block anew, one larger.
class TUidList {
public:
  std::size_t size() const { return Block ? Head().Count : 0; }
  bool empty() const { return Block == nullptr; }
  const TUidBlock& operator[](std::size_t i) const { return begin()[i]; }
  const TUidBlock* begin() const { return Block ? reinterpret_cast<const TUidBlock*>(Block.get() + HeadSize) : nullptr; }
  const TUidBlock* end() const { return begin() + size(); }

  void push_back(const TUidBlock& uid);
  void clear() { Block.reset(); }

private:
  struct THead {
    std::uint32_t Count = 0;
  };
  static constexpr std::size_t HeadSize = sizeof(THead);
  static_assert(alignof(TUidBlock) == 1);
  const THead& Head() const { return *reinterpret_cast<const THead*>(Block.get()); }

  std::unique_ptr<std::byte[]> Block;  // THead, then Count identifiers
};

class TRecordWithGUID : public TRecordWithMMandNotesAndSources {
public:
  explicit TRecordWithGUID(std::string xref = {});
  ~TRecordWithGUID() override;

  bool IsEmpty() const override { return TRecordWithMMandNotesAndSources::IsEmpty() && UidCount() == 0; }

  // Adds an identifier given as hexadecimal text; empty texts and identifiers
  // already held are ignored.
  void AddUidText(std::string_view text);
  int UidCount() const { return static_cast<int>(Uids.size()); }
  // The 36 upper-case hexadecimal digits of block i; empty outside the range.
  std::string UidText(int i) const;
  // The same text in a buffer of its own, for writers that need no string;
  // zero bytes outside the range.
  TUidChars UidChars(int i) const;
  // Appends a fresh identifier and returns its index.
  int NewUid();
  // The first identifier's text, made first when the record has none.
  std::string FirstUidText();

  TUidList Uids;  // empty until the first identifier
};

// A property path split into its first name, the index in brackets ("1" when
// none) and the rest after the first dot: 'NAMES[2].LASTNAME' gives NAMES, 2,
// LASTNAME.
struct TPropertyPath {
  std::string Name;
  std::string Index;
  std::string Rest;
};
TPropertyPath SplitPropertyPath(std::string_view path);

// The text without any '_' (display form of given names with call-name marks).
std::string RemoveUnderscores(std::string_view text);
