// File-name decisions of the plug-in and the exports' handling of their
// buffers and arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "gedcom/CharSets.h"
#include "gedcom/read/ReaderSettings.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "platform/Files.h"
#include "platform/Forms.h"
#include "plugin/ImportDispatch.h"
#include "plugin/StirpaImportPlugin.h"
#include "support/TempDir.h"

using namespace StirpaImportPlugin;

namespace {

struct TPathCase {
  const char* Path;
  const char* Ext;
  const char* Name;
  const char* Dir;
};

TEST(ImportDispatch, SplitsPathsAtTheLastDelimiter) {
  const TPathCase cases[] = {
      {"C:\\data\\PER__AB.DBF", ".DBF", "PER__AB.DBF", "C:\\data\\"},
      {"/data/PER__AB.DBF", ".DBF", "PER__AB.DBF", "/data/"},
      {"C:PER__AB.DBF", ".DBF", "PER__AB.DBF", "C:"},
      {"PER__AB.DBF", ".DBF", "PER__AB.DBF", ""},
      {"family", "", "family", ""},
      {"C:\\data\\family", "", "family", "C:\\data\\"},
      // A dot before the last delimiter belongs to a directory, not to the name.
      {"C:\\data.gdf\\notes", "", "notes", "C:\\data.gdf\\"},
      {"/home/me.d/notes", "", "notes", "/home/me.d/"},
      {"/a/b.tar.gdf", ".gdf", "b.tar.gdf", "/a/"},
      {"name.", ".", "name.", ""},
      {"/data/", "", "", "/data/"},
      {"", "", "", ""},
  };
  for (const TPathCase& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(ExtractFileExt(c.Path), c.Ext);
    EXPECT_EQ(ExtractFileName(c.Path), c.Name);
    EXPECT_EQ(ExtractFileDir(c.Path), c.Dir);
  }
}

TEST(ImportDispatch, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(UpCaseAscii("per__ab.dbf"), "PER__AB.DBF");
  // Accented letters of Windows-1252 (e-acute, y-diaeresis, s-caron) stay as they are.
  EXPECT_EQ(UpCaseAscii("\xE9\xFF\x9Az{@`"), "\xE9\xFF\x9AZ{@`");
}

struct TClassCase {
  const char* Name;
  TFileKind Kind;
};

TEST(ImportDispatch, ClassifiesFileNames) {
  const TClassCase cases[] = {
      {"C:\\data\\per__ab.dbf", TFileKind::DatabaseFile},
      {"C:\\data\\PER1_AB0.DBF", TFileKind::NotAccepted},
      {"C:\\data\\DAT1_AB0.DBF", TFileKind::DatabaseFile},
      {"C:\\data\\TAB2_xy.CDX", TFileKind::DatabaseFile},
      {"reg__ab.dbv", TFileKind::DatabaseFile},
      {"ABK__AB.DBF", TFileKind::DatabaseFile},
      {"DDEF_AB.DBF", TFileKind::DatabaseFile},
      {"FAM__AB.DBF", TFileKind::DatabaseFile},
      {"ORT__AB.DBF", TFileKind::DatabaseFile},
      {"TAB1_AB.DBF", TFileKind::DatabaseFile},
      {"DAT__AB.DBF", TFileKind::DatabaseFile},
      {"NAM1_AB0.DBF", TFileKind::NotAccepted},
      {"FAM1_AB0.DBF", TFileKind::NotAccepted},
      {"PER__AB.FPT", TFileKind::NotAccepted},  // memo type the name test does not take
      {"PER__AB.DBF.bak", TFileKind::NotAccepted},
      {"PER_.DBF", TFileKind::NotAccepted},     // shorter than a prefix
      {"notes.dbf", TFileKind::NotAccepted},
      {"family.gdf", TFileKind::GdfFile},
      {"C:\\x\\Family.Gdf", TFileKind::GdfFile},
      {".gdf", TFileKind::GdfFile},
      {"X.GED", TFileKind::NotAccepted},
      {"family", TFileKind::NotAccepted},
      {"", TFileKind::NotAccepted},
      // The prefix is taken from the name, not from the directory.
      {"C:\\PER__AB\\x.dbf", TFileKind::NotAccepted},
      {"C:\\data.gdf\\notes", TFileKind::NotAccepted},
      // The same names as Linux paths.
      {"/data/per__ab.dbf", TFileKind::DatabaseFile},
      {"/data/PER1_AB0.DBF", TFileKind::NotAccepted},
      {"/data/DAT1_AB0.DBF", TFileKind::DatabaseFile},
      {"/home/me/family.Gdf", TFileKind::GdfFile},
      {"/data/X.GED", TFileKind::NotAccepted},
      {"/data/notes.dbf", TFileKind::NotAccepted},
      {"/data.gdf/notes", TFileKind::NotAccepted},
      {"/PER__AB/x.dbf", TFileKind::NotAccepted},
      // A non-ASCII letter is never folded into an ASCII one.
      {"P\xC9R__AB.DBF", TFileKind::NotAccepted},
      {"p\xE9r__ab.dbf", TFileKind::NotAccepted},
      {"family.gd\xCF", TFileKind::NotAccepted},
  };
  for (const TClassCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ClassifyFile(c.Name), c.Kind);
    EXPECT_EQ(KinoraImportPluginV1CanHandleFile(c.Name), c.Kind == TFileKind::NotAccepted ? 0 : 1);
  }
}

TEST(ImportDispatch, TablePrefixesKeepTheirOrder) {
  const char* expected[] = {"ABK__", "DAT__", "DDEF_", "FAM__", "ORT__",
                            "PER__", "REG__", "TAB1_", "TAB2_", "DAT1_"};
  ASSERT_EQ(TablePrefixes.size(), std::size(expected));
  for (std::size_t i = 0; i < TablePrefixes.size(); ++i) EXPECT_EQ(TablePrefixes[i].Prefix, expected[i]);
  const TTablePrefix* p = MatchTablePrefix("C:\\db\\tab2_xy.cdx");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Prefix, "TAB2_");
}

struct TDispatchCase {
  const char* Src;
  TImportPath Path;
  const char* Dir;
  const char* Suffix;
};

TEST(ImportDispatch, ChoosesThePathAndDerivesTheDatabaseInputs) {
  const TDispatchCase cases[] = {
      {"C:\\data\\TAB2_xy.CDX", TImportPath::Database, "C:\\data\\", "xy"},
      {"C:\\data\\PER__AB.DBF", TImportPath::Database, "C:\\data\\", "AB"},
      {"C:\\data\\DAT1_AB0.DBF", TImportPath::Database, "C:\\data\\", "AB"},
      {"/data/PER__AB.DBF", TImportPath::Database, "/data/", "AB"},
      {"/data/per__ab.dbv", TImportPath::Database, "/data/", "ab"},
      // No prefix test on this path: any table, memo or index name goes to the dialog.
      {"/data/notes.DbF", TImportPath::Database, "/data/", ".D"},
      {"/data/PER__A.DBF", TImportPath::Database, "/data/", "A."},
      {"PER__", TImportPath::Gdf, "", ""},
      {"C:\\data\\family.ged", TImportPath::Gdf, "C:\\data\\", "y."},
      {"C:\\data\\family", TImportPath::Gdf, "C:\\data\\", "y"},
      {"/data/family.gdf", TImportPath::Gdf, "/data/", "y."},
      {"/data.dbf/family", TImportPath::Gdf, "/data.dbf/", "y"},
  };
  for (const TDispatchCase& c : cases) {
    SCOPED_TRACE(c.Src);
    EXPECT_EQ(ImportPathOf(c.Src), c.Path);
    EXPECT_EQ(DatabaseDirOf(c.Src), c.Dir);
    EXPECT_EQ(DatabaseSuffixOf(c.Src), c.Suffix);
  }
  EXPECT_EQ(DatabaseSuffixOf("/d/PER__"), "");
  EXPECT_EQ(DatabaseSuffixOf("/d/PER__A"), "A");
}

// The filter is copied into a buffer with guard bytes behind destLen.
std::string FilterWith(std::uint32_t destLen, std::size_t bufferSize, bool& guardIntact) {
  std::vector<char> buffer(bufferSize + 16, '\x7F');
  KinoraImportPluginV1GetFilter(buffer.data(), destLen);
  guardIntact = true;
  for (std::size_t i = (destLen & 0xFFFF); i < buffer.size(); ++i)
    if (buffer[i] != '\x7F') guardIntact = false;
  const char* end = static_cast<const char*>(std::memchr(buffer.data(), 0, buffer.size()));
  return end == nullptr ? std::string("<no terminator>") : std::string(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

TEST(ImportDispatch, FilterIsCutToTheBuffer) {
  const std::string full(FilterText);
  ASSERT_EQ(full, "Stirpa (V3.4, V4.0 classic & GDF)|dat__??.dbf;dat1_???.dbf;*.gdf");
  bool guard = false;
  EXPECT_EQ(FilterWith(20, 20, guard), full.substr(0, 19));
  EXPECT_TRUE(guard);
  EXPECT_EQ(FilterWith(static_cast<std::uint32_t>(full.size() + 1), full.size() + 1, guard), full);
  EXPECT_TRUE(guard);
  EXPECT_EQ(FilterWith(static_cast<std::uint32_t>(full.size()), full.size(), guard),
            full.substr(0, full.size() - 1));
  EXPECT_TRUE(guard);
  EXPECT_EQ(FilterWith(1, 1, guard), "");
  EXPECT_TRUE(guard);
  EXPECT_EQ(FilterWith(65536 + 20, 20, guard), full.substr(0, 19));
  EXPECT_TRUE(guard);
}

TEST(ImportDispatch, ExportsTolerateArgumentsOutsideTheContract) {
  // destLen 0 (also as 65536) leaves the buffer alone rather than writing before it.
  std::vector<char> buffer(4, '\x7F');
  KinoraImportPluginV1GetFilter(buffer.data(), 0);
  KinoraImportPluginV1GetFilter(buffer.data(), 65536);
  EXPECT_EQ(buffer, std::vector<char>(4, '\x7F'));
  KinoraImportPluginV1GetFilter(nullptr, 20);
  EXPECT_EQ(KinoraImportPluginV1CanHandleFile(nullptr), 0);
  KinoraImportPluginV1(nullptr, "x.ged", 0);
  KinoraImportPluginV1("x.gdf", nullptr, 0xDEADBEEFu);
}

// The GDF path: the reader's settings, a fresh tree in place of the last
// import's, and a written destination even when the source cannot be read.
class GdfPath : public ::testing::Test {
protected:
  void SetUp() override { Saved = GedcomReaderSettings(); }
  void TearDown() override {
    FreeCurrentTree();
    GedcomReaderSettings() = Saved;
  }
  TGedcomReaderSettings Saved;
  TTempDir Dir;
};

TEST_F(GdfPath, ForcesIbmPcStartsAFreshTreeAndWritesTheDestination) {
  // The tree of an earlier import, with a person in it; replacing it must
  // free it (the leak check sees a tree that is left behind).
  TFamTree* earlier = NewCurrentTree();
  new TIndividual("@I1@");
  ASSERT_EQ(earlier->Individuals.Count(), 1);
  GedcomReaderSettings() = TGedcomReaderSettings{};

  // Every name that is no table, memo or index file takes this path.
  for (const char* name : {"family.gdf", "family.ged", "family"}) {
    SCOPED_TRACE(name);
    const std::string dest = Dir.File(std::string(name) + ".out.ged");
    EXPECT_TRUE(RunImport(Dir.File(name), dest));  // the source does not exist
    const TGedcomReaderSettings& settings = GedcomReaderSettings();
    EXPECT_TRUE(settings.ForcedCharSetOn);
    EXPECT_EQ(settings.ForcedCharSet, csIBMPC);
    EXPECT_FALSE(settings.ProblemNotes);  // on for the read only
    ASSERT_NE(CurrentTree, nullptr);
    EXPECT_EQ(CurrentTree->Individuals.Count(), 0);
    const std::string written = TTempDir::Read(dest);
    EXPECT_EQ(written.rfind("0 HEAD\r\n", 0), 0u);
    EXPECT_NE(written.find("\r\n0 TRLR\r\n"), std::string::npos);
  }
}

TEST_F(GdfPath, WriterErrorsReachTheCallerButNotTheHost) {
  const std::string dest = Dir.File("no-such-dir/out.ged");
  EXPECT_THROW(RunImport(Dir.File("family.gdf"), dest), EInOutError);
  // The export catches it: the host sees a normal return and no file.
  KinoraImportPluginV1(Dir.File("family.gdf").c_str(), dest.c_str(), 0xDEADBEEFu);
  EXPECT_FALSE(FileExists(dest));
}

TEST(DatabasePath, AFolderWithoutTablesEndsWithoutWriting) {
  TTempDir dir;
  const std::string dest = dir.File("out.ged");
  const TErrorBoxHandler previous =
      SetErrorBoxHandler([](const std::string&, const std::string&) {});
  EXPECT_FALSE(RunImport(dir.File("PER__AB.DBF"), dest));
  KinoraImportPluginV1(dir.File("TAB2_xy.CDX").c_str(), dest.c_str(), 0);
  SetErrorBoxHandler(previous);
  EXPECT_FALSE(FileExists(dest));
  FreeCurrentTree();
}

}  // namespace
