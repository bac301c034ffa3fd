#pragma once
// obj_popupNotification_verificationSmmary: after every log-in or registration, the rules
// that protect minors from excessive play and spending, in the scrolling text frame under
// two title lines. One confirm ("Interact" confirms at once); 20 steps later the panel
// leaves. Closing sends an unverified account (band -1) on to real-name verification and
// any other back to the title, with the menus touch layout. The rules are text: nothing
// enforces them.
#include "engine/runtime/object.hpp"
#include "game/accounts/one_button_window.hpp"

namespace fw::game {

class obj_popupNotification_verificationSmmary : public OneButtonWindow {
  FW_OBJECT(obj_popupNotification_verificationSmmary, OneButtonWindow)
 public:
  void create() override;

 protected:
  void followUp() override;
};

}  // namespace fw::game
