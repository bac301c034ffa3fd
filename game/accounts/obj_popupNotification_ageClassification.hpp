#pragma once
// obj_popupNotification_ageClassification: the game's age rating (12 and over) and what the
// game holds, in the scrolling text frame without title lines; one confirm, then the title
// again.
//
// obj_button_ageClassification: its title button, a "12+" badge in the title's top right
// corner that rides along with the drifting view. It takes no part in the keyboard
// selection (list index -2): only a press on it opens the window, while the title takes
// input and no wipe runs. As placed it makes the title's help-text holder and removes
// itself; the game option --compliance keeps it.
#include "engine/runtime/object.hpp"
#include "game/accounts/one_button_window.hpp"
#include "game/ui/title/obj_button_parent.hpp"

namespace fw::game {

class obj_popupNotification_ageClassification : public OneButtonWindow {
  FW_OBJECT(obj_popupNotification_ageClassification, OneButtonWindow)
 public:
  void create() override;
};

class obj_button_ageClassification : public obj_button_parent {
  FW_OBJECT(obj_button_ageClassification, obj_button_parent)
 public:
  obj_button_ageClassification();
  void create() override;
  void step() override;
  void draw() override;
};

}  // namespace fw::game
