// OEM to ANSI through the system (OemToCharBuffA): the OEM code page of the
// machine the host runs on applies, converted to its ANSI code page.
#include "platform/CodePages.h"

#include <windows.h>
#undef OemToCharBuff

#include <algorithm>

void SetOemCodePage(int) {}

int GetOemCodePage() { return static_cast<int>(::GetOEMCP()); }

unsigned char OemToAnsiChar(unsigned char oem) {
  char c = static_cast<char>(oem);
  ::OemToCharBuffA(&c, &c, 1);
  return static_cast<unsigned char>(c);
}

void OemToCharBuff(const char* src, char* dst, std::size_t n) {
  // The system takes a 32-bit length; the same buffer may be source and destination.
  while (n > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    ::OemToCharBuffA(src, dst, chunk);
    src += chunk;
    dst += chunk;
    n -= chunk;
  }
}
