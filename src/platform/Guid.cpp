// The memory layout of a GUID, the same on every system.
#include "platform/Guid.h"

void GuidToBytes(const TGuid& guid, std::uint8_t (&bytes)[16]) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(guid.D1 >> (8 * i));
  bytes[4] = static_cast<std::uint8_t>(guid.D2);
  bytes[5] = static_cast<std::uint8_t>(guid.D2 >> 8);
  bytes[6] = static_cast<std::uint8_t>(guid.D3);
  bytes[7] = static_cast<std::uint8_t>(guid.D3 >> 8);
  for (int i = 0; i < 8; ++i) bytes[8 + i] = guid.D4[i];
}
