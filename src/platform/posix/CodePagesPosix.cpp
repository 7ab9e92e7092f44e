// OEM to ANSI on systems without an OEM conversion of their own: the tables
// of this layer for the code page chosen, 850 unless the host picks 437.
#include "platform/CodePages.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

int OemCodePage = 850;

}  // namespace

void SetOemCodePage(int codePage) {
  if (codePage == 850 || codePage == 437) OemCodePage = codePage;
}

int GetOemCodePage() { return OemCodePage; }

unsigned char OemToAnsiChar(unsigned char oem) { return OemToAnsiTable(OemCodePage)[oem]; }

void OemToCharBuff(const char* src, char* dst, std::size_t n) {
  // Both tables keep the bytes below 0x80 as they are, and most text is made
  // of them: a word of eight such bytes passes as it is, and only the words
  // with a byte above go through the table byte by byte.
  const std::array<unsigned char, 256>& table = OemToAnsiTable(OemCodePage);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, src + i, 8);
    if ((word & 0x8080808080808080u) == 0) {
      if (dst != src) std::memcpy(dst + i, &word, 8);
      continue;
    }
    for (std::size_t k = i; k < i + 8; ++k) dst[k] = static_cast<char>(table[static_cast<unsigned char>(src[k])]);
  }
  if constexpr (std::endian::native == std::endian::little) {
    // The last bytes, fewer than eight: the top bytes of the word that ends
    // with the text (its other bytes, converted already in place, are shifted
    // out). When all of them are below 0x80 they stay as they are.
    if (i < n && n >= 8) {
      std::uint64_t word;
      std::memcpy(&word, src + n - 8, 8);
      if (((word >> (8 * (8 - (n - i)))) & 0x8080808080808080u) == 0) {
        if (dst != src) std::memcpy(dst + i, src + i, n - i);
        return;
      }
    }
  }
  for (; i < n; ++i) dst[i] = static_cast<char>(table[static_cast<unsigned char>(src[i])]);
}
