// Code-page services of the platform layer: OEM (DOS) code pages to
// Windows-1252, and Windows-1252 to and from Unicode code points.
#pragma once

#include <cstddef>
#include <cstdint>

// The OEM code page in force for OemToAnsi: 850 (the default) or 437.
// Other values are ignored.
void SetOemCodePage(int codePage);
int GetOemCodePage();

// One OEM byte as a Windows-1252 byte (best fit where 1252 has no equal).
unsigned char OemToAnsiChar(unsigned char oem);
// Converts n bytes from src into dst (which may be the same buffer).
void OemToCharBuff(const char* src, char* dst, std::size_t n);

// The Unicode code point of a Windows-1252 byte (undefined bytes map to U+0000-U+00FF by identity).
char32_t AnsiToUnicode(unsigned char ansi);
// The Windows-1252 byte of a code point; false when 1252 has none.
bool UnicodeToAnsi(char32_t codePoint, unsigned char& ansi);
