// The atlas pages kept beside a sprite set's cache entry: a real pair of entries of a small
// set is made once; each input then overwrites part of the atlas entry's payload (keeping
// its header, so the reader always runs) and the shared pages are built again. Whatever the
// entry holds, the pages and places must be those a fresh pack and paint make.
#include <filesystem>
#include <map>
#include <vector>

#include "engine/cache/cache.hpp"
#include "engine/gfx/atlas.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "tests/fuzz/fuzz_target.hpp"
#include "tests/fuzz/sprite_scratch.hpp"

namespace {

struct Fixture {
  fw::fuzz::SpriteScratch scratch{"atlas_cache"};
  std::filesystem::path entry;
  std::vector<char> good;
  fw::SpriteSet set;
  fw::gfx::Atlas fresh;

  Fixture() {
    scratch.put("art/bar.spr", "size 9 2\nframe\nkkkkkkkkk\nw.w.w.w.w\n");
    const std::string manifest = scratch.manifest(
        R"({"palette": "palette.txt", "sprites": [
             {"name": "spr_blob", "spr": "blob.spr"}, {"name": "spr_bar", "spr": "bar.spr", "upscale": 3}]})");
    fw::SpriteSet first;
    fw::loadManifestCached(first, manifest);
    fw::gfx::Atlas writer;
    writer.buildShared(first, 4096, fw::gfx::Atlas::kOwnPageTexels, [](int, int, const fw::Image&) {});
    fw::loadManifestCached(set, manifest, {.framesOnFile = true});
    fresh.build(first);
    entry = scratch.entry(".atlas");
    good = fw::fuzz::SpriteScratch::bytes(entry);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static Fixture f;
  fw::fuzz::require(f.good.size() > fw::cache::kHeaderBytes);
  fw::fuzz::writeDamagedEntry(f.entry, f.good, fw::cache::kHeaderBytes, data, size);
  fw::gfx::Atlas atlas;
  std::map<int, fw::Image> pages;
  atlas.buildShared(f.set, 4096, fw::gfx::Atlas::kOwnPageTexels, [&](int page, int y0, const fw::Image& band) {
    if (y0 == 0) pages[page] = fw::Image(atlas.pageWidth(page), atlas.pageHeight(page));
    pages[page].blit(band, 0, y0);
  });
  fw::fuzz::require(atlas.pageCount() == f.fresh.pageCount());
  for (int p = 0; p < atlas.pageCount(); ++p) fw::fuzz::require(pages[p] == f.fresh.pages()[static_cast<std::size_t>(p)]);
  for (int s = 0; s < f.set.count(); ++s)
    for (int fr = 0; fr < f.set.get(s)->frameCount(); ++fr) {
      const fw::gfx::Atlas::Slot *a = atlas.frame(s, fr), *b = f.fresh.frame(s, fr);
      fw::fuzz::require(a && b && a->page == b->page && a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h);
    }
  return 0;
}
