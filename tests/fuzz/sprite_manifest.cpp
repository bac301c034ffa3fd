// The sprite manifest: every entry read, its source loaded or painted, in a scratch folder
// that holds the shipped palette and a few shipped sources to name.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/sprites/sprite_set.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace {

// The scratch folder, removed when the run ends.
struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("fw_fuzz_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path assets = fw::fuzz::sourceDir() + "/assets/sprites";
    std::error_code ec;
    fs::copy_file(assets / "palette.txt", dir / "palette.txt", fs::copy_options::overwrite_existing, ec);
    for (const char* spr : {"test/boba_cup.spr", "test/floor.spr", "test/walker.spr"}) {
      fs::create_directories((dir / spr).parent_path(), ec);
      fs::copy_file(assets / spr, dir / spr, fs::copy_options::overwrite_existing, ec);
    }
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  static const Scratch scratch;
  const std::filesystem::path manifest = scratch.dir / "manifest.json";
  std::ofstream(manifest, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::streamsize>(size));
  fw::SpriteSet set;
  set.loadManifest(manifest.string());
  return 0;
}
