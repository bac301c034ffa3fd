#pragma once
// Sprites made in code for the benchmark scenes: a white square, or a disc with a precise mask,
// registered under the same index in the runtime's table and in the sprite set.
#include <string>
#include <utility>

#include "engine/runtime/assets.hpp"
#include "engine/sprites/sprite_set.hpp"

namespace fw::bench {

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
