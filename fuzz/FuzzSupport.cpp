/*
 * Helpers shared by the fuzz targets, built around one scratch directory per process. SplitFiles
 * cuts a single input into a fixed number of files at FileSeparator, and PackFiles joins files
 * back with that separator; one undoes the other when no piece contains the separator. ScratchDir
 * makes the directory on first use and schedules its removal at exit, and WriteFile, ReadFile and
 * RemoveFile work on paths inside it. Fail prints and aborts, and CheckWrittenGedcom uses it
 * whenever WrittenGedcomFault returns text.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "support/WrittenGedcomCheck.h"

namespace Fuzz {

// Stops after count - 1 cuts, so the last piece keeps any further separators. resize pads with
// empty views when separators run short: "a<sep>b" with count 3 gives "a", "b", "".
std::vector<std::string_view> SplitFiles(const std::uint8_t* data, std::size_t size, std::size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> files;
  while (files.size() + 1 < count) {
    const std::size_t at = rest.find(FileSeparator);
    if (at == std::string_view::npos) break;
    files.push_back(rest.substr(0, at));
    rest.remove_prefix(at + FileSeparator.size());
  }
  files.push_back(rest);
  files.resize(count);
  return files;
}

std::string PackFiles(const std::vector<std::string>& files) {
  std::string packed;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) packed += FileSeparator;
    packed += files[i];
  }
  return packed;
}

namespace {

std::string MakeScratchDir() {
  std::string base = "/dev/shm";
  // Shared memory is used when writable; otherwise a non-empty TMPDIR, else /tmp.
  if (access(base.c_str(), W_OK) != 0) {
    const char* tmp = std::getenv("TMPDIR");
    base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  }
  std::string pattern = base + "/stirpa-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("stirpa fuzz: cannot create a scratch directory");
    std::abort();
  }
  return pattern;
}

std::string& ScratchDirName() {
  // Stays empty until ScratchDir first creates the directory.
  static std::string dir;
  return dir;
}

void RemoveScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDirName(), ignored);
}

}  // namespace

const std::string& ScratchDir() {
  std::string& dir = ScratchDirName();
  if (dir.empty()) {
    dir = MakeScratchDir();
    // Registered once, right after the directory exists, so exit removes it with its contents.
    std::atexit(RemoveScratchDir);
  }
  return dir;
}

std::string ScratchFile(const std::string& name) { return ScratchDir() + "/" + name; }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Any stream failure during open or write ends the run through Fail.
  if (!out) Fail("cannot write a scratch file", path);
}

// The result of remove is ignored, so removing a file that is absent is fine.
void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

void Fail(const char* what, std::string_view detail) {
  // Printed with a length, so the detail need not end in a null byte.
  std::fprintf(stderr, "stirpa fuzz: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

void CheckWrittenGedcom(std::string_view file) {
  const std::string fault = WrittenGedcomFault(file);
  if (!fault.empty()) Fail("the written GEDCOM file", fault);
}

}  // namespace Fuzz
