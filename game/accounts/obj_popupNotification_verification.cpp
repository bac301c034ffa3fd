/*
 * Runs the form that turns a holder's name and identity number into an age band for the logged-in
 * account. create() lays out the panel, registers the states and starts the machine; confirm then
 * acts according to the state that is current. From the form it leads to verify(), which writes
 * the band to the accounts table first and to accountsGlobal.age after that. drawGui() reads that
 * global for the success message, so it has to be set before the state changes.
 */
#include "game/accounts/obj_popupNotification_verification.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/accounts/account_table.hpp"
#include "game/accounts/accounts_globals.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/accounts/obj_popupNotification_logIn.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/title_buttons.hpp"

namespace fw::game {

namespace T = compliance_text;

namespace {

constexpr double kPanelW = 640, kPanelH = 640;
constexpr double kTitleY = 260, kNoticeY = 300, kLabelY = 360, kHeadingY = 300, kMessageY = 380;
constexpr double kMessageWrap = 460;

}  // namespace

void obj_popupNotification_verification::create() {
  layOut("spr_popup_verification", kPanelW, kPanelH, kPanelH);
  machine_.label = "verification";
  // No button is selected at the start, so neither is confirmed without being pointed at.
  current_button = -1;
  const ButtonStyle labels = blackLabels(false, false);
  Button_2 = makeButton(0, keptSprite<"spr_temporaryMenu_button_2">(), std::string(T::kConfirm),
                        [this] { button_function_0(); }, labels);
  Button_3 = makeButton(1, keptSprite<"spr_temporaryMenu_button_1">(), std::string(T::kEndGame),
                        [] { rt().game_end(); }, labels);

  addState("activation", [this] {
    setButtons(true);
    makeFields();
  }, {}, {}, [this] {
    // The typed name and number go with the fields, so a return from a refusal starts from an
    // empty form.
    setButtons(false);
    destroyFields();
  });
  for (std::string_view s : {"mistake", "correct", "mistake_save"})
    addState(s, [this] { setButtons(true); }, {}, {}, [this] { setButtons(false); });

  title_set_activation(false);
  // Made here as well as on entering "activation", so the fields are already there while the panel
  // slides in.
  makeFields();
  // Comes last, once the states, buttons and fields that the machine works on exist.
  startMachine();
}

void obj_popupNotification_verification::fieldTexts(std::string_view& ph1, std::string_view& ph2, double& max2,
                                                     bool& mask2) const {
  ph1 = T::kNamePlaceholder;
  ph2 = T::kNumberPlaceholder;
  max2 = kNumberLength;
  // The number is shown as typed, not masked like a password.
  mask2 = false;
}

void obj_popupNotification_verification::place() {
  // Confirm above end game, the lower one's foot a button gap above the panel's.
  const double h = buttonHeight();
  // Positions are button centres. With a panel foot at 640, a gap of 16 and buttons 48 high, end
  // game sits at 640 - 16 - 24 = 600 and confirm at 600 - 48 - 8 = 544, which leaves half a gap
  // between them.
  const double lowY = y_bg + allHeight - button_interval - h / 2;
  Button_3.update_position(x_bg + width / 2, lowY);
  Button_2.update_position(x_bg + width / 2, lowY - h - button_interval / 2);
  placeFields();
}

void obj_popupNotification_verification::setButtons(bool on) {
  activation = on;
  Button_2.activation = Button_3.activation = on;
}

void obj_popupNotification_verification::button_function_0() {
  if (is("activation")) {
    verify();
  } else if (is("mistake") || is("mistake_save")) {
    changeState("activation");
  } else if (is("correct")) {
    // The state stays "correct" while the alarm runs. The buttons go off so that a second press
    // cannot set the alarm back to its full count.
    alarm[0] = kCloseDelayFrames;
    setButtons(false);
  }
}

void obj_popupNotification_verification::verify() {
  // The date is read again at each attempt, so a window left open past midnight still counts from
  // the current day.
  if (!fixedToday) today = local_today();
  const std::optional<int> band = identity_band(fieldText(textbox_1), fieldText(textbox_2), today);
  if (!band) {
    changeState("mistake");
    return;
  }
  // The edit goes into a deep copy, so `before` keeps the old table for putting back if the store
  // fails.
  const Value before = accounts::table();
  Value after = before.deepCopy();
  // Null when the table has no entry under the current account name; that case ends in
  // "mistake_save" like a failed write.
  Value* member = after.rec().find(accountsGlobal.currentAccount);
  if (member && member->isRecord()) member->rec().set("age", Value(*band));
  // Only a band the settings file holds counts: a file that cannot be written leaves the
  // account unverified.
  if (!member || !member->isRecord() || !accounts::store(after)) {
    // Puts the old table back into the settings document, so the unsaved band does not linger
    // there.
    if (coreGlobal.Config) coreGlobal.Config->set("Account", before);
    changeState("mistake_save");
    return;
  }
  accountsGlobal.age = *band;
  changeState("correct");
}

void obj_popupNotification_verification::drawGui() {
  drawVeilAndPanel();
  const std::string_view s = stateName();
  const double cx = x_bg + width / 2;
  if (s == "moveOut" || s == "activation") {
    drawText(T::kVerifyTitle, cx, y_bg + kTitleY, 0.8);
    drawText(T::kVerifyNotice, cx, y_bg + kNoticeY, 0.6, HAlign::Centre, VAlign::Middle, 0, kGrey);
    drawText(T::kNameLabel, x_bg + width / 4, y_bg + kLabelY, 0.7);
    drawText(T::kNumberLabel, x_bg + width / 4, y_bg + kLabelY + kFieldGap, 0.7);
  } else if (s == "mistake" || s == "mistake_save") {
    drawText(T::kVerifyFailed, cx, y_bg + kHeadingY, 0.7);
    // Both failures share the heading; the message tells refused details from a file that could
    // not be written.
    drawText(s == "mistake" ? T::kVerifyRefused : T::kNotSaved, x_bg + 48, y_bg + kMessageY, 0.7, HAlign::Left,
             VAlign::Middle, kMessageWrap);
  } else if (s == "correct" || s == "moveIn") {
    // Also drawn in "moveIn", so the message stays on the panel while it slides away.
    draw_band_message(accountsGlobal.age, x_bg, y_bg, width);
  }
  ButtonWindow w = windowFor(device_pointer());
  Button_2.Draw(w);
  if (alive()) Button_3.Draw(w);
}

void obj_popupNotification_verification::followUp() { title_refresh_continue(); }

}  // namespace fw::game
