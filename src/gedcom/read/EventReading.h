// What the event reader and the reader of ST. event structures share: the
// event being read with its owner and current line, the tag codes of the
// lines above the current one, the pending church-book texts, and the
// handlers of the lines both readers treat alike. Internal to the two readers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gedcom/read/ReaderCore.h"
#include "model/Event.h"
#include "model/StringTools.h"

class TRecordWithGUID;

class TEventReading {
public:
  // Reads the head line again (the block discipline) and creates the event
  // with its pending references.
  TEventReading(TGedcomReaderState& state, TRecordWithGUID* owner);

  TEventReading(const TEventReading&) = delete;
  TEventReading& operator=(const TEventReading&) = delete;

  // Hands the event over to the caller, with the pending references it
  // collected. An event that collected none gets no holder: resolving it would
  // link nothing, and the events of a large file would otherwise each keep an
  // empty holder until the whole file is read.
  std::unique_ptr<TEvent> TakeEvent();

  // Reads the next line of the block; false (line pushed back) at its end.
  bool NextLine();
  // The tag code of the line above the current one.
  std::uint8_t ParentCode() const { return Scratch->Codes[static_cast<std::size_t>(Line.Level - 1)]; }
  std::string_view TrimmedValue() const { return TrimText(Line.Value); }

  // The owner's event list, and its family when it is one.
  TEvents* OwnerEvents() const;
  bool OwnerIsFamily() const;

  TAddress& EnsureAddress();
  // A note registered in the tree with one line, attached to the event.
  void AttachNote(const char* xref, std::string_view text);
  // An inline note of its own with the text as its one line (no line when the
  // text is empty), attached to the event: text of the file that has no
  // field of its own.
  TNote* AttachInlineNote(std::string_view text);

  // Handlers of lines, by what the line stands for.
  void Unknown();
  void ReadAddressLines();
  // Details that do not count for emptiness (an age, an agency) keep the
  // event all the same when they say something: the file stated it.
  void MarkStated() {
    if (!TrimmedValue().empty()) Event->Stated = true;
  }
  void Agency() {
    Event->SetAgency(Line.Value);
    MarkStated();
  }
  // A cause for DEAT, RETI and ANUL; an "@EXCEPTION_CAUSE@" note otherwise.
  // With occupationCause, "CAUSE" under OCCU names the occupation.
  void Cause(bool occupationCause);
  void Date();
  void Email() { EnsureAddress().Email = Line.Value; }
  void Fax() { EnsureAddress().Fax = Line.Value; }
  void Phone() { EnsureAddress().Phones.push_back(Line.Value); }
  void Web() { EnsureAddress().Web = Line.Value; }
  // NOTE, COMM: below a place in files of "Pro-S-Ahn" a further part of the
  // place, otherwise a note of the event (NoteOfEvent).
  void Note();
  void NoteOfEvent();
  void Object();
  void Religion();
  void Restriction();
  void Citation();
  void Temple() { Event->SetTemple(Line.Value); }
  void Preferred() { Event->Preferred = true; }
  void Witness();
  // QUAY of a "GESW" file: "r" calculated, "u" about; everything else is
  // unknown. Without otherSystemsNote, so is any QUAY of another file.
  void Quality(bool otherSystemsNote);
  void Ignore() {}

  // Church-book references: a church, a register, a register number, each
  // pending until the next of its kind, a SOUR line or the end of the event.
  void Church();
  void Register();
  void RegisterNumber();
  void FlushChurchBook();

  TGedcomReaderState& State;
  TRecordWithGUID* const Owner;
  TScratchLease Scratch;
  TGedcomLine& Line;
  int Level = 0;
  std::unique_ptr<TEvent> Event;
  TEventXREF Collected;  // the event's pending references while it is read
  TEventXREF& Xrefs;     // Collected
  // An attribute of an FTW file whose PLAC line gave its value (it had none):
  // CONC lines below that PLAC continue the value, not the place.
  bool PlaceIsValue = false;

private:
  // A citation of a new "@SimpleInline@" source with the title, whose page
  // is the pending register number.
  void AddChurchBookCitation(std::string_view title);
  std::string ChurchAndRegister() const;

  std::string PendingChurch;
  std::string PendingRegister;
  std::string PendingRegisterNumber;
};

// A handler table: one handler per tag code (nullptr: the line is handled by
// its tag text), made from rows in the order of the reader's tag table.
using TEventHandler = void (*)(TEventReading&);
using TEventHandlerTable = std::array<TEventHandler, GedcomTagCount>;
struct TEventHandlerRow {
  std::uint8_t Code;
  TEventHandler Handler;
};
template <std::size_t N>
TEventHandlerTable MakeEventHandlerTable(const TEventHandlerRow (&rows)[N]) {
  TEventHandlerTable table{};
  for (const TEventHandlerRow& row : rows) table[row.Code] = row.Handler;
  return table;
}
