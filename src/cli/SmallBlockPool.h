// The command-line host's pool of small blocks. A family tree is millions of
// small blocks (records, events, texts, list nodes); the general allocator
// puts a header in front of each block and rounds it up to 16 bytes, which
// for an import's tree is about a sixth of its memory. The pool hands out
// blocks of up to MaxBlock bytes in steps of 8 bytes, without headers, from
// slabs of SlabSize bytes that each hold blocks of one size. A freed block
// goes on the free list of its size and is the next one handed out of that
// size. Slabs are carved from one region of address space given to the pool,
// front to back; the pool never gives memory back (the host ends after one
// import).
//
// Which size a block has follows from its slab, whose size class a table at
// the region's start holds: one byte per slab. So a block can be freed
// without its size, and a pointer outside the region is not the pool's
// (Owns).
//
// Alignment: a block of a size that is a multiple of 16 is aligned to 16,
// any other block to 8, which is what any object of its size can need.
//
// Not thread-safe: the host lets its main thread alone use the pool.
#pragma once

#include <cstddef>
#include <cstdint>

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
  // the first of them hold the size table. A region too small for a table
  // and one slab leaves the pool empty.
  void SetRegion(void* begin, std::size_t size) noexcept {
    const auto first = reinterpret_cast<std::uintptr_t>(begin);
    if (first + size < first) return;
    const std::uintptr_t alignedBegin = (first + SlabSize - 1) & ~(SlabSize - 1);
    const std::uintptr_t alignedEnd = (first + size) & ~(SlabSize - 1);
    if (alignedEnd <= alignedBegin) return;
    const std::uintptr_t slabs = (alignedEnd - alignedBegin) / SlabSize;
    const std::uintptr_t tableSlabs = (slabs + SlabSize - 1) / SlabSize;
    if (slabs <= tableSlabs) return;
    FSizeClassOfSlab = reinterpret_cast<std::uint8_t*>(alignedBegin);
    FBegin = alignedBegin;
    FFront = alignedBegin + tableSlabs * SlabSize;
    FEnd = alignedEnd;
  }

  // A block of size bytes (0 counts as 1); nullptr when size is above
  // MaxBlock or the region has no slab left for a size whose slabs are full.
  void* Allocate(std::size_t size) noexcept {
    const std::size_t index = size == 0 ? 0 : (size - 1) >> 3;
    if (index >= ClassCount) return nullptr;
    TSizeClass& c = FClasses[index];
    if (TFreeBlock* block = c.Free) {
      c.Free = block->Next;
      return block;
    }
    const std::uintptr_t blockSize = (index + 1) << 3;
    if (c.End - c.Next < blockSize) {
      if (FEnd - FFront < SlabSize) return nullptr;
      FSizeClassOfSlab[(FFront - FBegin) / SlabSize] = static_cast<std::uint8_t>(index);
      c.Next = FFront;
      c.End = FFront + SlabSize;
      FFront += SlabSize;
    }
    void* block = reinterpret_cast<void*>(c.Next);
    c.Next += blockSize;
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
    TSizeClass& c = FClasses[FSizeClassOfSlab[(at - FBegin) / SlabSize]];
    auto* block = static_cast<TFreeBlock*>(p);
    block->Next = c.Free;
    c.Free = block;
  }

  // The end of the slabs carved so far: the pool has written nothing beyond.
  std::uintptr_t Front() const noexcept { return FFront; }

private:
  static constexpr std::size_t ClassCount = MaxBlock / 8;

  struct TFreeBlock {
    TFreeBlock* Next;
  };
  // The blocks of one size: the free list, then the rest of the slab carved last.
  struct TSizeClass {
    TFreeBlock* Free = nullptr;
    std::uintptr_t Next = 0;
    std::uintptr_t End = 0;
  };

  TSizeClass FClasses[ClassCount] = {};
  std::uint8_t* FSizeClassOfSlab = nullptr;
  std::uintptr_t FBegin = 0;  // the size table, then the slabs
  std::uintptr_t FFront = 0;  // slabs from here on are not carved yet
  std::uintptr_t FEnd = 0;
};

}  // namespace StirpaHost
