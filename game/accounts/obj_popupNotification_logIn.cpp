/*
 * Logs a player in or registers a new account, then hands over to the verification summary. One
 * window serves both forms: the state name picks what drawGui() shows and what the confirm button
 * does, and Button_1 switches between the forms. logIn() and signIn() consult the account table
 * and move to a result state; from a failure confirm leads back to the form, from a success the
 * window slides away. Both successes pass through enterAccount(), which sets the globals and loads
 * the account's save.
 */
#include "game/accounts/obj_popupNotification_logIn.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/accounts/account_table.hpp"
#include "game/accounts/accounts_globals.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/title/obj_title_controller.hpp"

namespace fw::game {

namespace T = compliance_text;

namespace {

constexpr double kPanelW = 640, kPanelH = 600;
constexpr double kFormTitleY = 280, kLabelY = 340, kHeadingY = 300, kMessageY = 380;
constexpr double kMessageWrap = 460;

// The log-in globals of an account that logged in or registered.
void enterAccount(const std::string& key, const AccountRecord& a) {
  // The name is set before the load, which uses it. Without a Save object no file is loaded, but
  // the account and its age still become current.
  coreGlobal.SaveFileName = "save/" + a.save;
  if (coreGlobal.Save) coreGlobal.Save->load(coreGlobal.SaveFileName);
  accountsGlobal.currentAccount = key;
  accountsGlobal.age = a.age;
}

}  // namespace

void draw_band_message(int age, double x_bg, double y_bg, double width) {
  using CW = ComplianceWindow;
  const double cx = x_bg + width / 2;
  switch (age) {
    case 3:
      CW::drawText(T::kBand3Heading, cx, y_bg + kHeadingY, 0.7);
      CW::drawText(T::kBand3, x_bg + 60, y_bg + kMessageY, 0.7, HAlign::Left, VAlign::Middle, kMessageWrap);
      return;
    case 0: CW::drawText(T::kBand0, x_bg + 48, y_bg + 340, 0.7, HAlign::Left, VAlign::Middle, kMessageWrap); return;
    case 1: CW::drawText(T::kBand1, x_bg + 48, y_bg + 340, 0.7, HAlign::Left, VAlign::Middle, kMessageWrap); return;
    case 2: CW::drawText(T::kBand2, x_bg + 48, y_bg + 340, 0.7, HAlign::Left, VAlign::Middle, kMessageWrap); return;
    // Reached with -1, the age signIn() stores for a new account, and with any other value outside
    // 0 to 3.
    default:
      CW::drawText(T::kBandUnverified, x_bg + 48, y_bg + 340, 0.7, HAlign::Left, VAlign::Middle, kMessageWrap);
  }
}

// --- creation, states --------------------------------------------------------------------------

void obj_popupNotification_logIn::create() {
  layOut("spr_popup_logIn", kPanelW, kPanelH, kPanelH, "spr_button");
  machine_.label = "log-in";
  current_button = -1;
  const ButtonStyle labels = whiteLabels(false, false);
  Button_0 = makeButton(0, buttonSpr, std::string(T::kConfirm), [this] { button_function_0(); }, labels);
  Button_1 = makeButton(1, buttonSpr, std::string(T::kToSignIn), [this] { button_function_1(); }, labels);
  Button_2 = makeButton(2, buttonSpr, std::string(T::kEndGame), [] { rt().game_end(); }, labels);
  // The pressed plate is drawn 4 pixels lower, its label with it.
  for (button* b : {&Button_0, &Button_1, &Button_2}) {
    b->style.pressedFrameDy = 4;
    b->style.pressedLabelDy += 4;
  }

  // Both forms share one enter and leave pair; changing from one to the other runs inputLeave()
  // and then inputEnter(), which makes the fields anew.
  addState("activation", [this] { inputEnter(); }, {}, {}, [this] { inputLeave(); });
  addState("activation_signIn", [this] { inputEnter(); }, {}, {}, [this] { inputLeave(); });
  // A result keeps confirm and end game active and hides the toggle, which changes nothing outside
  // a form.
  for (std::string_view s : {"mistake", "correct", "mistake_signIn_0", "mistake_signIn_1", "correct_signIn",
                             "mistake_signIn_save"})
    addState(s, [this] { resultEnter(); }, {}, {}, [this] { resultLeave(); });
  // resultLeave() has just made Button_1 visible again, so the sliding states hide it once more;
  // otherwise it would reappear on the leaving panel.
  for (std::string_view s : {"moveIn", "moveIn_signIn"})
    addState(s, [this] { Button_1.Visible = false; }, [this] { slideIn(); });

  title_set_activation(false);
  makeFields();
  virtualButton_remove_all();
  accounts::report_bad_members(accounts::table());
  startMachine();
}

void obj_popupNotification_logIn::fieldTexts(std::string_view& ph1, std::string_view& ph2, double& max2,
                                             bool& mask2) const {
  ph1 = ph2 = "";
  max2 = 0;
  mask2 = true;  // the password shows one mask character per character typed
}

void obj_popupNotification_logIn::place() {
  const double rowY = y_bg + allHeight - button_interval - buttonHeight() / 2;
  // Three centres, a third of the width apart: about 107, 320 and 533 for a width of 640.
  Button_0.update_position(x_bg + width / 2 - width / 3, rowY);
  Button_1.update_position(x_bg + width / 2, rowY);
  Button_2.update_position(x_bg + width / 2 + width / 3, rowY);
  placeFields();
}

void obj_popupNotification_logIn::inputEnter() {
  activation = true;
  Button_0.activation = Button_1.activation = Button_2.activation = true;
  makeFields();
}

void obj_popupNotification_logIn::inputLeave() {
  activation = false;
  Button_0.activation = Button_1.activation = Button_2.activation = false;
  // The typed text has to be read before a state change, since the fields go here; logIn() and
  // signIn() copy it first.
  destroyFields();
}

void obj_popupNotification_logIn::resultEnter() {
  activation = true;
  Button_0.activation = Button_2.activation = true;
  Button_1.Visible = false;
}

void obj_popupNotification_logIn::resultLeave() {
  activation = false;
  Button_0.activation = Button_2.activation = false;
  Button_1.Visible = true;
}

// --- confirm and toggle -----------------------------------------------------------------------

void obj_popupNotification_logIn::button_function_0() {
  if (is("activation")) {
    logIn();
  } else if (is("activation_signIn")) {
    signIn();
  } else if (is("mistake")) {
    changeState("activation");
  } else if (is("mistake_signIn_0") || is("mistake_signIn_1") || is("mistake_signIn_save")) {
    changeState("activation_signIn");
  } else if (is("correct")) {
    // The message stays for 20 steps before alarm 0 starts the slide; a registration leaves at
    // once through moveIn_signIn instead.
    alarm[0] = kCloseDelayFrames;
    activation = false;
    Button_1.activation = Button_2.activation = false;
  } else if (is("correct_signIn")) {
    changeState("moveIn_signIn");
  }
}

void obj_popupNotification_logIn::button_function_1() {
  if (is("activation"))
    changeState("activation_signIn");
  else if (is("activation_signIn"))
    changeState("activation");
}

void obj_popupNotification_logIn::logIn() {
  const std::string name = fieldText(textbox_1), password = fieldText(textbox_2);
  const std::string key = accounts::key_for(name);
  // A name the game could never have registered is no account, and never part of a file name.
  const std::optional<AccountRecord> a =
      accounts::valid_credential(name) ? accounts::find(accounts::table(), key) : std::nullopt;
  // A name that is not valid, an unknown name and a wrong password end in the same state, so the
  // message does not tell them apart. An empty optional keeps password_matches() from running
  // without a record.
  if (a && accounts::password_matches(*a, password)) {
    enterAccount(key, *a);
    changeState("correct");
  } else {
    changeState("mistake");
  }
}

void obj_popupNotification_logIn::signIn() {
  const std::string name = fieldText(textbox_1), password = fieldText(textbox_2);
  // Checked before the table is read: the key, and with it the save name, is made from this name.
  if (!accounts::valid_credential(name) || !accounts::valid_credential(password)) {
    changeState("mistake_signIn_0");
    return;
  }
  const std::string key = accounts::key_for(name);
  const Value before = accounts::table();
  // The test is on the key, so two names that key_for() maps to one key count as the same account.
  if (before.rec().has(key)) {
    changeState("mistake_signIn_1");
    return;
  }
  AccountRecord a;
  a.salt = accounts::new_salt();
  const std::optional<std::string> hash = accounts::password_hash(password, a.salt);
  a.save = std::string(accounts::kSavePrefix) + key;
  a.age = -1;
  // The new account goes into a deep copy, which keeps before unchanged for putting the table back
  // when storing fails.
  Value after = before.deepCopy();
  if (hash) {
    a.password = *hash;
    after.rec().set(key, accounts::account_value(a));
  }
  // Only an account the settings file holds is registered: a file that cannot be written
  // leaves the table as it was.
  if (!hash || !accounts::store(after)) {
    // A failed store() may have changed the value in memory, so the earlier table is set again;
    // with no hash, store() was not called at all.
    if (coreGlobal.Config) coreGlobal.Config->set("Account", before);
    changeState("mistake_signIn_save");
    return;
  }
  // Registering logs the player in as well, so the new save name and the age -1 are current from
  // here.
  enterAccount(key, a);
  changeState("correct_signIn");
}

// --- drawing, closing -------------------------------------------------------------------------

void obj_popupNotification_logIn::drawForm(std::string_view title) const {
  const double cx = x_bg + width / 2, lx = x_bg + width / 4;
  drawText(title, cx, y_bg + kFormTitleY, 0.8);
  drawText(T::kAccountLabel, lx, y_bg + kLabelY, 0.7);
  drawText(T::kPasswordLabel, lx, y_bg + kLabelY + kFieldGap, 0.7);
}

void obj_popupNotification_logIn::drawResult(std::string_view heading, std::string_view message) const {
  const double cx = x_bg + width / 2;
  drawText(heading, cx, y_bg + kHeadingY, 0.7);
  drawText(message, cx, y_bg + kMessageY, 0.7, HAlign::Centre, VAlign::Middle, kMessageWrap);
}

void obj_popupNotification_logIn::drawGui() {
  drawVeilAndPanel();
  const std::string_view s = stateName();
  if (s == "moveOut" || s == "activation") {
    drawForm(T::kLogInTitle);
  } else if (s == "activation_signIn") {
    drawForm(T::kSignInTitle);
  } else if (s == "mistake") {
    drawResult(T::kLogInFailed, T::kCheckAgain);
  } else if (s == "correct" || s == "moveIn") {
    // The band message stays on while the panel slides out, so the text does not vanish before it.
    // The age is the global that enterAccount() set during logIn().
    draw_band_message(accountsGlobal.age, x_bg, y_bg, width);
  } else if (s == "mistake_signIn_0") {
    drawResult(T::kSignInFailed, T::kCheckAgain);
  } else if (s == "mistake_signIn_1") {
    drawResult(T::kSignInFailed, T::kNameTaken);
  } else if (s == "correct_signIn" || s == "moveIn_signIn") {
    drawResult(T::kSignedIn, T::kSuccess);
  } else if (s == "mistake_signIn_save") {
    drawResult(T::kSignInFailed, T::kNotSaved);
  }
  Button_1.label = std::string(is("activation") ? T::kToSignIn : T::kToLogIn);
  ButtonWindow w = windowFor(device_pointer());
  Button_0.Draw(w);
  // Drawing a button can also run its action, which may end this instance; the next button is
  // drawn only if the window still lives.
  if (alive()) Button_1.Draw(w);
  if (alive()) Button_2.Draw(w);
}

void obj_popupNotification_logIn::followUp() {
  // Runs in the destroy event, after logging in as well as after registering.
  runtime().create<obj_popupNotification_verificationSmmary>(0, 0, "Instances");
}

}  // namespace fw::game
