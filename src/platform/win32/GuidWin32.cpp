// GUIDs from the system's generator (CoCreateGuid), which makes random
// version 4 identifiers; it needs no initialisation of the component library.
#include "platform/Guid.h"

#include <objbase.h>

#include <random>

TGuid CreateGuid() {
  GUID g{};
  if (FAILED(::CoCreateGuid(&g))) {
    // Not expected to happen; a random identifier of the same form still
    // keeps the record apart from every other.
    std::random_device device;
    g.Data1 = device();
    g.Data2 = static_cast<unsigned short>(device());
    g.Data3 = static_cast<unsigned short>((device() & 0x0FFF) | 0x4000);
    for (unsigned char& b : g.Data4) b = static_cast<unsigned char>(device());
    g.Data4[0] = static_cast<unsigned char>((g.Data4[0] & 0x3F) | 0x80);
  }
  TGuid result;
  result.D1 = g.Data1;
  result.D2 = g.Data2;
  result.D3 = g.Data3;
  for (int i = 0; i < 8; ++i) result.D4[i] = g.Data4[i];
  return result;
}
