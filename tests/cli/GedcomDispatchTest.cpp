// The dispatch functions that stirpa-import calls for GDF and GEDCOM files:
// the reader's settings around a read of another program's file, and the
// progress bar handed through to the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/CharSets.h"
#include "gedcom/LineReader.h"
#include "gedcom/read/ReaderSettings.h"
#include "model/FamTree.h"
#include "platform/Files.h"
#include "plugin/ImportDispatch.h"
#include "support/TempDir.h"

namespace {

using namespace StirpaImportPlugin;

// Records what the reader does with its bar.
class TRecordingProgress final : public TReadProgress {
public:
  void SetPosition(int position) override { Calls.push_back(std::to_string(position)); }
  void Show() override { Calls.push_back("show"); }
  void Hide() override { Calls.push_back("hide"); }
  void Repaint() override {}
  std::vector<std::string> Calls;
};

class GedcomDispatch : public ::testing::Test {
protected:
  void TearDown() override {
    FreeCurrentTree();
    GedcomReaderSettings() = Saved;
  }
  TGedcomReaderSettings Saved = GedcomReaderSettings();
  TTempDir Dir;
};

TEST_F(GedcomDispatch, GedcomFileIsReadInItsOwnCharacterSetAndTheSettingsStayAsTheyWere) {
  const std::string source =
      Dir.Write("family.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /M\xC3\xBCller/\r\n0 TRLR\r\n");
  struct TCase {
    bool ForcedOn;
    std::uint8_t Forced;
  };
  // Before any GDF import, and after one (which leaves the IBM PC set forced).
  for (const TCase c : {TCase{false, 0}, TCase{true, csIBMPC}}) {
    SCOPED_TRACE(c.ForcedOn);
    GedcomReaderSettings() = TGedcomReaderSettings{c.ForcedOn, c.Forced, false};
    EXPECT_TRUE(RunGedcomImport(source, Dir.File("out.ged")));
    EXPECT_NE(TTempDir::Read(Dir.File("out.ged")).find("1 NAME Anna /M\xFCller/\r\n"), std::string::npos);
    EXPECT_EQ(GedcomReaderSettings().ForcedCharSetOn, c.ForcedOn);
    EXPECT_EQ(GedcomReaderSettings().ForcedCharSet, c.Forced);
    EXPECT_FALSE(GedcomReaderSettings().ProblemNotes);
    // Also when the writer fails after the read.
    EXPECT_THROW(RunGedcomImport(source, Dir.File("no-such-dir/out.ged")), EInOutError);
    EXPECT_EQ(GedcomReaderSettings().ForcedCharSetOn, c.ForcedOn);
    EXPECT_EQ(GedcomReaderSettings().ForcedCharSet, c.Forced);
  }
}

TEST_F(GedcomDispatch, TheHostsProgressBarReachesTheReader) {
  const std::string gdf = Dir.Write("family.gdf", "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
  const std::string ged = Dir.Write("family.ged", "0 HEAD\r\n1 CHAR ANSI\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
  TRecordingProgress viaRunImport, viaGedcom;
  TImportHost host;
  host.ReadProgress = &viaRunImport;
  EXPECT_TRUE(RunImport(gdf, Dir.File("a.ged"), host));
  EXPECT_TRUE(RunGedcomImport(ged, Dir.File("b.ged"), &viaGedcom));
  for (const std::vector<std::string>* calls : {&viaRunImport.Calls, &viaGedcom.Calls}) {
    ASSERT_GE(calls->size(), 3u);
    EXPECT_EQ(calls->front(), "0");
    EXPECT_EQ((*calls)[calls->size() - 2], "100");
    EXPECT_EQ(calls->back(), "hide");
  }
}

}  // namespace
