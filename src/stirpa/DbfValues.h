// The value helpers that every table pass uses on field texts: the OEM text
// conversion, the memo text conversion and the decoding of record references.
#pragma once

#include <string>
#include <string_view>

// Converts text in place from the OEM code page to ANSI (whole length), then
// makes every no-break space 0xA0 (what OEM 0xFF becomes) a blank.
void ConvertOemText(std::string& text);
std::string OemText(std::string text);

// Trims every byte of code 32 or less from both ends, makes every soft line
// break 0x8D a carriage return 0x0D, then applies the OEM text conversion.
void ConvertMemoText(std::string& text);
std::string MemoText(std::string text);

// The record number a reference field holds: a text of exactly 3 bytes is a
// base-222 number whose digits are the byte codes minus 32 (three blanks give
// 0); any other text is a decimal integer with optional leading blanks and
// sign, or 0 when it is not one (a trailing blank included). Not trimmed.
int DecodeRecordRef(std::string_view text);
