// A Windows host for the plug-in DLL: loads it with LoadLibrary, finds the
// three exports by name and by ordinal, checks the filter line and the file
// checks, and imports the example GDF file and the example database.
//
//   WinHost DLL EXAMPLES WORK
//
// EXAMPLES is the examples folder of the sources; the imports run on copies in
// WORK and write WORK\example_gdf.ged and WORK\example.ged, which the test
// compares with the outputs of the Linux build. Exit status 0 when every check passed.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "WinTestSupport.h"

namespace {

using TGetFilter = void(WINAPI*)(char* dest, std::uint32_t destLen);
using TCanHandleFile = std::uint8_t(WINAPI*)(const char* fileName);
using TImport = void(WINAPI*)(const char* srcFile, const char* destFile, std::uint32_t reserved);

const std::string FilterText = "Stirpa (V3.4, V4.0 classic & GDF)|dat__??.dbf;dat1_???.dbf;*.gdf";

// GetProcAddress gives a generic function pointer; the cast goes through
// void (*)(), which converts to any function pointer type without a warning.
template <typename F>
F Export(HMODULE dll, const char* nameOrOrdinal) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(::GetProcAddress(dll, nameOrOrdinal)));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Copies every file of folder from into folder to (created when missing).
bool CopyFolder(const std::string& from, const std::string& to) {
  ::CreateDirectoryA(to.c_str(), nullptr);
  WIN32_FIND_DATAA entry;
  const HANDLE find = ::FindFirstFileA((from + "\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      ok = ::CopyFileA((from + "\\" + entry.cFileName).c_str(), (to + "\\" + entry.cFileName).c_str(), FALSE) && ok;
  } while (::FindNextFileA(find, &entry));
  ::FindClose(find);
  return ok;
}

// GetFilter with destLen on a buffer of guard bytes: exactly expectLen
// characters of the text and a zero, nothing written after them.
void CheckFilter(TGetFilter getFilter, std::uint32_t destLen, std::size_t expectLen) {
  WinTest::Scope = "GetFilter destLen " + std::to_string(destLen);
  char buffer[256];
  std::memset(buffer, 0x7F, sizeof buffer);
  getFilter(buffer, destLen);
  CHECK(std::memcmp(buffer, FilterText.data(), expectLen) == 0);
  CHECK_EQ(static_cast<int>(buffer[expectLen]), 0);
  std::size_t untouched = expectLen + 1;
  while (untouched < sizeof buffer && buffer[untouched] == 0x7F) ++untouched;
  CHECK_EQ(untouched, sizeof buffer);
  WinTest::Scope.clear();
}

void CheckNames(TCanHandleFile canHandle) {
  struct TCase {
    const char* Name;
    int Expect;
  };
  const TCase cases[] = {
      {"C:\\data\\per__ab.dbf", 1},  // lower case is folded
      {"C:\\data\\PER1_AB0.DBF", 0}, // not one of the ten prefixes
      {"C:\\data\\DAT1_AB0.DBF", 1},
      {"C:\\data\\TAB2_xy.CDX", 1},
      {"C:\\data\\ORT__AB.DBV", 1},
      {"family.gdf", 1},
      {"C:\\x\\Family.Gdf", 1},
      {"C:\\data\\X.GED", 0},
      {"notes.dbf", 0},                // no table prefix
      {"P\xC9R__AB.DBF", 0},           // a non-ASCII letter never matches an ASCII one
      {"C:\\data.gdf\\notes", 0},      // the extension is looked for after the last delimiter
      {"C:per__ab.dbf", 1},            // ':' delimits too
      {"", 0},
  };
  for (const TCase& c : cases) {
    WinTest::Scope = std::string("CanHandleFile ") + c.Name;
    CHECK_EQ(static_cast<int>(canHandle(c.Name)), c.Expect);
  }
  WinTest::Scope.clear();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: WinHost DLL EXAMPLES WORK\n");
    return 2;
  }
  const std::string examples = argv[2], work = argv[3];

  const HMODULE dll = ::LoadLibraryA(argv[1]);
  if (!CHECK(dll != nullptr)) {
    std::fprintf(stderr, "LoadLibrary(%s) failed with error %lu\n", argv[1], ::GetLastError());
    return WinTest::Finish("WinHost");
  }

  // The exports by name and by ordinal: the same functions, and nothing at ordinal 4.
  const auto getFilter = Export<TGetFilter>(dll, "KinoraImportPluginV1GetFilter");
  const auto canHandle = Export<TCanHandleFile>(dll, "KinoraImportPluginV1CanHandleFile");
  const auto import = Export<TImport>(dll, "KinoraImportPluginV1");
  CHECK(getFilter != nullptr && canHandle != nullptr && import != nullptr);
  CHECK(Export<TGetFilter>(dll, MAKEINTRESOURCEA(1)) == getFilter);
  CHECK(Export<TCanHandleFile>(dll, MAKEINTRESOURCEA(2)) == canHandle);
  CHECK(Export<TImport>(dll, MAKEINTRESOURCEA(3)) == import);
  CHECK(::GetProcAddress(dll, MAKEINTRESOURCEA(4)) == nullptr);
  CHECK(::GetProcAddress(dll, "KinoraImportPluginV1GetFilter@8") == nullptr);  // no decorated names
  if (getFilter == nullptr || canHandle == nullptr || import == nullptr) return WinTest::Finish("WinHost");

  CheckFilter(getFilter, 20, 19);
  CheckFilter(getFilter, static_cast<std::uint32_t>(FilterText.size() + 1), FilterText.size());
  CheckFilter(getFilter, 1, 0);
  CheckFilter(getFilter, 65556, 19);  // only the low 16 bits count: 20
  CheckNames(canHandle);

  // A source that does not exist and a destination that cannot be written:
  // the call returns, whatever the unread third argument holds.
  const std::string unwritable = work + "\\no\\such\\dir\\out.ged";
  import((work + "\\missing.gdf").c_str(), unwritable.c_str(), 0xDEADBEEFu);
  import((work + "\\missing").c_str(), unwritable.c_str(), 0u);
  CHECK(!Exists(unwritable));

  // The example GDF file, imported twice into the same destination: the
  // first result is kept as the .backup of the second.
  const std::string gdf = work + "\\family.gdf";
  const std::string gdfOut = work + "\\example_gdf.ged";
  CHECK(::CopyFileA((examples + "\\family.gdf").c_str(), gdf.c_str(), FALSE));
  ::DeleteFileA(gdfOut.c_str());
  ::DeleteFileA((gdfOut + ".backup").c_str());
  import(gdf.c_str(), gdfOut.c_str(), 0u);
  const std::string first = ReadFile(gdfOut);
  CHECK(first.rfind("0 HEAD\r\n", 0) == 0);
  import(gdf.c_str(), gdfOut.c_str(), 0u);
  CHECK(ReadFile(gdfOut + ".backup") == first);
  CHECK(ReadFile(gdfOut).size() == first.size());

  // The example database: the import dialog runs the conversion.
  const std::string database = work + "\\database";
  const std::string databaseOut = work + "\\example.ged";
  CHECK(CopyFolder(examples + "\\database", database));
  ::DeleteFileA(databaseOut.c_str());
  import((database + "\\PER__EX.DBF").c_str(), databaseOut.c_str(), 0u);
  CHECK(ReadFile(databaseOut).rfind("0 HEAD\r\n", 0) == 0);

  CHECK(::FreeLibrary(dll));
  return WinTest::Finish("WinHost");
}
