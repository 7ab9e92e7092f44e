/*
 * Turns raw 8-bit table text into display text. Text is converted from the OEM code page and 0xA0
 * becomes a blank. Memo text is trimmed of control characters and blanks at both ends, and 0x8D
 * becomes a carriage return before conversion. Record references are decoded from either three
 * characters or signed decimal text.
 */
#include "stirpa/DbfValues.h"

#include <charconv>

#include "platform/CodePages.h"

void ConvertOemText(std::string& text) {
  OemToCharBuff(text.data(), text.data(), text.size());
  for (char& c : text)
    if (static_cast<unsigned char>(c) == 0xA0) c = ' ';
}

std::string OemText(std::string text) {
  ConvertOemText(text);
  return text;
}

void ConvertMemoText(std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  // The end is cut before the start so that the index e stays valid for the first erase.
  text.erase(e);
  text.erase(0, b);
  for (char& c : text)
    if (static_cast<unsigned char>(c) == 0x8D) c = '\r';
  ConvertOemText(text);
}

std::string MemoText(std::string text) {
  ConvertMemoText(text);
  return text;
}

int DecodeRecordRef(std::string_view text) {
  if (text.size() == 3) {
    const int d1 = static_cast<unsigned char>(text[0]) - 32;
    const int d2 = static_cast<unsigned char>(text[1]) - 32;
    const int d3 = static_cast<unsigned char>(text[2]) - 32;
    // Three characters, each less 32, are read as digits in base 222 (49284 = 222 × 222): "!!!"
    // gives 1 × 49284 + 1 × 222 + 1 = 49507.
    return d1 * 49284 + d2 * 222 + d3;
  }
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size() || text[i] < '0' || text[i] > '9') return 0;
  // Parsed as unsigned so that the most negative integer is accepted too.
  unsigned long long magnitude = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data() + i, end, magnitude);
  // Any character after the digits, a trailing blank included, makes the whole text 0, as do
  // values outside the int range.
  if (ec != std::errc() || ptr != end) return 0;
  if (negative) return magnitude <= 2147483648ULL ? static_cast<int>(-static_cast<long long>(magnitude)) : 0;
  return magnitude <= 2147483647ULL ? static_cast<int>(magnitude) : 0;
}
