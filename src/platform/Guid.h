// Random (version 4) GUIDs for the unique identifiers of records.
#pragma once

#include <cstdint>

struct TGuid {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0;
  std::uint16_t D3 = 0;
  std::uint8_t D4[8] = {};
};

// A new random GUID: version 4 (the top nibble of D3 is 4) and the RFC 4122
// variant (the top two bits of D4[0] are 1 0); the other 122 bits are random.
TGuid CreateGuid();

// The 16 bytes of a GUID in memory order: D1 as 4 bytes least significant
// first, D2 and D3 as 2 bytes each least significant first, then D4.
void GuidToBytes(const TGuid& guid, std::uint8_t (&bytes)[16]);
