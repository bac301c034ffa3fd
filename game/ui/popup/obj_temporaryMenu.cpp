/*
 * Runs a three-button pause menu on the modal window's slide and states. Each button's index is
 * also its alarm number, so a press goes through arm() to the matching case in alarmEvent() after
 * the delay. opening() takes the pause and cleanUp() returns it, with opened_ guarding against
 * doing so twice.
 */
#include "game/ui/popup/obj_temporaryMenu.hpp"

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/ui/input/touch_layouts.hpp"

namespace fw::game {

namespace {

// Without the art (interface pixels): width, the layout box's height, the full height.
constexpr double kPanelW = 320, kPanelBoxH = 264, kPanelH = 372;

bool pressed(const char* verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed(verb);
}

}  // namespace

void obj_temporaryMenu::create() {
  layOut("spr_temporaryMenu", kPanelW, kPanelBoxH, kPanelH);
  startMachine();  // "hide": the pause is taken here, before the buttons exist
  const char* sprites[kButtons] = {"spr_temporaryMenu_button_3", "spr_temporaryMenu_button_2",
                                   "spr_temporaryMenu_button_1"};
  button* rows[kButtons] = {&Button_0, &Button_1, &Button_2};
  for (int i = 0; i < kButtons; ++i) {
    *rows[i] = button{};
    rows[i]->spr = assets().findQuiet(AssetKind::Sprite, sprites[i]);
    rows[i]->button_index = i;
    // i is captured by value, so each row keeps its own number: 0 continues, 1 goes to the title,
    // 2 quits.
    rows[i]->func = [this, i] { arm(i); };
  }
  current_button = 0;
  // The rows were just replaced by fresh records, which lost the positions startMachine() had
  // given them.
  place();
  // The answer is kept because touch_menu_close() needs it in cleanUp().
  selectedUI = touch_menu_open();
}

void obj_temporaryMenu::opening() {
  opened_ = true;
  modal_open();
  held_ = holdTimedPause();
}

double obj_temporaryMenu::rowY(int index) const {
  // With allHeight 372, a button of 56 and a gap of 24, the centres lie 148, 228 and 308 below the
  // panel's top, each b + gap = 80 from the next.
  const double b = buttonHeight(), gap = button_interval;
  const int fromBottom = kButtons - 1 - index;  // 0 for the lowest row
  return y_bg + allHeight - 12 - (fromBottom + 1) * gap - (fromBottom + 0.5) * b;
}

void obj_temporaryMenu::place() {
  Button_0.update_position(buttonX, rowY(0));
  Button_1.update_position(buttonX, rowY(1));
  Button_2.update_position(buttonX, rowY(2));
}

void obj_temporaryMenu::setActive(bool on) {
  activation = on;
  Button_0.activation = Button_1.activation = Button_2.activation = on;
}

void obj_temporaryMenu::activeStep() {
  if (pressed("Down_Select")) {
    current_button = (current_button + 1) % kButtons;
    play_sfx(keptSound<"sfx_UI_hover">());
  }
  if (pressed("Up_Select")) {
    // Adding kButtons - 1 steps back without a negative remainder: from 0, (0 + 2) % 3 gives 2,
    // the lowest row.
    current_button = (current_button + kButtons - 1) % kButtons;
    play_sfx(keptSound<"sfx_UI_hover">());
  }
  if (pressed("Menu")) close();
}

void obj_temporaryMenu::arm(int alarmIndex) {
  alarm[static_cast<std::size_t>(alarmIndex)] = kActionDelayFrames;
  // All three go quiet, so a second button cannot arm another alarm during the delay.
  Button_0.activation = Button_1.activation = Button_2.activation = false;
}

void obj_temporaryMenu::alarmEvent(int n) {
  switch (n) {
    case 0:
      close();
      break;
    case 1:
      // Back to the title: the run since the last day end is given up, nothing saved.
      activation = false;
      runtime().game_restart();
      break;
    case 2:
      activation = false;
      runtime().game_end();
      break;
    default:
      break;
  }
}

void obj_temporaryMenu::drawGui() {
  drawVeilAndPanel();
  ButtonWindow w = windowFor(cursor_pointer());
  Button_0.Draw(w);
  Button_1.Draw(w);
  Button_2.Draw(w);
}

void obj_temporaryMenu::cleanUp() {
  if (!opened_) return;
  opened_ = false;
  modal_close();
  resumeTimedPause(held_);
  touch_menu_close(selectedUI);
}

// Returns false for another verb, another room or a menu already open, and true only when a menu
// was made.
bool temporaryMenu_open(std::string_view verb) {
  Runtime& r = rt();
  if (verb != "Menu" || r.roomName() != "room_Dungeon") return false;
  if (r.exists<obj_temporaryMenu>()) return false;
  return r.create<obj_temporaryMenu>(0, 0, "Instances") != nullptr;
}

}  // namespace fw::game
