#pragma once
// A test fixture for sprite sets loaded through the built-asset cache: a scratch folder of
// the test's own (its art sources under "art/", the cache root under "cache/"), made fresh
// for each test and removed after it, with the previous cache root put back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/cache/cache.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw::testutil {

class SpriteScratch : public ::testing::Test {
 protected:
  // `prefix` names the suite's folders ("fw_<prefix>_<pid>_<test>").
  explicit SpriteScratch(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("fw_" + prefix_ + "_" + std::to_string(::getpid()) + "_" + testFolderName());
    std::filesystem::remove_all(dir_);
    keepRoot_ = cache::root();
    cache::setRoot(dir_ / "cache");
  }
  void TearDown() override {
    cache::setRoot(keepRoot_);
    std::filesystem::remove_all(dir_);
  }

 public:
  // Writes `text` to `name` under the scratch folder (making its folders).
  void write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::string manifest() const { return (dir_ / "art" / "manifest.json").string(); }
  // The first cache entry whose name ends in `ext` (".bin", ".atlas"); empty when none.
  std::filesystem::path find(const std::string& ext) const {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir_ / "cache", ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ext) return it->path();
    return {};
  }

 protected:
  std::filesystem::path dir_, keepRoot_;

 private:
  std::string prefix_;
};

}  // namespace fw::testutil
