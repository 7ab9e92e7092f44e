// Event and attribute structures, and the ST. structures of GDF files.
#include "gedcom/read/ReaderCore.h"

#include "model/Event.h"
#include "model/Source.h"

std::unique_ptr<TEvent> ReadEvent(TGedcomReaderState& state, TRecordWithGUID* owner) {
  static_cast<void>(owner);
  PassOverBlock(state);
  return nullptr;
}

std::unique_ptr<TEvent> ReadStirpaEvent(TGedcomReaderState& state, TRecordWithGUID* owner) {
  static_cast<void>(owner);
  PassOverBlock(state);
  return nullptr;
}

void ReadStirpaCitation(TGedcomReaderState& state, TRecordWithMMandNotesAndSources* owner) {
  static_cast<void>(owner);
  PassOverBlock(state);
}
