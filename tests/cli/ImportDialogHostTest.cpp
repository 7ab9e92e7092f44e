// stirpa-import on a Stirpa database: the import dialog as the host shows it
// (a summary on standard error when that is no terminal, nothing with
// --quiet) and the exit status when the dialog reports a failure.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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

// Runs the host with stdout redirected to a file and stderr to a file, or
// with stderr on a pseudo-terminal (onTerminal), read until the program ends.
THostRun RunHostProgram(const std::vector<std::string>& args, bool onTerminal = false) {
  const TTempDir io;
  const std::string out = io.File("out"), err = io.File("err"), host = HostProgram();
  std::vector<char*> argv{const_cast<char*>(host.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  THostRun run;
  int master = -1;
  std::string terminal;
  if (onTerminal) {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || ptsname(master) == nullptr) {
      if (master >= 0) close(master);
      return run;
    }
    terminal = ptsname(master);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (onTerminal) {
    posix_spawn_file_actions_addclose(&actions, master);
    posix_spawn_file_actions_addopen(&actions, 2, terminal.c_str(), O_RDWR | O_NOCTTY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (master >= 0) close(master);
    return run;
  }
  int status = 0;
  if (onTerminal) {
    // Read while the program runs and after it has ended until nothing more
    // comes. Before the program opens the terminal and after it has closed
    // it, the terminal reports a hang-up at once: wait a little then.
    bool exited = false;
    char buf[4096];
    for (int rounds = 0; rounds < 1000; ++rounds) {  // at most some 30 seconds
      pollfd p{master, POLLIN, 0};
      const int ready = poll(&p, 1, 30);
      if (ready > 0 && (p.revents & POLLIN) != 0) {
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
          run.Err.append(buf, static_cast<std::size_t>(n));
          continue;
        }
      }
      if (exited) break;
      if (waitpid(pid, &status, WNOHANG) == pid)
        exited = true;
      else if (ready > 0)
        usleep(30000);
    }
    close(master);
    if (!exited) waitpid(pid, &status, 0);
  } else {
    waitpid(pid, &status, 0);
    run.Err = TTempDir::Read(err);
  }
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  run.Out = TTempDir::Read(out);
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
  // A version 4.0 database is chosen through its subject-area table DAT1_AB0.DBF.
  TImportDatabase v40;
  v40.WriteAll(true, {{TImportTable::Person, 3}, {TImportTable::Register, 2}});
  for (const std::string& source : {Db.Path("PER__AB.DBF"), v40.Path("DAT1_AB0.DBF")}) {
    SCOPED_TRACE(source);
    const std::string dest = source.substr(0, source.rfind('/') + 1) + "family.ged";
    const THostRun r = RunHostProgram({source, dest});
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
}

TEST_F(ImportDialogHost, OnATerminalTheDialogIsRedrawnInPlaceAndAnErrorStaysVisible) {
  const int probe = posix_openpt(O_RDWR | O_NOCTTY);
  if (probe < 0) GTEST_SKIP() << "no pseudo-terminals here";
  close(probe);
  const std::string dest = Db.Path("family.ged");
  const THostRun ok = RunHostProgram({Db.Path("PER__AB.DBF"), dest}, true);
  ASSERT_EQ(ok.Status, 0) << ok.Err;
  // Drawn when shown and redrawn over itself (six lines up) when it closes.
  EXPECT_TRUE(Has(ok.Err, "\x1b[6A")) << ok.Err;
  EXPECT_TRUE(Has(ok.Err, "Personen: 3")) << ok.Err;
  EXPECT_TRUE(Has(ok.Err, "100%")) << ok.Err;

  std::filesystem::remove(Db.Path("TAB2_AB.DBF"));
  std::filesystem::remove(dest);
  const THostRun failed = RunHostProgram({Db.Path("PER__AB.DBF"), dest}, true);
  EXPECT_EQ(failed.Status, 1);
  // The message follows the dialog as it stood, and no redrawing of the
  // dialog moves back over it.
  const std::string message =
      "stirpa-import: TVKSmartDBF.InternalOpen: Open error \"" + Db.Path("TAB2_AB.DBF") + "\"\r\n";
  const std::size_t at = failed.Err.find(message);
  ASSERT_NE(at, std::string::npos) << failed.Err;
  EXPECT_TRUE(Has(failed.Err.substr(0, at), "Personen: 0")) << failed.Err;
  EXPECT_FALSE(Has(failed.Err.substr(at), "\x1b")) << failed.Err;
  EXPECT_FALSE(std::filesystem::exists(dest));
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
