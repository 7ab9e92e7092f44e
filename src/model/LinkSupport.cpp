#include "model/LinkSupport.h"

#include "model/FamTree.h"
#include "model/Note.h"
#include "model/Source.h"
#include "model/Task.h"

TNote* NewNoteWithLine(std::string xref, std::string_view line) {
  auto* note = new TNote(std::move(xref));
  (void)line;  // TODO: the note's text lines
  return note;
}

void ResolveCitations(TSourceCits* citations, TRecord* owner) {
  (void)citations;
  (void)owner;
}

void RemoveDuplicates(TSourceCits* citations) { (void)citations; }

void FreeCitationHolders(TSourceCits* citations) { (void)citations; }

void ResolveEventLinks(TEvent& event, TRecord* owner) {
  (void)event;
  (void)owner;
}

void FreeEventHolder(TEvent& event) { (void)event; }

void FreeEmptyEvents(TEvents& events) { (void)events; }

void SortEventList(TEvents& events) { (void)events; }

void NormalizeEventPreferred(TEvents& events) { (void)events; }

TEvent* NthEvent(TEvents& events, int kind, int n) {
  for (TEvent* e : events)
    if (e->Kind == kind && --n <= 0) return e;
  return nullptr;
}

void SetEventProperty(TEvent& event, std::string_view path, std::string_view value) {
  (void)event;
  (void)path;
  (void)value;
}
void SetNoteProperty(TNote& note, std::string_view path, std::string_view value) {
  (void)note;
  (void)path;
  (void)value;
}
void SetCitationProperty(TSourceCit& citation, std::string_view path, std::string_view value) {
  (void)citation;
  (void)path;
  (void)value;
}

void FreeTasksOf(const TRecord* record) { (void)record; }
