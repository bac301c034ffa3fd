// Sprite sources: .spr pixel files (read with the shipped palette) and palette files.
#include "engine/sprites/palette.hpp"
#include "engine/sprites/spr_file.hpp"
#include "tests/fuzz/fuzz_target.hpp"

// Parses the input as a sprite and then as a palette; an accepted sprite must have at least one
// frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  // Static, so the palette file is read on the first input only and shared by later ones.
  static const fw::Palette shipped = [] {
    fw::Palette p;
    std::string text;
    if (fw::readTextFile(fw::fuzz::sourceDir() + "/assets/sprites/palette.txt", text)) p.parse(text, nullptr);
    return p;
  }();
  const std::string_view text = fw::fuzz::text(data, size);
  fw::SprData spr;
  std::string error;
  if (fw::parseSpr(text, shipped, spr, error)) fw::fuzz::require(!spr.frames.empty());
  fw::Palette own;
  own.parse(text, &error);
  return 0;
}
