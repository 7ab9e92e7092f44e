// Small steps shared by the resolution and destruction of individuals and
// families.
#pragma once

#include <string>
#include <string_view>

#include "model/Event.h"
#include "model/StringHashTable.h"

class TNote;

// A new note (registered in the tree) with the given Xref and one text line.
TNote* NewNoteWithLine(std::string xref, std::string_view line);

// Frees and removes the events that carry nothing, from the last to the first.
void FreeEmptyEvents(TEvents& events);

// A record being freed leaves the cross-reference index of its tree list, if
// the index names it, so that no later lookup returns a freed record.
template <class TListT, class T>
void ForgetInXrefIndex(TListT& list, std::string_view xref, const T* record) {
  TStringHashTable* index = list.XrefIndex();
  if (index && !xref.empty() && index->Find(xref) == record) index->Add(xref, nullptr);
}
