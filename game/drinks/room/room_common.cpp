#include "game/drinks/room/room_common.hpp"

#include <cmath>

#include "engine/input/verbs.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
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

std::string glyphFor(std::string_view verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  const std::string family = v ? v->gamepadFamily() : std::string();
  std::string pad;
  const InputSource source = uiGlobal.input_source;
  if (source == InputSource::Touch) pad = "xbox";
  if (source == InputSource::Gamepad) {
    if (family == "ps4" || family == "ps5" || family == "psx") pad = "ps";
    else if (family == "xbox one" || family == "xbox 360") pad = "xbox";
    else if (family == "switch") pad = "switch";
  }
  if (pad.empty()) {
    if (verb == "Back") return "spr_vk_Esc";
    if (verb == "Interact") return "spr_vk_F";
    if (verb == "Ing_Clear") return "spr_vk_C";
    if (verb == "Ing_Add") return "spr_vk_Z";
    return "spr_vk_Direction";
  }
  if (verb == "Back") return "spr_gp_face1_" + pad;
  if (verb == "Interact") return "spr_gp_face2_" + pad;
  if (verb == "Ing_Clear") return "spr_gp_face3_" + pad;
  if (verb == "Ing_Add") return "spr_gp_face4_" + pad;
  return "spr_gp_stickl_" + pad;
}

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
    const std::string glyph = glyphFor(h.verb);
    // The direction keys' glyph is drawn at full size, every other glyph at half.
    const double glyphScale = glyph == "spr_vk_Direction" ? 1.0 : 0.5;
    rights.push_back(x);
    const double w = draw_notification_guide(h.textKey, spriteNamed(glyph), 0.5, glyphScale, x, bottom);
    x -= w + 10;
  }
  return rights;
}

}  // namespace fw::game
