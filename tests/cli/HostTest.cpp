// The stirpa-import host run as a program: its exit statuses, what it prints
// where, and the checks it makes before the plug-in is called.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "plugin/ImportDispatch.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

struct TRun {
  int Status = -1;  // exit status, or -1 when the program did not exit normally
  std::string Out;
  std::string Err;
};

std::string HostPath() {
  const char* bin = std::getenv("STIRPA_BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/bin/stirpa-import";
}

// Runs the host with args, capturing stdout and stderr (stdout goes to
// stdoutPath instead when one is given).
TRun RunHost(const std::vector<std::string>& args, const TTempDir& io, const std::string& stdoutPath = {}) {
  const std::string outPath = stdoutPath.empty() ? io.File("stdout.txt") : stdoutPath;
  const std::string errPath = io.File("stderr.txt");
  const std::string host = HostPath();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(host.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  TRun run;
  const int rc = posix_spawn(&pid, host.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.Err = "cannot start " + host;
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  if (stdoutPath.empty()) run.Out = TTempDir::Read(outPath);
  run.Err = TTempDir::Read(errPath);
  return run;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class Host : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(HostPath())) GTEST_SKIP() << HostPath() << " not built";
  }
  TRun Run(const std::vector<std::string>& args) { return RunHost(args, Io); }

  TTempDir Io;    // captured output
  TTempDir Work;  // sources and destinations
};

TEST_F(Host, UsageErrorsExitWithTwoAndExplainOnStderr) {
  struct TCase {
    std::vector<std::string> Args;
    const char* Message;
  };
  const TCase cases[] = {
      {{}, "missing SOURCE or DEST"},
      {{"only.gdf"}, "missing SOURCE or DEST"},
      {{"a.gdf", "b.ged", "c"}, "too many operands"},
      {{"--frobnicate", "a.gdf", "b.ged"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--check"}, "option '--check' needs a FILE"},
      {{"--filter=yes"}, "option '--filter' takes no value"},
      {{"--filter", "extra"}, "--filter takes no operands"},
      {{"--check", "a.gdf", "b.gdf"}, "--check takes one FILE"},
      {{"--filter", "--check", "a.gdf"}, "cannot be combined"},
      {{"", "b.ged"}, "must not be empty"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    const TRun r = Run(c.Args);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Err.rfind("stirpa-import: ", 0), 0u) << r.Err;
    EXPECT_TRUE(Contains(r.Err, c.Message)) << r.Err;
    EXPECT_TRUE(Contains(r.Err, "--help")) << r.Err;
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(Host, InformationalActions) {
  TRun r = Run({"--filter"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, std::string(StirpaImportPlugin::FilterText) + "\n");

  r = Run({"--version"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, std::string("stirpa-import ") + STIRPA_VERSION + "\n");

  // --help wins over everything else on the line, errors included.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"a", "b", "c", "--help"}}) {
    r = Run(args);
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(Contains(r.Out, "Usage: stirpa-import [OPTIONS] SOURCE DEST")) << r.Out;
    for (const char* option : {"--check FILE", "--filter", "--quiet", "--version", "Exit status"})
      EXPECT_TRUE(Contains(r.Out, option)) << option;
    EXPECT_EQ(r.Err, "");
  }
}

TEST_F(Host, OutputThatCannotBeWrittenIsAFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--filter"}, {"--help"}, {"--version"}, {"--check", "a.gdf"}}) {
    SCOPED_TRACE(args.front());
    const TRun r = RunHost(args, Io, "/dev/full");
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(Contains(r.Err, "stirpa-import: cannot write to standard output")) << r.Err;
  }
}

TEST_F(Host, CheckAnswersLikeThePlugin) {
  struct TCase {
    const char* File;
    int Status;
    const char* Line;
  };
  const TCase cases[] = {
      {"/data/per__ab.dbf", 0, "/data/per__ab.dbf: accepted (Stirpa database file, table PER__: persons)\n"},
      {"C:\\data\\DAT1_AB0.DBF", 0,
       "C:\\data\\DAT1_AB0.DBF: accepted (Stirpa database file, table DAT1_: subject areas)\n"},
      {"Family.Gdf", 0, "Family.Gdf: accepted (Stirpa GDF file)\n"},
      {"/data/PER1_AB0.DBF", 1, "/data/PER1_AB0.DBF: not accepted\n"},
      {"notes.txt", 1, "notes.txt: not accepted\n"},
      // The host converts what the plug-in does not take.
      {"X.GED", 1, "X.GED: not accepted by the plug-in; stirpa-import converts it as a GEDCOM file\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    TRun r = Run({"--check", c.File});
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_EQ(r.Out, c.Line);
    EXPECT_EQ(r.Err, "");
    r = Run({"--quiet", std::string("--check=") + c.File});
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_EQ(r.Out, "");
  }
}

TEST_F(Host, SourceThatCannotBeReadFailsBeforeThePluginIsCalled) {
  const std::string dest = Work.File("out.ged");
  // A missing file is reported as such even when its name is not one the plug-in takes.
  for (const std::string& source : {Work.File("missing.gdf"), Work.File("missing.ged"), Work.File("missing.txt")}) {
    SCOPED_TRACE(source);
    const TRun r = Run({source, dest});
    EXPECT_EQ(r.Status, 1);
    EXPECT_TRUE(Contains(r.Err, "stirpa-import: cannot read '" + source + "'")) << r.Err;
    EXPECT_TRUE(Contains(r.Err, "No such file")) << r.Err;
  }
  // After "--" a name that starts with '-' is an operand, not an option.
  TRun r = Run({"--", "-missing.gdf", dest});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "cannot read '-missing.gdf'")) << r.Err;

  std::filesystem::create_directory(Work.File("dir.gdf"));
  r = Run({Work.File("dir.gdf"), dest});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "is a directory")) << r.Err;
  EXPECT_FALSE(std::filesystem::exists(dest));
}

TEST_F(Host, RefusesFilesThePluginDoesNotTake) {
  const std::string dest = Work.File("out.ged");
  for (const char* name : {"notes.dbf", "PER1_AB0.DBF", "family", "family.ged.txt"}) {
    SCOPED_TRACE(name);
    const std::string source = Work.Write(name, "0 HEAD\r\n0 TRLR\r\n");
    const TRun r = Run({source, dest});
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(Contains(r.Err, "'" + source + "' is not a file this plug-in imports")) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(std::filesystem::exists(dest));
  }
}

TEST_F(Host, ProtectsSourceAndDirectoriesAsDestination) {
  const std::string source = Work.Write("family.gdf", "0 HEAD\r\n0 TRLR\r\n");
  // The same file under another name: writing it would replace the source.
  TRun r = Run({source, Work.Path() + "/./family.gdf"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_TRUE(Contains(r.Err, "is the same file as SOURCE")) << r.Err;
  EXPECT_EQ(TTempDir::Read(source), "0 HEAD\r\n0 TRLR\r\n");
  EXPECT_FALSE(std::filesystem::exists(source + ".backup"));

  r = Run({source, Work.Path()});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "cannot write '" + Work.Path() + "': is a directory")) << r.Err;

  // A pipe is neither read (it cannot be opened more than once) nor replaced
  // by a plain file as DEST.
  const std::string pipe = Work.File("pipe.gdf");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  r = Run({pipe, Work.File("out.ged")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "cannot read '" + pipe + "': not a regular file")) << r.Err;
  r = Run({source, pipe});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "cannot write '" + pipe + "': not a regular file")) << r.Err;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_FALSE(std::filesystem::exists(pipe + ".backup"));
}

TEST_F(Host, NeverWritesOverAFileOfTheSourceDatabase) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(STIRPA_SOURCE_DIR) + "/examples/database"))
    std::filesystem::copy_file(entry.path(), Work.File(entry.path().filename().string()));
  // Any table or memo file of the database, not only SOURCE itself.
  for (const char* name : {"FAM__EX.DBF", "DAT__EX.DBV"}) {
    SCOPED_TRACE(name);
    const std::string dest = Work.File(name);
    const std::string before = TTempDir::Read(dest);
    ASSERT_FALSE(before.empty());
    const TRun r = Run({Work.File("PER__EX.DBF"), dest});
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(Contains(r.Err, "DEST '" + dest + "' is a file of the database of SOURCE")) << r.Err;
    EXPECT_EQ(TTempDir::Read(dest), before);
    EXPECT_FALSE(std::filesystem::exists(dest + ".backup"));
  }
  // A file of another database in the same folder, and a GEDCOM file whose
  // name happens to carry the suffix, are ordinary destinations.
  for (const char* name : {"PER__XY.DBF", "MYTREEX.ged"}) {
    SCOPED_TRACE(name);
    const std::string other = Work.Write(name, "old");
    const TRun r = Run({"--quiet", Work.File("PER__EX.DBF"), other});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(TTempDir::Read(other + ".backup"), "old");
  }
}

TEST_F(Host, AnInterruptedWriteLeavesTheFormerDestination) {
  // A tree large enough that its writing takes a while, even in an optimised build.
  std::string gdf = "0 HEAD\r\n1 CHAR ANSI\r\n";
  for (int i = 1; i <= 60000; ++i) {
    const std::string n = std::to_string(i);
    gdf += "0 @I" + n + "@ INDI\r\n1 NAME Anna" + n + " /Muster/\r\n1 BIRT\r\n2 DATE 5 MAR 1850\r\n2 PLAC Hamburg\r\n";
  }
  gdf += "0 TRLR\r\n";
  const std::string source = Work.Write("big.gdf", gdf);
  const std::string dest = Work.Write("family.ged", "the former tree");
  const std::string backup = dest + ".backup";
  Work.Write("family.ged.backup", "an older backup");

  const std::string host = HostPath();
  std::vector<char*> argv = {const_cast<char*>(host.c_str()), const_cast<char*>("--quiet"),
                             const_cast<char*>(source.c_str()), const_cast<char*>(dest.c_str()), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, host.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  // The writer has begun once the former tree is the backup.
  bool writing = false;
  for (int i = 0; i < 60000 && !writing; ++i) {
    writing = TTempDir::Read(backup) == "the former tree" && std::filesystem::exists(dest);
    if (!writing) ::usleep(500);
  }
  if (writing) ::kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!writing || !WIFSIGNALED(status)) GTEST_SKIP() << "the conversion ended before it could be interrupted";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(TTempDir::Read(dest), "the former tree");
  EXPECT_FALSE(std::filesystem::exists(backup));
}

TEST_F(Host, GdfImportWritesTheDestinationAndKeepsAnOlderOneAsBackup) {
  const std::string source = Work.Write("family.gdf", "0 HEAD\r\n1 CHAR ANSI\r\n0 TRLR\r\n");
  const std::string dest = Work.File("family.ged");
  TRun r = Run({source, dest});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "Wrote 0 persons, 0 families, 0 events, 0 sources, 0 notes, 0 objects and 0 locations to " +
                       dest + "\n");
  EXPECT_EQ(r.Err, "no problems\n");  // where stderr is no terminal, no progress either
  const std::string first = TTempDir::Read(dest);
  EXPECT_EQ(first.rfind("0 HEAD\r\n", 0), 0u);
  EXPECT_NE(first.find("\r\n0 TRLR\r\n"), std::string::npos);
  r = Run({"--quiet", source, dest});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  EXPECT_TRUE(std::filesystem::exists(dest + ".backup"));
}

TEST_F(Host, BundledExampleDatabaseConvertsWithTheSummaryOfWhatWasWritten) {
  // A copy of examples/database, converted as the README's first command does.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(STIRPA_SOURCE_DIR) + "/examples/database"))
    std::filesystem::copy_file(entry.path(), Work.File(entry.path().filename().string()));
  const std::string dest = Work.File("family.ged");
  const TRun r = Run({Work.File("PER__EX.DBF"), dest});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "Wrote 10 persons, 4 families, 56 events, 3 sources, 19 notes, 3 objects and 5 locations to " +
                       dest + "\n");
  EXPECT_NE(TTempDir::Read(dest).find("\r\n0 TRLR\r\n"), std::string::npos);
}

TEST_F(Host, WriterErrorFailsWithAMessage) {
  const std::string source = Work.Write("family.gdf", "0 HEAD\r\n0 TRLR\r\n");
  const std::string dest = Work.File("no-such-dir/family.ged");
  const TRun r = Run({source, dest});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "stirpa-import: ")) << r.Err;
  EXPECT_FALSE(std::filesystem::exists(dest));
}

TEST_F(Host, BrokenDatabaseFailsWithoutWritingTheDestination) {
  const std::string source = Work.Write("PER__AB.DBF", "not a table");
  const std::string dest = Work.File("family.ged");
  const TRun r = Run({"--quiet", source, dest});
  EXPECT_EQ(r.Status, 1);
  EXPECT_FALSE(std::filesystem::exists(dest));
  EXPECT_TRUE(Contains(r.Err, "stirpa-import: ")) << r.Err;
}

// A file with an unknown record and an unknown tag in a person; 0x81 and
// 0xFC stand for u-umlaut in the IBM PC set and in Windows-1252.
std::string ProblemFile(const char* charSet, const char* umlaut) {
  return std::string("0 HEAD\r\n1 CHAR ") + charSet + "\r\n0 @X1@ _FOO\r\n1 _BAR x\r\n0 @I1@ INDI\r\n1 NAME Anna /M" +
         umlaut + "ller/\r\n1 _ZZZ M" + umlaut + "nchen\r\n0 TRLR\r\n";
}

TEST_F(Host, GedcomFilesOfOtherProgramsAreConvertedInTheirOwnCharacterSet) {
  // The same UTF-8 bytes as a GEDCOM file (any case of .ged) and as a GDF
  // file: the first is read as its CHAR line says, the second with the IBM
  // PC set that GDF files are read with.
  const std::string utf8 = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /M\xC3\xBCller/\r\n0 TRLR\r\n";
  for (const char* name : {"family.ged", "FAMILY.GED", "family.Ged"}) {
    SCOPED_TRACE(name);
    const std::string dest = Work.File("out.ged");
    const TRun r = Run({Work.Write(name, utf8), dest});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Out, "Wrote 1 person, 0 families, 0 events, 0 sources, 0 notes, 0 objects and 0 locations to " +
                         dest + "\n");
    const std::string written = TTempDir::Read(dest);
    EXPECT_TRUE(Contains(written, "\r\n1 NAME Anna /M\xFCller/\r\n")) << written;
    EXPECT_TRUE(Contains(written, "\r\n1 CHAR ANSI\r\n"));
  }
  const std::string dest = Work.File("out-gdf.ged");
  const TRun r = Run({Work.Write("family.gdf", utf8), dest});
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_FALSE(Contains(TTempDir::Read(dest), "M\xFCller"));
}

TEST_F(Host, ProblemsOfTheReadAreCountedAndLoggedInUtf8) {
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  const TCase cases[] = {{"family.gdf", ProblemFile("ANSI", "\x81")}, {"family.ged", ProblemFile("ANSI", "\xFC")}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string source = Work.Write(c.Name, c.Bytes);
    const std::string dest = Work.File("out.ged");
    const std::string log = Work.File("family.log");
    TRun r = Run({"--log", log, source, dest});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "3 problems (highest: error); log in " + log + "\n");
    EXPECT_EQ(r.Out.rfind("Wrote 1 person, 0 families", 0), 0u) << r.Out;
    EXPECT_EQ(TTempDir::Read(log),
              "unknown 0-Record: _FOO @X1@\n"
              "Ignoring Block  _FOO @X1@\n"
              "INDI Tag unknown: _ZZZ M\xC3\xBCnchen\n"
              "------------------\n"
              "total # lines8\n"
              "skipped#lines1\n"
              "done.\n");
    // Without --log the line names no log; with --quiet there is none, but the log is written.
    r = Run({source, dest});
    EXPECT_EQ(r.Err, "3 problems (highest: error)\n");
    std::filesystem::remove(log);
    r = Run({"-q", "--log=" + log, source, dest});
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(r.Out, "");
    EXPECT_TRUE(Contains(TTempDir::Read(log), "INDI Tag unknown: _ZZZ M\xC3\xBCnchen\n"));
  }
}

TEST_F(Host, LogOptionErrorsStopBeforeTheConversion) {
  const std::string gdf = Work.Write("family.gdf", ProblemFile("ANSI", "\x81"));
  const std::string dest = Work.File("out.ged");
  // A database import has no problem log.
  const std::string table = Work.Write("PER__AB.DBF", "not a table");
  TRun r = Run({"--log", Work.File("x.log"), table, dest});
  EXPECT_EQ(r.Status, 2);
  EXPECT_TRUE(Contains(r.Err, "a database import has none")) << r.Err;
  // The log must not replace SOURCE or DEST, and must be writable.
  // Nor DEST.backup, where the writer moves an existing DEST.
  for (const std::string& log : {gdf, dest, dest + ".backup"}) {
    r = Run({"--log", log, gdf, dest});
    EXPECT_EQ(r.Status, 2);
    EXPECT_TRUE(Contains(r.Err, "the log file must be neither SOURCE nor DEST nor DEST.backup")) << r.Err;
  }
  r = Run({"--log", Work.File("no-such-dir/x.log"), gdf, dest});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(r.Err, "stirpa-import: cannot write '" + Work.File("no-such-dir/x.log") + "'")) << r.Err;
  r = Run({"--log=", gdf, dest});
  EXPECT_EQ(r.Status, 2);
  EXPECT_TRUE(Contains(r.Err, "option '--log' needs a FILE")) << r.Err;
  EXPECT_FALSE(std::filesystem::exists(dest));
  EXPECT_EQ(TTempDir::Read(gdf), ProblemFile("ANSI", "\x81"));

  // The read's log is kept also when DEST cannot be written after it.
  r = Run({"--log", Work.File("x.log"), gdf, Work.File("no-such-dir/out.ged")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_TRUE(Contains(TTempDir::Read(Work.File("x.log")), "unknown 0-Record: _FOO @X1@\n"));
}

}  // namespace
