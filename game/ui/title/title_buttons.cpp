/*
 * Runs the title's main buttons and the three ways into the game. Constructors set label and slot,
 * and create() runs the parent's create before it installs a click. Playing, continuing and
 * starting anew all end in title_play(), which sets the target room and starts the transition; the
 * other two first settle what coreGlobal.Save holds.
 */
#include "game/ui/title/title_buttons.hpp"

#include <algorithm>

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/ui/popup/obj_popupNotification.hpp"
#include "game/ui/title/obj_controls.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/obj_title_settings.hpp"

namespace fw::game {

namespace {

bool onAndroid() {
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->os().isAndroid();
}

// The desktop-only buttons leave before they register on Android.
bool leaveOnAndroid(Instance& button) {
  // A true answer means the button has already been destroyed, so create() has to return at once,
  // before the parent's create.
  if (!onAndroid()) return false;
  button.instance_destroy();
  return true;
}

// At this rate the label holds for about 60 steps, then loses its 0.5 of alpha in about 30 and
// regains it in about 30.
constexpr double kPerStep = 1.0 / 60;  // the language label's pulse, per step

}  // namespace

void title_play() {
  const int parent = rt().findRoom("room_parent");
  // Without that room the press does nothing: the target stays as it was and no transition starts.
  if (parent < 0) return;
  coreGlobal.target_room = parent;
  createTransition();
}

void title_continue() {
  // A save that is there but cannot be read leaves the defaults: a new game. The player is
  // told so first, and where the file is kept untouched; closing the message goes on.
  if (coreGlobal.Save && !coreGlobal.Save->load()) {
    if (auto kept = coreGlobal.Save->keepRefusedFileAside()) {
      if (auto* p = popup_message(loc("notic_save_unreadable", {*kept}))) {
        // Play starts when the message closes, so this returns now. If no file was kept aside or
        // no message could be made, play starts straight away below.
        p->whenClosed = title_play;
        return;
      }
    }
  }
  title_play();
}

void title_new_game() {
  if (coreGlobal.Save) {
    // Name and prefix are read from the old document before it is replaced; everything else starts
    // from a newly built SaveFile.
    auto fresh = std::make_shared<SaveFile>(coreGlobal.Save->name());
    fresh->setPrefix(coreGlobal.Save->prefix());
    coreGlobal.Save = std::move(fresh);
  }
  title_play();
}

void title_refresh_continue() {
  Runtime* r = Runtime::currentPtr();
  if (!r || obj_button_continue::objectIndex() < 0) return;
  r->each<obj_button_continue>([](obj_button_continue& b) { b.clickable = saveFileExists(); });
}

// --- Play, Continue ------------------------------------------------------------------------

obj_button_play::obj_button_play() {
  button_text = "obj_button_play";
  button_index = 0;
}

void obj_button_play::create() {
  obj_button_parent::create();
  click_function = title_new_game;
}

void obj_button_play::step() {
  // Set again each step, ahead of the parent's step, so that step already sees the Android
  // position.
  if (onAndroid()) xstart = kAndroidStartX;
  obj_button_parent::step();
}

obj_button_continue::obj_button_continue() {
  button_text = "obj_button_continue";
  button_index = 1;
}

void obj_button_continue::create() {
  obj_button_parent::create();
  click_function = title_continue;
  clickable = saveFileExists();
}

void obj_button_continue::step() {
  if (onAndroid()) xstart = kAndroidStartX;
  obj_button_parent::step();
}

// --- Help, Settings, Quit ------------------------------------------------------------------

obj_button_help::obj_button_help() {
  button_text = "obj_button_help";
  button_index = 2;
}

void obj_button_help::create() {
  if (leaveOnAndroid(*this)) return;
  obj_button_parent::create();
  Runtime& r = runtime();
  if (auto* c = r.create<obj_controls>(r.room_width() / 2.0, r.room_height() - 100.0, "Instances")) controls = c->id();
  click_function = [this] {
    // The controls text is looked up on each press, so a press after it is gone does nothing.
    if (auto* c = runtime().get<obj_controls>(controls)) c->help = !c->help;
  };
}

obj_button_titleSettings::obj_button_titleSettings() {
  button_text = "settings_settings";
  button_index = 3;
}

void obj_button_titleSettings::create() {
  if (leaveOnAndroid(*this)) return;
  obj_button_parent::create();
  click_function = [] { rt().create<obj_title_settings>(0, 0, "Instances"); };
}

obj_button_quit::obj_button_quit() {
  button_text = "obj_button_quit";
  button_index = 4;
}

void obj_button_quit::create() {
  if (leaveOnAndroid(*this)) return;
  obj_button_parent::create();
  click_function = [this] {
    alarm[0] = kQuitDelayFrames;  // outlasts the pressed look's 10
    title_set_activation(false);
  };
}

void obj_button_quit::alarmEvent(int n) {
  obj_button_parent::alarmEvent(n);
  // The parent handles each alarm first; alarm 0 is the one the click set 20 frames earlier.
  if (n == 0) runtime().game_end();
}

// --- Language --------------------------------------------------------------------------------

obj_button_language::obj_button_language() {
  button_text = kLabel;
  button_index = 5;
}

void obj_button_language::create() {
  if (leaveOnAndroid(*this)) return;
  obj_button_parent::create();
  clickable = false;
  alpha = 0.5;
  waitTimer = 1;
  disappear = true;
}

void obj_button_language::step() {
  obj_button_parent::step();
  // Hold for a second, fade out, fade back in; counted per step like the drift.
  if (disappear) {
    if (waitTimer > 0) {
      waitTimer -= kPerStep;
    } else if (alpha > 0) {
      alpha -= kPerStep;
    } else {
      disappear = false;
    }
  } else if (alpha < 0.5) {
    alpha += kPerStep;
  } else {
    waitTimer = 1;
    disappear = true;
  }
}

void obj_button_language::drawLabel(double) {
  const double keepAlpha = draw_get_alpha();
  draw_set_font("font_Alimama");
  draw_set_colour(c_white);
  // An alpha of 0.5 doubles to 1 and leaves kDimAlpha, 0.25 gives half of that. The last fade step
  // can carry alpha slightly below 0, which the clamp catches.
  draw_set_alpha(std::clamp(alpha * 2 * kDimAlpha, 0.0, 1.0));
  draw_set_halign(fa_center);
  draw_set_valign(fa_top);
  draw_text_transformed(x, y, kLabel, kLabelScale, kLabelScale, 0);
  draw_set_halign(fa_left);
  draw_set_alpha(keepAlpha);
}


}  // namespace fw::game
