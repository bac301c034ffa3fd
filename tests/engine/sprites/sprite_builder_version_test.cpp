// Built sprite sets are cached on disk under kSpriteBuilderVersion: a change to what the
// build makes of the same files must raise the version, or players keep the old pictures.
// This builds a fixed set (sprite sources with frames, a precise mask, a nine-slice panel
// upscaled, code painters) through the cache and compares a checksum of the entry's payload
// with the one recorded beside the version.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/cache/cache.hpp"
#include "engine/sprites/sprite_cache.hpp"

namespace {

namespace fs = std::filesystem;

// Every version the builder has had and what it made of the fixed set, oldest first. A new
// version adds its line here and sets kSpriteBuilderChecksum to the same figure.
constexpr std::pair<std::uint32_t, std::uint64_t> kHistory[] = {
    {1, 0x751851c394b514a8ULL},
    {2, 0xa4c8bfd3aeddbcf9ULL},  // frames kept at source size ("magnify")
    {3, 0xd40cea2c642909ffULL},  // a hash per frame and one of the description, to read frames on demand
    {4, 0xe73ce1ba2e003233ULL},  // the frame and description hashes come from the four-lane hasher
    {5, 0x8d14812fd7a93395ULL},  // each frame's largest opaque box, beside its trim
};

void put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::uint64_t builtChecksum() {
  const fs::path dir = fs::temp_directory_path() / ("fw_sprite_builder_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const fs::path keepRoot = fw::cache::root();
  fw::cache::setRoot(dir / "cache");
  // The colours the painters ask for by name, fixed here so that the shipped palette may change.
  put(dir / "art/palette.txt",
      "k #2b1d2a ink\nK #4a3040 ink_soft\nw #fff7e8 cream\nW #f1dfc4 cream_shade\ng #c9b8a6 stone_light\n"
      "G #8f7f78 stone\ny #ffd866 yellow\nl #a6d469 leaf_light\ne #6aa84f leaf\nE #3e7a45 leaf_dark\n"
      "p #f5a9bc pink\nt #00000080 shade\n");
  put(dir / "art/blob.spr", "size 4 3\nframe\n.kk.\nkwwk\n.kk.\nframe\n....\n.wp.\n.tt.\n");
  put(dir / "art/panel.spr", "size 5 5\nframe\nkkkkk\nkwwwk\nkwGwk\nkwwwk\nkkkkk\n");
  put(dir / "art/manifest.json",
      R"({"palette": "palette.txt", "sprites": [
           {"name": "spr_blob", "spr": "blob.spr", "frames": 2, "origin": "bottom-centre", "mask": "precise", "fps": 6},
           {"name": "spr_panel", "spr": "panel.spr", "upscale": 4, "nineslice": [8, 8, 8, 8]},
           {"name": "spr_grass", "painter": "grass_tile", "args": {"seed": 3, "flowers": true}, "size": [16, 16], "bbox": "full"},
           {"name": "spr_key", "painter": "keycap", "args": {"label": "A"}, "size": [60, 64], "upscale": 4, "origin": "right-centre"}]})");
  fw::SpriteSet set;
  const int problems = fw::loadManifestCached(set, (dir / "art/manifest.json").string());
  fw::cache::Hasher h;
  int entries = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir / "cache"))
    if (e.path().extension() == ".bin") {
      std::ifstream in(e.path(), std::ios::binary);
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
      if (bytes.size() <= fw::cache::kHeaderBytes) continue;
      h.add(bytes.data() + fw::cache::kHeaderBytes, bytes.size() - fw::cache::kHeaderBytes);
      ++entries;
    }
  fw::cache::setRoot(keepRoot);
  fs::remove_all(dir);
  EXPECT_EQ(problems, 0);
  EXPECT_EQ(set.count(), 4);
  EXPECT_EQ(entries, 1) << "the fixed set is kept";
  return h.value();
}

TEST(SpriteBuilderVersion, TheBuildOfTheFixedSetIsTheOneRecordedForThisVersion) {
  const std::uint64_t now = builtChecksum();
  char shown[32];
  std::snprintf(shown, sizeof shown, "0x%016llxULL", static_cast<unsigned long long>(now));
  EXPECT_EQ(now, fw::kSpriteBuilderChecksum)
      << "the sprite build makes something else of the same files: raise kSpriteBuilderVersion "
         "(engine/sprites/sprite_cache.hpp), set kSpriteBuilderChecksum to "
      << shown << " and add {version, " << shown << "} to kHistory in this test";
}

TEST(SpriteBuilderVersion, EachVersionHasItsOwnChecksum) {
  ASSERT_GT(std::size(kHistory), 0u);
  EXPECT_EQ(kHistory[std::size(kHistory) - 1].first, fw::kSpriteBuilderVersion)
      << "a new version adds its line to kHistory";
  EXPECT_EQ(kHistory[std::size(kHistory) - 1].second, fw::kSpriteBuilderChecksum)
      << "the recorded checksum of this version changed without a new version";
  for (std::size_t i = 1; i < std::size(kHistory); ++i) {
    EXPECT_GT(kHistory[i].first, kHistory[i - 1].first) << "versions only grow";
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kHistory[i].second, kHistory[j].second) << "line " << i;
  }
}

}  // namespace
