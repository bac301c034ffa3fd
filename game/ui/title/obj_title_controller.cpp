#include "game/ui/title/obj_title_controller.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/display/o_vorn_cam.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/ui/title/obj_button_parent.hpp"
#include "game/ui/input/obj_cursor.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

bool onAndroid() {
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->os().isAndroid();
}

void placeView(double x, double y) {
  if (Camera* c = rt().camera(coreGlobal.vorn_cam)) {
    c->x = x;
    c->y = y;
  }
}

bool verbPressed(const char* verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed(verb);
}

// Where the logo's centre stands on the 320 x 180 view.
constexpr double kLogoX = 160, kLogoY = 40;

}  // namespace

obj_title_controller* title_controller() {
  Runtime* r = Runtime::currentPtr();
  return r && obj_title_controller::objectIndex() >= 0 ? r->first<obj_title_controller>() : nullptr;
}

void title_set_activation(bool on) {
  if (obj_title_controller* c = title_controller()) c->activation = on;
}

// --- events ------------------------------------------------------------------------------

void obj_title_controller::create() {
  gpu_set_texfilter(false);
  x = y = 0;
  coreGlobal._current_target = Value(noone);
  if (o_vorn_cam* cam = vorn_cam()) {
    cam->_target = Value(noone);
    cam->_freedom = true;  // the drift runs past the room's edge for as long as the title shows
  }
  placeView(0, 0);
  button_list.clear();
  select_index = -1;
  activation = true;
  if (onAndroid()) {
    activation = false;
    alarm[1] = kPrivacyDelayFrames;
  } else if (launchOptions().compliance) {
    alarm[0] = kLogInDelayFrames;
  }
  if (!onAndroid() && obj_cursor::objectIndex() >= 0 && !runtime().exists<obj_cursor>()) {
    // The interface pointer lives for the whole run from here on.
    if (auto* cursor = runtime().create<obj_cursor>(0, 0)) cursor->persistent = true;
  }
}

void obj_title_controller::alarmEvent(int n) {
  // The compliance windows are the accounts module's (above this one): made by name.
  if (n == 0) {
    // Another window over the title (the rating, the settings) or a wipe: the log-in waits.
    if (!takesInput()) {
      alarm[0] = 1;
      return;
    }
    const int logIn = keptObject<"obj_popupNotification_logIn">();
    if (logIn >= 0) runtime().instance_create_layer(0, 0, "Instances", logIn);
  }
  if (n == 1) {
    const int agreement = keptObject<"obj_popupNotification_PrivacyAgreement">();
    if (agreement >= 0) runtime().instance_create_layer(0, 0, "Instances", agreement);
  }
}

bool obj_title_controller::takesInput() const { return activation && !room_transition_running(); }

void obj_title_controller::step() {
  coreGlobal.Delta_time = frameFactor(runtime());
  x += (x + kDriftAhead - x) * kDriftShare;
  placeView(x, y);
  if (!takesInput()) return;
  if (verbPressed("Right_Select")) {
    moveSelection(+1);
    play_sfx(keptSound<"sfx_UI_hover">());
  }
  if (verbPressed("Left_Select")) {
    moveSelection(-1);
    play_sfx(keptSound<"sfx_UI_hover">());
  }
  if (verbPressed("Interact") && select_index != -1) {
    if (obj_button_parent* b = button(select_index); b && b->clickable) b->press();
  }
}

void obj_title_controller::draw() {
  const int logo = keptSprite<"spr_title_logo">();
  if (logo >= 0) draw_sprite(logo, 0, x + kLogoX, y + kLogoY);
}

void obj_title_controller::roomEnd() {
  if (o_vorn_cam* cam = vorn_cam()) cam->_freedom = false;
  placeView(0, 0);
  virtualButton_create();
}

void obj_title_controller::cleanUp() { button_list.clear(); }

// --- buttons -----------------------------------------------------------------------------

void obj_title_controller::registerButton(int index, InstanceId id) {
  if (index < 0) return;
  if (static_cast<int>(button_list.size()) <= index) button_list.resize(static_cast<std::size_t>(index) + 1);
  button_list[static_cast<std::size_t>(index)] = id;
}

obj_button_parent* obj_title_controller::button(int index) const {
  if (index < 0 || index >= buttonCount()) return nullptr;
  return runtime().get<obj_button_parent>(button_list[static_cast<std::size_t>(index)]);
}

void obj_title_controller::moveSelection(int direction) {
  const int n = buttonCount();
  if (n == 0) return;
  auto wrap = [n](int i) { return ((i % n) + n) % n; };
  // From nothing selected, down starts past the end so that it lands on the last button.
  int i = select_index == -1 && direction < 0 ? n - 1 : wrap(select_index + direction);
  // Play is always clickable, so this ends; the bound only guards a list without one.
  for (int tries = 0; tries < n; ++tries, i = wrap(i + direction)) {
    const obj_button_parent* b = button(i);
    if (b && b->clickable) {
      select_index = i;
      return;
    }
  }
}


}  // namespace fw::game
