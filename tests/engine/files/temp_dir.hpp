#pragma once
// A fresh folder per test, removed afterwards; optionally made the storage area and the
// game root, with the previous roots put back when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/files/paths.hpp"

namespace fw::testutil {

// The running test's name, fit to be one folder name: a parameterised test's "Name/3" would
// otherwise make a folder inside a folder, and the outer one would be left behind.
inline std::string testFolderName() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("fw-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view rel) const { return path_ / rel; }

  // Writes a file under the folder (creating sub-folders), bytes as given.
  void put(std::string_view rel, std::string_view bytes) const {
    auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string read(std::string_view rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// Storage area and game root both pointed at temporary folders for one test.
class TempRoots {
 public:
  TempRoots() : oldStorage_(files::storageRoot()), oldGame_(files::gameRoot()) {
    files::setStorageRoot(storage.path());
    files::setGameRoot(game.path());
  }
  ~TempRoots() {
    files::setStorageRoot(oldStorage_);
    files::setGameRoot(oldGame_);
  }
  TempDir storage;
  TempDir game;  // put data files under "data/"

 private:
  std::filesystem::path oldStorage_, oldGame_;
};

}  // namespace fw::testutil
