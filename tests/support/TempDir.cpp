#include "TempDir.h"

#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace qdtest {

TempDir::TempDir() : previous_(fs::current_path()) {
  std::random_device rd;
  path_ = fs::temp_directory_path() / ("quendrill-test-" + std::to_string(rd()) + std::to_string(rd()));
  fs::create_directories(path_);
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

void WriteFile(const fs::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary);
  out << content;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qdtest
