// TEvent: an event or attribute of a person or family, and TEvents, the
// event list its owner holds.
#pragma once

#include <cstdint>

#include "model/Dates.h"
#include "model/Records.h"

class TEvent : public TRecordWithMMandNotesAndSources {
public:
  TEvent() = default;  // not registered: its owner's Events list owns it

  std::uint8_t Kind = 0;  // row of the event tag table
  TDate Date;
  bool Preferred = false;
};

class TEvents : public TOwningList<TEvent> {};

// The first event of the kind whose Preferred is set, otherwise the first
// event of the kind, otherwise nullptr. events may be nullptr.
TEvent* FindEvent(const TEvents* events, int kind);
