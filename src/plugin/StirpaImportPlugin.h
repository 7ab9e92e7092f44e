/* The three exports of the import plug-in: the whole interface a host sees.
 *
 * The host asks KinoraImportPluginV1GetFilter for the line of its file-open
 * dialog, asks KinoraImportPluginV1CanHandleFile whether a chosen file can be
 * imported, and calls KinoraImportPluginV1 with that file and the name of the
 * GEDCOM file to write; when that call returns, the GEDCOM file exists.
 *
 * Undecorated names with C linkage; the standard calling convention of 32-bit
 * Windows (ordinals 1 to 3 in StirpaImportPlugin.def). No export returns an
 * error or lets one escape. This header can be included from C and C++.
 */
#ifndef STIRPA_IMPORT_PLUGIN_H
#define STIRPA_IMPORT_PLUGIN_H

#include <stdint.h>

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

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the filter line into dest, zero-terminated. Only the low 16 bits of
 * destLen count: the buffer's size in characters, at least 1. A longer text is
 * cut to destLen - 1 characters. */
KINORA_EXPORT void KINORA_CALL KinoraImportPluginV1GetFilter(char* dest, uint32_t destLen);

/* 1 when the file (a full path or a bare name) is one the plug-in can import,
 * else 0. Only the name is looked at; the file need not exist. */
KINORA_EXPORT uint8_t KINORA_CALL KinoraImportPluginV1CanHandleFile(const char* fileName);

/* Imports srcFile and writes the GEDCOM file destFile. The third argument is
 * part of the calling contract (three 32-bit arguments) and is never read. */
KINORA_EXPORT void KINORA_CALL KinoraImportPluginV1(const char* srcFile, const char* destFile,
                                                    uint32_t reserved);

#ifdef __cplusplus
}
#endif

#endif
