// stirpa-import on a Stirpa database: the import dialog as the host shows it
// (a summary on standard error when that is no terminal, nothing with
// --quiet) and the exit status when the dialog reports a failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ImportDatabase.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

struct THostRun {
  int Status = -1;  // exit status, -1 when the program did not exit normally
  std::string Out, Err;
};

std::string HostProgram() {
  const char* bin = std::getenv("STIRPA_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/bin/stirpa-import";
}

// Runs the host with stdout and stderr redirected to files (so neither is a terminal).
THostRun RunHostProgram(const std::vector<std::string>& args) {
  const TTempDir io;
  const std::string out = io.File("out"), err = io.File("err"), host = HostProgram();
  std::vector<char*> argv{const_cast<char*>(host.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  THostRun run;
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Out = TTempDir::Read(out);
  run.Err = TTempDir::Read(err);
  return run;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ImportDialogHost : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(HostProgram())) GTEST_SKIP() << HostProgram() << " not built";
    Db.WriteAll(false, {{TImportTable::Person, 3}, {TImportTable::Register, 2}});
  }
  TImportDatabase Db;
};

TEST_F(ImportDialogHost, ImportWritesTheFileAndSumsUpTheDialogOnStderr) {
  const std::string dest = Db.Path("family.ged");
  const THostRun r = RunHostProgram({Db.Path("PER__AB.DBF"), dest});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out.rfind("Wrote ", 0), 0u) << r.Out;
  EXPECT_TRUE(Has(r.Out, " to " + dest + "\n")) << r.Out;
  EXPECT_EQ(TTempDir::Read(dest).rfind("0 HEAD\r\n", 0), 0u);
  // The final state of the dialog, as plain lines.
  EXPECT_TRUE(Has(r.Err, "Kinora Stirpa Import\n")) << r.Err;
  EXPECT_TRUE(Has(r.Err, "100%")) << r.Err;
  EXPECT_TRUE(Has(r.Err, "Register: 2")) << r.Err;
  EXPECT_TRUE(Has(r.Err, "Personen: 3")) << r.Err;
  EXPECT_TRUE(Has(r.Err, "Verkn\xC3\xBCpfungen II 0\n")) << r.Err;
  EXPECT_FALSE(Has(r.Err, "\x1b")) << "no control sequences where stderr is no terminal";
}

TEST_F(ImportDialogHost, QuietImportPrintsNothing) {
  const std::string dest = Db.Path("family.ged");
  const THostRun r = RunHostProgram({"--quiet", Db.Path("DAT__AB.DBF"), dest});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(std::filesystem::exists(dest));
}

TEST_F(ImportDialogHost, ATableThatCannotBeOpenedGivesItsErrorAndExitStatusOne) {
  std::filesystem::remove(Db.Path("TAB2_AB.DBF"));
  const std::string dest = Db.Path("family.ged");
  const THostRun r = RunHostProgram({Db.Path("PER__AB.DBF"), dest});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_TRUE(Has(r.Err, "stirpa-import: TVKSmartDBF.InternalOpen: Open error \"" + Db.Path("TAB2_AB.DBF") + "\"\n"))
      << r.Err;
  EXPECT_FALSE(Has(r.Err, "Personen:")) << "no summary of a failed import";
  EXPECT_FALSE(std::filesystem::exists(dest));
}

}  // namespace
