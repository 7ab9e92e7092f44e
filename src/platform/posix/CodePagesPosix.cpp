// OEM to ANSI on systems without an OEM conversion of their own: the tables
// of this layer for the code page chosen, 850 unless the host picks 437.
#include "platform/CodePages.h"

namespace {

int OemCodePage = 850;

}  // namespace

void SetOemCodePage(int codePage) {
  if (codePage == 850 || codePage == 437) OemCodePage = codePage;
}

int GetOemCodePage() { return OemCodePage; }

unsigned char OemToAnsiChar(unsigned char oem) { return OemToAnsiTable(OemCodePage)[oem]; }

void OemToCharBuff(const char* src, char* dst, std::size_t n) {
  const std::array<unsigned char, 256>& table = OemToAnsiTable(OemCodePage);
  for (std::size_t i = 0; i < n; ++i)
    dst[i] = static_cast<char>(table[static_cast<unsigned char>(src[i])]);
}
