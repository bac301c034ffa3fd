#pragma once
// The text sprite format (.spr): a small sprite written as pixel rows, one character a pixel.
//
//   # a comment line
//   size 12 9               width and height of every frame (before the first frame)
//   colour z #4a7a3bff      a colour of this file only (adds to or overrides the shared palette)
//   frame idle              a frame, optionally named; exactly `height` rows of `width` keys follow
//   ..kkkk......
//   ...
//
// "." is transparent; every other key must be in the file's or the shared palette. Rows are
// read verbatim (trailing spaces are ignored), so a frame reads as the picture it is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sprites/image.hpp"
#include "engine/sprites/palette.hpp"

namespace fw {

struct SprData {
  int width = 0, height = 0;
  std::vector<Image> frames;
  std::vector<std::string> frameNames;  // "" for an unnamed frame
};

// Parses the text with `shared` as the base palette. On failure answers false with
// "line N: reason" in `error` (N counted from 1).
bool parseSpr(std::string_view text, const Palette& shared, SprData& out, std::string& error);

// Reads and parses a file; errors read "path:N: reason".
bool loadSpr(const std::string& path, const Palette& shared, SprData& out, std::string& error);

// Reads a whole file into `out`; false when it cannot be opened, is not a regular file or
// is larger than 16 MB.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace fw
