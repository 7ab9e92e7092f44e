// Marks the blocks that a read frees again before it ends: the pending
// references (the pointer texts, the holders that collect them, the
// identifiers of persons and families), which the links replace while the
// tree is resolved. An allocator that keeps such blocks apart from the
// blocks of the tree can give their memory, once they are freed, to blocks
// of any size: the command-line host's pool does. Any other allocator
// ignores the marks. The marks hold for the thread that sets them.
#pragma once

// Greater than 0 while the thread's new blocks are transient.
inline thread_local int TransientBlockDepth = 0;
// Greater than 0 while the thread's transient blocks are those of a family,
// which last until the families are resolved, after the persons.
inline thread_local int FamilyPendingDepth = 0;

// 0 for a lasting block, 1 for a transient block, 2 for a transient block
// of a family.
inline unsigned TransientBlockKind() noexcept {
  return TransientBlockDepth == 0 ? 0u : FamilyPendingDepth == 0 ? 1u : 2u;
}

// While an object of this class lives, the thread's new blocks are transient.
class TTransientBlocks {
public:
  TTransientBlocks() noexcept { ++TransientBlockDepth; }
  ~TTransientBlocks() { --TransientBlockDepth; }
  TTransientBlocks(const TTransientBlocks&) = delete;
  TTransientBlocks& operator=(const TTransientBlocks&) = delete;
};

// While an object of this class lives, the thread's transient blocks are a family's.
class TFamilyPendingBlocks {
public:
  TFamilyPendingBlocks() noexcept { ++FamilyPendingDepth; }
  ~TFamilyPendingBlocks() { --FamilyPendingDepth; }
  TFamilyPendingBlocks(const TFamilyPendingBlocks&) = delete;
  TFamilyPendingBlocks& operator=(const TFamilyPendingBlocks&) = delete;
};
