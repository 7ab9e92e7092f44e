// Steps shared by the resolution, the path setters and the destruction of
// individuals and families that reach into the records they own or refer to:
// citations, events, notes and tasks.
#pragma once

#include <string>
#include <string_view>

#include "model/Event.h"
#include "model/Records.h"
#include "model/StringHashTable.h"

class TNote;
class TSourceCit;
class TSourceCits;

// A new note (registered in the tree) with the given Xref and one text line.
TNote* NewNoteWithLine(std::string xref, std::string_view line);

// Resolves every citation of the list (owner is the record holding them).
void ResolveCitations(TSourceCits* citations, TRecord* owner);
// Removes duplicate citations from the list, keeping the first of each group.
void RemoveDuplicates(TSourceCits* citations);
// Frees the pending-reference holders of the citations.
void FreeCitationHolders(TSourceCits* citations);

// Resolves one event of owner.
void ResolveEventLinks(TEvent& event, TRecord* owner);
// Frees the event's pending-reference holder.
void FreeEventHolder(TEvent& event);
// Frees and removes the events that carry nothing, from the last to the first.
void FreeEmptyEvents(TEvents& events);
// The event list in its display order.
void SortEventList(TEvents& events);
// At most one preferred event per kind, and only among kinds with two or more.
void NormalizeEventPreferred(TEvents& events);
// The n-th event of the kind (n counts from 1; n <= 1 gives the first) or nullptr.
TEvent* NthEvent(TEvents& events, int kind, int n);

// The path setters of the owned and referenced records.
void SetEventProperty(TEvent& event, std::string_view path, std::string_view value);
void SetNoteProperty(TNote& note, std::string_view path, std::string_view value);
void SetCitationProperty(TSourceCit& citation, std::string_view path, std::string_view value);

// A record being freed leaves the cross-reference index of its tree list, if
// the index names it, so that no later lookup returns a freed record.
template <class TListT, class T>
void ForgetInXrefIndex(TListT& list, const std::string& xref, const T* record) {
  if (list.XrefIndex && !xref.empty() && list.XrefIndex->Find(xref) == record) list.XrefIndex->Add(xref, nullptr);
}

// Frees the tasks of CurrentTree.Tasks that are about record and takes them
// out of the list.
void FreeTasksOf(const TRecord* record);
