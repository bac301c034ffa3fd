// Painters for ground tiles: grass with blades and flowers, scattered the same way every
// run (a hash of the pixel position and the tile's seed, not the game's random generator).
//
//   grass_tile  {seed: n, flowers: bool}
#include <cstdint>

#include "engine/sprites/painter.hpp"

namespace fw {

namespace {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

void grassTile(Canvas& c, int frame, const Value& args) {
  const auto seed = static_cast<std::uint32_t>(args.get("seed").real()) + static_cast<std::uint32_t>(frame) * 7919u;
  const Rgba base = c.ink("leaf"), light = c.ink("leaf_light"), dark = c.ink("leaf_dark");
  const int w = c.width(), h = c.height();
  c.fillRect(0, 0, w, h, base);
  auto at = [&](int x, int y, Rgba p) { c.px((x + w) % w, (y + h) % h, p); };  // the tile wraps
  // One chance of a tuft per 4x4 cell, jittered inside it: even cover without clumps.
  for (int cy = 0; cy < h; cy += 4)
    for (int cx = 0; cx < w; cx += 4) {
      const std::uint32_t r = hash(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy), seed);
      if (r % 100 >= 45) continue;
      const int x = cx + 1 + static_cast<int>((r >> 8) % 3u), y = cy + static_cast<int>((r >> 12) % 3u);
      // A small "v" of two blades with a shadowed root.
      at(x - 1, y, light);
      at(x + 1, y, light);
      at(x, y + 1, light);
      at(x, y + 2, dark);
    }
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t r = hash(static_cast<std::uint32_t>(k), 7u, seed);
    at(static_cast<int>(r % static_cast<std::uint32_t>(w)), static_cast<int>((r >> 8) % static_cast<std::uint32_t>(h)), dark);
  }
  if (args.get("flowers").truthy()) {
    const Rgba petals[2] = {c.ink("cream"), c.ink("pink")};
    for (int k = 0; k < 2; ++k) {
      const std::uint32_t r = hash(static_cast<std::uint32_t>(k), 99u, seed);
      const int fx = 2 + static_cast<int>(r % static_cast<std::uint32_t>(w - 4));
      const int fy = 2 + static_cast<int>((r >> 8) % static_cast<std::uint32_t>(h - 5));
      const Rgba p = petals[(r >> 16) & 1];
      at(fx, fy + 2, dark);
      at(fx - 1, fy, p);
      at(fx + 1, fy, p);
      at(fx, fy - 1, p);
      at(fx, fy + 1, p);
      at(fx, fy, c.ink("yellow"));
    }
  }
}

}  // namespace

void registerTilePainters() { registerPainter("grass_tile", grassTile); }

}  // namespace fw
