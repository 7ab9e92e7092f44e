#include "model/EventTags.h"

#include "model/StringHashTable.h"

namespace {
// The index of all rows by tag, with the row number as value. Built when the
// library is loaded (below) or on an earlier first use from another static
// initialiser, whichever comes first; destroyed at exit.
struct TEventTagIndex {
  TStringHashTable Table;
  TEventTagIndex() {
    for (std::size_t row = 0; row < EventTagCount; ++row)
      Table.Add(EventTagTable[row].Tag, IntToTableValue(static_cast<std::intptr_t>(row)));
  }
};

const TStringHashTable& EventTagIndex() {
  static const TEventTagIndex index;
  return index.Table;
}

[[maybe_unused]] const TStringHashTable& LoadedEventTagIndex = EventTagIndex();
}  // namespace

std::uint8_t EventKindOfTag(std::string_view tag) {
  return static_cast<std::uint8_t>(TableValueToInt(EventTagIndex().Find(tag)));
}
