/*
 * Keeps the sprite list, its name index and the data derived from the frames in step. Sprites come
 * in through add, which takes the size from the first frame and works out missing masks, trims and
 * opaque boxes, or through adopt, which takes finished sprites as they are. Both, like clear,
 * raise the revision. readFrame tries memory first, then the frame source.
 */
#include "engine/sprites/sprite_set.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw {

int SpriteInfo::frameIndex(double imageIndex) const {
  const int n = frameCount();
  if (n <= 1) return 0;
  if (!std::isfinite(imageIndex)) return 0;
  // The remainder keeps the sign of the dividend, so a negative index needs n added: with 4
  // frames, -0.5 floors to -1, stays -1 here and becomes 3, the last frame.
  long long i = static_cast<long long>(std::floor(imageIndex)) % n;
  if (i < 0) i += n;
  return static_cast<int>(i);
}

void computeCollision(SpriteInfo& info, bool fullBox) {
  if (fullBox) {
    info.bbox = PixelBox{0, 0, info.width - 1, info.height - 1};
  } else {
    PixelBox b;
    const int k = std::max(1, info.texelScale);
    for (const Image& f : info.frames) {
      const PixelBox t = solidBounds(f, info.tolerance);
      // Edges are inclusive, so the far edge must reach the last sprite pixel of its texel: at k =
      // 4, texels 1 to 3 cover pixels 4 to 15 (3 * 4 + 3).
      if (!t.empty()) b.include(PixelBox{t.left * k, t.top * k, t.right * k + k - 1, t.bottom * k + k - 1});
    }
    // A wholly transparent sprite keeps a one-pixel box at its origin rather than none,
    // so that box tests stay defined.
    if (b.empty()) {
      const int ox = static_cast<int>(std::floor(info.xorigin)), oy = static_cast<int>(std::floor(info.yorigin));
      b = PixelBox{ox, oy, ox, oy};
    }
    info.bbox = b;
  }
  info.masks.clear();
  if (info.mask == MaskKind::Precise)
    for (const Image& f : info.frames) info.masks.push_back(maskFromImage(f, info.tolerance));
}

void computeTrims(SpriteInfo& info) {
  info.trims.clear();
  info.opaques.clear();
  for (const Image& f : info.frames) {
    // Tolerance 0, not the sprite's own: faint pixels that don't collide must still be drawn.
    info.trims.push_back(solidBounds(f, 0));
    info.opaques.push_back(largestOpaqueBox(f));
  }
}

int SpriteSet::add(SpriteInfo info) {
  if (!info.frames.empty()) {
    info.width = info.frames[0].width() * std::max(1, info.texelScale);
    info.height = info.frames[0].height() * std::max(1, info.texelScale);
  }
  if (info.mask == MaskKind::Precise && info.masks.size() != info.frames.size()) {
    // computeCollision overwrites bbox, so a box the caller set is put back; only an empty one
    // takes the computed box.
    const PixelBox keep = info.bbox;
    computeCollision(info, false);
    if (!keep.empty()) info.bbox = keep;
  }
  if (info.trims.size() != info.frames.size() || info.opaques.size() != info.frames.size()) computeTrims(info);
  ++revision_;
  built_ = {};  // no longer the set the cache holds
  auto it = byName_.find(info.name);
  if (it != byName_.end()) {
    // The new sprite takes over the old slot, so indices already handed out stay valid and byName_
    // needs no change.
    sprites_[static_cast<std::size_t>(it->second)] = std::move(info);
    return it->second;
  }
  const int idx = count();
  byName_.emplace(info.name, idx);
  sprites_.push_back(std::move(info));
  return idx;
}

int SpriteSet::findQuiet(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? -4 : it->second;
}

int SpriteSet::find(std::string_view name) const {
  const int i = findQuiet(name);
  if (i == -4) log::debugf("unknown sprite \"{}\"", name);
  return i;
}

const SpriteInfo* SpriteSet::get(int index) const {
  return exists(index) ? &sprites_[static_cast<std::size_t>(index)] : nullptr;
}

void SpriteSet::problem(std::string line) {
  log::debug("sprites: " + line);
  problems_.push_back(std::move(line));
}

void SpriteSet::clear() {
  sprites_.clear();
  byName_.clear();
  problems_.clear();
  palette_ = Palette();
  source_.reset();
  built_ = {};
  // Moved on rather than set back to 0, else a later set could reach a revision already seen.
  ++revision_;
}

void SpriteSet::adopt(std::vector<SpriteInfo> sprites, Palette palette, std::vector<std::string> problems,
                      std::shared_ptr<FrameSource> source, Built built) {
  sprites_ = std::move(sprites);
  source_ = std::move(source);
  built_ = std::move(built);
  byName_.clear();
  // For a duplicate name emplace keeps the first; later ones are reachable by index only.
  for (std::size_t i = 0; i < sprites_.size(); ++i) byName_.emplace(sprites_[i].name, static_cast<int>(i));
  palette_ = std::move(palette);
  problems_ = std::move(problems);
  ++revision_;
}

const Image* SpriteSet::heldFrame(int sprite, int frame) const {
  const SpriteInfo* s = get(sprite);
  if (!s || frame < 0 || frame >= static_cast<int>(s->frames.size())) return nullptr;
  return &s->frames[static_cast<std::size_t>(frame)];
}

bool SpriteSet::readFrame(int sprite, int frame, Image& out) const {
  if (const Image* held = heldFrame(sprite, frame)) {
    out = *held;
    return true;
  }
  const SpriteInfo* s = get(sprite);
  // Frames held but none found means the number is out of range.
  if (!s || !s->frames.empty() || frame < 0 || frame >= s->framesOnFile || !source_) return false;
  return source_->read(sprite, frame, out);
}

SpriteSet& sprites() {
  static SpriteSet s;
  return s;
}

}  // namespace fw
