#pragma once
// A fresh working directory for one test: the program resolves every file in
// its working directory, so each test runs in a folder of its own.
#include <filesystem>
#include <string>

namespace qdtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Writes a text file (relative to the working directory).
void WriteFile(const std::filesystem::path& file, const std::string& content);
[[nodiscard]] std::string ReadFile(const std::filesystem::path& file);

}  // namespace qdtest
