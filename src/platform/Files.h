// File services of the platform layer: binary files with share modes,
// existence, delete, rename and lookup of a file name without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// The system headers of Windows define DeleteFile as a macro for their own
// call; the function of this layer keeps its name.
#ifdef DeleteFile
#undef DeleteFile
#endif

// The input/output error of file operations; what() names the file and the cause.
class EInOutError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TBinaryFile {
public:
  // On Windows the modes are the system's share modes. Elsewhere they are
  // approximated with advisory whole-file locks (flock), which conflict
  // between any two opens, in this process or in another one; a plain Read
  // takes no lock there, so it always succeeds on a readable file.
  enum class TMode {
    Read,                // read only, others may read and write
    ReadExclusive,       // read only, no sharing: fails while another open holds the file
                         // (elsewhere: holds a lock)
    ReadWriteDenyWrite,  // read and write, others may only read (elsewhere: an exclusive lock
                         // that denies the other locking opens)
    Create               // create or truncate for writing, others may only read; fails,
                         // truncating nothing, while another open denies writing
                         // (elsewhere: holds a lock)
  };
  TBinaryFile() = default;
  ~TBinaryFile();  // closes without raising
  TBinaryFile(const TBinaryFile&) = delete;
  TBinaryFile& operator=(const TBinaryFile&) = delete;
  TBinaryFile(TBinaryFile&& other) noexcept;
  TBinaryFile& operator=(TBinaryFile&& other) noexcept;

  // Opens the file; false when it cannot be opened in that mode.
  bool Open(const std::string& fileName, TMode mode);
  bool IsOpen() const { return Handle != ClosedHandle; }
  // Reads up to n bytes; returns the number read (0 at the end); raises EInOutError on a read error.
  std::size_t Read(void* buffer, std::size_t n);
  // Writes all n bytes or raises EInOutError.
  void Write(const void* buffer, std::size_t n);
  std::uint64_t Size() const;
  std::uint64_t Position() const;
  void Seek(std::uint64_t position);
  bool Eof() const;  // position at or past the size
  // Closes the file; raises EInOutError when the close fails. Closing a closed file does nothing.
  void Close();
  const std::string& Name() const { return FileName; }

private:
  // The system's handle of the open file: a file descriptor, or the value of
  // a Windows file handle; ClosedHandle when no file is open.
  static constexpr std::intptr_t ClosedHandle = -1;
  std::intptr_t Handle = ClosedHandle;
  std::string FileName;
#ifndef _WIN32
  // Bytes read from the system ahead of the caller, so that a reader of
  // small blocks does not make a system call for each: a run of reads in
  // order takes 8 KB from the system, then twice as much each time up to
  // 64 KB. A seek elsewhere drops them, and the next read goes to the
  // system as it is asked; a seek into them only moves in them.
  void DropReadAhead();
  std::unique_ptr<char[]> Ahead;
  std::uint64_t AheadOrigin = 0;  // file position of Ahead[0]
  std::size_t AheadLen = 0;       // bytes held; the system's position is AheadOrigin + AheadLen
  std::size_t AheadPos = 0;       // the caller's next byte
  std::size_t AheadNext = 0;      // bytes the next refill asks for; 0: read as asked
#endif
};

// Whether fileName names an existing file that is not a directory.
bool FileExists(const std::string& fileName);
bool DeleteFile(const std::string& fileName);
// Renames a file; false (and nothing changed) when newName already exists.
bool RenameFile(const std::string& oldName, const std::string& newName);
// The path of the file in directory dir whose name equals name without regard to
// ASCII case (an exact match is preferred, then the first of several matches in
// byte order); empty when there is none. An empty dir means the current directory
// and gives the bare name; otherwise the result is dir, a '/' if dir does not end
// in one, and the name found. On Windows the delimiter is '\\' (none is added
// after a '\\', '/' or ':'), and a name that the file system finds as it is
// spelt (it ignores case itself) is returned in that spelling.
std::string FindFileNoCase(const std::string& dir, const std::string& name);
// Whether two file names are equal without regard to ASCII case.
bool SameFileNameNoCase(std::string_view a, std::string_view b);
// The name of a file without its folder, as Windows-1252 text for a file that
// records it. On Windows names are the system's ANSI names and both '\\' and
// '/' end a folder. Elsewhere only '/' does, and the name's UTF-8 is converted:
// '?' stands for a character that 1252 lacks, and bytes that are no UTF-8
// are kept as they are.
std::string FileNameAsAnsi(std::string_view path);
