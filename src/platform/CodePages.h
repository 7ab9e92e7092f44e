// Code-page services of the platform layer: OEM (DOS) code pages to
// Windows-1252, and Windows-1252 to and from Unicode code points.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The system headers of Windows define OemToCharBuff as a macro for their own
// call; the function of this layer keeps its name.
#ifdef OemToCharBuff
#undef OemToCharBuff
#endif

// The OEM code page in force for the conversions below. On Windows it is the
// system's OEM code page (GetOemCodePage reports it, SetOemCodePage changes
// nothing) and the system converts. Elsewhere it is 850 (the default) or 437,
// converted by this layer's tables; other values are ignored.
void SetOemCodePage(int codePage);
int GetOemCodePage();

// One OEM byte as a Windows-1252 byte (best fit where 1252 has no equal).
unsigned char OemToAnsiChar(unsigned char oem);
// Converts n bytes from src into dst (which may be the same buffer).
void OemToCharBuff(const char* src, char* dst, std::size_t n);

// This layer's conversion table of OEM code page 850, or 437 for 437: the
// Windows-1252 byte of every OEM byte, best fit included.
const std::array<unsigned char, 256>& OemToAnsiTable(int codePage);

// The Unicode code point of a Windows-1252 byte (undefined bytes map to U+0000-U+00FF by identity).
char32_t AnsiToUnicode(unsigned char ansi);
// The Windows-1252 byte of a code point; false when 1252 has none.
bool UnicodeToAnsi(char32_t codePoint, unsigned char& ansi);
