// The character sets of GEDCOM input and their conversion to Windows-1252,
// the string type of the whole system. The line reader converts every line
// in place in its line buffer; no conversion makes a line longer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Character-set codes of a reader state (chosen by the reader driver from the
// byte-order mark, HEAD.CHAR or a forced set).
enum TGedcomCharSet : std::uint8_t {
  csNotStated = 0,
  csASCII = 1,
  csANSEL = 2,
  csANSI = 3,       // Windows 1252
  csMacintosh = 4,  // Macintosh Roman
  csIBMPC = 5,      // the DOS code page of the platform layer
  csUTF16BE = 6,
  csUTF16LE = 7,
  csUTF8 = 8,
};

inline constexpr bool IsUtf16CharSet(std::uint8_t charSet) {
  return charSet == csUTF16BE || charSet == csUTF16LE;
}

// Macintosh Roman bytes 0x80 to 0xFF as Windows-1252 bytes ("?" where there is
// no equivalent; typographic quotes become plain quotes, dashes "-").
extern const std::array<unsigned char, 128> MacRomanToAnsiTable;

// In-place conversions of n bytes at line; each returns the new length.
std::size_t MacRomanToAnsi(char* line, std::size_t n);
std::size_t OemToAnsi(char* line, std::size_t n);
// ANSEL: single characters mapped, a combining mark joined with the letter
// after it, bytes without an equivalent dropped.
std::size_t AnselToAnsi(char* line, std::size_t n);
// UTF-8 to Windows-1252, "?" for characters 1252 lacks. A line that is not
// UTF-8 (a lead byte without the continuation bytes it needs, or a line ending
// inside a sequence) is taken as Windows-1252 bytes and left as it is. With
// cutTail, the line was cut short by the reader's length limit: a sequence
// that the cut split at the very end is dropped instead.
std::size_t Utf8ToAnsi(char* line, std::size_t n, bool cutTail = false);

// A UTF-16 unit above 255 as a Windows-1252 character, by the same table as
// UTF-8; "*" where 1252 has none (surrogate halves included).
char WideUnitToAnsi(std::uint16_t unit);

// Converts one line of an 8-bit character set in place; returns the new length.
// Sets without a conversion (0, 1, 3) and the UTF-16 sets (converted while
// reading) leave the line as it is.
std::size_t ConvertLineToAnsi(std::uint8_t charSet, char* line, std::size_t n, bool cutTail = false);

// The same for a string (for callers outside the hot path and for tests).
std::string ConvertToAnsi(std::uint8_t charSet, std::string_view bytes);
