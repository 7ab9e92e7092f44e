// File services over the Win32 file calls. The open modes are the system's
// share modes, so that another program (or another open in this one) that
// holds a file the way a mode forbids makes the open fail. Reads and writes
// loop over short transfers; errors become EInOutError with the file name and
// the system's description of the cause.
#include "platform/Files.h"

#include <windows.h>
#undef DeleteFile

#include <algorithm>
#include <vector>

namespace {

// The handle is stored as an integer in the class, and the system calls need it as HANDLE.
HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// The system's text for an error code, without the line end it carries.
std::string SystemMessage(DWORD err) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
  // text, which LocalFree releases below.
  const DWORD n = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, err,
      0, reinterpret_cast<char*>(&text), 0, nullptr);
  // Falls back to "error " and the code when the system has no text for it.
  std::string message = n != 0 && text != nullptr ? std::string(text, n) : "error " + std::to_string(err);
  if (text != nullptr) ::LocalFree(text);
  // Trailing line ends, spaces and full stops are removed, so the text ends the message
  // RaiseIoError builds.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                              message.back() == '.'))
    message.pop_back();
  return message;
}

[[noreturn]] void RaiseIoError(const std::string& fileName, const char* operation, DWORD err) {
  // The message is the operation, the file name in quotes, a colon and the system's text.
  throw EInOutError(std::string(operation) + " \"" + fileName + "\": " + SystemMessage(err));
}

// ':' counts as a delimiter, so that a drive prefix such as "C:" is joined without a backslash.
bool IsDelimiter(char c) { return c == '\\' || c == '/' || c == ':'; }

// ("", "a") gives "a", ("C:", "a") gives "C:a", and ("dir", "a") gives "dir\a".
std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (IsDelimiter(dir.back())) return dir + name;
  return dir + '\\' + name;
}

// ReadFile and WriteFile take 32-bit counts.
DWORD Chunk(std::size_t n) { return static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30)); }

}  // namespace

TBinaryFile::~TBinaryFile() {
  // A failed close is not reported here; Close reports one.
  if (IsOpen()) ::CloseHandle(AsHandle(Handle));
}

TBinaryFile::TBinaryFile(TBinaryFile&& other) noexcept
    : Handle(other.Handle), FileName(std::move(other.FileName)) {
  // Only one object owns the handle, so only one of them closes it.
  other.Handle = ClosedHandle;
}

TBinaryFile& TBinaryFile::operator=(TBinaryFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) ::CloseHandle(AsHandle(Handle));
    Handle = other.Handle;
    FileName = std::move(other.FileName);
    other.Handle = ClosedHandle;
  }
  return *this;
}

bool TBinaryFile::Open(const std::string& fileName, TMode mode) {
  // Any open handle is closed first. On failure the object stays closed, but FileName is set, so
  // later errors still name the file.
  if (IsOpen()) ::CloseHandle(AsHandle(Handle));
  Handle = ClosedHandle;
  FileName = fileName;
  DWORD access = GENERIC_READ;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case TMode::Read: break;
    // No sharing at all: the open fails while any other open holds the file, and it blocks every
    // later open.
    case TMode::ReadExclusive: share = 0; break;
    // Others may still read the file, but neither this open nor any other may write while another
    // open holds it for writing.
    case TMode::ReadWriteDenyWrite: access = GENERIC_READ | GENERIC_WRITE; share = FILE_SHARE_READ; break;
    // Truncated only once the open has succeeded: a file that another open
    // holds against writing stays intact.
    case TMode::Create: access = GENERIC_WRITE; share = FILE_SHARE_READ; disposition = OPEN_ALWAYS; break;
  }
  // An empty name fails after the old handle is closed.
  if (fileName.empty()) return false;
  // A directory cannot be opened without FILE_FLAG_BACKUP_SEMANTICS: it is no file.
  const HANDLE h = ::CreateFileA(fileName.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // The new handle is at position 0, so SetEndOfFile empties an existing file. If that fails, the
  // handle is closed and Open reports false.
  if (mode == TMode::Create && !::SetEndOfFile(h)) {
    ::CloseHandle(h);
    return false;
  }
  Handle = reinterpret_cast<std::intptr_t>(h);
  return true;
}

// Returns fewer than n bytes only at the end of the file: ERROR_HANDLE_EOF and a read of zero
// bytes both end the loop, and any other error throws.
std::size_t TBinaryFile::Read(void* buffer, std::size_t n) {
  if (!IsOpen()) RaiseIoError(FileName, "Read", ERROR_INVALID_HANDLE);
  auto* p = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    DWORD got = 0;
    if (!::ReadFile(AsHandle(Handle), p + done, Chunk(n - done), &got, nullptr)) {
      const DWORD err = ::GetLastError();
      if (err == ERROR_HANDLE_EOF) break;
      RaiseIoError(FileName, "Read", err);
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

void TBinaryFile::Write(const void* buffer, std::size_t n) {
  if (!IsOpen()) RaiseIoError(FileName, "Write", ERROR_INVALID_HANDLE);
  const auto* p = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    DWORD put = 0;
    if (!::WriteFile(AsHandle(Handle), p + done, Chunk(n - done), &put, nullptr))
      RaiseIoError(FileName, "Write", ::GetLastError());
    // A write that moves no bytes would loop for ever; it is raised as a write fault instead.
    if (put == 0) RaiseIoError(FileName, "Write", ERROR_WRITE_FAULT);
    done += put;
  }
}

std::uint64_t TBinaryFile::Size() const {
  if (!IsOpen()) RaiseIoError(FileName, "Size of", ERROR_INVALID_HANDLE);
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(AsHandle(Handle), &size)) RaiseIoError(FileName, "Size of", ::GetLastError());
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::uint64_t TBinaryFile::Position() const {
  if (!IsOpen()) RaiseIoError(FileName, "Position in", ERROR_INVALID_HANDLE);
  LARGE_INTEGER zero{}, pos{};
  // A move of zero bytes from the current position returns that position.
  if (!::SetFilePointerEx(AsHandle(Handle), zero, &pos, FILE_CURRENT))
    RaiseIoError(FileName, "Position in", ::GetLastError());
  return static_cast<std::uint64_t>(pos.QuadPart);
}

void TBinaryFile::Seek(std::uint64_t position) {
  if (!IsOpen()) RaiseIoError(FileName, "Seek in", ERROR_INVALID_HANDLE);
  // A position above INT64_MAX would become negative as LONGLONG, so it is raised as a negative
  // seek.
  if (position > static_cast<std::uint64_t>(INT64_MAX)) RaiseIoError(FileName, "Seek in", ERROR_NEGATIVE_SEEK);
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(position);
  if (!::SetFilePointerEx(AsHandle(Handle), to, nullptr, FILE_BEGIN)) RaiseIoError(FileName, "Seek in", ::GetLastError());
}

// Like Position and Size, this throws on a closed file.
bool TBinaryFile::Eof() const { return Position() >= Size(); }

void TBinaryFile::Close() {
  if (!IsOpen()) return;
  const HANDLE h = AsHandle(Handle);
  // The handle is cleared before the close, so a failed close still leaves the object closed and
  // the destructor does not close it again.
  Handle = ClosedHandle;
  if (!::CloseHandle(h)) RaiseIoError(FileName, "Close", ::GetLastError());
}

bool FileExists(const std::string& fileName) {
  if (fileName.empty()) return false;
  const DWORD attributes = ::GetFileAttributesA(fileName.c_str());
  // A directory does not count as a file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DeleteFile(const std::string& fileName) {
  return FileExists(fileName) && ::DeleteFileA(fileName.c_str()) != 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  // MoveFileA refuses an existing target.
  if (oldName.empty() || newName.empty()) return false;
  // Returns false when MoveFileA fails, for example because the target exists.
  return ::MoveFileA(oldName.c_str(), newName.c_str()) != 0;
}

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
  // Wildcards would make the directory search below a pattern match.
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return {};
  const std::string exact = JoinPath(dir, name);
  if (FileExists(exact)) return exact;
  // A name that holds a path delimiter is found only by its exact spelling.
  if (name.find_first_of("\\/:") != std::string::npos) return {};
  // A directory that distinguishes case: look for a spelling of the name.
  WIN32_FIND_DATAA entry;
  // Enumerates every entry of the directory ("." when dir is empty) and compares names with
  // SameFileNameNoCase.
  const HANDLE find = ::FindFirstFileA(JoinPath(dir.empty() ? "." : dir, "*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return {};
  std::vector<std::string> matches;
  do {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && SameFileNameNoCase(name, entry.cFileName))
      matches.emplace_back(entry.cFileName);
  } while (::FindNextFileA(find, &entry));
  ::FindClose(find);
  // Sorting makes the choice repeatable when several spellings match: the comparison is byte by
  // byte, so "A.TXT" comes before "a.txt".
  std::sort(matches.begin(), matches.end());
  for (const std::string& m : matches) {
    const std::string path = JoinPath(dir, m);
    if (FileExists(path)) return path;
  }
  return {};
}

std::string FileNameAsAnsi(std::string_view path) {
  // Only '\' and '/' split the name: "C:\data\x.ged" gives "x.ged", but "C:x.ged" stays whole.
  if (const std::size_t slash = path.find_last_of("\\/"); slash != std::string_view::npos)
    path.remove_prefix(slash + 1);
  return std::string(path);
}
