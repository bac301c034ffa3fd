#pragma once
// Image: a CPU-side RGBA picture, row 0 at the top, 4 bytes per pixel with no row padding
// (the layout GL uploads and PNG files use). Sprite frames, atlas pages, screenshots and
// golden images are all Images.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprites/colour.hpp"

namespace fw {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba fill = {});

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  bool inBounds(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // Out-of-range reads answer a transparent pixel; out-of-range writes are ignored.
  Rgba at(int x, int y) const;
  void set(int x, int y, Rgba p);
  void fill(Rgba p);

  // Copies `src` with its top-left corner at (dx, dy), clipped to this image. Pixels are
  // replaced, not blended (atlas packing and frame assembly want exact copies).
  void blit(const Image& src, int dx, int dy);
  // The part (x, y, w, h) of this image, clipped; pixels outside read as transparent.
  Image crop(int x, int y, int w, int h) const;
  // Nearest-neighbour enlargement by a whole factor (pixel art stays crisp).
  Image upscaled(int factor) const;
  Image flippedVertically() const;

  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  std::size_t byteSize() const { return bytes_.size(); }

  friend bool operator==(const Image& a, const Image& b) {
    return a.w_ == b.w_ && a.h_ == b.h_ && a.bytes_ == b.bytes_;
  }

 private:
  std::size_t offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  }
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// PNG files through stb_image / stb_image_write. Failures answer false and fill `error`.
bool loadPng(const std::string& path, Image& out, std::string* error = nullptr);
bool savePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace fw
