// Small helpers shared by the table passes of the database import: field
// texts as the passes read them, and the lookups of persons and families by
// their record numbers.
#pragma once

#include <string>
#include <string_view>

#include "model/FamTree.h"
#include "model/Family.h"
#include "model/Individual.h"
#include "model/StringTools.h"
#include "stirpa/Dbf.h"
#include "stirpa/DbfValues.h"

// A field text converted from the OEM code page and trimmed (a trailing OEM
// no-break space, which becomes a blank, is trimmed away with the rest).
inline std::string AnsiTrimmed(std::string text) {
  ConvertOemText(text);
  return std::string(TrimText(text));
}

inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The person or family imported from record number recNo; nullptr for
// numbers no record has (0 and below included). The tree's cross-reference
// index must have been built.
inline TIndividual* PersonOfRecord(const TFamTree& tree, int recNo) {
  return recNo > 0 ? tree.Individuals.FindByXref(std::to_string(recNo)) : nullptr;
}
inline TFamily* FamilyOfRecord(const TFamTree& tree, int recNo) {
  return recNo > 0 ? tree.Families.FindByXref(std::to_string(recNo)) : nullptr;
}

// The entry of a lookup list (RegisterNames, PlaceNames ...) for a record
// number, or nullptr when the number is 0 or lies outside the list.
template <class TStrings>
const std::string* ListEntry(const TStrings& list, int recNo) {
  return recNo > 0 && static_cast<std::size_t>(recNo) < list.size() ? &list[static_cast<std::size_t>(recNo)] : nullptr;
}

// Makes list[recNo] a valid entry (appending empty ones) and returns it.
template <class TStrings>
std::string& EntryFor(TStrings& list, int recNo) {
  const std::size_t index = recNo > 0 ? static_cast<std::size_t>(recNo) : 0;
  if (list.size() <= index) list.resize(index + 1);
  return list[index];
}
