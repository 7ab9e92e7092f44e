// Every file of the public corpus converted as stirpa-import converts it: as
// the GEDCOM file of another program that it is, and copied under a .gdf
// name as a GDF file. Each read comes to its end, the written file is clean
// GEDCOM 5.5.1, every person and family record comes through, and the
// problem log tells what was not used.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "gedcom/GedcomTags.h"
#include "gedcom/LineReader.h"
#include "gedcom/read/GedcomReader.h"
#include "gedcom/read/ReaderSettings.h"
#include "GedcomFileFacts.h"
#include "model/FamTree.h"
#include "plugin/ImportDispatch.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace GedcomFileFacts;

enum class TReadAs { Gedcom, Gdf };

struct TConversion {
  std::string Output;
  std::vector<std::string> Log;
  std::int64_t LinesRead = 0;
};

// Converts the bytes as stirpa-import converts a file of that kind. The read
// runs on a worker thread: one that never ends stops the test program with a
// message instead of holding up the whole run.
TConversion Convert(const std::string& bytes, TReadAs as, const std::string& what) {
  const TTempDir dir;
  const std::string source = dir.Write(as == TReadAs::Gdf ? "input.gdf" : "input.ged", bytes);
  const std::string dest = dir.File("output.ged");
  std::future<void> done = std::async(std::launch::async, [&] {
    if (as == TReadAs::Gdf) {
      StirpaImportPlugin::RunGdfImport(source, dest);
    } else {
      StirpaImportPlugin::RunGedcomImport(source, dest);
    }
  });
  if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    std::fprintf(stderr, "the conversion of %s did not end within a minute\n", what.c_str());
    std::abort();
  }
  done.get();  // an exception fails the calling test
  TConversion result;
  result.Output = TTempDir::Read(dest);
  result.Log = GedcomProblemLog();
  result.LinesRead = GedcomLineCount();
  FreeCurrentTree();
  return result;
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(STIRPA_CORPUS_DIR))
    if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Whether the file has a tag that neither the tag table nor a reader's own
// list knows: an underscore tag with tag code 0 (the vendor tags that some
// reader takes by their text are in the tag table or begin with "ST.").
bool HasUnknownTag(const std::string& raw) {
  for (const std::string& text : SplitAnyLineEnd(EightBit(raw))) {
    const TLine line = SplitLine(text);
    if (line.Level > 0 && line.Tag.size() > 1 && line.Tag.front() == '_' && GedcomTagCode(line.Tag) == 0)
      return true;
  }
  return false;
}

bool LogHas(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

class Corpus : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::is_directory(STIRPA_CORPUS_DIR)) GTEST_SKIP() << STIRPA_CORPUS_DIR << " is absent";
  }
  void TearDown() override { GedcomReaderSettings() = Saved; }
  TGedcomReaderSettings Saved = GedcomReaderSettings();
};

TEST_F(Corpus, EveryFileConvertsToCleanGedcomWithEveryPersonAndFamily) {
  const std::vector<fs::path> files = CorpusFiles();
  EXPECT_FALSE(files.empty());
  for (const fs::path& path : files) {
    const std::string bytes = TTempDir::Read(path.string());
    const TRecordCounts input = CountInputRecords(bytes);
    for (const TReadAs as : {TReadAs::Gedcom, TReadAs::Gdf}) {
      const std::string what = path.lexically_relative(STIRPA_CORPUS_DIR).string() +
                               (as == TReadAs::Gdf ? " read as a GDF file" : " read as a GEDCOM file");
      SCOPED_TRACE(what);
      TConversion conversion;
      ASSERT_NO_THROW(conversion = Convert(bytes, as, what));
      // Every line up to the trailer was read, none twice.
      EXPECT_EQ(conversion.LinesRead, CountInputLines(bytes));
      const TWrittenFile written = CheckWrittenFile(conversion.Output);
      EXPECT_TRUE(written.Faults.empty()) << ::testing::PrintToString(written.Faults);
      // A record reader that throws leaves the rest of its record unread.
      for (const std::string& line : conversion.Log) EXPECT_NE(line.rfind("Exception: ", 0), 0u) << line;
      if (HasUnknownTag(bytes)) {
        EXPECT_FALSE(conversion.Log.empty());
      }
      // Person and family records: every INDI and "_WITN" record is a person
      // of the output and every FAM record a family (this needs the readers
      // of individuals and families).
      EXPECT_EQ(written.Counts.Individuals, input.Individuals);
      EXPECT_EQ(written.Counts.Families, input.Families);
    }
  }
}

// A record kind nobody reads and an unknown tag inside a person: both are in
// the log with the reason, and their lines are kept as notes of the file.
TEST(ProblemLog, TellsWhyEachUnusedLineWasSkippedAndKeepsItAsANote) {
  const TGedcomReaderSettings saved = GedcomReaderSettings();
  const std::string text =
      "0 HEAD\r\n1 CHAR ANSI\r\n"
      "0 @X1@ _FOO\r\n1 _BAR second\r\n"
      "0 @I1@ INDI\r\n1 NAME Anna /Muster/\r\n1 _ZZZ third\r\n2 _YYY fourth\r\n"
      "0 TRLR\r\n";
  for (const TReadAs as : {TReadAs::Gedcom, TReadAs::Gdf}) {
    SCOPED_TRACE(as == TReadAs::Gdf ? "GDF" : "GEDCOM");
    const TConversion conversion = Convert(text, as, "the fixture");
    const std::vector<std::string>& log = conversion.Log;
    EXPECT_TRUE(LogHas(log, "unknown 0-Record: _FOO @X1@")) << ::testing::PrintToString(log);
    EXPECT_TRUE(LogHas(log, "Ignoring Block  _FOO @X1@")) << ::testing::PrintToString(log);
    EXPECT_TRUE(LogHas(log, "INDI Tag unknown: _ZZZ third")) << ::testing::PrintToString(log);
    EXPECT_TRUE(LogHas(log, "Ignoring Block  _ZZZ third")) << ::testing::PrintToString(log);

    const TWrittenFile written = CheckWrittenFile(conversion.Output);
    ASSERT_TRUE(written.Faults.empty()) << ::testing::PrintToString(written.Faults);
    // The skipped record is a note of the file; the person's skipped lines
    // are a note that the person points to.
    std::string fileNotes;
    std::string personNotes;
    for (std::size_t i = 0; i < written.Lines.size(); ++i) {
      const TLine& line = written.Lines[i];
      if (line.Level == 0 && line.Tag == "NOTE") fileNotes += NoteRecordText(written, i) + "\n";
      if (line.Level == 1 && line.Tag == "NOTE" && IsPointer(line.Value) && written.Records.count(line.Value) != 0)
        personNotes += NoteRecordText(written, written.Records.at(line.Value)) + "\n";
    }
    EXPECT_NE(fileNotes.find("_FOO @X1@\n_BAR second"), std::string::npos) << fileNotes;
    EXPECT_NE(personNotes.find("_ZZZ third"), std::string::npos) << personNotes;
    EXPECT_NE(personNotes.find("_YYY fourth"), std::string::npos) << personNotes;
  }
  GedcomReaderSettings() = saved;
}

}  // namespace
