// TStringHashTable: a string-keyed index of untyped values, built as a
// character trie whose levels are singly linked sibling chains.
//
// It backs the cross-reference indexes of the record lists, the event tag
// index and the GEDCOM tag table. Keys are compared byte for byte; values are
// borrowed and never freed by the table. A value of nullptr cannot be told
// apart from a missing key.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

class TStringHashTable {
public:
  TStringHashTable();
  TStringHashTable(const TStringHashTable&) = delete;
  TStringHashTable& operator=(const TStringHashTable&) = delete;

  // Stores value under key, overwriting an earlier value, which it returns
  // (nullptr for a new key); an empty key is ignored. Throws
  // std::length_error for a key beyond the 16,777,215th.
  void* Add(std::string_view key, void* value);
  // The value stored under exactly this key, or nullptr.
  void* Find(std::string_view key) const;

  // Number of trie nodes, the root included (for tests of the node economy).
  std::size_t NodeCount() const { return Nodes.size(); }

private:
  // Nodes live in one pool and link each other by index: a whole index is
  // built, used and dropped as a unit, so single nodes are never freed and a
  // million keys do not cost a million heap blocks.
  // 12 bytes: a node holds the position of its value (only the nodes that
  // end a key have one) in the same word as its character. The indexes are
  // built at the peak of an import's memory, and a cross-reference index
  // takes about two nodes per record.
  struct TTrieNode {
    std::uint32_t Next = 0;   // next sibling on the same level, 0 = none
    std::uint32_t Child = 0;  // first node of the next level, 0 = none
    std::uint32_t ChAndValue = 0;  // the character in the low byte, above it the position in Values (0 = none)
    unsigned char Ch() const { return static_cast<unsigned char>(ChAndValue & 0xFFu); }
    std::uint32_t Value() const { return ChAndValue >> 8; }
    void SetValue(std::uint32_t position) { ChAndValue = (ChAndValue & 0xFFu) | position << 8; }
  };
  static_assert(sizeof(TTrieNode) == 12);
  // The positions of values take 24 bits: an index holds at most 16,777,215 keys.
  static constexpr std::uint32_t MaxValues = 0xFFFFFFu;

  // An array that grows by blocks of 4096 items and never moves them. An
  // index of a million records is built while the whole tree and its
  // pending references are in memory: a vector that doubles would hold its
  // old and its new block at once there, and up to twice the room it needs
  // after that.
  template <class TItem>
  class TBlockArray {
  public:
    std::uint32_t size() const { return Count; }
    TItem& operator[](std::uint32_t i) { return Blocks[i >> BlockBits][i & (BlockSize - 1)]; }
    const TItem& operator[](std::uint32_t i) const { return Blocks[i >> BlockBits][i & (BlockSize - 1)]; }
    // Appends the item and returns its position.
    std::uint32_t push_back(const TItem& item) {
      if (Count == MaxCount) throw std::length_error("index too large");
      if ((Count & (BlockSize - 1)) == 0) Blocks.push_back(std::make_unique_for_overwrite<TItem[]>(BlockSize));
      (*this)[Count] = item;
      return Count++;
    }

  private:
    static constexpr unsigned BlockBits = 12;
    static constexpr std::uint32_t BlockSize = 1u << BlockBits;
    static constexpr std::uint32_t MaxCount = 0xFFFFFFFFu;
    std::vector<std::unique_ptr<TItem[]>> Blocks;
    std::uint32_t Count = 0;
  };

  TBlockArray<TTrieNode> Nodes;  // Nodes[0] is the root
  TBlockArray<void*> Values;     // Values[0] stands for none
};

// Helpers for the tables that store small integers (tag codes, row numbers).
inline void* IntToTableValue(std::intptr_t v) { return reinterpret_cast<void*>(v); }
inline std::intptr_t TableValueToInt(void* p) { return reinterpret_cast<std::intptr_t>(p); }
