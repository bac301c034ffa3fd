/*
 * Pixel storage and editing for RGBA images, four bytes a pixel, plus PNG reading and writing
 * through stb. Cropping and scaling go pixel by pixel through the bounds-checked at() and set(),
 * while blit and the vertical flip copy whole rows with memcpy and so must work out valid ranges
 * themselves.
 */
#include "engine/sprites/image.hpp"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fw {

// A negative size becomes 0. The sizes are widened before multiplying, so the byte count is not
// computed in int.
Image::Image(int width, int height, Rgba fill) : w_(std::max(0, width)), h_(std::max(0, height)) {
  bytes_.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4);
  // The bytes start as zero: a transparent fill has nothing left to do.
  if (fill.r || fill.g || fill.b || fill.a) this->fill(fill);
}

Rgba Image::at(int x, int y) const {
  // Reads outside the image give transparent black, which crop relies on.
  if (!inBounds(x, y)) return {};
  const std::uint8_t* p = bytes_.data() + offset(x, y);
  return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
  if (!inBounds(x, y)) return;
  std::uint8_t* p = bytes_.data() + offset(x, y);
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::fill(Rgba c) {
  for (std::size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = c.r;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.b;
    bytes_[i + 3] = c.a;
  }
}

void Image::blit(const Image& src, int dx, int dy) {
  // Clips the target rectangle, then copies pixels over without blending alpha. A 5-wide source at
  // dx -2 on a 4-wide image fills columns 0 to 2 from source columns 2 to 4.
  const int x0 = std::max(0, dx), y0 = std::max(0, dy);
  const int x1 = std::min(w_, dx + src.w_), y1 = std::min(h_, dy + src.h_);
  // A negative width would wrap to a huge rowBytes; an empty height merely skips the loop.
  if (x0 >= x1) return;
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y)
    std::memcpy(bytes_.data() + offset(x0, y), src.bytes_.data() + src.offset(x0 - dx, y - dy), rowBytes);
}

// The result is w by h even where the rectangle sticks out of the image; those pixels stay
// transparent.
Image Image::crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < out.h_; ++j)
    for (int i = 0; i < out.w_; ++i) out.set(i, j, at(x + i, y + j));
  return out;
}

Image Image::upscaled(int factor) const {
  if (factor <= 1) return *this;
  Image out(w_ * factor, h_ * factor);
  // Integer division repeats each source pixel: at factor 3, output columns 3 to 5 read source
  // column 1.
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) out.set(x, y, at(x / factor, y / factor));
  return out;
}

Image Image::flippedVertically() const {
  Image out(w_, h_);
  const std::size_t rowBytes = static_cast<std::size_t>(w_) * 4;
  for (int y = 0; y < h_; ++y)
    if (rowBytes) std::memcpy(out.bytes_.data() + out.offset(0, y), bytes_.data() + offset(0, h_ - 1 - y), rowBytes);
  return out;
}

bool loadPng(const std::string& path, Image& out, std::string* error) {
  int w = 0, h = 0, n = 0;
  // The header's size is checked before the pixels are allocated: a damaged or hostile
  // file may claim any size.
  constexpr long long kMaxPngPixels = 16 * 1024 * 1024;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {  // a device or a pipe could block or never end
    if (error) *error = "not a file";
    return false;
  }
  // A header stb cannot parse falls through to stbi_load, which supplies the error. Exactly
  // 4096x4096 still passes.
  if (stbi_info(path.c_str(), &w, &h, &n) && static_cast<long long>(w) * h > kMaxPngPixels) {
    if (error) *error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels, past the " +
                        std::to_string(kMaxPngPixels) + " a sprite sheet may have";
    return false;
  }
  // The final 4 makes stb deliver RGBA whatever channels the file has, matching the copy below.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) {
    if (error) *error = std::string("cannot read image: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?");
    return false;
  }
  // `out` is replaced only here, so a failed load leaves it as it was.
  out = Image(w, h);
  std::memcpy(out.data(), px, out.byteSize());
  stbi_image_free(px);
  return true;
}

bool savePng(const std::string& path, const Image& image, std::string* error) {
  if (image.empty()) {
    if (error) *error = "cannot write an empty image";
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, image.data(), image.width() * 4)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace fw
