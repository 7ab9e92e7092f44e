// Text helpers of the model: the fixed code-page-1252 upper-casing used for
// keyword comparisons, a test of a common leading run of bytes, and the trim
// of cross-reference pointers that every other trimmed text uses as well.
#pragma once

#include <array>
#include <string>
#include <string_view>

// Identity except for the lower-case letters of Windows-1252 (a-z, 0x9A,
// 0x9C, 0xE0-0xF6, 0xF8-0xFE), which map to their capitals. Independent of
// any locale.
extern const std::array<unsigned char, 256> UpCaseTable;

std::string UpCaseString(std::string_view text);
// Upper-cases in place (no allocation), for hot paths.
void UpCaseInPlace(std::string& text);
// Whether a and b are equal once both are upper-cased with UpCaseTable.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// False when a or b is shorter than n bytes; otherwise whether their first n bytes are equal.
bool SameLeading(std::string_view a, std::string_view b, std::size_t n);
// Trims blanks and control characters (bytes up to 0x20) from both ends.
std::string_view TrimText(std::string_view text);
// The text with every '/' as a blank, trimmed: a name part given with
// slashes, which in a GEDCOM name would mark where the surname begins.
std::string WithoutSlashes(std::string_view text);
