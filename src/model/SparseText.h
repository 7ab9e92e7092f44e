// TSparseText: a text field that most records leave empty (a record's
// identifier and RIN, an event's temple, agency and cause). It holds one
// pointer, and its text on the heap only once it is set: one block with the
// length in front of the bytes, so that a set text costs a single small
// allocation and a million records that never use it cost 8 bytes each. It
// reads and assigns like the string it stands for.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

class TSparseText {
public:
  TSparseText() = default;
  TSparseText(std::string_view text) { assign(text); }
  TSparseText(const char* text) { assign(std::string_view(text)); }
  TSparseText(const std::string& text) { assign(std::string_view(text)); }
  TSparseText(const TSparseText& other) { assign(other.view()); }
  TSparseText(TSparseText&&) noexcept = default;
  TSparseText& operator=(const TSparseText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  TSparseText& operator=(TSparseText&&) noexcept = default;
  TSparseText& operator=(std::string_view text) { return assign(text); }
  TSparseText& operator=(const char* text) { return assign(std::string_view(text)); }
  TSparseText& operator=(const std::string& text) { return assign(std::string_view(text)); }

  // An empty text frees the storage again. The text may be a view of this
  // one's own bytes.
  TSparseText& assign(std::string_view text) {
    if (text.empty()) {
      Block.reset();
      return *this;
    }
    if (text.size() > MaxSize) throw std::length_error("text too long");
    const auto size = static_cast<TSize>(text.size());
    if (Block && Size() == size) {
      std::memmove(Block.get() + sizeof(TSize), text.data(), size);
      return *this;
    }
    auto block = std::make_unique_for_overwrite<char[]>(sizeof(TSize) + size);
    std::memcpy(block.get(), &size, sizeof(TSize));
    std::memcpy(block.get() + sizeof(TSize), text.data(), size);
    Block = std::move(block);
    return *this;
  }
  void clear() { Block.reset(); }

  bool empty() const { return !Block; }
  std::size_t size() const { return Block ? Size() : 0; }
  std::string_view view() const {
    return Block ? std::string_view(Block.get() + sizeof(TSize), Size()) : std::string_view();
  }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }

  friend bool operator==(const TSparseText& a, const TSparseText& b) { return a.view() == b.view(); }
  friend bool operator==(const TSparseText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TSparseText& a, const std::string& b) { return a.view() == std::string_view(b); }
  friend bool operator==(const TSparseText& a, const char* b) { return a.view() == std::string_view(b); }
  friend std::string operator+(const TSparseText& a, std::string_view b) {
    std::string s(a.view());
    return s.append(b);
  }
  friend std::string operator+(std::string_view a, const TSparseText& b) {
    std::string s(a);
    return s.append(b.view());
  }
  friend std::ostream& operator<<(std::ostream& out, const TSparseText& text) { return out << text.view(); }

private:
  using TSize = std::uint32_t;
  static constexpr std::size_t MaxSize = 0xFFFFFFFFu;
  TSize Size() const {
    TSize size;
    std::memcpy(&size, Block.get(), sizeof(TSize));
    return size;
  }
  std::unique_ptr<char[]> Block;  // nullptr while empty; the length, then the bytes
};
