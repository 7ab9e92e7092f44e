/*
 * Implements the event members and the helpers over event lists. Members that few events use sit
 * in a details block, and a rarer block inside it, which the Set and Ensure calls create on first
 * use. Adding a witness creates a mirror event in the witness's own list plus a record in this
 * event's list, and the destructor undoes both links from either side. SetProperty maps dotted
 * paths onto fields, sending date and place of a mirror event on to the witnessed event.
 * ResolveXrefs links the pointers gathered while reading once the whole tree is loaded.
 */
#include "model/Event.h"

#include <array>
#include <stdexcept>

#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/Location.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/TransientBlocks.h"

// --- numbers of property paths ---------------------------------------------

namespace {
// Reads blanks, an optional sign and at least one digit that run to the end of
// the text; false otherwise or beyond the 64-bit range.
bool ReadDecimal(std::string_view text, std::int64_t& value) {
  // Leading blanks are skipped but trailing ones are not, so " 12" reads as 12 and "12 " fails; a
  // lone sign also fails.
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  std::uint64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (v > static_cast<std::uint64_t>(INT64_MAX)) return false;
  }
  // A leading minus is applied only after the digits are read, so the magnitude is limited by the
  // positive check above.
  value = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
  return true;
}
}  // namespace

std::int64_t StrToInt64Def(std::string_view text, std::int64_t def) {
  std::int64_t v = 0;
  return ReadDecimal(text, v) ? v : def;
}

int PropertyIndexToInt(std::string_view index) {
  std::int64_t v = 0;
  // The 64-bit value is narrowed to 32 bits here, so "3000000000" passes ReadDecimal but still
  // throws.
  if (!ReadDecimal(index, v) || v < INT32_MIN || v > INT32_MAX)
    throw std::invalid_argument("'" + std::string(index) + "' is not a valid integer value");
  return static_cast<int>(v);
}


// --- witnesses ---------------------------------------------------------------

TEventDetails& TEvent::EnsureDetails() {
  if (!FDetails) FDetails = std::make_unique<TEventDetails>();
  return *FDetails;
}

// An empty text creates no block, so that reading an empty field costs nothing.
void TEvent::SetTemple(std::string_view text) {
  // Once the rare block exists, an empty text is stored too, so a set value can be cleared back to
  // empty.
  if (Rare() || !text.empty()) EnsureDetails().EnsureRare().Temple = text;
}
void TEvent::SetAgency(std::string_view text) {
  if (Rare() || !text.empty()) EnsureDetails().EnsureRare().Agency = text;
}
void TEvent::SetCause(std::string_view text) {
  // Like SetTemple but one level up: Cause lives in the common details block, not the rare one.
  if (FDetails || !text.empty()) EnsureDetails().Cause = text;
}

TAge& TEvent::EnsureAge() {
  TEventDetails& d = EnsureDetails();
  if (!d.Age) d.Age = std::make_unique<TAge>();
  return *d.Age;
}

TAddress& TEvent::EnsureAddress() {
  TEventRareDetails& d = EnsureDetails().EnsureRare();
  if (!d.Address) d.Address = std::make_unique<TAddress>();
  return *d.Address;
}

void TEvent::SetAddress(std::unique_ptr<TAddress> address) {
  if (Rare() || address) EnsureDetails().EnsureRare().Address = std::move(address);
}

// --- witnesses ---------------------------------------------------------------

void TEvent::EnsureWitnesses() {
  TEventDetails& d = EnsureDetails();
  if (!d.Witnesses) d.Witnesses = std::make_unique<TWitnesses>();
}

// The mirror is added to the person's list before the record exists, so record->MirrorEvent always
// points to an event that person's list owns.
TWitnessRecord* TEvent::AddWitness(TIndividual* person, TRecord* owner, std::uint8_t role, std::string_view roleText) {
  if (person == nullptr) return nullptr;
  auto mirror = std::make_unique<TEvent>();
  mirror->Kind = ekWitnessMirror;
  // This back pointer is what lets the mirror's destructor find and drop its witness record, and
  // what Target and SortDate follow.
  mirror->EnsureDetails().MirroredEvent = this;
  auto record = std::make_unique<TWitnessRecord>();
  record->Individual = person;
  record->MirrorEvent = person->Events.AddEvent(std::move(mirror));
  record->Owner = owner;
  record->Role = role;
  record->RoleText = roleText;
  EnsureWitnesses();
  return Witnesses()->AddRecord(std::move(record));
}

TEvent::~TEvent() {
  // The witnesses of this event lose their mirror events.
  if (!FDetails) return;
  if (TWitnesses* witnesses = FDetails->Witnesses.get()) {
    // Records are taken from the back so that each Delete only shortens the list, and the record
    // is freed here after it has left the list.
    while (witnesses->Count() > 0) {
      TWitnessRecord* record = witnesses->Last();
      witnesses->Delete(witnesses->Count() - 1);
      if (TEvent* mirror = record->MirrorEvent) {
        // it must not reach back into this event
        if (mirror->FDetails) mirror->FDetails->MirroredEvent = nullptr;
        // The mirror belongs to the witness's event list; free it only when it
        // is really there, so that nothing is freed twice.
        if (record->Individual != nullptr && record->Individual->Events.RemoveFromBack(mirror) >= 0) delete mirror;
      }
      delete record;
    }
    FDetails->Witnesses.reset();
  }
  if (FDetails->XrefData) FreeXrefData();
  // A mirror event takes its witness record out of the witnessed event.
  TEvent* witnessed = MirroredEvent();
  // This is the other direction: a mirror freed on its own removes the one record that names it,
  // searching from the back.
  if (Kind == ekWitnessMirror && witnessed != nullptr && witnessed->Witnesses()) {
    TWitnesses& list = *witnessed->Witnesses();
    for (int i = list.Count(); i-- > 0;) {
      TWitnessRecord* record = list.Items(i);
      if (record->MirrorEvent == this) {
        list.Delete(i);
        delete record;
        break;
      }
    }
  }
}

// --- emptiness and properties -------------------------------------------------

bool TEvent::IsEmpty() const {
  // These three cases count as content even with every field blank.
  if (Kind == ekWitnessMirror || Asserted || Stated) return false;
  return DateIsEmpty(Date) && Place.empty() && Value.empty() && Cause().empty() && Temple().empty() &&
         NoteCount() == 0 && MediaCount() == 0 && WitnessCount() == 0 && CitationCount() == 0 &&
         (Address() == nullptr || Address()->IsEmpty());
}

TEvent& TEvent::Target() {
  TEvent* witnessed = MirroredEvent();
  return Kind == ekWitnessMirror && witnessed != nullptr ? *witnessed : *this;
}

void TEvent::SetProperty(std::string_view path, std::string_view value) {
  const TPropertyPath p = SplitPropertyPath(path);
  const std::string& name = p.Name;
  if (name == "DATE") {
    ParseFreeDate(Target().Date, value);
  } else if (name == "DAY" || name == "MONTH" || name == "YEAR") {
    // A text that is not a number reads as 0, which means unknown; for example "70000" throws, but
    // "abc" just clears the component.
    const std::int64_t n = StrToInt64Def(value, 0);
    if (n < 0 || n > 65535) throw EDateRangeError();
    TDate& date = Target().Date;
    const auto v = static_cast<std::uint16_t>(n);
    if (name == "DAY") date.Day = v;
    else if (name == "MONTH") date.Month = v;
    else date.Year = v;
  } else if (name == "AGE") {
    TAge& age = EnsureAge();
    const std::string sub = SplitPropertyPath(p.Rest).Name;
    const std::int64_t v = StrToInt64Def(value, 0);
    // Age components outside the 32-bit range fall back to 0 rather than throwing.
    const auto n = static_cast<std::int32_t>(v >= INT32_MIN && v <= INT32_MAX ? v : 0);
    if (sub == "YEARS") age.Years = n;
    else if (sub == "MONTHS") age.Months = n;
    else if (sub == "DAYS") age.Days = n;
  } else if (name == "LOCATION") {
    Target().Place = value;
  } else if (name == "NAME") {
    Value = value;
  } else if (name == "AGENCY") {
    // Agency and cause stay on the event itself and are ignored for a mirror, unlike date and
    // place.
    if (Kind != ekWitnessMirror) SetAgency(value);
  } else if (name == "CAUSE") {
    if (Kind != ekWitnessMirror) SetCause(value);
  } else if (name == "NOTES") {
    // PropertyEntry gives nullptr for "ADD" and for an index past the list, so both append a new
    // entry.
    TNote* note = PropertyEntry(p.Index, [this](int i) { return NoteAt(i); });
    if (note == nullptr) {
      note = new TNote();  // registers in the tree
      AddNote(note);
    }
    note->SetProperty(p.Rest, value);
  } else if (name == "SOURCES") {
    TSourceCit* citation = PropertyEntry(p.Index, [this](int i) { return CitationAt(i); });
    if (citation == nullptr) citation = AddCitation(std::make_unique<TSourceCit>());
    citation->SetProperty(p.Rest, value);
  }
}

// --- pending references ----------------------------------------------------------

void TEvent::CreateXrefData() {
  TEventDetails& details = EnsureDetails();  // may outlive the holder
  const TTransientBlocks transient;
  details.XrefData = std::make_unique<TEventXREF>();
}

void TEvent::FreeXrefData() {
  Xref.clear();
  if (FDetails) {
    FDetails->XrefData.reset();
    if (FDetails->IsUnused()) FDetails.reset();
  }
  FreeCitationListXrefData(Citations());
}

void TEvent::ResolveXrefs(TRecord* owner) {
  ResolveCitationList(Citations(), this);
  // Citations are resolved even when the event collected no other pointers.
  if (XrefData() == nullptr || CurrentTree == nullptr) return;
  TFamTree& tree = *CurrentTree;
  const TEventXREF& data = *XrefData();
  for (std::string_view t : data.NoteXrefs) AddNote(tree.Notes.FindByXref(t));
  for (std::string_view t : data.MediaXrefs) AddMedia(tree.Multimedia.FindByXref(t));
  for (std::size_t i = 0; i < data.WitnessXrefs.size(); ++i) {
    TIndividual* person = tree.Individuals.FindByXref(data.WitnessXrefs[i]);
    if (person == nullptr) continue;
    const std::string_view role = i < data.WitnessRoles.size() ? data.WitnessRoles[i].view() : std::string_view();
    if (role == "GODPARENT") AddWitness(person, owner, TWitnessRecord::wrGodparent);
    else if (role == "WITNESS_OF_MARRIAGE") AddWitness(person, owner, TWitnessRecord::wrWitnessOfMarriage);
    else AddWitness(person, owner, TWitnessRecord::wrText, role);
  }
  // -1000 is the none value for both coordinates, so any coordinate, or a place pointer, is enough
  // to attach a location.
  if (!data.PlaceXref.empty() || data.Latitude > -1000 || data.Longitude > -1000) {
    // An empty pointer names no location: looking it up would pick whichever
    // location happens to have no identifier.
    TLocation* location = data.PlaceXref.empty() ? nullptr : tree.Locations.FindByXref(data.PlaceXref);
    if (location != nullptr) {
      if (Place.empty()) Place = location->Name;
    } else {
      // With no matching pointer, the location is looked up, or created, by the event's place
      // text, so coordinates are never dropped.
      location = tree.Locations.FindOrCreateByName(Place);
    }
    if (data.Latitude > -1000) location->Latitude = static_cast<float>(data.Latitude);
    if (data.Longitude > -1000) location->Longitude = static_cast<float>(data.Longitude);
  }
}

// --- event lists -------------------------------------------------------------------

TEvent* FindEvent(const TEvents* events, int kind) {
  if (events == nullptr) return nullptr;
  TEvent* first = nullptr;
  for (TEvent* e : *events) {
    if (e->Kind != kind) continue;
    // A preferred event wins at once; otherwise the first of the kind is kept as the fallback.
    if (e->Preferred) return e;
    if (first == nullptr) first = e;
  }
  return first;
}

TEvent* FindNthEvent(const TEvents* events, int kind, int n) {
  if (events == nullptr) return nullptr;
  if (n < 1) n = 1;
  for (TEvent* e : *events)
    if (e->Kind == kind && --n == 0) return e;
  return nullptr;
}

void NormalizePreferred(TEvents* events) {
  if (events == nullptr) return;
  // Only the rows of the kinds in the list are set and read: a person has a
  // few events, and clearing all 256 rows each time cost more than the rest.
  std::array<int, 256> count;
  std::array<TEvent*, 256> preferred;
  for (const TEvent* e : *events) {
    count[e->Kind] = 0;
    preferred[e->Kind] = nullptr;
  }
  for (TEvent* e : *events) {
    ++count[e->Kind];
    if (!e->Preferred) continue;
    // A later marked event of a kind that already has one loses its mark, so the first marked one
    // stays.
    if (preferred[e->Kind] != nullptr) e->Preferred = false;
    else preferred[e->Kind] = e;
  }
  // A kind with a single event keeps no preferred mark at all.
  for (TEvent* e : *events)
    if (count[e->Kind] == 1) e->Preferred = false;
}

const TDate& TEvent::SortDate() const {
  const TEvent* witnessed = Kind == ekWitnessMirror ? MirroredEvent() : nullptr;
  // A mirror with no witnessed event falls back to its own date.
  return witnessed != nullptr ? witnessed->Date : Date;
}

int CompareEvents(const TEvent* a, const TEvent* b) {
  // Comparing an event with itself skips the chain; distinct events tied on all four keys compare
  // equal.
  if (a == b) return 0;
  const int c = CompareDates(a->SortDate(), b->SortDate());
  if (c != 0) return c;
  const int pa = EventPriority(a->Kind), pb = EventPriority(b->Kind);
  if (pa != pb) return pa < pb ? -1 : 1;
  if (a->Kind != b->Kind) return a->Kind < b->Kind ? -1 : 1;
  if (a->SortKey != b->SortKey) return a->SortKey < b->SortKey ? -1 : 1;
  return 0;
}

void SortEvents(TEvents* events) {
  if (events != nullptr) events->Sort(CompareEvents);
}
