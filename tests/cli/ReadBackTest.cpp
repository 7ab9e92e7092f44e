// Our own output read back: the example database and the example GDF file
// are converted, the result is read again as a GEDCOM file by the same
// reader and written once more. What the second file says must be what the
// first one says; the differences of form that the way back brings are
// named below, and every other difference is data lost on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gedcom/read/ReaderSettings.h"
#include "GedcomFileFacts.h"
#include "model/FamTree.h"
#include "platform/Forms.h"
#include "plugin/ImportDispatch.h"
#include "support/TempDir.h"

namespace {

using namespace GedcomFileFacts;

// One level-0 record: its head line and its level-1 structures, each with
// the lines below it.
struct TRecord {
  std::string Head;
  std::vector<std::string> Structures;
};

std::vector<TRecord> Records(const std::string& bytes) {
  std::vector<TRecord> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 2;
    if (line.rfind("0 ", 0) == 0) {
      records.push_back({line, {}});
    } else if (records.empty()) {
      continue;
    } else if (line.rfind("1 ", 0) == 0 || records.back().Structures.empty()) {
      records.back().Structures.push_back(line);
    } else {
      records.back().Structures.back() += "\n" + line;
    }
  }
  return records;
}

std::string TagOf(const std::string& structure) {
  const TLine line = SplitLine(structure.substr(0, structure.find('\n')));
  return line.Tag;
}

// The events and attributes of persons and families: the writer sorts them
// by date, and among equal dates by the order in which they were read. The
// file carries no reading order, so undated events may come back in another
// order. Everything else keeps its order (the first NAME is the main name).
bool IsEventStructure(const std::string& structure) {
  static const std::vector<std::string> Tags = {
      "_ADR", "ADOP", "ANUL", "BAPL", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CAST", "CENS", "CHR",
      "CHRA", "CONF", "CONL", "CREM", "DEAT", "DIV",  "DIVF", "DSCR", "EDUC", "ENGA", "EMIG", "ENDL", "EVEN",
      "FCOM", "GRAD", "IDNO", "IMMI", "MARB", "MARC", "MARL", "MARR", "MARS", "NATI", "NATU", "NCHI", "NMR",
      "OCCU", "ORDN", "PROB", "PROP", "RELI", "RESI", "RETI", "SLGC", "SLGS", "SSN",  "TITL", "WILL"};
  return std::find(Tags.begin(), Tags.end(), TagOf(structure)) != Tags.end();
}

// An attribute line whose value is blanks only, with nothing below it: it
// says nothing, and the reader, which trims values, keeps no event for it.
bool IsBlankAttribute(const std::string& structure) {
  if (structure.find('\n') != std::string::npos || !IsEventStructure(structure)) return false;
  const TLine line = SplitLine(structure);
  return line.Value.find_first_not_of(' ') == std::string::npos;
}

// The header lines that name this write rather than the data: its date and
// time and its file name.
bool NamesTheWrite(const TRecord& record, const std::string& structure) {
  return record.Head == "0 HEAD" && (TagOf(structure) == "DATE" || TagOf(structure) == "FILE");
}

// The differences between two written files that are not differences of form.
std::vector<std::string> DataDifferences(const std::string& first, const std::string& second) {
  std::vector<std::string> differences;
  const std::vector<TRecord> a = Records(first);
  const std::vector<TRecord> b = Records(second);
  if (a.size() != b.size())
    differences.push_back(std::to_string(a.size()) + " records, read back " + std::to_string(b.size()));
  for (std::size_t r = 0; r < std::min(a.size(), b.size()); ++r) {
    if (a[r].Head != b[r].Head) {
      differences.push_back("record " + a[r].Head + " comes back as " + b[r].Head);
      continue;
    }
    // Events as a multiset, everything else in its order.
    std::vector<std::string> eventsA, eventsB, othersA, othersB;
    for (const std::string& s : a[r].Structures) {
      if (NamesTheWrite(a[r], s) || IsBlankAttribute(s)) continue;
      (IsEventStructure(s) ? eventsA : othersA).push_back(s);
    }
    for (const std::string& s : b[r].Structures) {
      if (NamesTheWrite(b[r], s)) continue;
      (IsEventStructure(s) ? eventsB : othersB).push_back(s);
    }
    std::sort(eventsA.begin(), eventsA.end());
    std::sort(eventsB.begin(), eventsB.end());
    std::vector<std::string> lost, gained;
    std::set_difference(eventsA.begin(), eventsA.end(), eventsB.begin(), eventsB.end(), std::back_inserter(lost));
    std::set_difference(eventsB.begin(), eventsB.end(), eventsA.begin(), eventsA.end(), std::back_inserter(gained));
    for (const std::string& s : lost) differences.push_back(a[r].Head + ": lost\n" + s);
    for (const std::string& s : gained) differences.push_back(a[r].Head + ": gained\n" + s);
    if (othersA != othersB) {
      std::string text = a[r].Head + ": written\n";
      for (const std::string& s : othersA) text += s + "\n";
      text += "read back\n";
      for (const std::string& s : othersB) text += s + "\n";
      differences.push_back(text);
    }
  }
  return differences;
}

class ReadBack : public ::testing::Test {
protected:
  void TearDown() override {
    FreeCurrentTree();
    GedcomReaderSettings() = Saved;
  }
  // Reads first as a GEDCOM file and writes it again.
  std::string WrittenAgain(const std::string& first) {
    const std::string again = Dir.File("again.ged");
    StirpaImportPlugin::RunGedcomImport(first, again);
    return TTempDir::Read(again);
  }
  TGedcomReaderSettings Saved = GedcomReaderSettings();
  TTempDir Dir;
};

TEST_F(ReadBack, ExampleDatabaseComesBackAsItWasWritten) {
  const std::string exampleDir = std::string(STIRPA_SOURCE_DIR) + "/examples/database";
  for (const auto& entry : std::filesystem::directory_iterator(exampleDir))
    std::filesystem::copy_file(entry.path(), Dir.File(entry.path().filename().string()));
  const TErrorBoxHandler previous = SetErrorBoxHandler([](const std::string& title, const std::string& message) {
    ADD_FAILURE() << title << ": " << message;
  });
  const bool completed = StirpaImportPlugin::RunImport(Dir.File("PER__EX.DBF"), Dir.File("first.ged"));
  SetErrorBoxHandler(previous);
  ASSERT_TRUE(completed);
  const std::string first = TTempDir::Read(Dir.File("first.ged"));
  const std::string second = WrittenAgain(Dir.File("first.ged"));
  EXPECT_TRUE(CheckWrittenFile(second).Faults.empty());
  const std::vector<std::string> differences = DataDifferences(first, second);
  EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

TEST_F(ReadBack, ExampleGdfFileComesBackAsItWasWritten) {
  const std::string gdf = std::string(STIRPA_SOURCE_DIR) + "/examples/family.gdf";
  StirpaImportPlugin::RunGdfImport(gdf, Dir.File("first.ged"));
  const std::string first = TTempDir::Read(Dir.File("first.ged"));
  ASSERT_GT(CheckWrittenFile(first).Counts.Individuals, 0);
  const std::string second = WrittenAgain(Dir.File("first.ged"));
  const std::vector<std::string> differences = DataDifferences(first, second);
  EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

}  // namespace
