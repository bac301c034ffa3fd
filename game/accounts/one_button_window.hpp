#pragma once
// OneButtonWindow: the compliance windows with a single confirm (the minors' summary, the
// anti-addiction and the age-rating notices). The confirm (spr_temporaryMenu_button_2,
// black label) stands at the panel's centre in a row near its foot and is the selected
// button from the start, so "Interact" confirms without pointing; a confirm arms alarm 0
// at 20 steps and silences the button at once.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/accounts/compliance_window.hpp"

namespace fw::game {

class OneButtonWindow : public ComplianceWindow {
  FW_BASE(OneButtonWindow, ComplianceWindow)
 public:
  button Button_2;  // confirm

  void drawGui() override;

 protected:
  // The panel and the confirm; the window then adds its text frame and starts.
  void layOutWithConfirm(std::string_view panelSprite, double fallbackW, double fallbackH);
  void place() override;
  void setActive(bool on) override;
  // Drawn over the panel, under the button (fixed texts of the window itself).
  virtual void drawTexts() {}

 private:
  void button_function_0();
};

}  // namespace fw::game
