// TTextList: a list of texts that most records leave empty, such as the
// pointer texts a reader collects for a record until the links are resolved.
// An empty list is one null pointer (8 bytes, where a std::vector takes 24);
// the first text allocates the list: one block with the count and the
// capacity in front of the texts. Its texts are compact texts, so that a
// pointer or a relation code of up to 15 bytes costs 16 bytes and no
// allocation of its own. It reads like the vector of strings it stands for.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/SparseText.h"
#include "model/TransientBlocks.h"

class TTextList {
public:
  using value_type = TCompactText;
  using iterator = TCompactText*;
  using const_iterator = const TCompactText*;

  TTextList() = default;
  TTextList(const TTextList& other) {
    if (other.empty()) return;
    Reserve(other.size());
    for (const TCompactText& text : other) emplace_back(text);
  }
  TTextList(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) push_back(text);
  }
  TTextList(TTextList&&) noexcept = default;
  TTextList& operator=(const TTextList& other) {
    if (this != &other) *this = TTextList(other);
    return *this;
  }
  TTextList& operator=(TTextList&&) noexcept = default;

  friend bool operator==(const TTextList& a, const TTextList& b) { return Equal(a, b.begin(), b.end()); }
  friend bool operator==(const TTextList& a, const std::vector<std::string>& b) {
    return Equal(a, b.data(), b.data() + b.size());
  }

  bool empty() const { return size() == 0; }
  std::size_t size() const { return Block ? Block->Size : 0; }

  TCompactText& operator[](std::size_t i) { return Data()[i]; }
  const TCompactText& operator[](std::size_t i) const { return Data()[i]; }
  TCompactText& back() { return Data()[size() - 1]; }
  const TCompactText& back() const { return Data()[size() - 1]; }

  iterator begin() { return Block ? Data() : nullptr; }
  iterator end() { return Block ? Data() + Block->Size : nullptr; }
  const_iterator begin() const { return Block ? Data() : nullptr; }
  const_iterator end() const { return Block ? Data() + Block->Size : nullptr; }

  template <class TText>
  void push_back(TText&& text) {
    emplace_back(std::forward<TText>(text));
  }
  // The lists hold pending references: their blocks, and those of their
  // longer texts, are transient.
  template <class... TArgs>
  TCompactText& emplace_back(TArgs&&... args) {
    const TTransientBlocks transient;
    TCompactText text(std::forward<TArgs>(args)...);  // the arguments may be texts of this list
    if (size() == Capacity()) {
      if (size() == MaxCount) throw std::length_error("list too long");
      Reserve(std::clamp<std::size_t>(2 * Capacity(), 1, MaxCount));
    }
    TCompactText* slot = std::construct_at(Data() + Block->Size, std::move(text));
    ++Block->Size;
    return *slot;
  }
  void resize(std::size_t n) {
    if (n == 0) {
      Block.reset();
      return;
    }
    Reserve(n);
    while (Block->Size > n) std::destroy_at(Data() + --Block->Size);
    for (; Block->Size < n; ++Block->Size) std::construct_at(Data() + Block->Size);
  }
  void clear() { Block.reset(); }

private:
  // The front of the block; the texts follow it.
  struct alignas(8) THead {
    std::uint32_t Size = 0;
    std::uint32_t Capacity = 0;
  };
  static_assert(sizeof(THead) == 8 && alignof(TCompactText) == 8 && sizeof(TCompactText) % sizeof(THead) == 0);
  static constexpr std::size_t HeadsPerText = sizeof(TCompactText) / sizeof(THead);
  static constexpr std::size_t MaxCount = 0xFFFFFFFFu;

  // Frees a block with its texts.
  struct TFree {
    void operator()(THead* head) const noexcept {
      TCompactText* texts = reinterpret_cast<TCompactText*>(head + 1);
      std::destroy(texts, texts + head->Size);
      std::allocator<THead>().deallocate(head, 1 + HeadsPerText * head->Capacity);
    }
  };

  template <class TIt>
  static bool Equal(const TTextList& a, TIt first, TIt last) {
    return std::equal(a.begin(), a.end(), first, last,
                      [](const TCompactText& x, const auto& y) { return x.view() == std::string_view(y); });
  }
  TCompactText* Data() const { return reinterpret_cast<TCompactText*>(Block.get() + 1); }
  std::size_t Capacity() const { return Block ? Block->Capacity : 0; }
  // Gives the list room for n texts; the texts move to the new block.
  void Reserve(std::size_t n) {
    if (n <= Capacity()) return;
    if (n > MaxCount) throw std::length_error("list too long");
    const TTransientBlocks transient;
    THead* head = std::construct_at(std::allocator<THead>().allocate(1 + HeadsPerText * n));
    head->Capacity = static_cast<std::uint32_t>(n);
    std::unique_ptr<THead, TFree> block(head);
    if (Block) {
      std::uninitialized_move(Data(), Data() + Block->Size, reinterpret_cast<TCompactText*>(head + 1));
      head->Size = Block->Size;
    }
    Block = std::move(block);
  }

  std::unique_ptr<THead, TFree> Block;  // nullptr while empty
};
