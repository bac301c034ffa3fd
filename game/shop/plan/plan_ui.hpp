#pragma once
// What the plan panel, its cards and the catalogue share: their drawing depths, the verbs as
// they read them (with the navigation sectors), sprites by name, and the key-hint row.
#include <string_view>
#include <vector>

#include "game/ui/input/select_verbs.hpp"

namespace fw::game {

// The panel draws just in front of the HUD; its slot cards and back button one step in
// front of it, the catalogue three steps (its cards and bar with it).
double planPanelDepth();


// A sprite by asset name, -4 when the sprite set has none.
int planSprite(std::string_view name);
// Advances a one-shot animation frame by the sprite's own speed; it stops on the last frame.
double advanceOnce(int sprite, double frame);

// One pill of a key-hint row: its text key and the verb whose glyph it shows ("" for the
// four direction verbs).
struct PlanHint {
  std::string_view textKey;
  std::string_view verb;
};
// Which glyphs a pad of a family the game has no art for gets: the panel shows the key
// glyphs, the catalogue the PlayStation ones.
enum class UnknownPad { Keys, PlayStation };
// The glyph sprite name for a verb under the input source in use.
std::string_view planGlyph(std::string_view verb, UnknownPad unknown);
// Draws the row from the bottom right leftwards: first pill's right edge 20 px from the
// right, each next 10 px left of the one before, bottoms 5 px above the bottom edge.
void drawPlanHints(const std::vector<PlanHint>& hints, UnknownPad unknown);

}  // namespace fw::game
