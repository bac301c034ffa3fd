#pragma once
// What the recipe room's screens share: their drawing depths (the menu lowest, then the
// condition board, the station, the liquid, the rim and the controls in front), the verbs
// as the screens read them, the navigation sectors, and the key-hint row.
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/input/select_verbs.hpp"

namespace fw::game {

// Depths: a lower depth draws later (in front).
inline constexpr double kDepthMenu = -10000;
inline constexpr double kDepthMenuControls = -10010;
inline constexpr double kDepthNotice = -10020;
inline constexpr double kDepthStation = -10030;
inline constexpr double kDepthLiquid = -10040;
inline constexpr double kDepthRim = -10050;
inline constexpr double kDepthStationControls = -10060;


// A sprite by asset name (-4 when unknown, without a debug line).
int spriteNamed(std::string_view name);
// Opens the dialogue box at `node`.
void openDialogue(std::string_view node);

// One pill of a key-hint row: the text key and the verb whose glyph it shows ("" for the
// four direction verbs).
struct KeyHint {
  std::string_view textKey;
  std::string_view verb;
};
// The glyph sprite name of a verb for the input source in use (key glyphs for the keyboard,
// the mouse and no source; the Xbox look for touch; the pad family's, or the key glyphs for
// a family the game has no art for). A literal: its sprite is kept by address (keptSpriteAt).
const char* glyphFor(std::string_view verb);
// A button's localised label centred on (x, y) in the game font, dimmed when inactive.
void drawButtonLabel(std::string_view key, double x, double y, bool inactive);
// Draws the row from the bottom right leftwards; answers each pill's right edge.
std::vector<double> drawKeyHints(const std::vector<KeyHint>& hints);

}  // namespace fw::game
