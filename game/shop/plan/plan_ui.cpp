/*
 * Supplies the small drawing helpers that the plan's screens share: a depth relative to the HUD,
 * sprite lookup, one-shot animation and the key-hint row. For each hint the row asks for a glyph
 * name, which depends on the input source in use at that moment, so the hints follow a switch from
 * keyboard to pad on the next draw.
 */
#include "game/shop/plan/plan_ui.hpp"

#include <cmath>
#include <string>

#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/input/input_globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

// A lower depth draws in front. Without a live HUD the class's default depth stands in, so the
// panel still gets a sensible place.
double planPanelDepth() {
  const obj_HUD* hud = rt().first<obj_HUD>();
  return (hud ? hud->depth : obj_HUD::kDepth) - 1;
}

int planSprite(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }

// With a sprite speed of 15 and Delta_time 1, a call adds 15 / 60 = 0.25 frames; a sprite of 6
// frames is held at 5. A negative sprite leaves the frame as it was.
double advanceOnce(int sprite, double frame) {
  if (sprite < 0) return frame;
  const double last = sprite_get_number(sprite) - 1;
  return std::min(last, frame + sprite_get_speed(sprite) / 60 * coreGlobal.Delta_time);
}

std::string_view planGlyph(std::string_view verb, UnknownPad unknown) {
  // Left empty, this selects the key glyphs. That is the case for keyboard and mouse, and for an
  // unrecognised pad family under UnknownPad::Keys.
  std::string_view pad;
  const InputSource source = uiGlobal.input_source;
  if (source == InputSource::Touch) pad = "xbox";
  if (source == InputSource::Gamepad) {
    const input::Verbs* v = input::Verbs::currentPtr();
    const std::string family = v ? v->gamepadFamily() : std::string();
    if (family == "ps4" || family == "ps5" || family == "psx") pad = "ps";
    else if (family == "xbox one" || family == "xbox 360") pad = "xbox";
    else if (family == "switch") pad = "switch";
    else if (unknown == UnknownPad::PlayStation) pad = "ps";
  }
  struct Row {
    std::string_view verb, key, ps, xbox, sw;
  };
  static constexpr Row rows[] = {
      {"Back", "spr_vk_Esc", "spr_gp_face1_ps", "spr_gp_face1_xbox", "spr_gp_face1_switch"},
      {"Interact", "spr_vk_F", "spr_gp_face2_ps", "spr_gp_face2_xbox", "spr_gp_face2_switch"},
      {"Ing_Clear", "spr_vk_C", "spr_gp_face3_ps", "spr_gp_face3_xbox", "spr_gp_face3_switch"},
      {"", "spr_vk_Direction", "spr_gp_stickl_ps", "spr_gp_stickl_xbox", "spr_gp_stickl_switch"},
  };
  // The direction row is the starting choice, so "" and a verb the table does not list both end up
  // with it.
  const Row* row = &rows[3];
  for (const Row& r : rows)
    if (r.verb == verb) row = &r;
  if (pad == "ps") return row->ps;
  if (pad == "xbox") return row->xbox;
  if (pad == "switch") return row->sw;
  return row->key;
}

void drawPlanHints(const std::vector<PlanHint>& hints, UnknownPad unknown) {
  double x = coreGlobal._gui_W - 20;
  const double bottom = coreGlobal._gui_H - 5;
  // x is the right edge of the next pill. If it starts at 1260 and the draw call returns 100, the
  // next pill ends at 1260 - 110 = 1150.
  for (const PlanHint& h : hints) {
    const std::string_view glyph = planGlyph(h.verb, unknown);
    // The keyboard's direction glyph is drawn at full size, every other glyph at half.
    const double glyphScale = glyph == "spr_vk_Direction" ? 1.0 : 0.5;
    // Every glyph name comes from the constant table above, so it is kept by address.
    x -= draw_notification_guide(h.textKey, keptSpriteAt(glyph.data()), 0.5, glyphScale, x, bottom) + 10;
  }
}

}  // namespace fw::game
