// The writer's file handling: the whole file of an empty tree, the ".backup"
// of an older file, the locked-file slot, and file errors.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>

#include "WriterTestSupport.h"
#include "gedcom/LockedFile.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "model/Submitter.h"
#include "support/TempDir.h"

using namespace WriterTest;

namespace {

class WriterFileTest : public ::testing::Test {
protected:
  void SetUp() override { SetGedcomWriterClock(&FixedNow); }
  void TearDown() override {
    SetGedcomWriterClock(nullptr);
    CloseLockedFile();
  }

  std::string Write(const std::string& name, bool reopen = false) {
    const std::string path = Dir.File(name);
    WriteGEDCOMFile(path, true, false, true, true, true, reopen);
    return TTempDir::Read(path);
  }

  TCurrentTreeScope Tree;
  TTempDir Dir;
};

const std::string EmptyTreeFile =
    "0 HEAD\r\n"
    "1 SOUR KINORA\r\n"
    "2 VERS 1.50\r\n"
    "2 NAME KINORA\r\n"
    "2 CORP Brisk EDV-Beratung\r\n"
    "3 ADDR Lindenweg 12\r\n"
    "4 CONT 37085 Feldhausen\r\n"
    "4 CONT Germany\r\n"
    "1 DEST KINORA\r\n"
    "1 DATE 9 DEC 2026\r\n"
    "1 CHAR ANSI\r\n"
    "1 SUBM @SUBM@\r\n"
    "1 FILE out.ged\r\n"
    "1 GEDC\r\n"
    "2 VERS 5.5.1\r\n"
    "2 FORM LINEAGE-LINKED\r\n"
    "0 @SUBM@ SUBM\r\n"
    "1 NAME unknown\r\n"
    "0 TRLR\r\n";

TEST_F(WriterFileTest, EmptyTreeGivesHeaderSubmitterAndTrailer) {
  EXPECT_EQ(Write("out.ged"), EmptyTreeFile);
}

TEST_F(WriterFileTest, HeaderSubmitterWithAddress) {
  auto* submitter = new TSubmitter("@U1@");
  submitter->Name = "Erika Muster";
  submitter->Address->Lines = {"Hauptstr. 1", "12345 Dorf"};
  submitter->Address->Phones = {"0123 4567"};
  Tree->HeaderSubmitter = submitter;
  const auto lines = GedcomLines(Write("out.ged"));
  EXPECT_EQ(RecordBlock(lines, "0 @SUBM@ SUBM"),
            (std::vector<std::string>{"0 @SUBM@ SUBM", "1 NAME Erika Muster", "1 ADDR Hauptstr. 1",
                                      "2 CONT 12345 Dorf", "1 PHON 0123 4567"}));
}

TEST_F(WriterFileTest, FileLineNamesTheFileWithoutItsDirectory) {
  const auto lines = GedcomLines(Write("x.ged"));
  EXPECT_TRUE(Contains(lines, "1 FILE x.ged"));
}

TEST_F(WriterFileTest, OlderBackupIsReplacedByThePreviousFile) {
  Dir.Write("out.ged", "previous");
  Dir.Write("out.ged.backup", "older");
  Write("out.ged");
  EXPECT_EQ(TTempDir::Read(Dir.File("out.ged.backup")), "previous");
}

TEST_F(WriterFileTest, WritingTwiceLeavesTheFirstResultAsBackup) {
  const std::string first = Write("out.ged");
  new TIndividual();
  const std::string second = Write("out.ged");
  EXPECT_NE(first, second);
  EXPECT_EQ(TTempDir::Read(Dir.File("out.ged.backup")), first);
  EXPECT_EQ(TTempDir::Read(Dir.File("out.ged")), second);
}

TEST_F(WriterFileTest, NoBackupWithoutAnOlderFile) {
  Write("out.ged");
  EXPECT_FALSE(FileExists(Dir.File("out.ged.backup")));
}

TEST_F(WriterFileTest, ReopenAfterWriteKeepsTheFileInTheLockedSlot) {
  const std::string path = Dir.File("out.ged");
  const std::string first = Write("out.ged", true);
  ASSERT_TRUE(IsFileLocked());
  EXPECT_EQ(LockedFileName(), path);
  EXPECT_EQ(LockedFileState().PercentRead, 100);
  // Others cannot write it while it is held.
  TBinaryFile other;
  EXPECT_FALSE(other.Open(path, TBinaryFile::TMode::Create));

  // Writing the held file again releases it, keeps it as the backup and holds the new one.
  new TIndividual();
  const std::string second = Write("out.ged", true);
  EXPECT_EQ(TTempDir::Read(path + ".backup"), first);
  EXPECT_NE(second, first);
  EXPECT_TRUE(IsFileLocked());
  EXPECT_EQ(LockedFileName(), path);
}

TEST_F(WriterFileTest, ACreateFailureRaises) {
  EXPECT_THROW(WriteGEDCOMFile(Dir.File("missing/out.ged"), true, false, true, true, true, false), EInOutError);
  EXPECT_THROW(WriteGEDCOMFile(Dir.Path(), true, false, true, true, true, false), EInOutError);
}

int OpenDescriptors() {
  int n = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (::readdir(d) != nullptr) ++n;
    ::closedir(d);
  }
  return n;
}

// While it lives, files written by this process may not grow beyond a limit:
// a write past it fails with an error instead of raising a signal.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &Old), 0);
    OldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = Old;
    limited.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &Old);
    ::signal(SIGXFSZ, OldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit Old{};
  sighandler_t OldHandler = SIG_DFL;
};

// Persons enough for a file of some 300 KB.
void AddBulkyPersons() {
  for (int i = 0; i < 3000; ++i) {
    auto* person = new TIndividual();
    person->Surname = std::string(100, 'S');
  }
}

// A write that fails half way (the file size limit is hit) raises with its
// file closed and leaves no partial file: the destination is as it was before
// the call, and with reopenAfterWrite the slot holds whatever file is there.
TEST_F(WriterFileTest, AFailedWriteLeavesTheDestinationAsItWas) {
  AddBulkyPersons();
  const std::string path = Dir.File("out.ged");
  for (const bool previous : {false, true}) {
    SCOPED_TRACE(previous ? "with an older file" : "without an older file");
    if (previous) {
      Dir.Write("out.ged", "previous");
      Dir.Write("out.ged.backup", "older");
    }
    const int before = OpenDescriptors();
    bool raised = false;
    {
      TFileSizeLimit limit(100 * 1024);
      try {
        WriteGEDCOMFile(path, true, false, true, true, true, true);
      } catch (const EInOutError&) {
        raised = true;
      }
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(FileExists(path), previous);
    EXPECT_EQ(TTempDir::Read(path), previous ? "previous" : "");
    // The older backup was given up for the previous file, which is back in place.
    EXPECT_FALSE(FileExists(path + ".backup"));
    EXPECT_EQ(IsFileLocked(), previous);
    EXPECT_EQ(LockedFileName(), previous ? path : "");
    CloseLockedFile();
    EXPECT_EQ(OpenDescriptors(), before);
  }
}

// The file the slot held is released for the write; when the write fails it
// is back in place and held again.
TEST_F(WriterFileTest, AFailedWriteOfTheHeldFileHoldsItAgain) {
  const std::string path = Dir.File("out.ged");
  const std::string first = Write("out.ged", true);
  ASSERT_TRUE(IsFileLocked());
  AddBulkyPersons();
  {
    TFileSizeLimit limit(100 * 1024);
    EXPECT_THROW(WriteGEDCOMFile(path, true, false, true, true, true, true), EInOutError);
  }
  EXPECT_EQ(TTempDir::Read(path), first);
  ASSERT_TRUE(IsFileLocked());
  EXPECT_EQ(LockedFileName(), path);
  TBinaryFile other;
  EXPECT_FALSE(other.Open(path, TBinaryFile::TMode::Create));
}

}  // namespace
