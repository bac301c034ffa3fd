#pragma once
// obj_popupNotification_logIn: local accounts on the title. A player logs in with an
// account name and a password, or registers a new account; the account then has a save
// file of its own, "save/save_account_<name>save.ssave". Closing opens the minors' summary.
// There is no server: accounts live in the settings file (account_table.hpp).
//
// States, in order:
//   "hide", "moveOut"     the frame's; the fields ride along
//   "activation"          log in: the three buttons live, the fields made if missing
//   "mistake"             "登录失败": a wrong password and an unknown name alike
//   "correct"             the band message; confirm closes 20 steps later (again 20 for
//                         each further press)
//   "moveIn"              slides away; at the bottom the window is destroyed
//   "activation_signIn"   register: as "activation"
//   "mistake_signIn_0"    a name or password empty or beyond ASCII letters and digits
//   "mistake_signIn_1"    the name is taken (the first account stays as it was)
//   "correct_signIn"      registered; confirm slides away at once
//   "moveIn_signIn"       slides away
//   "mistake_signIn_save" the settings file could not be written: nothing registered
// Leaving either input state destroys the fields, so a mode switch, a refusal or a success
// always brings them back empty. The toggle is hidden in the result states and while the
// panel leaves. Buttons take presses from the pointer only.
//
// A log-in or registration sets SaveFileName to "save/save_" + key and loads the save
// document with it as prefix (a new account's missing file leaves the defaults), and sets
// currentAccount and age.
#include <string_view>

#include "engine/runtime/object.hpp"
#include "game/accounts/account_form.hpp"

namespace fw::game {

class obj_popupNotification_logIn : public AccountForm {
  FW_OBJECT(obj_popupNotification_logIn, AccountForm)
 public:
  static constexpr double kFieldTop = 320;

  button Button_0, Button_1, Button_2;  // confirm, mode toggle, end game

  void create() override;
  void drawGui() override;

 protected:
  void place() override;
  void followUp() override;
  double fieldTop() const override { return kFieldTop; }
  void fieldTexts(std::string_view& ph1, std::string_view& ph2, double& max2, bool& mask2) const override;

 private:
  void button_function_0();
  void button_function_1();
  void logIn();
  void signIn();
  void inputEnter();
  void inputLeave();
  void resultEnter();
  void resultLeave();
  void drawForm(std::string_view title) const;
  void drawResult(std::string_view heading, std::string_view message) const;
};

// The band message of `age` at the panel (the log-in's and the verification's success).
void draw_band_message(int age, double x_bg, double y_bg, double width);

}  // namespace fw::game
