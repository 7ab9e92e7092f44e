// A fresh directory under the system's temporary directory for one test,
// removed with everything in it when the object goes out of scope.
#pragma once

#include <string>

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  // The directory path, without a trailing '/'.
  const std::string& Path() const { return Dir; }
  // Path() + "/" + name.
  std::string File(const std::string& name) const;
  // Writes bytes to the file name in the directory (replacing it) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // The whole content of a file; empty when it cannot be read.
  static std::string Read(const std::string& path);

private:
  std::string Dir;
};
