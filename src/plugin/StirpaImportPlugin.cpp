// The three exports. Each one is a thin wrapper over ImportDispatch that
// catches everything: the host has no way to receive an error, and an
// exception must never unwind into its frames.
#include "plugin/StirpaImportPlugin.h"

#include <string>

#include "plugin/ImportDispatch.h"

extern "C" {

void KINORA_CALL KinoraImportPluginV1GetFilter(char* dest, uint32_t destLen) {
  StirpaImportPlugin::CopyFilterText(dest, destLen);
}

uint8_t KINORA_CALL KinoraImportPluginV1CanHandleFile(const char* fileName) {
  if (fileName == nullptr) return 0;
  try {
    return StirpaImportPlugin::CanHandleFile(fileName) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void KINORA_CALL KinoraImportPluginV1(const char* srcFile, const char* destFile, uint32_t) {
  if (srcFile == nullptr || destFile == nullptr) return;
  try {
    StirpaImportPlugin::RunImport(srcFile, destFile);
  } catch (...) {
    // Nothing to report to: the host learns of a failure by the missing GEDCOM file.
  }
}

}  // extern "C"
