// The example database of examples/database: it is what the generator
// writes, and its conversion gives the GEDCOM file kept in
// tests/stirpa/data/example.ged (with the unique identifiers, which are new
// random ones on every run, and the header's date masked).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/write/GedcomWriter.h"
#include "stirpa/StirpaImportForm.h"
#include "support/DatabaseContents.h"
#include "support/TempDir.h"

namespace {

const std::string ExampleDir = std::string(STIRPA_SOURCE_DIR) + "/examples/database";
const std::string ExpectedGedcom = std::string(STIRPA_SOURCE_DIR) + "/tests/stirpa/data/example.ged";

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The lines with the values that change from run to run replaced.
std::vector<std::string> Masked(std::vector<std::string> lines) {
  bool inHeader = false;
  for (std::string& line : lines) {
    if (!line.empty() && line[0] == '0') inHeader = line == "0 HEAD";
    if (line.rfind("1 _UID ", 0) == 0) line = "1 _UID (masked)";
    if (inHeader && line.rfind("1 DATE ", 0) == 0) line = "1 DATE (masked)";
    if (inHeader && line.rfind("2 TIME ", 0) == 0) line = "2 TIME (masked)";
  }
  return lines;
}

TEST(ExampleDatabase, IsWhatTheGeneratorWrites) {
  TTempDir dir;
  MakeExampleDatabase().Write(dir.Path(), "EX");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(TTempDir::Read(ExampleDir + "/" + name), TTempDir::Read(entry.path().string()))
        << name << " differs: run make_example_db examples/database EX";
    ++files;
  }
  EXPECT_EQ(files, 10);  // eight tables and two memo files
  int committed = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(ExampleDir)) ++committed;
  EXPECT_EQ(committed, files);
}

TEST(ExampleDatabase, ConvertsToTheExpectedGedcom) {
  // A copy, so that no other test holding the example open can get in the way.
  TTempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(ExampleDir))
    std::filesystem::copy_file(entry.path(), dir.File(entry.path().filename().string()));
  TStirpaImportForm form;
  form.DatabaseDir = dir.Path() + "/";
  form.DatabaseSuffix = "EX";
  form.DestFileName = dir.File("example.ged");
  EXPECT_EQ(form.ShowModal(), mrOk);
  ASSERT_TRUE(form.Completed());

  const std::vector<std::string> actual = Masked(SplitCrLf(TTempDir::Read(form.DestFileName)));
  const std::vector<std::string> expected = SplitCrLf(TTempDir::Read(ExpectedGedcom));
  ASSERT_FALSE(expected.empty()) << ExpectedGedcom;
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "(end of file)";
    const std::string e = i < expected.size() ? expected[i] : "(end of file)";
    ASSERT_EQ(a, e) << "line " << i + 1;
  }
}

}  // namespace
