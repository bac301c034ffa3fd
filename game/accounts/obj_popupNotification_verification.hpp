#pragma once
// obj_popupNotification_verification: real-name verification of an account not yet
// verified. The holder's name and 18-character identity number give an age band
// (identity_check.hpp), which alone is stored in the account: neither the name nor the
// number is kept anywhere.
//
// States, in order:
//   "hide", "moveOut"  the frame's; the fields and both buttons ride along
//   "activation"       the form; the fields made if missing, destroyed on leaving
//   "mistake"          "认证失败"; confirm goes back to an empty form
//   "correct"          the band message; confirm closes 20 steps later
//   "moveIn"           slides away; the window is destroyed at the bottom
//   "mistake_save"     the settings file could not be written: the band stays -1
// Buttons (confirm above end game, window plates, black labels) take presses from the
// pointer only. Closing hands the title its input back; the touch layout stays as it is.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/accounts/account_form.hpp"
#include "game/accounts/identity_check.hpp"

namespace fw::game {

class obj_popupNotification_verification : public AccountForm {
  FW_OBJECT(obj_popupNotification_verification, AccountForm)
 public:
  static constexpr double kFieldTop = 340;
  static constexpr int kNumberLength = 18;

  button Button_2, Button_3;  // confirm, end game

  // The date the check counts from (the device's local date unless a test sets one).
  CalendarDate today;
  bool fixedToday = false;

  void create() override;
  void drawGui() override;

 protected:
  void place() override;
  void followUp() override;
  double fieldTop() const override { return kFieldTop; }
  void fieldTexts(std::string_view& ph1, std::string_view& ph2, double& max2, bool& mask2) const override;

 private:
  void button_function_0();
  void verify();
  void setButtons(bool on);
};

}  // namespace fw::game
