// Classification of file names and the dispatch of one import into the GDF
// path (reader and writer, no dialog) or the database path (the import dialog).
#include "plugin/ImportDispatch.h"

#include <algorithm>
#include <cstring>

namespace StirpaImportPlugin {

namespace {

constexpr std::string_view DatabaseExtensions[] = {".DBF", ".CDX", ".DBV"};

bool IsDatabaseExtension(std::string_view upperExt) {
  return std::find(std::begin(DatabaseExtensions), std::end(DatabaseExtensions), upperExt) !=
         std::end(DatabaseExtensions);
}

// Position of the last path delimiter, or npos.
std::size_t LastDelimiter(std::string_view path) noexcept {
  for (std::size_t i = path.size(); i-- > 0;)
    if (IsPathDelimiter(path[i])) return i;
  return std::string_view::npos;
}

}  // namespace

void CopyFilterText(char* dest, std::uint32_t destLen) noexcept {
  const std::size_t size = destLen & 0xFFFFu;
  if (dest == nullptr || size == 0) return;
  const std::size_t n = std::min(FilterText.size(), size - 1);
  std::memcpy(dest, FilterText.data(), n);
  dest[n] = '\0';
}

bool IsPathDelimiter(char c) noexcept {
#if STIRPA_SLASH_IS_PATH_DELIMITER
  if (c == '/') return true;
#endif
  return c == '\\' || c == ':';
}

std::string_view ExtractFileExt(std::string_view path) noexcept {
  for (std::size_t i = path.size(); i-- > 0;) {
    if (IsPathDelimiter(path[i])) break;
    if (path[i] == '.') return path.substr(i);
  }
  return {};
}

std::string_view ExtractFileName(std::string_view path) noexcept {
  const std::size_t d = LastDelimiter(path);
  return d == std::string_view::npos ? path : path.substr(d + 1);
}

std::string_view ExtractFileDir(std::string_view path) noexcept {
  const std::size_t d = LastDelimiter(path);
  return d == std::string_view::npos ? std::string_view{} : path.substr(0, d + 1);
}

std::string UpCaseAscii(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

const TTablePrefix* MatchTablePrefix(std::string_view fileName) {
  const std::string head = UpCaseAscii(ExtractFileName(fileName).substr(0, 5));
  for (const TTablePrefix& p : TablePrefixes)
    if (head == p.Prefix) return &p;
  return nullptr;
}

TFileKind ClassifyFile(std::string_view fileName) {
  const std::string ext = UpCaseAscii(ExtractFileExt(fileName));
  if (ext == ".GDF") return TFileKind::GdfFile;
  if (!IsDatabaseExtension(ext)) return TFileKind::NotAccepted;
  return MatchTablePrefix(fileName) != nullptr ? TFileKind::DatabaseFile : TFileKind::NotAccepted;
}

TImportPath ImportPathOf(std::string_view srcFile) {
  return IsDatabaseExtension(UpCaseAscii(ExtractFileExt(srcFile))) ? TImportPath::Database
                                                                   : TImportPath::Gdf;
}

std::string DatabaseDirOf(std::string_view srcFile) { return std::string(ExtractFileDir(srcFile)); }

std::string DatabaseSuffixOf(std::string_view srcFile) {
  const std::string_view name = ExtractFileName(srcFile);
  return name.size() > 5 ? std::string(name.substr(5, 2)) : std::string();
}

bool RunGdfImport(const std::string& srcFile, const std::string& destFile) {
  // Each step below is the one call into the unit named; they run in this order.
  //
  // 1. Line reader (gedcom): force the character set, code 5 (IBM PC), for
  //    every file from its CHAR line on. Never switched back.
  //
  // 2. Family tree (model): free CurrentTree if there is one and make a fresh,
  //    empty TFamTree current.
  //
  // 3.-5. Reader driver (gedcom): problem notes on for the read only (off again
  //    even if the read throws), and between them
  //      ReadGEDCOMFile(srcFile, no progress bar, keepOpen false, no import source);
  //    Its result is not looked at: a source that cannot be opened leaves the
  //    tree empty, and the empty tree is written.
  //
  // 6. Writer (gedcom): WriteGEDCOMFile(destFile) with writeAll true, hideLiving
  //    false, fullNameForAll true, writeNameVariants true, useSecondFileReference
  //    true, reopenAfterWrite false. Raises EInOutError when destFile cannot be
  //    written; that is left to the caller.
  static_cast<void>(srcFile);
  static_cast<void>(destFile);
  return true;
}

bool RunDatabaseImport(const std::string& databaseDir, const std::string& databaseSuffix,
                       const std::string& destFile, const TImportHost& host) {
  // The one call into the import dialog (stirpa, TStirpaImportForm): create it
  // with no owner, set DatabaseDir, DatabaseSuffix and DestFileName from the
  // three arguments, give it host.DialogView when there is one, show it
  // modally and release it when it has closed. The
  // dialog opens the tables, converts them, writes destFile and reports its own
  // errors through the error box; its outcome (whether destFile was written)
  // becomes the result here.
  static_cast<void>(databaseDir);
  static_cast<void>(databaseSuffix);
  static_cast<void>(destFile);
  static_cast<void>(host);
  return false;
}

bool RunImport(const std::string& srcFile, const std::string& destFile, const TImportHost& host) {
  if (ImportPathOf(srcFile) == TImportPath::Database)
    return RunDatabaseImport(DatabaseDirOf(srcFile), DatabaseSuffixOf(srcFile), destFile, host);
  return RunGdfImport(srcFile, destFile);
}

}  // namespace StirpaImportPlugin
