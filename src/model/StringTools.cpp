/*
 * The upper-case table is built once from MakeUpCaseTable, and the case helpers apply it byte by
 * byte; trimming and slash handling also work on bytes, so no helper depends on a locale.
 */
#include "model/StringTools.h"

#include <algorithm>

namespace {
constexpr std::array<unsigned char, 256> MakeUpCaseTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
  for (int i = 0x61; i <= 0x7A; ++i) t[i] = static_cast<unsigned char>(i - 0x20);
  // Outside the ranges below, these two capitals lie 0x10 lower, not 0x20.
  t[0x9A] = 0x8A;
  t[0x9C] = 0x8C;
  for (int i = 0xE0; i <= 0xF6; ++i) t[i] = static_cast<unsigned char>(i - 0x20);
  // 0xF7 falls between the two ranges and maps to itself.
  for (int i = 0xF8; i <= 0xFE; ++i) t[i] = static_cast<unsigned char>(i - 0x20);
  return t;
}
}  // namespace

const std::array<unsigned char, 256> UpCaseTable = MakeUpCaseTable();

void UpCaseInPlace(std::string& text) {
  for (char& c : text) c = static_cast<char>(UpCaseTable[static_cast<unsigned char>(c)]);
}

std::string UpCaseString(std::string_view text) {
  std::string s(text);
  UpCaseInPlace(s);
  return s;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpCaseTable[static_cast<unsigned char>(a[i])] != UpCaseTable[static_cast<unsigned char>(b[i])]) return false;
  return true;
}

bool SameLeading(std::string_view a, std::string_view b, std::size_t n) {
  // Without this check, substr would cut the shorter text, and "ab" and "ab" would pass for n = 3.
  if (a.size() < n || b.size() < n) return false;
  return a.substr(0, n) == b.substr(0, n);
}

std::string_view TrimText(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
  return text.substr(b, e - b);
}

std::string WithoutSlashes(std::string_view text) {
  std::string s(text);
  std::replace(s.begin(), s.end(), '/', ' ');
  // Trimming after the replacement also drops edge slashes: " /Smith/ " gives "Smith"; the copy is
  // needed because TrimText returns a view into the local s.
  return std::string(TrimText(s));
}
