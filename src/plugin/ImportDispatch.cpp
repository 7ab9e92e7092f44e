// Classification of file names and the dispatch of one import into the GDF
// path (reader and writer, no dialog) or the database path (the import dialog).
#include "plugin/ImportDispatch.h"

#include <algorithm>
#include <cstring>

#include "gedcom/CharSets.h"
#include "gedcom/write/GedcomWriter.h"
#include "gedcom/read/GedcomReader.h"
#include "gedcom/read/ReaderSettings.h"
#include "model/FamTree.h"
#include "stirpa/StirpaImportForm.h"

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

namespace {

// The read and the write of a GEDCOM file, whatever its dialect; the caller
// has set the reader's character set.
void ReadAndWriteGedcom(const std::string& srcFile, const std::string& destFile, TReadProgress* progress) {
  TGedcomReaderSettings& settings = GedcomReaderSettings();
  // A fresh tree replaces the tree of the last import.
  NewCurrentTree();

  // Problem notes are on for the read only; the file is not kept open, no
  // import source. A file that cannot be opened leaves the tree empty and an
  // empty GEDCOM file is written, as for any content.
  settings.ProblemNotes = true;
  ReadGEDCOMFile(srcFile, progress, /*keepOpen=*/false, /*importSource=*/nullptr);
  settings.ProblemNotes = false;

  // Raises EInOutError when destFile cannot be written; the caller decides.
  WriteGEDCOMFile(destFile, /*writeAll=*/true, /*hideLiving=*/false, /*fullNameForAll=*/true,
                  /*writeNameVariants=*/true, /*useSecondFileReference=*/true, /*reopenAfterWrite=*/false);
}

}  // namespace

bool IsGedcomFileName(std::string_view fileName) { return UpCaseAscii(ExtractFileExt(fileName)) == ".GED"; }

bool RunGdfImport(const std::string& srcFile, const std::string& destFile, TReadProgress* progress) {
  // GDF files are read with the IBM PC character set from their CHAR line on;
  // the switch stays on for later reads.
  TGedcomReaderSettings& settings = GedcomReaderSettings();
  settings.ForcedCharSetOn = true;
  settings.ForcedCharSet = csIBMPC;
  ReadAndWriteGedcom(srcFile, destFile, progress);
  return true;
}

bool RunGedcomImport(const std::string& srcFile, const std::string& destFile, TReadProgress* progress) {
  // The file's own byte-order mark and CHAR line choose its character set;
  // the switch of an earlier GDF read is put back afterwards, also when the
  // writer fails.
  TGedcomReaderSettings& settings = GedcomReaderSettings();
  struct TRestore {
    TGedcomReaderSettings& Settings;
    bool On;
    std::uint8_t Code;
    ~TRestore() {
      Settings.ForcedCharSetOn = On;
      Settings.ForcedCharSet = Code;
    }
  } restore{settings, settings.ForcedCharSetOn, settings.ForcedCharSet};
  settings.ForcedCharSetOn = false;
  ReadAndWriteGedcom(srcFile, destFile, progress);
  return true;
}

bool RunDatabaseImport(const std::string& databaseDir, const std::string& databaseSuffix,
                       const std::string& destFile, const TImportHost& host) {
  // The import dialog (stirpa) opens the tables, converts them, writes
  // destFile and closes; it reports its own errors through the error box and
  // then closes without writing. It is released when this call returns.
  TStirpaImportForm form;
  form.DatabaseDir = databaseDir;
  form.DatabaseSuffix = databaseSuffix;
  form.DestFileName = destFile;
  form.SetView(host.DialogView);
  form.ShowModal();
  return form.Completed();
}

bool RunImport(const std::string& srcFile, const std::string& destFile, const TImportHost& host) {
  if (ImportPathOf(srcFile) == TImportPath::Database)
    return RunDatabaseImport(DatabaseDirOf(srcFile), DatabaseSuffixOf(srcFile), destFile, host);
  return RunGdfImport(srcFile, destFile, host.ReadProgress);
}

}  // namespace StirpaImportPlugin
