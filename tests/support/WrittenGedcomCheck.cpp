/*
 * Checks a written GEDCOM text in one pass over its CR LF lines, collecting record
 * cross-references in a set and pointer values as views into the text. Only after the last line
 * are the pointers looked up, so a pointer may name a record that comes later. The first fault
 * found ends the check, and an empty text has none.
 */
#include "support/WrittenGedcomCheck.h"

#include <set>
#include <vector>

namespace {

// Tags whose value, when it is one "@...@" word, points at a record.
bool IsPointerTag(std::string_view tag) {
  static const std::set<std::string_view> tags{"FAMC", "FAMS", "HUSB", "WIFE", "CHIL", "SUBM", "NOTE",
                                               "OBJE", "SOUR", "REPO", "_LOC", "_WTN", "_REC", "ASSO",
                                               "ALIA", "ANCI", "DESI", "SUBN"};
  return tags.count(tag) != 0;
}

bool IsPointer(std::string_view value) {
  // At least three bytes with '@' at both ends and no '@' or blank between: "@I1@" passes, while
  // "@@" and "@I 1@" do not.
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' &&
         value.substr(1, value.size() - 2).find_first_of("@ ") == std::string_view::npos;
}

std::string Fault(const char* what, std::string_view line) {
  // Only the first 80 bytes of the line go into the message.
  return std::string(what) + ": " + std::string(line.substr(0, 80));
}

}  // namespace

std::string WrittenGedcomFault(std::string_view file) {
  // The transparent comparator lets find look up a string_view without building a string.
  std::set<std::string, std::less<>> records;
  std::vector<std::string_view> pointers;
  std::size_t start = 0;
  while (start < file.size()) {
    const std::size_t end = file.find("\r\n", start);
    if (end == std::string_view::npos) return Fault("the last line does not end in CR LF", file.substr(start));
    const std::string_view line = file.substr(start, end - start);
    start = end + 2;
    // 253 bytes of content is the most a line may hold, since its CR LF counts towards the 255.
    if (line.size() + 2 > 255) return Fault("a line is longer than 255 bytes", line);
    // The text is split only at CR LF, so a lone CR or LF left inside a line is caught here.
    if (line.find_first_of("\r\n") != std::string_view::npos) return Fault("a line holds a CR or LF of its own", line);

    // level, cross-reference (records only), tag, value
    const std::size_t levelEnd = line.find(' ');
    // A line that starts with a blank or has no blank at all fails here.
    if (levelEnd == std::string_view::npos || levelEnd == 0) return Fault("a line without level and tag", line);
    const bool top = line.substr(0, levelEnd) == "0";
    const std::string_view rest = line.substr(levelEnd + 1);
    // Only a level 0 line whose second word starts with '@' counts as a record; lines such as 0
    // HEAD do not, and the tag of a record line is not checked further.
    if (top && !rest.empty() && rest.front() == '@') {
      const std::string_view xref = rest.substr(0, rest.find(' '));
      if (!IsPointer(xref)) return Fault("a record with a malformed cross-reference", line);
      if (!records.emplace(xref).second) return Fault("two records with one cross-reference", line);
      continue;
    }
    const std::size_t tagEnd = rest.find(' ');
    const std::string_view tag = rest.substr(0, tagEnd);
    const std::string_view value = tagEnd == std::string_view::npos ? std::string_view{} : rest.substr(tagEnd + 1);
    // Pointers are gathered only below level 0, and only when the whole value is one pointer word.
    if (!top && IsPointerTag(tag) && IsPointer(value)) pointers.push_back(value);
  }
  for (const std::string_view pointer : pointers)
    if (records.find(pointer) == records.end()) return Fault("a pointer names no record of the file", pointer);
  return {};
}
