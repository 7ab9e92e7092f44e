// Code-page tables: the upper halves of the OEM code pages 850 and 437 as
// Unicode code points, the Windows-1252 bytes 0x80-0x9F as code points, and
// the best-fit rules for OEM characters that Windows-1252 lacks.
//
// OEM to ANSI works in two steps, as a conversion through Unicode does:
// the OEM byte gives a code point, the code point gives a 1252 byte, and a
// code point without a 1252 byte takes its best-fit replacement, the one the
// system's own conversion gives (box drawing becomes '-', the broken bar or
// '+', Greek letters their Latin look-alikes).
// The bytes 0x00-0x7F are the same in all three code pages. The two
// 256-byte conversion tables are built once, on first use.
#include "platform/CodePages.h"

#include <array>

namespace {

// OEM code page 850 (multilingual Latin 1), bytes 0x80-0xFF.
constexpr char32_t Oem850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// OEM code page 437 (the original PC set), bytes 0x80-0xFF.
constexpr char32_t Oem437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Windows-1252 bytes 0x80-0x9F. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the code point of the
// same value, so that every byte survives a round trip.
constexpr char32_t Ansi1252C1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// The replacement for a code point that Windows-1252 lacks, or 0 when
// there is none. Covers every such character of the two OEM code pages.
unsigned char BestFit(char32_t cp) {
  switch (cp) {
    // Box drawing as the system's best fit has it: horizontal lines and the
    // tees on them become '-', vertical lines, the tees on them (but for the
    // light one that opens to the right) and the shades and blocks the
    // broken bar; corners, crosses and the rest '+' (below).
    case 0x2500: case 0x2550:
    case 0x252C: case 0x2534: case 0x2564: case 0x2565:
    case 0x2566: case 0x2567: case 0x2568: case 0x2569:
      return '-';
    case 0x2502: case 0x2551:
    case 0x2524: case 0x255E: case 0x255F: case 0x2560:
    case 0x2561: case 0x2562: case 0x2563:
    case 0x2588: case 0x258C: case 0x2590:
    case 0x2591: case 0x2592: case 0x2593: case 0x25A0:
      return 0xA6;  // broken bar
    // Half blocks.
    case 0x2580:
      return 0xAF;  // upper half block: macron
    case 0x2584:
      return '_';   // lower half block
    // Letters and symbols.
    case 0x0131: return 'i';  // dotless i
    case 0x2017: return '=';  // double low line
    case 0x20A7: return 'P';  // peseta sign
    case 0x2310: return 0xAC; // reversed not sign: not sign
    case 0x03B1: return 'a';  // alpha
    case 0x0393: return 'G';  // Gamma
    case 0x03C0: return 'p';  // pi
    case 0x03A3: return 'S';  // Sigma
    case 0x03C3: return 's';  // sigma
    case 0x03C4: return 't';  // tau
    case 0x03A6: return 'F';  // Phi
    case 0x0398: return 'T';  // Theta
    case 0x03A9: return 'O';  // Omega
    case 0x03B4: return 'd';  // delta
    case 0x221E: return '8';  // infinity
    case 0x03C6: return 'f';  // phi
    case 0x03B5: return 'e';  // epsilon
    case 0x2229: return 'n';  // intersection
    case 0x2261: return '=';  // identical to
    case 0x2265: return '=';  // greater-than or equal to
    case 0x2264: return '=';  // less-than or equal to
    case 0x2320: return '(';  // top half integral
    case 0x2321: return ')';  // bottom half integral
    case 0x2248: return 0x98; // almost equal to: small tilde
    case 0x2219: return 0xB7; // bullet operator: middle dot
    case 0x221A: return 'v';  // square root
    case 0x207F: return 'n';  // superscript n
    default: break;
  }
  if (cp >= 0x2500 && cp <= 0x257F) return '+';
  return 0;
}

using TByteTable = std::array<unsigned char, 256>;

TByteTable BuildOemTable(const char32_t (&high)[128]) {
  TByteTable table{};
  for (unsigned i = 0; i < 128; ++i) table[i] = static_cast<unsigned char>(i);
  for (unsigned i = 0; i < 128; ++i) {
    unsigned char ansi = 0;
    if (!UnicodeToAnsi(high[i], ansi)) ansi = BestFit(high[i]);
    if (ansi == 0) ansi = '?';  // not reached: every table entry has a mapping
    table[128 + i] = ansi;
  }
  return table;
}

const TByteTable& OemTable850() {
  static const TByteTable table = BuildOemTable(Oem850High);
  return table;
}

const TByteTable& OemTable437() {
  static const TByteTable table = BuildOemTable(Oem437High);
  return table;
}

}  // namespace

const std::array<unsigned char, 256>& OemToAnsiTable(int codePage) {
  return codePage == 437 ? OemTable437() : OemTable850();
}

char32_t AnsiToUnicode(unsigned char ansi) {
  if (ansi >= 0x80 && ansi <= 0x9F) return Ansi1252C1[ansi - 0x80];
  return ansi;
}

bool UnicodeToAnsi(char32_t codePoint, unsigned char& ansi) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    ansi = static_cast<unsigned char>(codePoint);
    return true;
  }
  for (unsigned i = 0; i < 32; ++i) {
    if (Ansi1252C1[i] == codePoint) {
      ansi = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}
