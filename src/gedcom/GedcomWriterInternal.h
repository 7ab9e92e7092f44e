// Small helpers shared by the two writer files: access to lists that the model
// holds either as values or through unique_ptr, the selection rule, and
// decimal numbers without allocation.
#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GedcomWriterDetail {

// The string lists of the model (note text, address lines, text lines).
using TStringList = std::vector<std::string>;

// A list member as a pointer, nullptr when it is absent.
template <class L>
const L* ListOf(const L& list) {
  return &list;
}
template <class L>
const L* ListOf(const std::unique_ptr<L>& list) {
  return list.get();
}
template <class L>
L* ListOf(L& list) {
  return &list;
}
template <class L>
L* ListOf(std::unique_ptr<L>& list) {
  return list.get();
}

// A record (or a link to it) is written with writeAll or when it is marked.
template <class T>
bool IsWritten(const T* record, bool writeAll) {
  return record != nullptr && (writeAll || record->Selected);
}

// Multimedia objects with this identifier are placeholders: they are neither
// numbered nor written, and no pointer names them.
inline constexpr std::string_view TemporaryXref = "@TEMPORARY@";

// A number in decimal, held in a small buffer.
class TDecimal {
public:
  explicit TDecimal(long long value) {
    Length = static_cast<std::size_t>(std::to_chars(Digits, Digits + sizeof Digits, value).ptr - Digits);
  }
  std::string_view View() const { return {Digits, Length}; }
  operator std::string_view() const { return View(); }

private:
  char Digits[24];
  std::size_t Length = 0;
};

}  // namespace GedcomWriterDetail
