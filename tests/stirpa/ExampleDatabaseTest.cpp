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
#include "support/ExpectedGedcom.h"
#include "support/TempDir.h"

namespace {

const std::string ExampleDir = std::string(STIRPA_SOURCE_DIR) + "/examples/database";
const std::string ExpectedFile = std::string(STIRPA_SOURCE_DIR) + "/tests/stirpa/data/example.ged";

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

  ExpectedGedcom::ExpectSameLines(form.DestFileName, ExpectedFile);
}

}  // namespace
