// TEvent: an event or attribute of a person or family; TWitnessRecord, the
// link from a witnessed event to the witness and the mirror event in the
// witness's own list; TEvents, the event list its owner holds, with search,
// preferred-mark normalisation and sorting.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Address.h"
#include "model/Age.h"
#include "model/Dates.h"
#include "model/EventTags.h"
#include "model/Records.h"
#include "model/SparseText.h"
#include "model/TextList.h"

class TIndividual;
class TEvent;

// A place name as text (PLAC).
using TPlace = TCompactText;

// Ties a witness to the event it witnessed. The witnessed event owns the
// record; the record names the mirror event (kind 46) that stands for the
// witnessing in the witness's own event list.
class TWitnessRecord {
public:
  enum : std::uint8_t { wrText = 1, wrGodparent = 2, wrWitnessOfMarriage = 3 };

  TIndividual* Individual = nullptr;  // the witness
  TEvent* MirrorEvent = nullptr;      // in Individual's Events; its MirroredEvent is the witnessed event
  TRecord* Owner = nullptr;           // the individual or family owning the witnessed event
  std::uint8_t Role = 0;              // 1 text in RoleText, 2 godparent, 3 witness of marriage
  TSparseText RoleText;  // the role text of Role 1
};

class TWitnesses : public TOwningList<TWitnessRecord> {
public:
  TWitnessRecord* AddRecord(std::unique_ptr<TWitnessRecord> record) {
    TWitnessRecord* r = record.release();
    this->Add(r);
    return r;
  }
};

// Pointers collected by the event reader, linked after the whole file is read.
struct TEventXREF {
  TTextList NoteXrefs;
  TTextList MediaXrefs;
  TTextList WitnessXrefs;
  TCompactText PlaceXref;  // pointer to a location record; empty when none
  double Latitude = -1000;   // degrees; -1000 when none
  double Longitude = -1000;  // degrees; -1000 when none
  TTextList WitnessRoles;  // role text per witness pointer (same index)

  // Nothing collected: resolving the event would link nothing.
  bool IsEmpty() const {
    return NoteXrefs.empty() && MediaXrefs.empty() && WitnessXrefs.empty() && WitnessRoles.empty() &&
           PlaceXref.empty() && Latitude <= -1000 && Longitude <= -1000;
  }
};

// The members of an event's details that few events have, in a block of
// their own: the details of the many witnessed events and their mirror
// events need none of them.
struct TEventRareDetails {
  TSparseText Temple;                 // TEMP
  TSparseText Agency;                 // AGNC
  std::unique_ptr<TAge> HusbandAge;   // nullptr until set
  std::unique_ptr<TAge> WifeAge;      // nullptr until set
  std::unique_ptr<TAddress> Address;  // nullptr until set

  bool IsUnused() const { return Temple.empty() && Agency.empty() && !HusbandAge && !WifeAge && !Address; }
};

// The members of an event that most events leave unset, in one block that
// the event holds behind a single pointer: a tree of millions of events pays
// 8 bytes per event for all of them.
struct TEventDetails {
  TSparseText Cause;                      // CAUS
  std::unique_ptr<TAge> Age;              // age of the person; nullptr until set
  std::unique_ptr<TWitnesses> Witnesses;  // nullptr until the first witness
  TEvent* MirroredEvent = nullptr;        // kind 46 only: the witnessed event
  std::unique_ptr<TEventXREF> XrefData;   // nullptr outside GEDCOM reading
  std::unique_ptr<TEventRareDetails> Rare;  // nullptr until one of its members is set

  TEventRareDetails& EnsureRare() {
    if (!Rare) Rare = std::make_unique<TEventRareDetails>();
    return *Rare;
  }
  // Nothing set: the event may drop the block.
  bool IsUnused() const {
    return Cause.empty() && !Age && !Witnesses && MirroredEvent == nullptr && !XrefData && (!Rare || Rare->IsUnused());
  }
};

class TEvent : public TRecordWithMMandNotesAndSources {
public:
  enum : std::uint8_t { rsNone = 0, rsConfidential, rsLocked, rsPrivacy };

  // An empty event, registered nowhere: its creator sets Kind and appends it
  // to an owner's Events, which then owns it.
  TEvent() = default;
  // Frees the witness records together with their mirror events, and, for a
  // mirror event, drops the witness record of the witnessed event that names it.
  ~TEvent() override;

  // True when the event carries nothing worth writing: no date text, place,
  // value, cause or temple, no note, object, witness or citation and no
  // address with content. Agency, ages, restriction and the preferred mark do
  // not count. Mirror events (kind 46), asserted events and events stated
  // with details are never empty.
  bool IsEmpty() const override;

  void SetAgency(std::string_view text);
  void SetCause(std::string_view text);
  void EnsureWitnesses();
  int WitnessCount() const { return Witnesses() ? Witnesses()->Count() : 0; }
  TWitnessRecord* WitnessAt(int i) const { return i >= 0 && i < WitnessCount() ? Witnesses()->Items(i) : nullptr; }

  // Makes person a witness of this event: appends a mirror event of kind 46
  // to the person's Events and a witness record naming it to Witnesses.
  // owner is the individual or family whose Events hold this event.
  TWitnessRecord* AddWitness(TIndividual* person, TRecord* owner, std::uint8_t role, std::string_view roleText = {});

  // Sets a property by path ("DATE", "YEAR", "AGE.YEARS", "LOCATION", "NAME",
  // "AGENCY", "CAUSE", "NOTES[ADD].TEXT", "SOURCES[1].PAGE", ...). A mirror
  // event passes date and place on to the witnessed event. Throws
  // EDateRangeError for a day, month or year outside 0..65535 and
  // std::invalid_argument for a NOTES or SOURCES index that is neither "ADD"
  // nor a number.
  void SetProperty(std::string_view path, std::string_view value);

  void CreateXrefData();
  // Links the collected pointers: citations (and their duplicates removed),
  // notes, objects, witnesses and the location of the place. The tree's
  // cross-reference indexes must be built.
  void ResolveXrefs(TRecord* owner);
  // Clears Xref, frees the holder and the holders of the citations.
  void FreeXrefData();

  // The small members stand together, the marks as bits of one byte: with
  // Date and SortKey they fill 24 bytes, and an event takes 80 bytes on a
  // 64-bit system (a tree holds several events per person).
  std::uint8_t Kind = 0;  // row of the event tag table
  std::uint8_t Restriction : 2 = rsNone;
  bool Preferred : 1 = false;  // the preferred event of its kind
  // The file stated that the event took place ("1 DEAT Y") even where nothing
  // else shows it: such an event is never empty, and its tag line says "Y"
  // when it carries no value of its own.
  bool Asserted : 1 = false;
  // The file stated the event with details that do not count for emptiness
  // (an age, an agency, a restriction, a date that reads as no date): such
  // an event is never empty either, and is written as it was read, without
  // a "Y".
  bool Stated : 1 = false;
  bool Selected : 1 = false;  // the writer's selection mark (any value other than 0 sets it)
  TDate Date;
  std::int32_t SortKey = 0;  // reading order; last tie-break of SortEvents
  TPlace Place;
  // Attribute value, or the event's type (TYPE). Most events have none: the
  // text takes a block of its own, and an event without one 8 bytes.
  TSparseText Value;

  // The members most events leave unset (see TEventDetails). Reading them
  // never creates the block; the Set and Ensure calls do.
  std::string_view Temple() const { return Rare() ? Rare()->Temple.view() : std::string_view(); }
  std::string_view Agency() const { return Rare() ? Rare()->Agency.view() : std::string_view(); }
  std::string_view Cause() const { return FDetails ? FDetails->Cause.view() : std::string_view(); }
  TAge* Age() const { return FDetails ? FDetails->Age.get() : nullptr; }
  TAge* HusbandAge() const { return Rare() ? Rare()->HusbandAge.get() : nullptr; }
  TAge* WifeAge() const { return Rare() ? Rare()->WifeAge.get() : nullptr; }
  TAddress* Address() const { return Rare() ? Rare()->Address.get() : nullptr; }
  TWitnesses* Witnesses() const { return FDetails ? FDetails->Witnesses.get() : nullptr; }
  // Kind 46 only: the witnessed event.
  TEvent* MirroredEvent() const { return FDetails ? FDetails->MirroredEvent : nullptr; }
  // nullptr outside GEDCOM reading.
  TEventXREF* XrefData() const { return FDetails ? FDetails->XrefData.get() : nullptr; }
  // The block of those members, made on first use.
  TEventDetails& EnsureDetails();
  void SetTemple(std::string_view text);
  TAge& EnsureAge();
  TAddress& EnsureAddress();
  void SetAddress(std::unique_ptr<TAddress> address);

private:
  // The event whose date and place a path sets: the witnessed event for a mirror.
  TEvent& Target();
  const TDate& SortDate() const;
  friend int CompareEvents(const TEvent* a, const TEvent* b);

  const TEventRareDetails* Rare() const { return FDetails ? FDetails->Rare.get() : nullptr; }

  std::unique_ptr<TEventDetails> FDetails;  // nullptr while none of its members is set
};

#if !defined(_WIN32)
static_assert(sizeof(void*) != 8 || sizeof(TEvent) == 80, "the event's small members no longer share their space");
static_assert(sizeof(void*) != 8 || sizeof(TEventDetails) == 48, "the details hold more than their common members");
#endif

// The events of a person or family; the list owns them.
class TEvents : public TOwningList<TEvent> {
public:
  // Takes ownership of the event and appends it; returns it.
  TEvent* AddEvent(std::unique_ptr<TEvent> event) {
    // A person's list mostly takes several events: room for four at once
    // saves the steps of one, two and four.
    if (IsEmptyList()) Reserve(4);
    TEvent* e = event.release();
    this->Add(e);
    return e;
  }
};

// The first event of the kind whose Preferred is set, otherwise the first
// event of the kind, otherwise nullptr. events may be nullptr.
TEvent* FindEvent(const TEvents* events, int kind);
// The n-th event of the kind in list order (n counts from 1; n <= 1 gives the
// first); nullptr when there are fewer.
TEvent* FindNthEvent(const TEvents* events, int kind, int n);
// Leaves at most one preferred event per kind (the first marked one), and
// none for kinds with a single event.
void NormalizePreferred(TEvents* events);
// Orders two events: by date (a mirror event by the date of the witnessed
// event), then by the priority of the kind, the kind, and SortKey.
int CompareEvents(const TEvent* a, const TEvent* b);
// Sorts the list with CompareEvents; events the comparison cannot tell apart
// keep their order.
void SortEvents(TEvents* events);

// The decimal value of a property index ('NOTES[2]'): optional blanks and
// sign, then digits. Throws std::invalid_argument for anything else.
int PropertyIndexToInt(std::string_view index);
// The entry a 1-based index of a NOTES or SOURCES path names, through at(i);
// nullptr for "ADD" and for a number outside the list (also the lowest
// integer, whose predecessor does not exist). Throws as PropertyIndexToInt.
template <class At>
auto PropertyEntry(std::string_view index, At at) -> decltype(at(0)) {
  if (index == "ADD") return nullptr;
  const std::int64_t i = static_cast<std::int64_t>(PropertyIndexToInt(index)) - 1;
  return i < 0 ? nullptr : at(static_cast<int>(i));
}
// The decimal value of a text (optional blanks and sign, then digits), or def
// when it is no such number or lies beyond the 64-bit range.
std::int64_t StrToInt64Def(std::string_view text, std::int64_t def);
