// Comparison of a written GEDCOM file with an expected output kept in tests/:
// the unique identifiers, which are new random ones on every run, and the
// header's date and time are masked before the lines are compared.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace ExpectedGedcom {

// The lines of a text split at CR LF.
inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The lines with the values that change from run to run replaced.
inline std::vector<std::string> Masked(std::vector<std::string> lines) {
  bool inHeader = false;
  for (std::string& line : lines) {
    if (!line.empty() && line[0] == '0') inHeader = line == "0 HEAD";
    if (line.rfind("1 _UID ", 0) == 0) line = "1 _UID (masked)";
    if (inHeader && line.rfind("1 DATE ", 0) == 0) line = "1 DATE (masked)";
    if (inHeader && line.rfind("2 TIME ", 0) == 0) line = "2 TIME (masked)";
  }
  return lines;
}

// Fails at the first line where the written file differs from the expected one.
inline void ExpectSameLines(const std::string& writtenFile, const std::string& expectedFile) {
  const std::vector<std::string> actual = Masked(SplitCrLf(TTempDir::Read(writtenFile)));
  const std::vector<std::string> expected = SplitCrLf(TTempDir::Read(expectedFile));
  ASSERT_FALSE(expected.empty()) << expectedFile;
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "(end of file)";
    const std::string e = i < expected.size() ? expected[i] : "(end of file)";
    ASSERT_EQ(a, e) << "line " << i + 1 << " of " << expectedFile;
  }
}

}  // namespace ExpectedGedcom
