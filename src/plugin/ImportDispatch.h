// The plug-in's decisions about a file name and the dispatch of one import,
// as plain C++ functions. The exports in StirpaImportPlugin.cpp wrap them and
// catch everything; the command-line host calls them directly so that it can
// learn whether an import failed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Whether '/' separates path components as well as '\' and ':'. On Windows a
// file name handed over by the host uses '\' (and ':' after a drive letter);
// elsewhere '/' is the system's own delimiter, so that /data/PER__AB.DBF is
// taken like C:\data\PER__AB.DBF.
#ifndef STIRPA_SLASH_IS_PATH_DELIMITER
#if defined(_WIN32)
#define STIRPA_SLASH_IS_PATH_DELIMITER 0
#else
#define STIRPA_SLASH_IS_PATH_DELIMITER 1
#endif
#endif

class TFormView;
class TReadProgress;

namespace StirpaImportPlugin {

// The line for the host's file-open dialog: a description, '|', and the patterns.
inline constexpr std::string_view FilterText =
    "Stirpa (V3.4, V4.0 classic & GDF)|dat__??.dbf;dat1_???.dbf;*.gdf";

// Copies FilterText into dest with a terminating zero. destLen counts modulo
// 65536; the text is cut to destLen - 1 characters when it does not fit. A
// size of 0 (outside the calling contract) writes nothing.
void CopyFilterText(char* dest, std::uint32_t destLen) noexcept;

bool IsPathDelimiter(char c) noexcept;

// The part from the last '.' after the last path delimiter, dot included; empty when there is none.
std::string_view ExtractFileExt(std::string_view path) noexcept;
// The part after the last path delimiter; the whole string when there is none.
std::string_view ExtractFileName(std::string_view path) noexcept;
// Everything up to and including the last path delimiter; empty when there is none.
std::string_view ExtractFileDir(std::string_view path) noexcept;

// Upper-cases the ASCII letters a-z only; every other byte, accented letters
// included, stays as it is.
std::string UpCaseAscii(std::string_view text);

// The first five characters of the name of a database file, one per table.
struct TTablePrefix {
  std::string_view Prefix;
  std::string_view Table;  // what the table holds, for messages
};
// In the order in which a file name is tested against them.
inline constexpr std::array<TTablePrefix, 10> TablePrefixes{{
    {"ABK__", "abbreviations"},
    {"DAT__", "subject areas"},
    {"DDEF_", "not read by the import"},
    {"FAM__", "families"},
    {"ORT__", "places"},
    {"PER__", "persons"},
    {"REG__", "register"},
    {"TAB1_", "name links"},
    {"TAB2_", "person and family links"},
    {"DAT1_", "subject areas"},
}};

enum class TFileKind {
  NotAccepted,   // the plug-in cannot import the file
  GdfFile,       // extension .GDF, whatever the name
  DatabaseFile,  // a table, memo or index file whose name starts with a table prefix
};

// What KinoraImportPluginV1CanHandleFile decides for a full path or a bare name.
TFileKind ClassifyFile(std::string_view fileName);
// The table prefix a database file name starts with (after upper-casing), or
// nullptr when it starts with none. Only the name is looked at, not the extension.
const TTablePrefix* MatchTablePrefix(std::string_view fileName);
inline bool CanHandleFile(std::string_view fileName) {
  return ClassifyFile(fileName) != TFileKind::NotAccepted;
}

enum class TImportPath { Gdf, Database };
// The path KinoraImportPluginV1 takes: the database path for the extensions
// .DBF, .CDX and .DBV (no prefix test), the GDF path for every other one.
TImportPath ImportPathOf(std::string_view srcFile);

// The database directory of a source file, with its trailing delimiter.
std::string DatabaseDirOf(std::string_view srcFile);
// Characters 6 and 7 of the file name, as they stand (fewer for a shorter
// name): AB for PER__AB.DBF and for DAT1_AB0.DBF.
std::string DatabaseSuffixOf(std::string_view srcFile);

// What a host may add to an import. The exports add nothing; the
// command-line host shows the import dialog and the progress of a read in a
// terminal.
struct TImportHost {
  TFormView* DialogView = nullptr;  // shows the import dialog of the database path; not owned
  TReadProgress* ReadProgress = nullptr;  // shows the progress of a GDF read; not owned
};

// Whether a file name has the extension .GED in any letter case: a GEDCOM
// file of another program. The plug-in does not take such a file (it is
// NotAccepted); the command-line host converts it with RunGedcomImport.
bool IsGedcomFileName(std::string_view fileName);

// One import each. They return true when the import ran to its end and
// false when it ended early after having reported why (the database path
// reports through the import dialog's error box). Exceptions that no step
// handles, such as the writer's EInOutError, propagate to the caller.
// RunGdfImport reads with the IBM PC character set forced from the CHAR line
// on; progress, when given, is the bar the reader advances (the exports pass none).
bool RunGdfImport(const std::string& srcFile, const std::string& destFile, TReadProgress* progress = nullptr);
// The same reader and writer for a GEDCOM file of another program: a fresh
// tree, problem notes on for the read, no forced character set (the file's
// byte-order mark and CHAR line decide), then the file is written as for a
// GDF file. The reader's character-set switch is as before afterwards.
bool RunGedcomImport(const std::string& srcFile, const std::string& destFile, TReadProgress* progress = nullptr);
bool RunDatabaseImport(const std::string& databaseDir, const std::string& databaseSuffix,
                       const std::string& destFile, const TImportHost& host = {});
// Chooses the path by ImportPathOf and runs it.
bool RunImport(const std::string& srcFile, const std::string& destFile, const TImportHost& host = {});

}  // namespace StirpaImportPlugin
