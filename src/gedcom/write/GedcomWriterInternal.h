// Small helpers shared by the two writer files: access to lists that the model
// holds either as values or through unique_ptr, the selection rule, the lines
// and chunks of multi-line texts, and decimal numbers without allocation.
#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TGedcomOutput;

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

// Calls onLine(line) for each line of a text entry, split at CR LF, a lone CR
// or a lone LF. Line breaks at the end of the entry are dropped; an empty
// entry is one empty line.
template <class F>
void ForEachTextLine(std::string_view entry, F&& onLine) {
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  while (!entry.empty() && isBreak(entry.back())) entry.remove_suffix(1);
  for (;;) {
    std::size_t brk = 0;
    while (brk < entry.size() && !isBreak(entry[brk])) ++brk;
    onLine(entry.substr(0, brk));
    if (brk >= entry.size()) return;
    std::size_t next = brk + 1;
    if (entry[brk] == '\r' && next < entry.size() && entry[next] == '\n') ++next;
    entry.remove_prefix(next);
  }
}

// One line of a multi-line text: tag, a blank and the first GedcomTextChunk
// bytes of line at level, the rest in CONC lines of that many bytes at concLevel.
void WriteChunkedTextLine(TGedcomOutput& out, int level, std::string_view tag, std::string_view line,
                          int concLevel);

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
