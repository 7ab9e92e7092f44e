// The command-line host's pool of small blocks. A family tree is millions of
// small blocks (records, events, texts, list nodes); the general allocator
// puts a header in front of each block and rounds it up to 16 bytes, which
// for an import's tree is about a sixth of its memory. The pool hands out
// blocks of up to MaxBlock bytes in steps of 8 bytes, without headers, from
// slabs of SlabSize bytes that each hold blocks of one size. Slabs are carved
// from one region of address space given to the pool, front to back; the
// pool never gives memory back to the system (the host ends after one
// import).
//
// Each slab keeps its own list of freed blocks and the count of its blocks
// in use. A size hands out blocks from one slab at a time, its current slab:
// first the blocks freed there, then the slab's untouched rest. When that
// slab is used up, the size takes a slab of its own size that has freed
// blocks, else a slab that all its blocks have left, of whatever size it
// held before, else a new slab from the region. So the memory that one kind
// of block gives back serves any other kind: the pending references an
// import reads hold a tenth of its memory, and they are freed while the
// links that replace them are made, in blocks of other sizes.
//
// Blocks that the caller marks as transient (the pending references, see
// model/TransientBlocks.h) come from slabs of their own, apart from the
// blocks of the same size that stay, and those of families from others
// again, since they last longer: a slab of the pending references of
// consecutive records empties as those records are resolved and then
// serves the links, where a slab shared with lasting blocks would keep its
// freed blocks for its own size only.
//
// The table of the slabs lies at the region's start, one entry per slab;
// which size a block has follows from its slab's entry, so a block can be
// freed without its size, and a pointer outside the region is not the
// pool's (Owns).
//
// Alignment: a block of a size that is a multiple of 16 is aligned to 16,
// any other block to 8, which is what any object of its size can need.
//
// Not thread-safe: the host lets its main thread alone use the pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace StirpaHost {

class TSmallBlockPool {
public:
  static constexpr std::size_t MaxBlock = 512;
  static constexpr std::size_t SlabSize = std::size_t{64} << 10;

  // A pool with no region: it hands out nothing and owns nothing.
  constexpr TSmallBlockPool() = default;
  TSmallBlockPool(const TSmallBlockPool&) = delete;
  TSmallBlockPool& operator=(const TSmallBlockPool&) = delete;

  // Gives the pool the region [begin, begin + size): read- and writable
  // memory that nothing else uses. The pool uses the whole slabs inside it;
  // the first of them hold the table of the slabs, and the first slab of
  // blocks, Front(), begins at a multiple of firstSlabAlignment (a power of
  // two, at least SlabSize), so that a caller can give the slabs pages of
  // another kind than the table. A region too small for a table and one slab
  // leaves the pool empty.
  void SetRegion(void* begin, std::size_t size, std::size_t firstSlabAlignment = SlabSize) noexcept {
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    if (first + size < first || firstSlabAlignment < SlabSize || (firstSlabAlignment & (firstSlabAlignment - 1)) != 0)
      return;
    const std::uintptr_t alignedBegin = (first + SlabSize - 1) & ~(SlabSize - 1);
    const std::uintptr_t alignedEnd = (first + size) & ~(SlabSize - 1);
    if (alignedEnd <= alignedBegin) return;
    const std::uintptr_t slabs = (alignedEnd - alignedBegin) / SlabSize;
    const std::uintptr_t tableEnd = alignedBegin + (slabs * sizeof(TSlab) + SlabSize - 1) / SlabSize * SlabSize;
    const std::uintptr_t front = (tableEnd + firstSlabAlignment - 1) & ~(firstSlabAlignment - 1);
    if (front < tableEnd || front >= alignedEnd) return;
    FSlabs = reinterpret_cast<TSlab*>(alignedBegin);
    FBegin = alignedBegin;
    FFront = front;
    FEnd = alignedEnd;
  }

  // A block of size bytes (0 counts as 1), from the slabs of the kind of
  // block: 0 lasting, 1 transient, 2 transient and a family's (anything
  // greater counts as 2); nullptr when size is above MaxBlock or when the
  // size's slabs are full and the pool has no slab left.
  void* Allocate(std::size_t size, unsigned kind = 0) noexcept {
    if (size > MaxBlock) return nullptr;
    const std::size_t index = (size == 0 ? 0 : (size - 1) >> 3) + (kind < KindCount ? kind : KindCount - 1) * ClassCount;
    TSizeClass& c = FClasses[index];
    TSlab* slab = c.Current;
    if (slab == nullptr || (slab->Free == nullptr && c.Next == c.End)) {
      slab = NextSlab(c, index);
      if (slab == nullptr) return nullptr;
    }
    ++slab->Live;
    if (TFreeBlock* block = slab->Free) {
      slab->Free = block->Next;
      return block;
    }
    void* block = reinterpret_cast<void*>(c.Next);
    c.Next += BlockSize(index);
    return block;
  }

  // True when p lies in the pool's slabs.
  bool Owns(const void* p) const noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    return at >= FBegin && at < FEnd;
  }

  // Takes back a block the pool handed out and has not taken back yet.
  void Free(void* p) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    TSlab& slab = FSlabs[(at - FBegin) / SlabSize];
    slab.Free = ::new (p) TFreeBlock{slab.Free};
    --slab.Live;
    TSizeClass& c = FClasses[slab.SizeClass];
    if (&slab == c.Current) return;
    if (slab.Live == 0) {
      // No block of the slab is in use: it may serve any size.
      if (slab.Listed) Unlink(c, slab);
      slab.Next = FEmpty;
      FEmpty = &slab;
    } else if (!slab.Listed) {
      slab.Prev = nullptr;
      slab.Next = c.Partial;
      if (c.Partial != nullptr) c.Partial->Prev = &slab;
      c.Partial = &slab;
      slab.Listed = true;
    }
  }

  // The end of the slabs carved so far: the pool has written nothing beyond.
  std::uintptr_t Front() const noexcept { return FFront; }

private:
  static constexpr std::size_t ClassCount = MaxBlock / 8;  // sizes; each has a class per kind of block
  static constexpr std::size_t KindCount = 3;

  static constexpr std::size_t BlockSize(std::size_t index) noexcept { return (index % ClassCount + 1) << 3; }

  struct TFreeBlock {
    TFreeBlock* Next;
  };
  // The entry of a slab in the table.
  struct TSlab {
    TFreeBlock* Free;  // the slab's freed blocks, the last freed first
    TSlab* Prev;       // neighbours in the list of the size's slabs with freed blocks,
    TSlab* Next;       // or (Next) in the list of empty slabs
    std::uint32_t Live;  // blocks handed out and not freed
    std::uint8_t SizeClass;  // size and kind: size index + kind * ClassCount
    bool Listed;  // in the list of the size's slabs with freed blocks
  };
  // The blocks of one size: the slab they come from now, the rest of that
  // slab not handed out yet (none once a slab is taken again), and the other
  // slabs of the size that have freed blocks.
  struct TSizeClass {
    TSlab* Current = nullptr;
    std::uintptr_t Next = 0;
    std::uintptr_t End = 0;
    TSlab* Partial = nullptr;
  };

  std::uintptr_t SlabStart(const TSlab& slab) const noexcept {
    return FBegin + static_cast<std::uintptr_t>(&slab - FSlabs) * SlabSize;
  }

  static void Unlink(TSizeClass& c, TSlab& slab) noexcept {
    if (slab.Prev != nullptr) slab.Prev->Next = slab.Next;
    else c.Partial = slab.Next;
    if (slab.Next != nullptr) slab.Next->Prev = slab.Prev;
    slab.Listed = false;
  }

  // Makes another slab the current one of class index, whose current
  // slab is used up; nullptr when the pool has none left.
  TSlab* NextSlab(TSizeClass& c, std::size_t index) noexcept {
    TSlab* slab = c.Partial;
    if (slab != nullptr) {
      // A slab of the size with freed blocks (and nothing untouched: a slab
      // stops being current only when it is used up).
      Unlink(c, *slab);
      c.Next = c.End = 0;
    } else {
      if (FEmpty != nullptr) {
        slab = FEmpty;
        FEmpty = slab->Next;
      } else {
        if (FEnd - FFront < SlabSize) return nullptr;
        slab = &FSlabs[(FFront - FBegin) / SlabSize];
        FFront += SlabSize;
      }
      *slab = TSlab{nullptr, nullptr, nullptr, 0, static_cast<std::uint8_t>(index), false};
      c.Next = SlabStart(*slab);
      c.End = c.Next + (SlabSize - SlabSize % BlockSize(index));
    }
    c.Current = slab;
    return slab;
  }

  TSizeClass FClasses[KindCount * ClassCount] = {};
  static_assert(KindCount * ClassCount <= 256, "a slab's class is one byte");
  TSlab* FSlabs = nullptr;     // the table: one entry per slab of the region
  TSlab* FEmpty = nullptr;     // slabs without a block in use, not current
  std::uintptr_t FBegin = 0;  // the table, then the slabs
  std::uintptr_t FFront = 0;  // slabs from here on are not carved yet
  std::uintptr_t FEnd = 0;
};

}  // namespace StirpaHost
