/*
 * Switches room-wide state when a town room starts and puts it back when the room ends. The
 * controllers go through two shared helpers, one for a tile layer and one for the day-night light,
 * which the controllers of the player's room use as well. The station also changes the global HUD
 * and clock flags, and can draw a row of key hints whose pictures follow the current input device.
 */
#include "game/town/props/room_controllers.hpp"

#include "engine/core/log.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

bool hideChineseOnly(Runtime& rt, std::string_view who) {
  const int layer = rt.layer_get_id("ChineseOnly");
  if (layer < 0) {
    log::debugf("{} in {}: the room has no layer ChineseOnly to hide", who, rt.roomName());
    return false;
  }
  rt.layer_set_visible(layer, false);
  return true;
}

// Looks the light up by object index, so the caller needs no instance of it.
void setDayLightActive(Runtime& rt, bool on) {
  const int light = keptObject<"obj_lighting">();
  if (light < 0) return;
  if (on)
    rt.activateObject(light);
  else
    rt.deactivateObject(light);
}

// --- the living room upstairs ---------------------------------------------------------------

void obj_livingroom_2F_controller::create() { hideChineseOnly(runtime(), object_name()); }

void obj_livingroom_2F_controller::step() {
  // Acts on the first step only, so a light that other code turns on later in the visit is left
  // alone.
  if (started_) return;
  started_ = true;
  setDayLightActive(runtime(), false);
}

void obj_livingroom_2F_controller::roomEnd() { setDayLightActive(runtime(), true); }

// --- the neighbourhood ------------------------------------------------------------------------

void obj_neighborhood_controller::create() { hideChineseOnly(runtime(), object_name()); }

// --- the train station ------------------------------------------------------------------------

void obj_trainstation_controller::create() {
  uiGlobal.HUD = false;
  coreGlobal.timeFlow = false;
  guide = false;
  hideChineseOnly(runtime(), object_name());
}

// Needed because both flags are global: without this the next room would start with no HUD and a
// stopped clock.
void obj_trainstation_controller::roomEnd() {
  uiGlobal.HUD = true;
  coreGlobal.timeFlow = true;
}

namespace {

// The order must match the columns of the tables in trainstationHints, which are indexed by these
// values.
enum class PadKind { Keyboard, Touch, Ps, Xbox, Switch };

PadKind padKind(InputSource source, std::string_view family) {
  if (source == InputSource::Touch) return PadKind::Touch;
  // The family string counts only for a gamepad; with any other source it is ignored.
  if (source != InputSource::Gamepad) return PadKind::Keyboard;
  if (family == "ps5" || family == "ps4" || family == "psx") return PadKind::Ps;
  if (family == "xbox one" || family == "xbox 360") return PadKind::Xbox;
  if (family == "switch") return PadKind::Switch;
  return PadKind::Keyboard;
}

}  // namespace

std::array<GuideHint, 3> trainstationHints(InputSource source, std::string_view padFamily) {
  // Columns: keyboard and mouse, touch, ps, xbox, switch.
  static constexpr std::string_view kRoll[] = {"spr_vk_Space", "spr_gp_face1_xbox", "spr_gp_face1_ps",
                                               "spr_gp_face1_xbox", "spr_gp_face1_switch"};
  static constexpr std::string_view kInteract[] = {"spr_vk_F", "spr_gp_face2_xbox", "spr_gp_face2_ps",
                                                   "spr_gp_face2_xbox", "spr_gp_face2_switch"};
  static constexpr std::string_view kMove[] = {"spr_vk_Direction", "spr_gp_stickl_xbox", "spr_gp_stickl_ps",
                                               "spr_gp_stickl_xbox", "spr_gp_stickl_switch"};
  // For example, a gamepad of family "ps4" gives Ps, which is 2, so the roll hint takes
  // spr_gp_face1_ps.
  const auto k = static_cast<std::size_t>(padKind(source, padFamily));
  const double moveScale = k == 0 ? 1.0 : 0.5;  // the arrow-key picture is drawn small already
  return {{{"hud_guide_PSCon_roll", kRoll[k], 0.5},
           {"hud_guide_PSCon_interact", kInteract[k], 0.5},
           {"hud_guide_PSCon_move", kMove[k], moveScale}}};
}

void obj_trainstation_controller::drawGui() {
  if (!guide) return;
  const input::Verbs* verbs = input::Verbs::currentPtr();
  // Without a verbs object the family is empty, and a gamepad then gets the keyboard pictures.
  const std::string family = verbs ? verbs->gamepadFamily() : std::string();
  double px = coreGlobal._gui_W - 10;
  const double bottom = coreGlobal._gui_H - 5;
  for (const GuideHint& h : trainstationHints(inputGlobals().input_source, family)) {
    const int glyph = keptSpriteAt(h.glyph.data());  // the table's literals, kept by address
    const double w = draw_notification_guide(h.textKey, glyph, 0.5, h.glyphScale, px - 10, bottom);
    // Moves left by the width just drawn plus a gap of 10. With a GUI width of 640 the first hint
    // is placed at x 620; if it is 50 wide, px goes from 630 to 570 and the next is placed at 560.
    px = px - w - 10;
  }
}

}  // namespace fw::game
