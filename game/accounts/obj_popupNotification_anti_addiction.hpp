#pragma once
// obj_popupNotification_anti_addiction: tells a player in anti-addiction mode that the game
// is disconnected and when minors may play; every close ends the game. It draws over the
// other compliance windows (depth -110001) and can stand over a running game: opening also
// switches the dungeon pause panel's input off. Opened by `popup_anti_addiction` (a
// function scripts may call); nothing in the game decides when.
#include "engine/runtime/object.hpp"
#include "game/accounts/one_button_window.hpp"

namespace fw::game {

class obj_popupNotification_anti_addiction : public OneButtonWindow {
  FW_OBJECT(obj_popupNotification_anti_addiction, OneButtonWindow)
 public:
  void create() override;

 protected:
  void opening() override;
  void drawTexts() override;
  void followUp() override;
};

// Opens the notice on the layer "Instances" (the game's, the title's or the dungeon's).
void popup_anti_addiction();

}  // namespace fw::game
