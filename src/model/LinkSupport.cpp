#include "model/LinkSupport.h"

#include "model/Note.h"

TNote* NewNoteWithLine(std::string xref, std::string_view line) {
  auto* note = new TNote(std::move(xref));
  note->Text.emplace_back(line);
  return note;
}

void FreeEmptyEvents(TEvents& events) {
  for (int i = events.Count(); i-- > 0;) {
    if (i >= events.Count()) continue;  // freeing an event may take mirror events with it
    TEvent* e = events.Items(i);
    if (e->IsEmpty()) {
      events.Delete(i);
      delete e;
    }
  }
}
