// The GEDCOM reader on arbitrary bytes, followed by the writer, the way the
// host converts a file: a GDF file with the IBM PC character set forced from
// its CHAR line on (STIRPA_FUZZ_FORCED_IBMPC), or a GEDCOM file of another
// program in the character set its byte-order mark and CHAR line give. The
// written file must pass the checks of CheckWrittenGedcom.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "model/FamTree.h"
#include "plugin/ImportDispatch.h"

#ifndef STIRPA_FUZZ_FORCED_IBMPC
#error "STIRPA_FUZZ_FORCED_IBMPC must be 0 or 1"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string source = Fuzz::ScratchFile(STIRPA_FUZZ_FORCED_IBMPC ? "input.gdf" : "input.ged");
  static const std::string dest = Fuzz::ScratchFile("output.ged");
  Fuzz::WriteFile(source, std::string_view(reinterpret_cast<const char*>(data), size));
  Fuzz::RemoveFile(dest);
  Fuzz::RemoveFile(dest + ".backup");

  if (STIRPA_FUZZ_FORCED_IBMPC)
    StirpaImportPlugin::RunGdfImport(source, dest);
  else
    StirpaImportPlugin::RunGedcomImport(source, dest);
  // The tree of this input goes now, so that it is not taken for a leak of the next.
  FreeCurrentTree();

  std::string written;
  if (!Fuzz::ReadFile(dest, written)) Fuzz::Fail("no file was written", dest);
  Fuzz::CheckWrittenGedcom(written);
  return 0;
}
