#include "game/accounts/obj_popupNotification_ageClassification.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"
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
  layOut("spr_popup_ageRating", kPanelW, kPanelH, kPanelH);
  machine_.label = "age rating";
  current_button = 0;
  Button_2 = makeButton(0, keptSprite<"spr_temporaryMenu_button_2">(), std::string(T::kConfirm),
                        [this] { button_function_0(); }, blackLabels(true, true));
  makeTextFrame();
  set_text({}, {}, T::kAgeRatingBody);
  startMachine();
}

void obj_popupNotification_ageClassification::place() {
  Button_2.update_position(x_bg + width / 2, one_button_row_y(y_bg, allHeight, button_interval, buttonHeight()));
  placeFrame();
}

void obj_popupNotification_ageClassification::setActive(bool on) {
  activation = on;
  Button_2.activation = on;
}

void obj_popupNotification_ageClassification::button_function_0() {
  alarm[0] = kCloseDelayFrames;
  Button_2.activation = false;
}

void obj_popupNotification_ageClassification::drawGui() {
  drawVeilAndPanel();
  ButtonWindow w = windowFor(device_pointer());
  Button_2.Draw(w);
}

// --- the title button ---------------------------------------------------------------------

obj_button_ageClassification::obj_button_ageClassification() {
  button_index = -2;  // outside the title's list: the keys never select it
  sprite_index = keptSprite<"spr_ageRating_badge">();
}

void obj_button_ageClassification::create() {
  obj_button_parent::create();
  Runtime& r = runtime();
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
  if ((title_left_pressed() && contains(p.x, p.y)) || (tap && contains(tap->x, tap->y))) {
    if (click_function) click_function();
    play_sfx("sfx_UI_select");
  }
}

void obj_button_ageClassification::draw() {
  if (sprite_index >= 0) draw_sprite(sprite_index, 0, x, y);
}

}  // namespace fw::game
