// Sources, repositories, notes, objects, tasks and locations, and the shared
// sub-structures (notes, citations, objects, addresses, change dates).
#include "gedcom/read/ReaderCore.h"

#include "model/Address.h"
#include "model/Source.h"

// Consumes the note's block unread and ignores owner; every call returns the same fixed text, so a
// caller gets one reference entry per NOTE line whatever the block held.
std::string ReadNote(TGedcomReaderState& state, TRecordWithNotes* owner) {
  static_cast<void>(owner);
  PassOverBlock(state);
  return "###REMOVED###";
}

std::unique_ptr<TSourceCit> ReadCitation(TGedcomReaderState& state) {
  PassOverBlock(state);
  return nullptr;
}

std::string ReadObject(TGedcomReaderState& state) {
  PassOverBlock(state);
  return {};
}

// Returns an empty address rather than nullptr, so the caller's address holds an object once an
// ADDR line was read.
std::unique_ptr<TAddress> ReadAddress(TGedcomReaderState& state) {
  PassOverBlock(state);
  return std::make_unique<TAddress>();
}

// The block is consumed unread and the change date comes back as 0.
TDateTime ReadChange(TGedcomReaderState& state) {
  PassOverBlock(state);
  return 0;
}

void ReadSource(TGedcomReaderState& state) { PassOverBlock(state); }
void ReadRepository(TGedcomReaderState& state) { PassOverBlock(state); }
void ReadTask(TGedcomReaderState& state, TIndividual* owner) {
  static_cast<void>(owner);
  PassOverBlock(state);
}
void ReadLocation(TGedcomReaderState& state) { PassOverBlock(state); }
