// TSource, TSourceCit and TRepository: source records, citations of them and
// the repositories that hold them, with the events a source records and its
// call numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Address.h"
#include "model/Dates.h"
#include "model/Records.h"
#include "model/TextList.h"

class TRepository;
class TSource;

// An event recorded by a source (DATA.EVEN).
class TSourceEvent {
public:
  std::uint8_t Kind = 0;  // row of the event tag table
  TDate Date;
  std::string Place;
};

class TSourceEvents : public TOwningList<TSourceEvent> {
public:
  TSourceEvent* AddEvent(std::unique_ptr<TSourceEvent> event) {
    TSourceEvent* e = event.release();
    this->Add(e);
    return e;
  }
};

// A call number of a source in its repository (CALN) with its medium.
class TSourceCallNumber {
public:
  enum : std::uint8_t {
    cmNone = 0, cmAudio, cmBook, cmCard, cmElectronic, cmFiche, cmFilm, cmMagazine,
    cmManuscript, cmMap, cmNewspaper, cmPhoto, cmTombstone, cmVideo
  };
  std::string CallNumber;
  std::uint8_t Media = cmNone;
};

class TSourceCallNumbers : public TOwningList<TSourceCallNumber> {
public:
  TSourceCallNumber* AddCallNumber(std::unique_ptr<TSourceCallNumber> number) {
    TSourceCallNumber* n = number.release();
    this->Add(n);
    return n;
  }
};

// Pointers collected by the source reader.
struct TSourceXREF {
  TTextList NoteXrefs;
  TTextList MediaXrefs;
  TCompactText RepositoryXref;
};

class TSource : public TRecordWithMMandNotes {
public:
  // Registers the source in CurrentTree.Sources.
  explicit TSource(std::string xref = {});
  ~TSource() override;

  // Appends a call number, creating CallNumbers on first use.
  TSourceCallNumber* AddCallNumber(std::string_view callNumber, std::uint8_t media = TSourceCallNumber::cmNone);
  int CallNumberCount() const { return CallNumbers ? CallNumbers->Count() : 0; }

  void CreateXrefData();
  // Links repository (a new "@NEW@" one when the source has call numbers but
  // neither a repository pointer nor a repository), notes and objects, and
  // makes the abbreviation of the title lines when it is empty. A source
  // without holder is treated as one with an empty holder.
  void ResolveXrefs();
  // Frees the holder; Xref stays.
  void FreeXrefData() { XrefData.reset(); }

  // Sets the abbreviation and tells the tree's source list that a key changed.
  void SetAbbreviation(std::string_view text);
  // Replaces TitleLines by text split into lines at CR LF, LF or CR.
  void SetTitleText(std::string_view text);

  TSourceEvents SourceEvents;  // events recorded by the source
  std::string Agency;          // DATA.AGNC
  std::vector<std::string> AuthorLines;
  std::vector<std::string> TitleLines;
  std::string Abbreviation;  // change it with SetAbbreviation, or call CurrentTree->Sources.KeysChanged()
  std::vector<std::string> PublicationLines;
  std::vector<std::string> TextLines;
  TRepository* Repository = nullptr;              // reference; nullptr when none
  std::unique_ptr<TSourceCallNumbers> CallNumbers;  // nullptr until the first
  std::unique_ptr<TSourceXREF> XrefData;
  std::uint8_t Selected = 0;
};

// Pointers collected by the citation reader.
struct TSourceCitXREF {
  TTextList NoteXrefs;
  TTextList MediaXrefs;
  TCompactText SourceXref;  // the pointer of the SOUR line; empty for an inline citation
};

class TSourceCit : public TRecordWithMMandNotes {
public:
  enum : std::uint8_t { crText = 0, crChild, crHusband, crWife, crMother, crFather, crSpouse };

  // Registered nowhere: the creator attaches it to a record or a name.
  explicit TSourceCit(std::string xref = {}) : TRecordWithMMandNotes(std::move(xref)) {}
  ~TSourceCit() override;

  void SetSource(TSource* source) { Source = source; }
  // "PAGE" sets Page; "ABBR" and "TITLE" set the abbreviation or the title
  // lines of the cited source, which is created as "@TEMPORARY@" when the
  // citation has none yet. Other names are ignored.
  void SetProperty(std::string_view path, std::string_view value);

  void CreateXrefData();
  // Links the source (a new one, registered in the tree, when the pointer
  // names none or there is no pointer), notes and objects. owner is the
  // record that holds the citation; it is not used.
  void ResolveXrefs(TRecord* owner = nullptr);
  // Clears Xref and frees the holder.
  void FreeXrefData();

  TSource* Source = nullptr;  // reference
  TCompactText Page;
  std::vector<std::string> TextLines;  // DATA.TEXT
  std::uint8_t EventKind = 0;          // EVEN; row of the event tag table
  std::uint8_t Role = crText;          // 0 text in RoleText, 1 child ... 6 spouse
  TDate Date;                          // DATA.DATE
  std::int32_t Quality = 0;            // QUAY; 0 = none
  TSparseText RoleText;
  std::unique_ptr<TSourceCitXREF> XrefData;
};

// The citations of a record or a name; the list owns them.
class TSourceCits : public TOwningList<TSourceCit> {};

// Deletes every citation equal to an earlier one of the list (same source,
// page, text lines, quality, event kind, date text, role and role text); the
// earliest of each group stays in place. citations may be nullptr. Notes and
// objects of a removed citation move to the one that stays.
void RemoveDuplicateCitations(TSourceCits* citations);

// Resolves every citation of the list (owner holds them); no duplicate removal.
// citations may be nullptr.
void ResolveEachCitation(TSourceCits* citations, TRecord* owner);
// Resolves every citation of the list (owner holds them), then removes the
// duplicates. citations may be nullptr.
void ResolveCitationList(TSourceCits* citations, TRecord* owner);
// Frees the pending-reference holders of every citation of the list.
void FreeCitationListXrefData(TSourceCits* citations);

// Pointers collected by the repository reader.
struct TRepositoryXREF {
  TTextList NoteXrefs;
};

class TRepository : public TRecordWithNotes {
public:
  // Registers the repository in CurrentTree.Repositories. The destructor does
  // NOT take it out of that list: whoever frees a single repository deletes
  // it from the list itself.
  explicit TRepository(std::string xref = {});
  ~TRepository() override;

  void CreateXrefData();
  void ResolveXrefs();
  // Frees the holder; Xref stays.
  void FreeXrefData() { XrefData.reset(); }

  std::string Name;
  std::unique_ptr<TAddress> Address;  // nullptr until set
  std::unique_ptr<TRepositoryXREF> XrefData;
  std::uint8_t Selected = 0;
};

// Splits a text into lines at CR LF, LF or CR; a final line break adds no
// empty line, and an empty text gives no line.
std::vector<std::string> SplitLines(std::string_view text);
