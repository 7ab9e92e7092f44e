#include "plugin/StirpaImportPlugin.h"

extern "C" {
void KINORA_CALL KinoraImportPluginV1GetFilter(char* dest, std::uint32_t destLen) {
  if (dest != nullptr && (destLen & 0xFFFF) > 0) dest[0] = 0;
}
std::uint8_t KINORA_CALL KinoraImportPluginV1CanHandleFile(const char*) { return 0; }
void KINORA_CALL KinoraImportPluginV1(const char*, const char*, std::uint32_t) {}
}
