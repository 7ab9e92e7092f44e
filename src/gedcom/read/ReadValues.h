// Value helpers of the record readers for sources, repositories, notes,
// objects, tasks and locations: numbers in line values, text lines continued
// by CONC, and paths built from a tag's own name when it arrived under its
// long-name alias.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/read/ReaderCore.h"

// The value as a whole decimal integer (blanks around it and a sign allowed);
// fallback when it is not one or does not fit 32 bits.
std::int32_t IntegerOr(std::string_view text, std::int32_t fallback);

// A decimal number written with "." as decimal separator, whatever the
// platform's separator; 0 when the text is not a number.
double PointDecimalOr0(std::string_view text);

// Whether a _UID (or UID) value is an identifier of hexadecimal digits, as
// programs write them, with the braces and dashes of a GUID allowed. Any
// other text ("person-1") would become a block of zeros with a digit or two,
// the same for many records, which a program that matches records by their
// identifiers would take for one.
bool IsHexIdentifier(std::string_view text);

// Appends text to the last line; with no line yet, text becomes the first one.
void AppendToLastLine(std::vector<std::string>& lines, std::string_view text);

// Gives a line that arrived under a long-name alias ("TITLE") the tag of its
// table entry ("TITL"), so that readers dispatching on tag paths see one name.
inline void UseTableTag(TGedcomLine& line) {
  if (line.TagCode == 0) return;
  const std::string_view tag = GedcomTagText(line.TagCode);
  if (line.Tag != tag) line.Tag.assign(tag);
}
