// The built-sprite cache entry: a real entry of a small set is made once; each input then
// overwrites part of its payload (keeping the header, so the decoder always runs) and the set
// is loaded through the cache again. A damaged payload must be rebuilt, never crash.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/cache/cache.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace {

namespace fs = std::filesystem;

struct Fixture {
  fs::path dir, manifest, entry;
  std::vector<char> good;

  Fixture() {
    dir = fs::temp_directory_path() / ("fw_fuzz_sprite_cache_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fw::cache::setRoot(dir / "cache");
    put("art/palette.txt", "k #000000 ink\nw #ffffffc0 cream\n");
    put("art/blob.spr", "size 4 3\nframe\n.kk.\nkwwk\n.kk.\nframe\n....\n.w..\n....\n");
    put("art/manifest.json",
        R"({"palette": "palette.txt", "sprites": [
             {"name": "spr_blob", "spr": "blob.spr", "origin": "centre", "mask": "precise", "fps": 6},
             {"name": "spr_panel", "spr": "blob.spr", "nineslice": [1, 1, 1, 1], "bbox": "full"}]})");
    manifest = dir / "art" / "manifest.json";
    fw::SpriteSet first;
    fw::loadManifestCached(first, manifest.string());
    for (const auto& e : fs::recursive_directory_iterator(dir / "cache"))
      if (e.path().extension() == ".bin") entry = e.path();
    std::ifstream in(entry, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ~Fixture() { fs::remove_all(dir); }
  void put(const std::string& name, const std::string& text) const {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static Fixture f;
  fw::fuzz::require(f.good.size() > fw::cache::kHeaderBytes);
  fw::fuzz::writeDamagedEntry(f.entry, f.good, fw::cache::kHeaderBytes, data, size);
  fw::SpriteSet set;
  fw::loadManifestCached(set, f.manifest.string());
  fw::fuzz::require(set.count() == 2);
  return 0;
}
