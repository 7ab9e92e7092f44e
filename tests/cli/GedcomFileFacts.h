// Facts about whole GEDCOM files for the tests of whole conversions: how many
// person and family records an input holds, and whether a written file is
// clean GEDCOM 5.5.1 for a reader (line ends, line lengths, identifiers and
// the pointers between records).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/write/GedcomWriter.h"

namespace GedcomFileFacts {

// A file's bytes as 8-bit text, so that its lines can be looked at: a UTF-16
// file (byte-order mark, or a '0' beside a zero byte at the start) is taken
// unit by unit, units above 255 as '?'; a UTF-8 byte-order mark is dropped.
inline std::string EightBit(const std::string& raw) {
  const auto byte = [&raw](std::size_t i) { return static_cast<unsigned char>(raw[i]); };
  if (raw.size() >= 2) {
    const bool bigEndian = (byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0x00 && byte(1) == 0x30);
    const bool littleEndian = (byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0x30 && byte(1) == 0x00);
    if (bigEndian || littleEndian) {
      std::string text;
      for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        const unsigned unit = bigEndian ? byte(i) << 8 | byte(i + 1) : byte(i + 1) << 8 | byte(i);
        if (unit == 0xFEFF) continue;
        text += unit > 255 ? '?' : static_cast<char>(unit);
      }
      return text;
    }
  }
  if (raw.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) return raw.substr(3);
  return raw;
}

// Lines ended by CR LF, CR or LF (empty lines dropped).
inline std::vector<std::string> SplitAnyLineEnd(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) lines.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  return lines;
}

// One line split as GEDCOM has it: level, an optional cross-reference
// identifier, the tag and, after one blank, the value.
struct TLine {
  int Level = -1;  // -1 when the line does not start with a level
  std::string Xref;
  std::string Tag;
  std::string Value;
};

inline TLine SplitLine(std::string_view line) {
  TLine result;
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == line.size() || line[i] < '0' || line[i] > '9') return result;
  result.Level = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') result.Level = result.Level * 10 + (line[i++] - '0');
  const auto word = [&]() {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    return std::string(line.substr(start, i - start));
  };
  result.Tag = word();
  if (!result.Tag.empty() && result.Tag.front() == '@') {
    result.Xref = result.Tag;
    result.Tag = word();
  }
  if (i < line.size()) result.Value = std::string(line.substr(i + 1));
  return result;
}

struct TRecordCounts {
  int Individuals = 0;  // INDI and "_WITN" records
  int Families = 0;
};

// The level-0 person and family records of an input file, up to its trailer
// (the reader reads nothing after it).
inline TRecordCounts CountInputRecords(const std::string& raw) {
  TRecordCounts counts;
  for (const std::string& text : SplitAnyLineEnd(EightBit(raw))) {
    const TLine line = SplitLine(text);
    if (line.Level != 0) continue;
    if (line.Tag == "TRLR" || line.Tag == "TRAILER") break;
    if (line.Tag == "INDI" || line.Tag == "INDIVIDUAL" || line.Tag == "_WITN") ++counts.Individuals;
    if (line.Tag == "FAM" || line.Tag == "FAMILY") ++counts.Families;
  }
  return counts;
}

// The lines of an input file up to and including its trailer (empty lines
// not counted): what a reader that reads the file to its end delivers.
inline std::int64_t CountInputLines(const std::string& raw) {
  std::int64_t count = 0;
  for (const std::string& text : SplitAnyLineEnd(EightBit(raw))) {
    ++count;
    const TLine line = SplitLine(text);
    if (line.Level == 0 && (line.Tag == "TRLR" || line.Tag == "TRAILER")) break;
  }
  return count;
}

// A value that a reader takes for a pointer: the whole value is "@X@" with
// no '@' inside and no escape ("@#D...@").
inline bool IsPointer(std::string_view value) {
  return value.size() >= 3 && value.front() == '@' && value.back() == '@' && value[1] != '#' &&
         value.substr(1, value.size() - 2).find('@') == std::string_view::npos;
}

struct TWrittenFile {
  std::vector<TLine> Lines;
  std::map<std::string, std::size_t> Records;  // identifier -> index of its level-0 line
  TRecordCounts Counts;                        // INDI and FAM records written
  std::vector<std::string> Faults;             // empty for a clean file
};

// What a GEDCOM 5.5.1 reader needs of a written file: CR LF after every line
// and nowhere else, at most GedcomMaxOutputLine bytes a line (its CR LF
// included), a level on every line that rises by one at most, HEAD first and
// TRLR last, every record identifier defined once and every pointer leading
// to a record of the file.
inline TWrittenFile CheckWrittenFile(const std::string& bytes) {
  TWrittenFile file;
  auto fault = [&file](std::size_t lineNo, const std::string& what) {
    if (file.Faults.size() < 20) file.Faults.push_back("line " + std::to_string(lineNo + 1) + ": " + what);
  };
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) fault(0, "the file does not end with CR LF");
  std::size_t start = 0;
  int previousLevel = -1;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view text(bytes.data() + start, end - start);
    const std::size_t lineNo = file.Lines.size();
    if (text.find_first_of("\r\n") != std::string_view::npos) fault(lineNo, "CR or LF inside the line");
    if (text.size() + 2 > GedcomMaxOutputLine) fault(lineNo, std::to_string(text.size() + 2) + " bytes");
    TLine line = SplitLine(text);
    if (line.Level < 0 || line.Tag.empty()) fault(lineNo, "no level and tag: " + std::string(text));
    if (line.Level > previousLevel + 1) fault(lineNo, "level rises by more than one: " + std::string(text));
    previousLevel = line.Level;
    if (line.Level == 0 && !line.Xref.empty() && !file.Records.emplace(line.Xref, lineNo).second)
      fault(lineNo, "identifier " + line.Xref + " written twice");
    if (line.Level == 0 && line.Tag == "INDI") ++file.Counts.Individuals;
    if (line.Level == 0 && line.Tag == "FAM") ++file.Counts.Families;
    file.Lines.push_back(std::move(line));
    start = end + 2;
  }
  if (file.Lines.empty() || file.Lines.front().Tag != "HEAD" || file.Lines.front().Level != 0)
    fault(0, "the file does not start with 0 HEAD");
  if (file.Lines.empty() || file.Lines.back().Tag != "TRLR" || file.Lines.back().Level != 0)
    fault(file.Lines.size(), "the file does not end with 0 TRLR");
  for (std::size_t i = 0; i < file.Lines.size(); ++i) {
    const TLine& line = file.Lines[i];
    if (line.Level > 0 && IsPointer(line.Value) && file.Records.count(line.Value) == 0)
      fault(i, line.Tag + " " + line.Value + " points to no record");
  }
  return file;
}

// The text of the level-0 NOTE record at index: its value, CONT lines as new
// lines and CONC lines appended.
inline std::string NoteRecordText(const TWrittenFile& file, std::size_t index) {
  std::string text = file.Lines[index].Value;
  for (std::size_t i = index + 1; i < file.Lines.size() && file.Lines[i].Level > 0; ++i) {
    const TLine& line = file.Lines[i];
    if (line.Level != 1) continue;
    if (line.Tag == "CONT") text += "\n" + line.Value;
    if (line.Tag == "CONC") text += line.Value;
  }
  return text;
}

}  // namespace GedcomFileFacts
