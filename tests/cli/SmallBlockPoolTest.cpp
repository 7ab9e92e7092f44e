// The host's pool of small blocks: blocks that never overlap and keep their
// bytes, alignment by size, reuse of freed blocks by size and of emptied
// slabs by any size, transient blocks in slabs of their own, and the pool's
// limits (the largest block, a full region, pointers it does not own).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "cli/SmallBlockPool.h"

namespace {

using StirpaHost::TSmallBlockPool;

constexpr std::size_t Slab = TSmallBlockPool::SlabSize;

// A region of whole slabs and a pool in it; the region starts off a slab's
// boundary, so that the pool has to find its first slab itself.
struct TPoolFixture {
  explicit TPoolFixture(std::size_t slabs) : Bytes((slabs + 1) * Slab + 100) {
    Pool.SetRegion(Bytes.data() + 100, Bytes.size() - 100);
  }
  std::vector<std::byte> Bytes;
  TSmallBlockPool Pool;
};

std::size_t AlignmentOf(const void* p) {
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  return at & (~at + 1);
}

TEST(SmallBlockPool, EverySizeIsAlignedForItsObjectsAndInsideTheRegion) {
  TPoolFixture f(TSmallBlockPool::MaxBlock / 8 + 1);
  for (std::size_t size = 0; size <= TSmallBlockPool::MaxBlock; ++size) {
    for (int i = 0; i < 3; ++i) {
      void* p = f.Pool.Allocate(size);
      ASSERT_NE(p, nullptr) << size;
      EXPECT_TRUE(f.Pool.Owns(p));
      EXPECT_GE(reinterpret_cast<std::byte*>(p), f.Bytes.data());
      EXPECT_LE(reinterpret_cast<std::byte*>(p) + size, f.Bytes.data() + f.Bytes.size());
      // An object of a size that is a multiple of 16 may need 16, any other 8
      // or less (a block of 0 bytes holds no object).
      const std::size_t need = size > 0 && size % 16 == 0 ? 16 : 8;
      EXPECT_GE(AlignmentOf(p), need) << "size " << size;
    }
  }
}

TEST(SmallBlockPool, RandomBlocksNeverOverlapAndKeepTheirBytes) {
  TPoolFixture f(256);
  std::mt19937 random(7);
  struct TBlock {
    std::size_t Size;
    unsigned char Fill;
  };
  std::map<std::byte*, TBlock> live;
  auto check = [](std::byte* p, const TBlock& b) {
    for (std::size_t i = 0; i < b.Size; ++i)
      if (static_cast<unsigned char>(p[i]) != b.Fill) return false;
    return true;
  };
  for (int step = 0; step < 60000; ++step) {
    if (live.empty() || random() % 5 < 3) {
      const std::size_t size = random() % (TSmallBlockPool::MaxBlock + 1);
      auto* p = static_cast<std::byte*>(f.Pool.Allocate(size, static_cast<unsigned>(random() % 4)));
      ASSERT_NE(p, nullptr);
      // The new block ends before the next live block and starts after the previous one ends.
      const auto next = live.lower_bound(p);
      if (next != live.end()) {
        ASSERT_LE(p + size, next->first);
      }
      if (next != live.begin()) {
        ASSERT_LE(std::prev(next)->first + std::prev(next)->second.Size, p);
      }
      const TBlock b{size, static_cast<unsigned char>(random())};
      std::memset(p, b.Fill, size);
      live[p] = b;
    } else {
      auto it = live.begin();
      std::advance(it, static_cast<long>(random() % live.size()));
      ASSERT_TRUE(check(it->first, it->second)) << "a block lost its bytes";
      f.Pool.Free(it->first);
      live.erase(it);
    }
  }
  for (const auto& [p, b] : live) EXPECT_TRUE(check(p, b));
}

TEST(SmallBlockPool, AFreedBlockServesItsSizeOnly) {
  TPoolFixture f(8);
  void* a = f.Pool.Allocate(40);
  void* b = f.Pool.Allocate(40);
  f.Pool.Free(a);
  // Sizes of other steps do not take it; 33 to 40 bytes do, the last freed first.
  EXPECT_NE(f.Pool.Allocate(48), a);
  EXPECT_NE(f.Pool.Allocate(32), a);
  f.Pool.Free(b);
  EXPECT_EQ(f.Pool.Allocate(33), b);
  EXPECT_EQ(f.Pool.Allocate(40), a);
}

// Slabs that all their blocks have left serve other sizes, and a size takes
// its own slabs with freed blocks before it carves a new slab.
TEST(SmallBlockPool, EmptiedSlabsServeOtherSizesAndFreedBlocksComeFirst) {
  TPoolFixture f(16);
  const std::uintptr_t start = f.Pool.Front();
  // Two slabs and a bit of 72-byte blocks (a slab holds 910 of them).
  const std::size_t perSlab = Slab / 72;
  std::vector<void*> texts;
  for (std::size_t i = 0; i < 2 * perSlab + 10; ++i) texts.push_back(f.Pool.Allocate(72));
  ASSERT_EQ(f.Pool.Front(), start + 3 * Slab);
  // The first slab empties; the second keeps one block in use.
  for (std::size_t i = 0; i < 2 * perSlab - 1; ++i) f.Pool.Free(texts[i]);
  // Blocks of 96 bytes fill the emptied slab before the pool carves another.
  std::vector<void*> events;
  for (std::size_t i = 0; i < Slab / 96; ++i) {
    events.push_back(f.Pool.Allocate(96));
    ASSERT_LT(reinterpret_cast<std::uintptr_t>(events.back()), start + Slab) << i;
  }
  EXPECT_EQ(f.Pool.Front(), start + 3 * Slab);
  EXPECT_GE(reinterpret_cast<std::uintptr_t>(f.Pool.Allocate(96)), start + 3 * Slab);
  // The 72-byte size uses up its current (third) slab, then takes the freed
  // blocks of the second, and carves again only when those are gone.
  for (std::size_t i = 10; i < perSlab; ++i) texts.push_back(f.Pool.Allocate(72));
  const std::uintptr_t front = f.Pool.Front();
  std::size_t fromSecond = 0;
  for (void* p = nullptr; (p = f.Pool.Allocate(72)) != nullptr && f.Pool.Front() == front;) {
    ASSERT_GE(reinterpret_cast<std::uintptr_t>(p), start + Slab);
    ASSERT_LT(reinterpret_cast<std::uintptr_t>(p), start + 2 * Slab);
    ++fromSecond;
  }
  EXPECT_EQ(fromSecond, perSlab - 1);
  EXPECT_EQ(f.Pool.Front(), front + Slab);
}

// Lasting blocks, transient blocks and a family's transient blocks of one
// size lie in slabs of their own; a slab of transient blocks empties when
// they are freed, though lasting blocks of their size stay, and serves any
// size; freed blocks of one kind do not serve another.
TEST(SmallBlockPool, TransientBlocksKeepSlabsOfTheirOwn) {
  TPoolFixture f(16);
  const std::uintptr_t start = f.Pool.Front();
  auto slabOf = [&](const void* p) { return (reinterpret_cast<std::uintptr_t>(p) - start) / Slab; };
  // A slab's worth and one more of transient 64-byte blocks, each next to a
  // lasting block and a family's transient block of the same size.
  const std::size_t perSlab = Slab / 64;
  std::vector<void*> lasting, pending, family;
  for (std::size_t i = 0; i <= perSlab; ++i) {
    lasting.push_back(f.Pool.Allocate(64));
    pending.push_back(f.Pool.Allocate(64, 1));
    family.push_back(f.Pool.Allocate(64, i % 2 == 0 ? 2 : 7));  // any kind above 2 counts as 2
  }
  std::set<std::uintptr_t> lastingSlabs, pendingSlabs, familySlabs;
  for (std::size_t i = 0; i <= perSlab; ++i) {
    lastingSlabs.insert(slabOf(lasting[i]));
    pendingSlabs.insert(slabOf(pending[i]));
    familySlabs.insert(slabOf(family[i]));
  }
  ASSERT_EQ(lastingSlabs.size(), 2u);
  ASSERT_EQ(pendingSlabs.size(), 2u);
  ASSERT_EQ(familySlabs.size(), 2u);
  for (std::uintptr_t slab : pendingSlabs) {
    EXPECT_EQ(lastingSlabs.count(slab), 0u);
    EXPECT_EQ(familySlabs.count(slab), 0u);
  }
  for (std::uintptr_t slab : lastingSlabs) EXPECT_EQ(familySlabs.count(slab), 0u);
  const std::uintptr_t front = f.Pool.Front();
  EXPECT_EQ(front, start + 6 * Slab);
  // A freed lasting block does not serve a transient one.
  f.Pool.Free(lasting.back());
  EXPECT_NE(f.Pool.Allocate(64, 1), lasting.back());
  EXPECT_EQ(f.Pool.Allocate(64), lasting.back());
  // The transient blocks of the first slab freed, while the lasting blocks
  // beside them stay: the slab serves blocks of any size and kind.
  for (std::size_t i = 0; i < perSlab; ++i) f.Pool.Free(pending[i]);
  void* link = f.Pool.Allocate(16);
  EXPECT_EQ(slabOf(link), slabOf(pending[0]));
  EXPECT_EQ(f.Pool.Front(), front);
}

TEST(SmallBlockPool, LimitsOfThePool) {
  // No region: nothing handed out, nothing owned.
  TSmallBlockPool none;
  EXPECT_EQ(none.Allocate(8), nullptr);
  int outside = 0;
  EXPECT_FALSE(none.Owns(&outside));

  // A region too small for the size table and one slab.
  std::vector<std::byte> tiny(Slab + 10);
  TSmallBlockPool small;
  small.SetRegion(tiny.data(), tiny.size());
  EXPECT_EQ(small.Allocate(8), nullptr);

  // One slab beside the table: blocks of one size fill it, then the pool says
  // no, for every size that needs a slab of its own; a freed block still serves.
  TPoolFixture f(2);
  EXPECT_EQ(f.Pool.Allocate(TSmallBlockPool::MaxBlock + 1), nullptr);
  std::vector<void*> blocks;
  while (void* p = f.Pool.Allocate(64)) blocks.push_back(p);
  EXPECT_EQ(blocks.size(), Slab / 64);
  EXPECT_EQ(f.Pool.Allocate(8), nullptr);
  EXPECT_FALSE(f.Pool.Owns(&outside));
  EXPECT_FALSE(f.Pool.Owns(f.Bytes.data() + f.Bytes.size()));
  f.Pool.Free(blocks[5]);
  EXPECT_EQ(f.Pool.Allocate(64), blocks[5]);
}

}  // namespace
