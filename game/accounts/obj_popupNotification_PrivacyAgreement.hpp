#pragma once
// obj_popupNotification_PrivacyAgreement: the privacy agreement that the title opens on
// Android before anything else, 30 frames after the title starts, at every start (nothing
// keeps the answer). The policy reads in the scrolling text frame under two title lines;
// Agree closes the window and the title takes input, Refuse ends the game at once.
//
// States (compliance_window.hpp): "hide" -> "moveOut" -> "activation" -> "moveIn".
//   activation  the window, both buttons and the text frame take input
//   agree       alarm 0 at 20 steps; both buttons and the frame off in the same frame
//
// With --compliance its closing arms the title's log-in (alarm 0, 30 frames).
//
// Buttons (spr_button, white labels): "Interact" presses the button last hovered by the
// pointer (the mouse or the first finger), and nothing before the pointer has hovered one;
// the pointer presses the button under it. Releasing a fired button switches the window off.
#include "engine/runtime/object.hpp"
#include "game/accounts/compliance_window.hpp"

namespace fw::game {

class obj_popupNotification_PrivacyAgreement : public ComplianceWindow {
  FW_OBJECT(obj_popupNotification_PrivacyAgreement, ComplianceWindow)
 public:
  using Button = button;

  Button Button_0, Button_2;  // agree, refuse

  void create() override;
  void drawGui() override;

 protected:
  void place() override;
  void setActive(bool on) override;
  void followUp() override;

 private:
  void button_function_0();
};

}  // namespace fw::game
