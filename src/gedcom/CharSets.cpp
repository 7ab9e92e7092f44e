#include "gedcom/CharSets.h"

#include "platform/CodePages.h"

const std::array<unsigned char, 128> MacRomanToAnsiTable = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,  // 80
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,  // 90
    0x86, 0xB0, 0xA2, 0xA3, 0xA7, 0xB7, 0x3F, 0xDF, 0xAE, 0xA9, 0x99, 0xB4, 0x3F, 0x3F, 0xC6, 0xD8,  // A0
    0x3F, 0xB1, 0x3F, 0x3F, 0xA5, 0xB5, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xAA, 0xBA, 0x3F, 0xE6, 0xF8,  // B0
    0xA1, 0xBF, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xAB, 0xBB, 0x85, 0x20, 0xC0, 0xC3, 0xD5, 0x8C, 0x9C,  // C0
    0x2D, 0x2D, 0x22, 0x22, 0x27, 0x27, 0xF7, 0x3F, 0xFF, 0x9F, 0x2F, 0x80, 0x3C, 0x3E, 0x3F, 0x3F,  // D0
    0x87, 0xB7, 0x82, 0x22, 0x89, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,  // E0
    0x3F, 0xF2, 0xFA, 0xFB, 0xF9, 0x69, 0x5E, 0x98, 0x3F, 0x3F, 0x3F, 0xB0, 0x3F, 0x3F, 0x3F, 0x3F,  // F0
};

std::size_t MacRomanToAnsi(char* line, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b >= 0x80) line[i] = static_cast<char>(MacRomanToAnsiTable[b - 0x80]);
  }
  return n;
}

std::size_t OemToAnsi(char* line, std::size_t n) {
  OemToCharBuff(line, line, n);
  return n;
}

namespace {

// What an ANSEL byte from 0x80 up does.
enum TAnselAction : unsigned char { anDrop, anChar, anMark, anMarkDropped };

struct TAnselByte {
  TAnselAction Action = anDrop;
  unsigned char Char = 0;          // anChar: the 1252 character
  const char* Bases = nullptr;     // anMark: the letters the mark combines with
  const unsigned char* Combined = nullptr;  // ... and the characters they give
};

constexpr char GraveBases[] = "AEIOUaeiou";
constexpr unsigned char Grave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
constexpr char AcuteBases[] = "AEIOUYaeiouy";
constexpr unsigned char Acute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD};
constexpr char CircumflexBases[] = "AEIOUaeiou";
constexpr unsigned char Circumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
constexpr char TildeBases[] = "ANOano";
constexpr unsigned char Tilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
constexpr char DiaeresisBases[] = "AEIOUYaeiouy";
constexpr unsigned char Diaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0x9F, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
// The caron over the letters that code page 1252 has with it (Czech and
// Slovak names: Š, Ž); over any other letter the mark is dropped.
constexpr char CaronBases[] = "SZsz";
constexpr unsigned char Caron[] = {0x8A, 0x8E, 0x9A, 0x9E};
constexpr char RingBases[] = "Aa";
constexpr unsigned char Ring[] = {0xC5, 0xE5};
constexpr char CedillaBases[] = "Cc";
constexpr unsigned char Cedilla[] = {0xC7, 0xE7};

constexpr std::array<TAnselByte, 128> MakeAnselTable() {
  std::array<TAnselByte, 128> t{};
  auto ch = [&t](int b, unsigned char c) { t[b - 0x80] = {anChar, c, nullptr, nullptr}; };
  auto mark = [&t](int b, const char* bases, const unsigned char* combined) {
    t[b - 0x80] = {anMark, 0, bases, combined};
  };
  ch(0xA1, 'L');  ch(0xA2, 0xD8); ch(0xA3, 0xD0); ch(0xA4, 0xDE); ch(0xA5, 0xC6);
  ch(0xA6, 0x8C); ch(0xA8, 0xB7); ch(0xA9, 'b');  ch(0xAA, 0xAE); ch(0xAB, 0xB1);
  ch(0xAE, '`');  ch(0xB0, 0xB4); ch(0xB1, 'l');  ch(0xB2, 0xF8); ch(0xB3, 0xF0);
  ch(0xB4, 0xFE); ch(0xB5, 0xE6); ch(0xB6, 0x9C); ch(0xB8, 'i');  ch(0xB9, 0xA3);
  ch(0xBA, 0xF0); ch(0xC3, 0xA9); ch(0xC5, 0xBF); ch(0xC6, 0xA1); ch(0xCF, 0xDF);
  // The degree sign, and the eszett and euro sign of the later ANSEL tables,
  // which 1252 has as well.
  ch(0xC0, 0xB0); ch(0xC7, 0xDF); ch(0xC8, 0x80);
  mark(0xE1, GraveBases, Grave);
  mark(0xE2, AcuteBases, Acute);
  mark(0xFE, AcuteBases, Acute);
  mark(0xE3, CircumflexBases, Circumflex);
  mark(0xE4, TildeBases, Tilde);
  mark(0xE8, DiaeresisBases, Diaeresis);
  mark(0xEE, DiaeresisBases, Diaeresis);
  mark(0xEA, RingBases, Ring);
  mark(0xF0, CedillaBases, Cedilla);
  mark(0xE9, CaronBases, Caron);
  for (int b : {0xE5, 0xE6, 0xE7, 0xED, 0xF1, 0xF6}) t[b - 0x80].Action = anMarkDropped;
  return t;
}

constexpr std::array<TAnselByte, 128> AnselTable = MakeAnselTable();

}  // namespace

std::size_t AnselToAnsi(char* line, std::size_t n) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      line[out++] = line[i];
      continue;
    }
    const TAnselByte& a = AnselTable[b - 0x80];
    switch (a.Action) {
      case anDrop:
        break;
      case anChar:
        line[out++] = static_cast<char>(a.Char);
        break;
      case anMark: {
        // The mark precedes its letter. A letter it does not combine with is
        // kept as it is; a byte from 0x80 up (another mark, a special letter)
        // is left to the next round, so stacked marks do not turn into
        // stray 1252 characters. A mark at the end of the line is dropped.
        if (i + 1 >= n) break;
        const char next = line[i + 1];
        if (static_cast<unsigned char>(next) >= 0x80) break;
        for (std::size_t k = 0; a.Bases[k] != '\0'; ++k)
          if (a.Bases[k] == next) {
            line[out++] = static_cast<char>(a.Combined[k]);
            ++i;
            break;
          }
        break;  // not combined: the letter is copied as plain text next round
      }
      case anMarkDropped:
        break;
    }
  }
  return out;
}

namespace {

// The Latin letters that Windows-1252 lacks (Polish, Czech, Hungarian,
// Baltic, Romanian, Turkish names), U+0100 to U+017F: each as its letter
// without the mark, the double acute of Hungarian as the diaeresis (as ANSEL
// files give it); 0 where there is none (the ligatures IJ and ij). The
// letters 1252 has (\x8A \x8C \x8E \x9A \x9C \x9E \x9F) never get here.
constexpr unsigned char LatinExtendedA[] =
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii\0\0JjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOo"
    "\xD6\xF6\x8C\x9CRrRrRrSsSsSs"
    "\x8A\x9ATtTtTtUuUuUuUu"
    "\xDC\xFCUuWwYy\x9FZzZz\x8E\x9Es";
static_assert(sizeof(LatinExtendedA) == 0x80 + 1);

// A letter of 1252 that stands best for a character it lacks; 0 for none.
unsigned char LatinBestFit(char32_t cp) {
  if (cp >= 0x100 && cp < 0x180) return LatinExtendedA[cp - 0x100];
  switch (cp) {
    case 0x0218: return 'S';  // S and T with comma below (Romanian)
    case 0x0219: return 's';
    case 0x021A: return 'T';
    case 0x021B: return 't';
    default: return 0;
  }
}

// The bytes of the sequence that a valid lead byte starts (C2 to F4: two,
// three or four); 0 for a byte that begins no UTF-8 character (a
// continuation byte, or C0, C1 and F5 up, which only overlong or too large
// forms would use). A character of four bytes lies beyond the 16-bit range
// and becomes one "?".
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC2 || lead > 0xF4) return 0;
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// The range the byte after a lead byte must lie in: narrower after E0, ED,
// F0 and F4, so that overlong forms, surrogates and code points above
// U+10FFFF are no UTF-8.
bool IsValidSecondByte(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
  }
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8ToAnsi(char* line, std::size_t n, bool cutTail) {
  // Most lines are plain ASCII: they stay as they are.
  std::size_t first = 0;
  while (first < n && static_cast<unsigned char>(line[first]) < 0x80) ++first;
  if (first == n) return n;

  // The whole line is checked before a byte of it is rewritten: a line that
  // is not UTF-8 (mostly a stray Windows-1252 letter in a UTF-8 file) keeps
  // its bytes, which are then Windows-1252 text already.
  std::size_t end = n;
  for (std::size_t i = first; i < n;) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = Utf8SequenceLength(b);
    if (len == 0) return n;  // no lead byte: the line is 1252 text
    std::size_t have = 1;
    if (i + 1 < n && IsValidSecondByte(b, static_cast<unsigned char>(line[i + 1]))) {
      have = 2;
      while (have < len && i + have < n && IsUtf8Continuation(line[i + have])) ++have;
    }
    if (have < len) {
      // A sequence that our own length cut split at the very end loses only
      // the split character; any other broken sequence makes the line 1252.
      if (cutTail && i + have == n) {
        end = i;
        break;
      }
      return n;
    }
    i += len;
  }

  std::size_t out = first;
  for (std::size_t i = first; i < end;) {
    const auto b = static_cast<unsigned char>(line[i]);
    if (b < 0x80) {
      line[out++] = line[i++];
      continue;
    }
    const std::size_t len = Utf8SequenceLength(b);
    char32_t cp = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
    unsigned char ansi = '?';
    if (len == 4 || !UnicodeToAnsi(cp, ansi)) ansi = len == 4 ? 0 : LatinBestFit(cp);
    if (ansi == 0) ansi = '?';
    line[out++] = static_cast<char>(ansi);
    i += len;
  }
  return out;
}

char WideUnitToAnsi(std::uint16_t unit) {
  unsigned char ansi = '*';
  if (!UnicodeToAnsi(unit, ansi)) ansi = LatinBestFit(unit);
  if (ansi == 0) ansi = '*';
  return static_cast<char>(ansi);
}

std::size_t ConvertLineToAnsi(std::uint8_t charSet, char* line, std::size_t n, bool cutTail) {
  switch (charSet) {
    case csANSEL: return AnselToAnsi(line, n);
    case csMacintosh: return MacRomanToAnsi(line, n);
    case csIBMPC: return OemToAnsi(line, n);
    case csUTF8: return Utf8ToAnsi(line, n, cutTail);
    default: return n;
  }
}

std::string ConvertToAnsi(std::uint8_t charSet, std::string_view bytes) {
  std::string s(bytes);
  s.resize(ConvertLineToAnsi(charSet, s.data(), s.size()));
  return s;
}
