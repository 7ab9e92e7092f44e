// A whole database import on arbitrary table and memo bytes. The input holds
// sixteen files separated by Fuzz::FileSeparator: each of the eight tables
// (in the order of TableNames) followed by its memo file. The memo bytes are
// written under every memo extension, so that a table whose version byte
// changes still finds them; an empty memo piece means no memo file. When the
// import writes its GEDCOM file, that file must pass CheckWrittenGedcom.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/FamTree.h"
#include "platform/Forms.h"
#include "plugin/ImportDispatch.h"

namespace {

constexpr std::array<const char*, 8> TableNames{"REG__FZ", "DAT__FZ", "ABK__FZ", "ORT__FZ",
                                                "TAB1_FZ", "TAB2_FZ", "PER__FZ", "FAM__FZ"};
constexpr std::array<const char*, 3> MemoExtensions{".DBV", ".DBT", ".FPT"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    // The import reports its errors through the error box; here they are expected.
    SetErrorBoxHandler([](const std::string&, const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string dir = Fuzz::ScratchDir() + "/";
  const std::string dest = dir + "output.ged";

  const auto files = Fuzz::SplitFiles(data, size, 2 * TableNames.size());
  for (std::size_t t = 0; t < TableNames.size(); ++t) {
    const std::string base = dir + TableNames[t];
    Fuzz::WriteFile(base + ".DBF", files[2 * t]);
    for (const char* ext : MemoExtensions) {
      if (files[2 * t + 1].empty())
        Fuzz::RemoveFile(base + ext);
      else
        Fuzz::WriteFile(base + ext, files[2 * t + 1]);
    }
  }
  Fuzz::RemoveFile(dest);
  Fuzz::RemoveFile(dest + ".backup");

  const bool completed = StirpaImportPlugin::RunDatabaseImport(dir, "FZ", dest);
  FreeCurrentTree();

  std::string written;
  const bool exists = Fuzz::ReadFile(dest, written);
  if (completed && !exists) Fuzz::Fail("the import completed without writing its file", dest);
  if (exists) Fuzz::CheckWrittenGedcom(written);
  return 0;
}
