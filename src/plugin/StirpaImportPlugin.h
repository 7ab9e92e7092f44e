// The three exports of the import plug-in, with C linkage.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define KINORA_CALL __stdcall
#else
#define KINORA_CALL
#endif

#if defined(_WIN32)
#define KINORA_EXPORT __declspec(dllexport)
#else
#define KINORA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
KINORA_EXPORT void KINORA_CALL KinoraImportPluginV1GetFilter(char* dest, std::uint32_t destLen);
KINORA_EXPORT std::uint8_t KINORA_CALL KinoraImportPluginV1CanHandleFile(const char* fileName);
KINORA_EXPORT void KINORA_CALL KinoraImportPluginV1(const char* srcFile, const char* destFile, std::uint32_t unused);
}
