// Page 1 of the book, the system page: back to the title and end the game. The two
// buttons are records painted on face 3 (book_draw.cpp), where they also see their
// presses. A press switches the whole book off; the action follows 20 frames later, with
// the game still paused. Neither action saves: the run is saved only at each day's end.
#include <optional>

#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/ui/menus/obj_mainMenu.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {
constexpr int kActionDelayFrames = 20;
constexpr int kButtons = 2;

bool within(double d, double lo, double hi) { return d >= lo && d <= hi; }
}  // namespace

void obj_mainMenu::setSystemButtonsActive(bool on) {
  Button_0.activation = on;
  Button_1.activation = on;
}

void obj_mainMenu::systemKeys() {
  input::Verbs* v = input::Verbs::currentPtr();
  if (!v || !activation || ui_input_blocked()) return;
  const std::optional<double> dir = v->direction("Left_Select", "Right_Select", "Up_Select", "Down_Select");
  if (!dir) return;
  if (v->pressed("Down_Select") && within(*dir, 240, 300)) {
    selected_menu = (selected_menu + 1) % kButtons;
    play_sfx(keptSound<"sfx_UI_hover">());
  }
  if (v->pressed("Up_Select") && within(*dir, 60, 120)) {
    selected_menu = (selected_menu + kButtons - 1) % kButtons;
    play_sfx(keptSound<"sfx_UI_hover">());
  }
}

void obj_mainMenu::armSystemButton(int alarmIndex) {
  alarm[static_cast<std::size_t>(alarmIndex)] = kActionDelayFrames;
  setSystemButtonsActive(false);
  activation = false;
}

void obj_mainMenu::alarmEvent(int n) {
  // Back to the title: the run since the last day end is given up, nothing saved.
  if (n == 0) runtime().game_restart();
  if (n == 1) runtime().game_end();
}

}  // namespace fw::game
