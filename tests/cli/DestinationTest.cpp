// Nothing is lost at the destination: when the destination cannot be made
// (a folder that does not exist), cannot be replaced (its ".backup" place is
// taken by a directory, or its folder is read-only), or the disk fills up
// while it is written (a file size limit on the host's process), the host
// exits with status 1 and a message, and the destination's previous content
// is still there as the file itself or as its ".backup". Both the GDF path
// and the database path are run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gedcom/LockedFile.h"
#include "gedcom/write/GedcomWriter.h"
#include "model/FamTree.h"
#include "model/Individual.h"
#include "support/DatabaseContents.h"
#include "support/TempDir.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string HostPath() {
  const char* bin = std::getenv("STIRPA_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/bin/stirpa-import";
}

struct TRun {
  int Status = -1;  // exit status, -1 when the host did not exit normally
  std::string Err;
};

// Runs the host on source and dest through the shell, with the files it
// writes limited to fileBlocks blocks (0: no limit). The signal of a write
// beyond that limit keeps its default action, which ends a process: the host
// must ignore it itself, so that the write fails as on a full disk.
TRun RunHost(const std::string& source, const std::string& dest, const TTempDir& io, int fileBlocks = 0) {
  const std::string errPath = io.File("stderr.txt");
  const std::string script =
      "trap - XFSZ; " + (fileBlocks > 0 ? "ulimit -f " + std::to_string(fileBlocks) + "; " : std::string()) +
      "exec \"$0\" --quiet \"$1\" \"$2\"";
  const std::string host = HostPath();
  std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(script.c_str()),
                          const_cast<char*>(host.c_str()), const_cast<char*>(source.c_str()),
                          const_cast<char*>(dest.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  TRun run;
  const int rc = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Err = TTempDir::Read(errPath);
  return run;
}

// A GDF file of some 400 KB when written.
std::string BulkyGdf() {
  std::string text = "0 HEAD\r\n1 CHAR IBMPC\r\n";
  for (int i = 1; i <= 3000; ++i)
    text += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Anna /" + std::string(100, 'W') + "/\r\n1 BIRT\r\n2 DATE " +
            std::to_string(1700 + i % 200) + "\r\n";
  return text + "0 TRLR\r\n";
}

class Destination : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if (!fs::exists(HostPath())) GTEST_SKIP() << HostPath() << " not built";
    if (GetParam()) {
      MakeGeneratedDatabase(1500).Write(Sources.Path(), "AB");
      Source = Sources.File("PER__AB.DBF");
    } else {
      Source = Sources.Write("family.gdf", BulkyGdf());
    }
  }
  // The host failed with a message and left dest (and its backup) as given.
  void ExpectFailureKeeping(const TRun& run, const std::string& dest, bool existed, const std::string& previous) {
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("stirpa-import: ", 0), 0u) << run.Err;
    EXPECT_EQ(run.Err.find("AddressSanitizer"), std::string::npos) << run.Err;
    if (!existed) {
      EXPECT_FALSE(fs::exists(dest));
      return;
    }
    // The previous content is the file itself or, failing that, its backup.
    const std::string now = TTempDir::Read(dest);
    EXPECT_TRUE(now == previous || (fs::is_regular_file(dest + ".backup") && TTempDir::Read(dest + ".backup") == previous))
        << "the destination now holds " << now.size() << " bytes";
  }

  TTempDir Sources, Io, Work;
  std::string Source;
};

TEST_P(Destination, InAFolderThatDoesNotExist) {
  const std::string dest = Work.File("no-such-folder/family.ged");
  ExpectFailureKeeping(RunHost(Source, dest, Io), dest, false, "");
  EXPECT_FALSE(fs::exists(Work.File("no-such-folder")));
}

TEST_P(Destination, ThatCannotBeReplaced) {
  // The place of the backup is taken by a directory that holds a file: the
  // previous destination can be neither deleted nor moved there.
  const std::string dest = Work.Write("family.ged", "previous content\r\n");
  fs::create_directory(dest + ".backup");
  Work.Write("family.ged.backup/keep", "keep");
  const TRun run = RunHost(Source, dest, Io);
  ExpectFailureKeeping(run, dest, true, "previous content\r\n");
  EXPECT_NE(run.Err.find("a folder of that name is in the way"), std::string::npos) << run.Err;
  EXPECT_EQ(TTempDir::Read(dest + ".backup/keep"), "keep");
}

TEST_P(Destination, InAFolderThatCannotBeWritten) {
  if (::geteuid() == 0) GTEST_SKIP() << "file modes do not stop the superuser";
  const std::string folder = Work.File("locked");
  fs::create_directory(folder);
  const std::string dest = Work.Write("locked/family.ged", "previous content\r\n");
  ::chmod(folder.c_str(), 0555);
  const TRun run = RunHost(Source, dest, Io);
  ::chmod(folder.c_str(), 0755);
  ExpectFailureKeeping(run, dest, true, "previous content\r\n");
}

TEST_P(Destination, OnADiskThatFillsUpWhileWriting) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an older file" : "as a new file");
    const std::string name = existed ? "older.ged" : "new.ged";
    const std::string dest = existed ? Work.Write(name, "previous content\r\n") : Work.File(name);
    // 64 blocks of 512 or 1024 bytes, far less than the file needs.
    ExpectFailureKeeping(RunHost(Source, dest, Io, 64), dest, existed, "previous content\r\n");
  }
  // Without the limit the same conversion succeeds: the limit made the failure.
  const std::string dest = Work.File("unlimited.ged");
  const TRun run = RunHost(Source, dest, Io);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_GT(fs::file_size(dest), 128u * 1024);
}

// The writer itself, with the destination held open in the locked-file slot
// from an earlier write: when it cannot be kept as backup it is not touched,
// and the slot holds it again.
TEST(DestinationWriter, AHeldFileThatCannotBeKeptIsHeldAgainUnchanged) {
  TCurrentTreeScope tree;
  new TIndividual();
  TTempDir dir;
  const std::string dest = dir.File("held.ged");
  WriteGEDCOMFile(dest, true, false, true, true, true, /*reopenAfterWrite=*/true);
  ASSERT_TRUE(IsFileLocked());
  const std::string before = TTempDir::Read(dest);
  fs::create_directory(dest + ".backup");
  dir.Write("held.ged.backup/keep", "keep");
  new TIndividual();
  EXPECT_THROW(WriteGEDCOMFile(dest, true, false, true, true, true, true), EInOutError);
  EXPECT_EQ(TTempDir::Read(dest), before);
  EXPECT_TRUE(IsFileLocked());
  EXPECT_EQ(LockedFileName(), dest);
  CloseLockedFile();
}

INSTANTIATE_TEST_SUITE_P(Host, Destination, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Database" : "Gdf"; });

}  // namespace
