#pragma once
// SpriteSet: every sprite of the game, loaded from one manifest (JSON) into CPU images per
// frame plus the facts the runtime, collision and drawing need. Sprites are addressed by
// index (their order in the manifest) and found by name.
//
// Manifest (paths relative to the manifest's folder):
//   { "palette": "palette.txt",
//     "sprites": [
//       { "name": "spr_button", "spr": "ui/button.spr", "origin": [20, 7], "nineslice": [4,4,4,4] },
//       { "name": "spr_vk_F", "painter": "keycap", "args": {"label": "F"}, "size": [64, 64],
//         "upscale": 4, "origin": "centre" },
//       { "name": "spr_photo", "png": "photo.png", "frames": 4, "fps": 8, "mask": "precise" } ] }
// Per sprite: exactly one source ("spr", "painter" or "png": a PNG holds its frames side by
// side); "size" [w, h] and "frames" (required for a painter, checked against a file source);
// "upscale" k (the source is art at 1/k size, enlarged by whole pixels); "magnify" true (with
// "upscale" k: the frames stay at the source's size and are drawn k times larger, so a
// full-screen illustration takes 1/k^2 of the memory; box masks only); "origin" [x, y],
// "centre", "bottom-centre", "right-centre" or "top-left" (default); "bbox" "auto" (default: tight around the
// solid pixels of all frames), "full" or [left, top, right, bottom] inclusive; "mask" "box"
// (default) or "precise"; "tolerance" alpha 0..254 above which a pixel is solid (default 0);
// "fps" frames per second at image speed 1 (default 0); "nineslice" [left, top, right, bottom]
// border widths for stretched drawing; "args" a record handed to the painter.
// Sizes, origins and boxes are in the final sprite's pixels (after "upscale").
//
// Bad input never stops the game: each problem is a debug line ("sprites: ..."), and a sprite
// whose source fails still gets its name, with a magenta checker picture in its place.
//
// A set read back from the built-asset cache may leave its frames' pixels there (a start
// then holds none of them): such a sprite's `frames` is empty, framesOnFile counts them, and
// readFrame fetches one when it is wanted (the atlas, once, when it paints a page).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/sprites/image.hpp"
#include "engine/sprites/mask.hpp"
#include "engine/sprites/palette.hpp"

namespace fw {

enum class MaskKind { Box, Precise };

// Where a set reads the pixels of the frames it does not hold (the built-asset cache's entry).
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Frame `frame` of sprite `sprite` into `out`; false when it cannot be had.
  virtual bool read(int sprite, int frame, Image& out) = 0;
};

// Border widths of a nine-slice frame: corners keep their size, edges and centre stretch.
struct NineSlice {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteInfo {
  std::string name;
  int width = 0, height = 0;
  double xorigin = 0, yorigin = 0;
  PixelBox bbox;              // collision box in sprite pixels, edges inclusive
  MaskKind mask = MaskKind::Box;
  int tolerance = 0;
  double fps = 0;             // frames per second at image speed 1
  std::optional<NineSlice> nineSlice;
  std::string source;         // where the pixels came from, for debug lines
  bool placeholder = false;   // the source failed; the frames are a checker
  // Frames are stored at 1/texelScale of the sprite's size ("magnify") and drawn enlarged;
  // width, height, origins, bbox and masks stay in sprite pixels.
  int texelScale = 1;
  // At least one, each width/texelScale x height/texelScale; empty while the pixels are left
  // in the cache, framesOnFile then counting them.
  std::vector<Image> frames;
  int framesOnFile = 0;
  std::vector<PreciseMask> masks;  // one per frame for precise sprites, else empty
  // One per frame: the box around its visible pixels (any alpha above 0), in the frame's
  // texels, empty for a wholly transparent frame. Drawing covers only that part of a large, mostly clear frame.
  std::vector<PixelBox> trims;
  // One per frame: the largest rectangle of fully opaque texels (largestOpaqueBox), empty
  // when there is none. A frame drawn over others at full strength hides what lies under it,
  // so what is drawn just before may leave that part out.
  std::vector<PixelBox> opaques;

  int frameCount() const { return frames.empty() ? framesOnFile : static_cast<int>(frames.size()); }
  // A frame's size in texels (every frame of a sprite has the same).
  int texelWidth() const { return frames.empty() ? width / std::max(1, texelScale) : frames[0].width(); }
  int texelHeight() const { return frames.empty() ? height / std::max(1, texelScale) : frames[0].height(); }
  // Frame for a (possibly fractional or negative) image index: floor, wrapped.
  int frameIndex(double imageIndex) const;
};

// The built-asset cache's entry a set is read from: its name and a hash of what it holds, so
// that what is built from the set (the atlas) can be kept beside it.
struct BuiltSet {
  std::string name;
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class SpriteSet {
 public:
  // Reads the manifest and every source it names. Answers the number of problems found
  // (0 for a clean load); the sprites that loaded stay usable either way.
  int loadManifest(const std::string& path);

  // Adds a sprite made in code (frames already set). Missing masks are made for precise
  // sprites; width/height come from the first frame. Replaces a sprite of the same name.
  int add(SpriteInfo info);

  // Index by name; -4 and a debug line for an unknown name (findQuiet writes nothing).
  int find(std::string_view name) const;
  int findQuiet(std::string_view name) const;
  // nullptr when out of range.
  const SpriteInfo* get(int index) const;
  int count() const { return static_cast<int>(sprites_.size()); }
  bool exists(int index) const { return index >= 0 && index < count(); }

  const std::vector<std::string>& problems() const { return problems_; }
  const Palette& palette() const { return palette_; }
  // Grows whenever sprites are added or replaced, so a drawing layer knows to re-pack.
  std::uint64_t revision() const { return revision_; }

  // The pixels of a frame (0 .. frameCount() - 1, as stored): copied from memory, or read
  // from where the set left them; false when there is no such frame or it cannot be read.
  bool readFrame(int sprite, int frame, Image& out) const;
  // The frame's pixels when the set holds them, else nullptr.
  const Image* heldFrame(int sprite, int frame) const;

  // A set read back whole from the built-asset cache and not changed since (see BuiltSet);
  // empty for any other set.
  using Built = BuiltSet;
  const Built& built() const { return built_; }
  // The set is what the entry `built` holds (its builder has just written it).
  void markBuilt(Built built) { built_ = std::move(built); }

  void clear();
  // Replaces the whole set with sprites built before (the built-asset cache): names indexed
  // again, the revision moved on. `source` reads the frames the sprites leave on file.
  void adopt(std::vector<SpriteInfo> sprites, Palette palette, std::vector<std::string> problems,
             std::shared_ptr<FrameSource> source = nullptr, Built built = {});

 private:
  void problem(std::string line);
  std::vector<SpriteInfo> sprites_;
  std::unordered_map<std::string, int> byName_;
  std::vector<std::string> problems_;
  Palette palette_;
  std::uint64_t revision_ = 0;
  std::shared_ptr<FrameSource> source_;
  Built built_;
};

// The game's sprite set.
SpriteSet& sprites();

// Fills bbox (from the frames, when `full` is false) and, for precise sprites, the masks.
void computeCollision(SpriteInfo& info, bool fullBox);
// Fills trims and opaques from the frames.
void computeTrims(SpriteInfo& info);

}  // namespace fw
