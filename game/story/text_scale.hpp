#pragma once
// Text scales of the story's interface (the dialogue box, toasts, key-hint pills, cards)
// are given for a font twice the size of the game font: the game font is 16-pixel Unifont,
// which stays crisp only at whole scales. A given scale s draws at max(1, round(2 s)):
// 1 -> 2, 0.75 -> 2, 0.6 -> 1, 0.5 -> 1.
#include <algorithm>
#include <cmath>

namespace fw::game {

inline double storyTextScale(double given) { return std::max(1.0, std::round(given * 2)); }

}  // namespace fw::game
