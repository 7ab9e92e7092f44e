// File services over POSIX calls. Reads and writes retry on interruption and
// on short transfers; errors become EInOutError with the file name and the
// system's description of the cause. A run of small reads in order is served
// from a block read ahead (Files.h).
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/CodePages.h"

namespace {

// Read-ahead (TBinaryFile): the first and the largest block asked of the system.
constexpr std::size_t MinReadAhead = std::size_t{8} << 10;
constexpr std::size_t MaxReadAhead = std::size_t{64} << 10;

[[noreturn]] void RaiseIoError(const std::string& fileName, const char* operation, int err) {
  throw EInOutError(std::string(operation) + " \"" + fileName + "\": " + std::strerror(err));
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + '/' + name;
}

}  // namespace

namespace {

// The descriptor a TBinaryFile holds in its handle.
int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

TBinaryFile::~TBinaryFile() {
  if (IsOpen()) ::close(Descriptor(Handle));
}

TBinaryFile::TBinaryFile(TBinaryFile&& other) noexcept
    : Handle(other.Handle),
      FileName(std::move(other.FileName)),
      Ahead(std::move(other.Ahead)),
      AheadOrigin(other.AheadOrigin),
      AheadLen(other.AheadLen),
      AheadPos(other.AheadPos),
      AheadNext(other.AheadNext) {
  other.Handle = ClosedHandle;
  other.DropReadAhead();
}

TBinaryFile& TBinaryFile::operator=(TBinaryFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) ::close(Descriptor(Handle));
    Handle = other.Handle;
    FileName = std::move(other.FileName);
    Ahead = std::move(other.Ahead);
    AheadOrigin = other.AheadOrigin;
    AheadLen = other.AheadLen;
    AheadPos = other.AheadPos;
    AheadNext = other.AheadNext;
    other.Handle = ClosedHandle;
    other.DropReadAhead();
  }
  return *this;
}

void TBinaryFile::DropReadAhead() {
  AheadOrigin = 0;
  AheadLen = AheadPos = 0;
  AheadNext = 0;
}

bool TBinaryFile::Open(const std::string& fileName, TMode mode) {
  if (IsOpen()) ::close(Descriptor(Handle));
  Handle = ClosedHandle;
  DropReadAhead();
  FileName = fileName;
  int flags = O_CLOEXEC;
  int lock = 0;
  switch (mode) {
    case TMode::Read: flags |= O_RDONLY; break;
    case TMode::ReadExclusive: flags |= O_RDONLY; lock = LOCK_EX; break;
    case TMode::ReadWriteDenyWrite: flags |= O_RDWR; lock = LOCK_EX; break;
    // Not truncated at open: a file that another open holds locked stays intact.
    case TMode::Create: flags |= O_WRONLY | O_CREAT; lock = LOCK_EX; break;
  }
  int fd;
  do fd = ::open(fileName.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return false;
  }
  if (lock != 0) {
    int rc;
    do rc = ::flock(fd, lock | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      ::close(fd);
      return false;
    }
  }
  if (mode == TMode::Create && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return false;
  }
  Handle = fd;
  return true;
}

std::size_t TBinaryFile::Read(void* buffer, std::size_t n) {
  if (!IsOpen()) RaiseIoError(FileName, "Read", EBADF);
  if (n == 0) return 0;
  auto* p = static_cast<char*>(buffer);
  const int fd = Descriptor(Handle);
  // Reads into to[0..want) until at least least bytes are there or the file ends.
  const auto readAtLeast = [&](char* to, std::size_t least, std::size_t want) {
    std::size_t got = 0;
    while (got < least) {
      const ssize_t r = ::read(fd, to + got, want - got);
      if (r < 0) {
        if (errno == EINTR) continue;
        RaiseIoError(FileName, "Read", errno);
      }
      if (r == 0) break;
      got += static_cast<std::size_t>(r);
    }
    return got;
  };
  std::size_t done = std::min(n, AheadLen - AheadPos);
  if (done > 0) {
    std::memcpy(p, Ahead.get() + AheadPos, done);
    AheadPos += done;
    if (done == n) return n;
  }
  const std::size_t rest = n - done;
  if (AheadNext == 0 || rest >= AheadNext) {
    // As asked: the first read after a seek, and large ones.
    if (AheadLen > 0) {
      AheadOrigin += AheadLen;
      AheadLen = AheadPos = 0;
    }
    done += readAtLeast(p + done, rest, rest);
    if (AheadNext == 0) AheadNext = MinReadAhead;
    return done;
  }
  // A run of reads in order: the next block of the file comes into Ahead.
  if (!Ahead) Ahead = std::make_unique<char[]>(MaxReadAhead);
  if (AheadLen > 0) {
    AheadOrigin += AheadLen;
  } else {
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at < 0) RaiseIoError(FileName, "Read", errno);
    AheadOrigin = static_cast<std::uint64_t>(at);
  }
  AheadLen = AheadPos = 0;
  AheadLen = readAtLeast(Ahead.get(), rest, AheadNext);
  AheadPos = std::min(rest, AheadLen);
  std::memcpy(p + done, Ahead.get(), AheadPos);
  AheadNext = std::min(2 * AheadNext, MaxReadAhead);
  return done + AheadPos;
}

void TBinaryFile::Write(const void* buffer, std::size_t n) {
  if (!IsOpen()) RaiseIoError(FileName, "Write", EBADF);
  if (AheadLen > 0) {
    // The system's position goes back to the caller's, behind what was read ahead.
    if (::lseek(Descriptor(Handle), static_cast<off_t>(AheadOrigin + AheadPos), SEEK_SET) < 0)
      RaiseIoError(FileName, "Write", errno);
  }
  DropReadAhead();
  const auto* p = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t put = ::write(Descriptor(Handle), p + done, n - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      RaiseIoError(FileName, "Write", errno);
    }
    if (put == 0) RaiseIoError(FileName, "Write", EIO);
    done += static_cast<std::size_t>(put);
  }
}

std::uint64_t TBinaryFile::Size() const {
  struct stat st;
  if (!IsOpen()) RaiseIoError(FileName, "Size of", EBADF);
  if (::fstat(Descriptor(Handle), &st) != 0) RaiseIoError(FileName, "Size of", errno);
  return static_cast<std::uint64_t>(st.st_size);
}

std::uint64_t TBinaryFile::Position() const {
  if (!IsOpen()) RaiseIoError(FileName, "Position in", EBADF);
  if (AheadLen > 0) return AheadOrigin + AheadPos;
  const off_t pos = ::lseek(Descriptor(Handle), 0, SEEK_CUR);
  if (pos < 0) RaiseIoError(FileName, "Position in", errno);
  return static_cast<std::uint64_t>(pos);
}

void TBinaryFile::Seek(std::uint64_t position) {
  if (!IsOpen()) RaiseIoError(FileName, "Seek in", EBADF);
  if (position > static_cast<std::uint64_t>(INT64_MAX)) RaiseIoError(FileName, "Seek in", EINVAL);
  if (AheadLen > 0 && position >= AheadOrigin && position - AheadOrigin <= AheadLen) {
    AheadPos = static_cast<std::size_t>(position - AheadOrigin);  // within what was read ahead
    return;
  }
  // A seek to where the file stands keeps a run of reads in order going.
  const std::uint64_t here = Position();
  const std::size_t next = AheadNext;
  if (AheadLen > 0) AheadLen = AheadPos = 0;
  if (::lseek(Descriptor(Handle), static_cast<off_t>(position), SEEK_SET) < 0) RaiseIoError(FileName, "Seek in", errno);
  AheadNext = position == here ? next : 0;
}

bool TBinaryFile::Eof() const { return Position() >= Size(); }

void TBinaryFile::Close() {
  DropReadAhead();
  if (!IsOpen()) return;
  const int fd = Descriptor(Handle);
  Handle = ClosedHandle;
  // A close interrupted by a signal has released the descriptor on Linux: no retry.
  if (::close(fd) != 0 && errno != EINTR) RaiseIoError(FileName, "Close", errno);
}

bool FileExists(const std::string& fileName) {
  struct stat st;
  return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& fileName) {
  return FileExists(fileName) && ::unlink(fileName.c_str()) == 0;
}

bool RenameFile(const std::string& oldName, const std::string& newName) {
  if (oldName.empty() || newName.empty()) return false;
  if (::renameat2(AT_FDCWD, oldName.c_str(), AT_FDCWD, newName.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // The file system cannot refuse to replace: check first.
  struct stat st;
  if (::lstat(newName.c_str(), &st) == 0) return false;
  return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

std::string FindFileNoCase(const std::string& dir, const std::string& name) {
  if (name.empty()) return {};
  const std::string exact = JoinPath(dir, name);
  if (FileExists(exact)) return exact;
  if (name.find('/') != std::string::npos) return {};
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(d)) {
    if (SameFileNameNoCase(name, entry->d_name)) matches.emplace_back(entry->d_name);
  }
  ::closedir(d);
  std::sort(matches.begin(), matches.end());
  for (const std::string& m : matches) {
    const std::string path = JoinPath(dir, m);
    if (FileExists(path)) return path;
  }
  return {};
}

std::string FileNameAsAnsi(std::string_view path) {
  if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string text;
  text.reserve(path.size());
  for (std::size_t i = 0; i < path.size();) {
    const auto lead = static_cast<unsigned char>(path[i]);
    // The length of a well-formed UTF-8 sequence from here; 1 for a byte below
    // 0x80 and for one that begins none.
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xC2 && lead <= 0xF4) {
      length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      code = lead & (lead < 0xE0 ? 0x1Fu : lead < 0xF0 ? 0x0Fu : 0x07u);
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = i + k < path.size() ? static_cast<unsigned char>(path[i + k]) : 0u;
        if ((next & 0xC0u) != 0x80u) {
          length = 1;
          break;
        }
        code = (code << 6) | (next & 0x3Fu);
      }
      // Overlong forms, surrogates and values beyond U+10FFFF are no UTF-8.
      if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) length = 1;
      if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) length = 1;
    }
    if (length == 1) {
      text += path[i];
    } else {
      unsigned char ansi = 0;
      text += UnicodeToAnsi(code, ansi) ? static_cast<char>(ansi) : '?';
    }
    i += length;
  }
  return text;
}
