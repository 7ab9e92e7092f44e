// Finding line breaks (CR and LF) eight bytes at a time, for the line reader
// and the writer, which both look at every byte of a file for them, and the
// blank that ends a line's tag the same way; and the writer's copy of a short
// value that holds no break.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr std::uint64_t WordOnes = 0x0101010101010101u;
constexpr std::uint64_t WordHighs = 0x8080808080808080u;

// The bytes of a word equal to b, each as its high bit. A byte equal to b
// turns into a zero byte by the exclusive or, and the lowest zero byte of a
// word shows exactly in its high bit (higher ones may show falsely behind it,
// which does not matter for the lowest).
inline std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char b) {
  const std::uint64_t x = word ^ (WordOnes * b);
  return (x - WordOnes) & ~x & WordHighs;
}

// The bytes of a word that are CR or LF, each as its high bit (the lowest exact).
inline std::uint64_t LineBreakBytes(std::uint64_t word) {
  return BytesEqualTo(word, '\r') | BytesEqualTo(word, '\n');
}

namespace LineBreakDetail {

// The position of the first byte in text[from..end) that isHit takes, or end.
// hits marks such bytes of a word as BytesEqualTo does. The word search needs
// a little-endian machine; elsewhere the bytes are looked at in turn.
template <class THits, class TIsHit>
inline std::size_t FindFirst(const char* text, std::size_t from, std::size_t end, THits hits, TIsHit isHit) {
  if constexpr (std::endian::native == std::endian::little) {
    if (end - from >= 8) {
      const auto hitsAt = [&](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, text + at, 8);
        return hits(word);
      };
      for (; end - from >= 8; from += 8)
        if (const std::uint64_t hit = hitsAt(from); hit != 0)
          return from + static_cast<std::size_t>(std::countr_zero(hit) / 8);
      // The last bytes: the word that ends at end, whose bytes before from
      // are known to hold no hit.
      if (from == end) return end;
      const std::uint64_t hit = hitsAt(end - 8);
      return hit != 0 ? end - 8 + static_cast<std::size_t>(std::countr_zero(hit) / 8) : end;
    }
    if (end - from >= 4) {
      // Four to seven bytes: the first four and the last four in one word.
      std::uint32_t head, tail;
      std::memcpy(&head, text + from, 4);
      std::memcpy(&tail, text + end - 4, 4);
      const std::uint64_t hit = hits(head | std::uint64_t{tail} << 32);
      if (hit == 0) return end;
      const auto at = static_cast<std::size_t>(std::countr_zero(hit) / 8);
      return at < 4 ? from + at : end - 8 + at;
    }
  }
  while (from < end && !isHit(text[from])) ++from;
  return from;
}

}  // namespace LineBreakDetail

// The position of the first CR or LF in text[from..end), or end.
inline std::size_t FindLineBreak(const char* text, std::size_t from, std::size_t end) {
  return LineBreakDetail::FindFirst(
      text, from, end, [](std::uint64_t word) { return LineBreakBytes(word); },
      [](char c) { return c == '\n' || c == '\r'; });
}

// The position of the first blank in text[from..end), or end: the end of a
// line's tag.
inline std::size_t FindBlank(const char* text, std::size_t from, std::size_t end) {
  return LineBreakDetail::FindFirst(
      text, from, end, [](std::uint64_t word) { return BytesEqualTo(word, ' '); }, [](char c) { return c == ' '; });
}

// Copies n bytes to dst: up to 16 bytes as two words that may overlap, with
// no call. Nothing beyond dst[n - 1] is written.
inline void CopyShortText(char* dst, const char* src, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t head, tail;
    std::memcpy(&head, src, 8);
    std::memcpy(&tail, src + n - 8, 8);
    std::memcpy(dst, &head, 8);
    std::memcpy(dst + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    std::uint32_t head, tail;
    std::memcpy(&head, src, 4);
    std::memcpy(&tail, src + n - 4, 4);
    std::memcpy(dst, &head, 4);
    std::memcpy(dst + n - 4, &tail, 4);
  } else if (n < 4) {
    for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
  } else {
    std::memcpy(dst, src, n);
  }
}
