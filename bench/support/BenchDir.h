// A fresh temporary directory for the generated inputs of one benchmark
// program, removed with everything in it when the program ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TBenchDir {
public:
  explicit TBenchDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (mkdtemp(tmpl.data()) == nullptr) std::abort();
    Dir = tmpl;
  }
  ~TBenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
  }
  TBenchDir(const TBenchDir&) = delete;
  TBenchDir& operator=(const TBenchDir&) = delete;

  std::string File(const std::string& name) const { return (Dir / name).string(); }
  // Writes text to the file name in the directory and returns its path.
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = File(name);
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
  }

private:
  std::filesystem::path Dir;
};
