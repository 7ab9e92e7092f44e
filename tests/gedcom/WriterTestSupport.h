// Helpers of the writer tests: output captured in memory, the lines of a
// written text, one record's block, and a fixed clock for the header date.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gedcom/write/GedcomWriter.h"
#include "platform/Clock.h"

namespace WriterTest {

// The lines of GEDCOM output without their CR LF. A line that does not end in
// CR LF, or a stray CR or LF, fails the test.
inline std::vector<std::string> GedcomLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CR LF: " << bytes.substr(start);
      break;
    }
    const std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line break inside: " << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// The lines of the level-0 record that starts with head, up to the next level-0 line.
inline std::vector<std::string> RecordBlock(const std::vector<std::string>& lines, std::string_view head) {
  std::vector<std::string> block;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == head) {
      block.push_back(lines[i]);
      for (std::size_t j = i + 1; j < lines.size() && lines[j].rfind("0 ", 0) != 0; ++j) block.push_back(lines[j]);
      break;
    }
  return block;
}

inline bool Contains(const std::vector<std::string>& lines, std::string_view line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// Output collected in memory, ready for writing.
class TCapture {
public:
  TCapture() {
    Out.CharSet = GedcomOutputCharSet;
    Out.CaptureTo(&Bytes);
  }
  std::vector<std::string> Lines() {
    Out.Flush();
    return GedcomLines(Bytes);
  }
  const std::string& Text() {
    Out.Flush();
    return Bytes;
  }

  std::string Bytes;
  TGedcomOutput Out;
};

// 9 December 2026, the header date of the tests.
inline TDateTime FixedNow() {
  TDateTime value = 0;
  TryEncodeDate(2026, 12, 9, value);
  return value + 0.75;
}

inline int CurrentYear() {
  int year = 0, month = 0, day = 0;
  DecodeDate(NowDateTime(), year, month, day);
  return year;
}

}  // namespace WriterTest
