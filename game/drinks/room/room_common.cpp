/*
 * Picks the glyph that stands for a verb on the device in use, and draws the button labels and the
 * bottom-right hint row for the recipe room. A verb gives the row of the glyph table and the input
 * source the column, looked up at each call, so the hints follow a change of device at the next
 * draw.
 */
#include "game/drinks/room/room_common.hpp"

#include <cmath>

#include "engine/input/verbs.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/text_scale.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

int spriteNamed(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }

void openDialogue(std::string_view node) { openDialogueBox(node); }

namespace {

// Columns: keys, then the pads with art (PlayStation, Xbox, Switch); rows: Back, Interact,
// Ing_Clear, Ing_Add, then the direction glyph for any other verb.
constexpr const char* kGlyphs[5][4] = {
    {"spr_vk_Esc", "spr_gp_face1_ps", "spr_gp_face1_xbox", "spr_gp_face1_switch"},
    {"spr_vk_F", "spr_gp_face2_ps", "spr_gp_face2_xbox", "spr_gp_face2_switch"},
    {"spr_vk_C", "spr_gp_face3_ps", "spr_gp_face3_xbox", "spr_gp_face3_switch"},
    {"spr_vk_Z", "spr_gp_face4_ps", "spr_gp_face4_xbox", "spr_gp_face4_switch"},
    {"spr_vk_Direction", "spr_gp_stickl_ps", "spr_gp_stickl_xbox", "spr_gp_stickl_switch"},
};

// Column 0, the keyboard, is the fallback for other sources, for a pad without a Verbs object and
// for family names not listed here. Family names are compared exactly.
int glyphColumn() {
  const InputSource source = uiGlobal.input_source;
  if (source == InputSource::Touch) return 2;
  if (source != InputSource::Gamepad) return 0;
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v) return 0;
  const std::string& family = v->gamepadFamily();
  if (family == "ps4" || family == "ps5" || family == "psx") return 1;
  if (family == "xbox one" || family == "xbox 360") return 2;
  if (family == "switch") return 3;
  return 0;
}

// Unlisted verbs, the empty string included, fall through to the direction row.
int glyphRow(std::string_view verb) {
  if (verb == "Back") return 0;
  if (verb == "Interact") return 1;
  if (verb == "Ing_Clear") return 2;
  if (verb == "Ing_Add") return 3;
  return 4;
}

}  // namespace

const char* glyphFor(std::string_view verb) { return kGlyphs[glyphRow(verb)][glyphColumn()]; }

// Font, alignment and colour are shared drawing state. Colour and alignment are put back at the
// end for whatever draws next, but the font stays set.
void drawButtonLabel(std::string_view key, double x, double y, bool inactive) {
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_center);
  draw_set_valign(fa_middle);
  const double s = storyTextScale(0.75);
  draw_set_colour(inactive ? 0x707070 : 0x2a1d2b);
  draw_text_transformed(x, y + 1, loc(key), s, s, 0);
  draw_set_colour(c_white);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
}

std::vector<double> drawKeyHints(const std::vector<KeyHint>& hints) {
  std::vector<double> rights;
  double x = coreGlobal._gui_W - 20;
  const double bottom = coreGlobal._gui_H - 5;
  for (const KeyHint& h : hints) {
    // The test below compares addresses, not text. It works because glyphFor returns pointers out
    // of this same table. A pad's stick glyph is a different entry, so it is drawn at half size.
    const char* glyph = glyphFor(h.verb);
    // The direction keys' glyph is drawn at full size, every other glyph at half.
    const double glyphScale = glyph == kGlyphs[4][0] ? 1.0 : 0.5;
    // Stored before x moves, so rights[i] belongs to hints[i] and the first hint is the rightmost.
    // On a 1280 wide interface the first edge is 1260; a pill 100 wide puts the next at 1150.
    rights.push_back(x);
    const double w = draw_notification_guide(h.textKey, keptSpriteAt(glyph), 0.5, glyphScale, x, bottom);
    x -= w + 10;
  }
  return rights;
}

}  // namespace fw::game
