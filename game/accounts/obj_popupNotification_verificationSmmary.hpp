#pragma once
// obj_popupNotification_verificationSmmary: after every log-in or registration, the rules
// that protect minors from excessive play and spending, in the scrolling text frame under
// two title lines. One confirm ("Interact" confirms at once); 20 steps later the panel
// leaves. Closing sends an unverified account (band -1) on to real-name verification and
// any other back to the title, with the menus touch layout. The rules are text: nothing
// enforces them.
#include "engine/runtime/object.hpp"
#include "game/accounts/compliance_window.hpp"

namespace fw::game {

class obj_popupNotification_verificationSmmary : public ComplianceWindow {
  FW_OBJECT(obj_popupNotification_verificationSmmary, ComplianceWindow)
 public:
  button Button_2;  // confirm

  void create() override;
  void drawGui() override;

 protected:
  void place() override;
  void setActive(bool on) override;
  void followUp() override;

 private:
  void button_function_0();
};

// The windows with one confirm at the panel's centre: its row near the panel's foot.
double one_button_row_y(double y_bg, double allHeight, double button_interval, double buttonHeight);

}  // namespace fw::game
