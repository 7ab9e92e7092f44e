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
#include "support/ExpectedGedcom.h"
#include "support/TempDir.h"

namespace {

const std::string ExampleGdfFile = std::string(STIRPA_SOURCE_DIR) + "/examples/family.gdf";
const std::string ExpectedFile = std::string(STIRPA_SOURCE_DIR) + "/tests/plugin/data/example_gdf.ged";

TEST(ExampleGdf, ConvertsToTheExpectedGedcom) {
  // The GDF path of the plug-in, on a copy of the example.
  ReaderTest::TSettingsScope settings(true, true);
  TTempDir dir;
  const std::string source = dir.Write("family.gdf", TTempDir::Read(ExampleGdfFile));
  const std::string dest = dir.File("example_gdf.ged");
  ASSERT_TRUE(StirpaImportPlugin::RunImport(source, dest));
  EXPECT_EQ(GedcomProblemLog(), std::vector<std::string>{}) << "every line of the example is one the reader knows";

  ExpectedGedcom::ExpectSameLines(dest, ExpectedFile);
}

}  // namespace
