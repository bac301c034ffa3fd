#pragma once
// The game's own sprites for tests that need their real shapes (precise masks, boxes and
// origins): the shipped manifest loaded into the sprite set once per process (through the
// test build's cache folder) and mirrored into the asset registry under the same indexes,
// as the game does at start-up. Sprites a test adds afterwards come after them.
#include <cstdlib>
#include <string>

#include "engine/cache/cache.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::test {

inline void loadGameSprites() {
  static const bool loaded = [] {
    const char* src = std::getenv("FW_SOURCE_DIR");
    if (cache::root().empty()) cache::setRoot(cache::defaultRoot());
    loadManifestCached(sprites(), std::string(src ? src : ".") + "/assets/sprites/manifest.json");
    return true;
  }();
  (void)loaded;
  assets().reset();
  for (int i = 0; i < sprites().count(); ++i) {
    const SpriteInfo* s = sprites().get(i);
    SpriteMeta m;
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
    m.precise = s->mask == MaskKind::Precise;
    assets().addSprite(m);
  }
}

}  // namespace fw::test
