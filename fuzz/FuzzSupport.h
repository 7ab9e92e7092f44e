// What the fuzz targets share: a scratch directory of their own, the split of
// one fuzz input into several files, and the checks a written GEDCOM file
// must pass beyond "no crash".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz {

// Separates the files packed into one fuzz input (database and table targets).
inline constexpr std::string_view FileSeparator = "#FILE#";

// The pieces of a packed input: the bytes between separators, in order; a
// missing piece at the end is empty.
std::vector<std::string_view> SplitFiles(const std::uint8_t* data, std::size_t size, std::size_t count);
// The inverse, for the seed generator.
std::string PackFiles(const std::vector<std::string>& files);

// A directory of this process under /dev/shm (or the temporary directory),
// created on first use and removed when the process exits normally.
const std::string& ScratchDir();
// ScratchDir() + "/" + name.
std::string ScratchFile(const std::string& name);
void WriteFile(const std::string& path, std::string_view bytes);
// Removes a file; nothing happens when it does not exist.
void RemoveFile(const std::string& path);
bool ReadFile(const std::string& path, std::string& bytes);

// Stops the process with a message on standard error: a finding.
[[noreturn]] void Fail(const char* what, std::string_view detail);

// The checks of a GEDCOM file the writer produced (WrittenGedcomFault of the
// tests' support: line ends, line lengths, pointers); calls Fail on a fault.
void CheckWrittenGedcom(std::string_view file);

}  // namespace Fuzz
