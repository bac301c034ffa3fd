// The stamps a folder's hash keeps of its files: a real stamps entry of a small folder is made
// once; each input then becomes the payload of a stamps entry with a good header (so the
// decoder always runs on it) and the folder is hashed again. Whatever the stamps say, the
// hash must be the one of reading every file.
#include <filesystem>
#include <span>
#include <vector>

#include "engine/cache/cache.hpp"
#include "engine/cache/folder_hash.hpp"
#include "tests/fuzz/fuzz_target.hpp"
#include "tests/fuzz/sprite_scratch.hpp"

namespace {

struct Fixture {
  fw::fuzz::SpriteScratch scratch{"folder_stamps"};
  std::filesystem::path folder, stamps;
  fw::cache::Key key;
  fw::cache::FolderHash fresh;

  Fixture() {
    scratch.put("art/b/bar.spr", "size 3 1\nframe\nkwk\n");
    folder = scratch.path("art");
    stamps = scratch.path("cache/art.stamps");
    fresh = fw::cache::hashFolder(folder, {});
    fw::cache::hashFolder(folder, stamps);
    // The header of the stamps just written names the key a decoder must see.
    const std::vector<char> good = fw::fuzz::SpriteScratch::bytes(stamps);
    fw::fuzz::require(good.size() >= fw::cache::kHeaderBytes);
    fw::cache::Reader header(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(good.data()) + 8, 16));
    key.kind = header.u32();
    key.version = header.u32();
    key.sources = header.u64();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static Fixture f;
  fw::fuzz::require(fw::cache::write(f.stamps, f.key, std::span<const std::uint8_t>(data, size)));
  const fw::cache::FolderHash got = fw::cache::hashFolder(f.folder, f.stamps);
  fw::fuzz::require(got.files == f.fresh.files && got.value == f.fresh.value);
  return 0;
}
