// What stirpa-import tells about a read: the log as UTF-8, the problems
// line, and the progress line on a terminal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/ReadReport.h"

namespace {

using namespace StirpaHost;

TEST(ReadReport, LogLinesAreUtf8) {
  // 0xFC is u-umlaut, 0x80 the euro sign (three bytes in UTF-8), 0x81 has no
  // character in Windows-1252 and stays U+0081.
  EXPECT_EQ(ProblemLogText({"INDI Tag unknown: _X M\xFCller", "\x80 \x81", ""}),
            "INDI Tag unknown: _X M\xC3\xBCller\n\xE2\x82\xAC \xC2\x81\n\n");
  EXPECT_EQ(ProblemLogText({}), "");
}

TEST(ReadReport, ProblemSummary) {
  EXPECT_EQ(ProblemSummary(0, 0), "no problems");
  EXPECT_EQ(ProblemSummary(0, -1), "no problems");
  EXPECT_EQ(ProblemSummary(1, 1), "1 problem (highest: warning)");
  EXPECT_EQ(ProblemSummary(12, 2, "family.log"), "12 problems (highest: error); log in family.log");
  EXPECT_EQ(ProblemSummary(3, 0, "x.log"), "3 problems (highest: information); log in x.log");
  EXPECT_EQ(ProblemSummary(0, 0, "x.log"), "no problems; log in x.log");
}

TEST(ReadReport, WrittenSummaryNamesOneAndManyApart) {
  TGedcomWriteCounts counts;
  EXPECT_EQ(WrittenSummary(counts, "a.ged"),
            "Wrote 0 persons, 0 families, 0 events, 0 sources, 0 notes, 0 objects and 0 locations to a.ged");
  counts = {1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(WrittenSummary(counts, "b.ged"),
            "Wrote 1 person, 1 family, 1 event, 1 source, 1 note, 1 object and 1 location to b.ged");
  counts = {2, 3000000000LL, 4, 5, 6, 7, 8};
  EXPECT_EQ(WrittenSummary(counts, "c d.ged"),
            "Wrote 2 persons, 3000000000 families, 4 events, 5 sources, 6 notes, 7 objects and 8 locations to c d.ged");
}

TEST(ReadReport, ProgressLineIsDrawnOnlyWhileShownAndOnlyWhenItChanges) {
  std::ostringstream out;
  TTerminalReadProgress progress(out, "Reading a.gdf");
  progress.SetPosition(0);
  progress.Repaint();
  progress.Hide();  // a short read: never shown, nothing drawn
  EXPECT_EQ(out.str(), "");

  progress.SetPosition(40);
  progress.Show();
  progress.Repaint();
  progress.SetPosition(40);
  progress.SetPosition(95);
  progress.SetPosition(150);  // beyond the bar: drawn as full
  progress.Hide();
  progress.SetPosition(20);  // after the read
  EXPECT_EQ(out.str(),
            "\rReading a.gdf  40%\x1b[K"
            "\rReading a.gdf  95%\x1b[K"
            "\rReading a.gdf  100%\x1b[K\n");
}

TEST(ReadReport, ProgressLabelIsShortenedAtItsStartToFitTheTerminal) {
  std::ostringstream out;
  TTerminalReadProgress progress(out, "Reading /a/long/folder/name/family.gdf", 30);
  progress.Show();
  // 30 columns: the label gets 22 of them, "  100%" and one spare column the rest.
  EXPECT_EQ(out.str(), "\r...der/name/family.gdf  0%\x1b[K");
  std::ostringstream umlauts;
  TTerminalReadProgress narrow(umlauts, "Reading M\xC3\xBCller.gdf", 20);  // two bytes, one column
  narrow.Show();
  EXPECT_EQ(umlauts.str(), "\r...\xC3\xBCller.gdf  0%\x1b[K");
  std::ostringstream wide;
  TTerminalReadProgress fits(wide, "Reading a.gdf", 30);
  fits.Show();
  EXPECT_EQ(wide.str(), "\rReading a.gdf  0%\x1b[K");
}

}  // namespace
