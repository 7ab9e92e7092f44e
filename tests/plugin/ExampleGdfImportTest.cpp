// The example GDF file of examples/family.gdf converted by the plug-in's GDF
// path gives the GEDCOM file kept in tests/plugin/data/example_gdf.ged (with
// the unique identifiers, new random ones on every run, and the header's
// date masked).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/ReaderTestSupport.h"
#include "plugin/ImportDispatch.h"
#include "support/TempDir.h"

namespace {

const std::string ExampleGdfFile = std::string(STIRPA_SOURCE_DIR) + "/examples/family.gdf";
const std::string ExpectedGedcom = std::string(STIRPA_SOURCE_DIR) + "/tests/plugin/data/example_gdf.ged";

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The output lines with the values that change from run to run replaced.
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

TEST(ExampleGdf, ConvertsToTheExpectedGedcom) {
  // The GDF path of the plug-in, on a copy of the example.
  ReaderTest::TSettingsScope settings(true, true);
  TTempDir dir;
  const std::string source = dir.Write("family.gdf", TTempDir::Read(ExampleGdfFile));
  const std::string dest = dir.File("example_gdf.ged");
  ASSERT_TRUE(StirpaImportPlugin::RunImport(source, dest));
  EXPECT_EQ(GedcomProblemLog(), std::vector<std::string>{}) << "every line of the example is one the reader knows";

  const std::vector<std::string> actual = Masked(SplitCrLf(TTempDir::Read(dest)));
  const std::vector<std::string> expected = SplitCrLf(TTempDir::Read(ExpectedGedcom));
  ASSERT_FALSE(expected.empty()) << ExpectedGedcom;
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "(end of file)";
    const std::string e = i < expected.size() ? expected[i] : "(end of file)";
    ASSERT_EQ(a, e) << "line " << i + 1;
  }
}

}  // namespace
