// The built-sprite cache entry: a real entry of a small set is made once; each input then
// overwrites part of its payload (keeping the header, so the decoder always runs) and the set
// is loaded through the cache again. A damaged payload must be rebuilt, never crash.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/cache/cache.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "tests/fuzz/fuzz_target.hpp"
#include "tests/fuzz/sprite_scratch.hpp"

namespace {

struct Fixture {
  fw::fuzz::SpriteScratch scratch{"sprite_cache"};
  std::string manifest;
  std::filesystem::path entry;
  std::vector<char> good;

  Fixture() {
    manifest = scratch.manifest(
        R"({"palette": "palette.txt", "sprites": [
             {"name": "spr_blob", "spr": "blob.spr", "origin": "centre", "mask": "precise", "fps": 6},
             {"name": "spr_panel", "spr": "blob.spr", "nineslice": [1, 1, 1, 1], "bbox": "full"}]})");
    fw::SpriteSet first;
    fw::loadManifestCached(first, manifest);
    entry = scratch.entry(".bin");
    good = fw::fuzz::SpriteScratch::bytes(entry);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static Fixture f;
  fw::fuzz::require(f.good.size() > fw::cache::kHeaderBytes);
  fw::fuzz::writeDamagedEntry(f.entry, f.good, fw::cache::kHeaderBytes, data, size);
  fw::SpriteSet set;
  fw::loadManifestCached(set, f.manifest);
  fw::fuzz::require(set.count() == 2);
  return 0;
}
