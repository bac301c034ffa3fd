#pragma once
// What the sprite-cache targets share: a scratch folder of the target's own (removed when the
// run ends) holding a small sprite set's sources under "art/" and the cache root under
// "cache/", and a way to find and read back the entry a load wrote.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cache/cache.hpp"

namespace fw::fuzz {

class SpriteScratch {
 public:
  // A palette and a two-frame sprite ("blob.spr") to build on; `name` names the folder.
  explicit SpriteScratch(std::string_view name)
      : dir_(std::filesystem::temp_directory_path() /
             ("fw_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    cache::setRoot(dir_ / "cache");
    put("art/palette.txt", "k #000000 ink\nw #ffffffc0 cream\n");
    put("art/blob.spr", "size 4 3\nframe\n.kk.\nkwwk\n.kk.\nframe\n....\n.w..\n....\n");
  }
  ~SpriteScratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SpriteScratch(const SpriteScratch&) = delete;
  SpriteScratch& operator=(const SpriteScratch&) = delete;

  void put(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }
  // Writes the manifest and answers its path.
  std::string manifest(const std::string& json) const {
    put("art/manifest.json", json);
    return (dir_ / "art" / "manifest.json").string();
  }
  // The first cache entry whose name ends in `ext` (".bin", ".atlas"); empty when none.
  std::filesystem::path entry(std::string_view ext) const {
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir_ / "cache", ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ext) return it->path();
    return {};
  }
  static std::vector<char> bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace fw::fuzz
