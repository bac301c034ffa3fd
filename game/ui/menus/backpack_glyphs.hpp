#pragma once
// The glyphs of the backpack page's three key hints (close, split, pick up) for the input
// source in use and, for a pad, its family. Touch shows the Xbox faces, as the on-screen
// buttons carry that look; a pad of a family not known here shows the PlayStation faces.
#include <string_view>

#include "game/ui/input/input_globals.hpp"

namespace fw::game {

struct BackpackGlyphs {
  std::string_view exit, split, pickUp;
  friend bool operator==(const BackpackGlyphs&, const BackpackGlyphs&) = default;
};

BackpackGlyphs backpackGlyphs(InputSource source, std::string_view padFamily);

}  // namespace fw::game
