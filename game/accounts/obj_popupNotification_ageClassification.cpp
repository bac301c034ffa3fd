/*
 * Shows the age rating text, and puts the badge that opens it on the title. The badge's step()
 * keeps it in place in the moving view and tests presses; a hit runs click_function, which
 * switches the title off and creates the window. The window's create() lays out the panel, makes
 * the frame and only then fills it, before the state machine starts.
 */
#include "game/accounts/obj_popupNotification_ageClassification.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/ui/title/obj_controls.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/title_pointer.hpp"

namespace fw::game {

namespace T = compliance_text;

namespace {

constexpr double kPanelW = 800, kPanelH = 512;

}  // namespace

// --- the window ----------------------------------------------------------------------------

void obj_popupNotification_ageClassification::create() {
  layOutWithConfirm("spr_popup_ageRating", kPanelW, kPanelH);
  machine_.label = "age rating";
  makeTextFrame();
  set_text({}, {}, T::kAgeRatingBody);
  startMachine();
}

// --- the title button ---------------------------------------------------------------------

obj_button_ageClassification::obj_button_ageClassification() {
  button_index = -2;  // outside the title's list: the keys never select it
  sprite_index = keptSprite<"spr_ageRating_badge">();
}

void obj_button_ageClassification::create() {
  obj_button_parent::create();
  Runtime& r = runtime();
  // Made before the option is tested, so the title has its obj_controls even when the badge
  // removes itself below.
  r.create<obj_controls>(r.room_width() / 2.0, r.room_height() - 100.0, "Instances");
  click_function = [] {
    title_set_activation(false);
    rt().create<obj_popupNotification_ageClassification>(0, 0, "Instances");
  };
  // Without the option the title shows no rating badge.
  if (!launchOptions().compliance) instance_destroy();
}

void obj_button_ageClassification::step() {
  x = title_view_x() + xstart;
  const obj_title_controller* c = title_controller();
  if (!c || !c->takesInput() || !clickable) return;
  const RoomPoint p = title_cursor_room();
  const auto tap = title_tap_room();
  // Mouse and touch are tested in one condition, so a press reported by both opens one window.
  if ((title_left_pressed() && contains(p.x, p.y)) || (tap && contains(tap->x, tap->y))) {
    if (click_function) click_function();
    play_sfx(keptSound<"sfx_UI_select">());
  }
}

void obj_button_ageClassification::draw() {
  // A negative index means there is no sprite to show, and the badge draws nothing.
  if (sprite_index >= 0) draw_sprite(sprite_index, 0, x, y);
}

}  // namespace fw::game
