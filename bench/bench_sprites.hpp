#pragma once
// Sprites for the benchmark scenes: the game's own set (loadShippedSprites), or ones made in
// code (a white square, or a disc with a precise mask), registered under the same index in
// the runtime's table and in the sprite set.
#include <string>
#include <utility>

#include "engine/cache/cache.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::bench {

// The sprite set as it stands, mirrored into a fresh asset registry under the same indexes,
// origins, boxes, speeds and mask kinds.
inline void mirrorSpriteSet() {
  fw::assets().reset();
  for (int i = 0; i < fw::sprites().count(); ++i) {
    const fw::SpriteInfo* s = fw::sprites().get(i);
    fw::SpriteMeta m;
    m.name = s->name;
    m.width = s->width;
    m.height = s->height;
    m.frames = s->frameCount();
    m.xorigin = s->xorigin;
    m.yorigin = s->yorigin;
    m.bboxLeft = s->bbox.left;
    m.bboxTop = s->bbox.top;
    m.bboxRight = s->bbox.right;
    m.bboxBottom = s->bbox.bottom;
    m.fps = s->fps;
    m.precise = s->mask == fw::MaskKind::Precise;
    fw::assets().addSprite(m);
  }
}

// The shipped sprite set (built once a process, through the user's sprite cache) mirrored
// into a fresh asset registry under the same indexes, masks and boxes as the game's.
// Answers how many sprites there are (0: the manifest under sourceDir was not found).
inline int loadShippedSprites(const std::string& sourceDir) {
  static const bool loaded = [&] {
    if (fw::cache::root().empty()) fw::cache::setRoot(fw::cache::defaultRoot());
    fw::loadManifestCached(fw::sprites(), sourceDir + "/assets/sprites/manifest.json");
    return true;
  }();
  (void)loaded;
  mirrorSpriteSet();
  return fw::sprites().count();
}

inline int addSprite(const std::string& name, int size, double origin, bool round) {
  fw::SpriteInfo info;
  info.name = name;
  info.xorigin = info.yorigin = origin;
  info.bbox = {0, 0, size - 1, size - 1};
  fw::Image frame(size, size);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!round || (x - c) * (x - c) + (y - c) * (y - c) <= c * c) frame.set(x, y, {255, 255, 255, 255});
  info.frames.push_back(frame);
  info.mask = round ? fw::MaskKind::Precise : fw::MaskKind::Box;
  fw::sprites().add(std::move(info));
  fw::SpriteMeta m;
  m.name = name;
  m.width = m.height = size;
  m.xorigin = m.yorigin = origin;
  m.bboxRight = m.bboxBottom = size - 1;
  m.precise = round;
  return fw::assets().addSprite(m);
}

}  // namespace fw::bench
