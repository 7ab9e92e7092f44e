// GUIDs come from a 64-bit Mersenne Twister per thread, seeded with 256
// bits from std::random_device. Reading the device for every GUID costs a
// few microseconds, which a writer that gives a million persons a new
// identifier would feel; the seeded generator keeps the identifiers unique
// across runs and machines at a fraction of the cost. They are not meant to
// be unguessable.
#include "platform/Guid.h"

#include <random>

namespace {

std::mt19937_64& Generator() {
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

}  // namespace

TGuid CreateGuid() {
  std::mt19937_64& gen = Generator();
  const std::uint64_t hi = gen();
  const std::uint64_t lo = gen();
  TGuid g;
  g.D1 = static_cast<std::uint32_t>(hi >> 32);
  g.D2 = static_cast<std::uint16_t>(hi >> 16);
  g.D3 = static_cast<std::uint16_t>((hi & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) g.D4[i] = static_cast<std::uint8_t>(lo >> (56 - 8 * i));
  g.D4[0] = static_cast<std::uint8_t>((g.D4[0] & 0x3F) | 0x80);
  return g;
}
