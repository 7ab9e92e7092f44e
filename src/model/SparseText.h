// Two compact text fields of the model, for members that a tree holds
// hundreds of thousands of times. Both read and assign like the string they
// stand for.
//
// TSparseText: a text field that most records leave empty (a record's
// identifier and RIN, an event's temple, agency and cause). It takes the room
// of one pointer: a text of up to 7 bytes (3 on a 32-bit system) stays in it,
// a longer one goes to the heap in one block with the length in front of the
// bytes, so that a set text costs at most a single small allocation and a
// million records that never use it cost 8 bytes each.
//
// TCompactText: a text field that is often set and usually short (an event's
// place and value). It takes 16 bytes, half of a std::string, and keeps a
// text of up to 15 bytes inside itself; a longer text goes to the heap.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// The comparisons, concatenations and conversions both text fields share;
// TText provides view().
template <class TText>
class TTextReading {
public:
  std::string str() const { return std::string(Self().view()); }
  operator std::string_view() const { return Self().view(); }

  friend bool operator==(const TText& a, const TText& b) { return a.view() == b.view(); }
  friend bool operator==(const TText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TText& a, const std::string& b) { return a.view() == std::string_view(b); }
  friend bool operator==(const TText& a, const char* b) { return a.view() == std::string_view(b); }
  friend std::string operator+(const TText& a, std::string_view b) {
    std::string s(a.view());
    return s.append(b);
  }
  friend std::string operator+(std::string_view a, const TText& b) {
    std::string s(a);
    return s.append(b.view());
  }
  friend std::ostream& operator<<(std::ostream& out, const TText& text) { return out << text.view(); }

private:
  const TText& Self() const { return static_cast<const TText&>(*this); }
};

class TSparseText : public TTextReading<TSparseText> {
public:
  TSparseText() = default;
  TSparseText(std::string_view text) { assign(text); }
  TSparseText(const char* text) { assign(std::string_view(text)); }
  TSparseText(const std::string& text) { assign(std::string_view(text)); }
  TSparseText(const TSparseText& other) { assign(other.view()); }
  TSparseText(TSparseText&& other) noexcept : Bytes(other.Bytes) { other.Bytes = {}; }
  ~TSparseText() { Release(); }
  TSparseText& operator=(const TSparseText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  TSparseText& operator=(TSparseText&& other) noexcept {
    if (this != &other) {
      Release();
      Bytes = other.Bytes;
      other.Bytes = {};
    }
    return *this;
  }
  TSparseText& operator=(std::string_view text) { return assign(text); }
  TSparseText& operator=(const char* text) { return assign(std::string_view(text)); }
  TSparseText& operator=(const std::string& text) { return assign(std::string_view(text)); }

  // An empty text frees the storage again. The text may be a view of this
  // one's own bytes.
  TSparseText& assign(std::string_view text) {
    if (text.size() <= InPlace) {
      TBytes bytes{};  // made before the old text goes: text may be a view of it
      if (!text.empty()) {
        bytes[0] = static_cast<char>(2 * text.size() + 1);
        std::memcpy(bytes.data() + 1, text.data(), text.size());
      }
      Release();
      Bytes = bytes;
      return *this;
    }
    if (text.size() > MaxSize) throw std::length_error("text too long");
    const auto size = static_cast<TSize>(text.size());
    if (char* block = Block(); block && size <= BlockSize(block)) {  // a shorter text takes the block it has
      std::memmove(block + sizeof(TSize), text.data(), size);
      std::memcpy(block, &size, sizeof(TSize));
      return *this;
    }
    auto block = std::make_unique_for_overwrite<char[]>(sizeof(TSize) + size);
    std::memcpy(block.get(), &size, sizeof(TSize));
    std::memcpy(block.get() + sizeof(TSize), text.data(), size);
    Release();
    char* const address = block.release();
    std::memcpy(Bytes.data(), &address, sizeof address);
    return *this;
  }
  TSparseText& operator+=(std::string_view text) {
    if (text.empty()) return *this;
    std::string joined(view());
    joined.append(text);
    return assign(joined);
  }
  void clear() {
    Release();
    Bytes = {};
  }

  bool empty() const { return Bytes == TBytes{}; }
  std::size_t size() const { return view().size(); }
  std::string_view view() const {
    if (InPlaceSize() != 0) return std::string_view(Bytes.data() + 1, InPlaceSize());
    const char* block = Block();
    return block ? std::string_view(block + sizeof(TSize), BlockSize(block)) : std::string_view();
  }

private:
  using TSize = std::uint32_t;
  static constexpr std::size_t MaxSize = 0xFFFFFFFFu;
  // Texts of up to this many bytes stay in place: an attribute's short value,
  // the identifier of a small tree's record.
  static constexpr std::size_t InPlace = sizeof(char*) - 1;
  // All zero while empty. A text in place: the first byte holds twice its
  // length plus one, the bytes follow. Otherwise the address of the block,
  // whose lowest bit is clear as that of every block (the lowest byte comes
  // first on the little-endian machines this runs on).
  using TBytes = std::array<char, sizeof(char*)>;
  static_assert(std::endian::native == std::endian::little, "the mark of a text in place is the address's lowest byte");

  std::size_t InPlaceSize() const {
    const auto first = static_cast<unsigned char>(Bytes[0]);
    return (first & 1) != 0 ? first >> 1 : 0;
  }
  char* Block() const {
    if (InPlaceSize() != 0) return nullptr;
    char* block;
    std::memcpy(&block, Bytes.data(), sizeof block);
    return block;
  }
  static TSize BlockSize(const char* block) {
    TSize size;
    std::memcpy(&size, block, sizeof(TSize));
    return size;
  }
  void Release() { std::unique_ptr<char[]> block(Block()); }

  alignas(char*) TBytes Bytes{};  // the length, then the bytes
};

class TCompactText : public TTextReading<TCompactText> {
public:
  TCompactText() = default;
  TCompactText(std::string_view text) { assign(text); }
  TCompactText(const char* text) { assign(std::string_view(text)); }
  TCompactText(const std::string& text) { assign(std::string_view(text)); }
  TCompactText(const TCompactText& other) { assign(other.view()); }
  TCompactText(TCompactText&& other) noexcept : Data(other.Data) { other.Data = {}; }
  ~TCompactText() { Release(); }
  TCompactText& operator=(const TCompactText& other) {
    if (this != &other) assign(other.view());
    return *this;
  }
  TCompactText& operator=(TCompactText&& other) noexcept {
    if (this != &other) {
      Release();
      Data = other.Data;
      other.Data = {};
    }
    return *this;
  }
  TCompactText& operator=(std::string_view text) { return assign(text); }
  TCompactText& operator=(const char* text) { return assign(std::string_view(text)); }
  TCompactText& operator=(const std::string& text) { return assign(std::string_view(text)); }

  // The text may be a view of this one's own bytes.
  TCompactText& assign(std::string_view text) {
    if (text.size() > MaxSize) throw std::length_error("text too long");
    if (text.size() <= InlineMax) {
      char bytes[InlineMax];
      if (!text.empty()) std::memcpy(bytes, text.data(), text.size());  // the source may be the old block
      Release();
      if (!text.empty()) std::memcpy(Data.data(), bytes, text.size());
      Data[TagByte] = static_cast<char>(text.size());
      return *this;
    }
    auto block = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(block.get(), text.data(), text.size());
    Release();
    char* bytes = block.release();
    const auto size = static_cast<TSize>(text.size());
    std::memcpy(Data.data(), &bytes, sizeof bytes);
    std::memcpy(Data.data() + sizeof bytes, &size, sizeof size);
    Data[TagByte] = HeapTag;
    return *this;
  }
  TCompactText& operator+=(std::string_view text) {
    if (text.empty()) return *this;
    std::string joined(view());
    joined.append(text);
    return assign(joined);
  }
  void clear() { assign(std::string_view()); }

  bool empty() const { return Data[TagByte] == 0; }
  std::size_t size() const { return OnHeap() ? HeapSize() : static_cast<std::size_t>(Data[TagByte]); }
  std::string_view view() const {
    return OnHeap() ? std::string_view(HeapBytes(), HeapSize()) : std::string_view(Data.data(), size());
  }

private:
  using TSize = std::uint32_t;
  static constexpr std::size_t InlineMax = 15;
  static constexpr std::size_t TagByte = 15;
  static constexpr char HeapTag = static_cast<char>(0x7F);
  static constexpr std::size_t MaxSize = 0xFFFFFFFFu;

  bool OnHeap() const { return Data[TagByte] == HeapTag; }
  char* HeapBytes() const {
    char* bytes;
    std::memcpy(&bytes, Data.data(), sizeof bytes);
    return bytes;
  }
  TSize HeapSize() const {
    TSize size;
    std::memcpy(&size, Data.data() + sizeof(char*), sizeof size);
    return size;
  }
  void Release() {
    if (OnHeap()) delete[] HeapBytes();
    Data = {};
  }

  // Inline: the bytes, then their count in the last byte. On the heap: the
  // block's address and the length, and HeapTag in the last byte.
  alignas(8) std::array<char, 16> Data{};
};
static_assert(sizeof(TCompactText) == 16);
