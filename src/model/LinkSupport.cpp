#include "model/LinkSupport.h"

#include "model/Note.h"
#include "model/Source.h"

TNote* NewNoteWithLine(std::string xref, std::string_view line) {
  auto* note = new TNote(std::move(xref));
  note->Text.emplace_back(line);
  return note;
}

void ResolveEachCitation(TSourceCits* citations, TRecord* owner) {
  if (!citations) return;
  for (TSourceCit* c : *citations) c->ResolveXrefs(owner);
}

void FreeCitationHolders(TSourceCits* citations) {
  if (!citations) return;
  for (TSourceCit* c : *citations) c->FreeXrefData();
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
