/*
 * Shows the privacy text with an agree and a refuse button. create() builds the buttons and the
 * text frame, and place() and setActive() move and switch all three together. Agreeing arms alarm
 * 0, which slides the panel away, and the destroy event then reaches followUp(); refusing ends the
 * game directly.
 */
#include "game/accounts/obj_popupNotification_PrivacyAgreement.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/accounts/privacy_text.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/ui/title/obj_title_controller.hpp"

namespace fw::game {

namespace {

// Panel sizes when the sprite set lacks the art (interface pixels).
constexpr double kPanelW = 800, kPanelH = 512;

}  // namespace

void obj_popupNotification_PrivacyAgreement::create() {
  layOut("spr_popup_privacy", kPanelW, kPanelH, kPanelH, "spr_button");
  machine_.label = "privacy agreement";
  current_button = -1;
  const ButtonStyle labels = whiteLabels(true, true);
  Button_0 = makeButton(0, buttonSpr, "同意", [this] { button_function_0(); }, labels);
  Button_2 = makeButton(1, buttonSpr, "拒绝", [] { rt().game_end(); }, labels);
  makeTextFrame();
  set_text(kPrivacyTitle, kPrivacySubtitle, kPrivacyBody);
  startMachine();
}

void obj_popupNotification_PrivacyAgreement::place() {
  // The row's centre lies half a button plus the interval above the bottom edge. With the fallback
  // width of 800 the buttons stand at 400 - 266.7 and 400 + 266.7.
  const double rowY = y_bg + allHeight - button_interval - buttonHeight() / 2;
  Button_0.update_position(x_bg + width / 2 - width / 3, rowY);
  Button_2.update_position(x_bg + width / 2 + width / 3, rowY);
  placeFrame();
}

void obj_popupNotification_PrivacyAgreement::setActive(bool on) {
  activation = on;
  Button_0.activation = Button_2.activation = on;
  setFrameActive(on);
}

void obj_popupNotification_PrivacyAgreement::button_function_0() {
  alarm[0] = kCloseDelayFrames;
  // Off at once, so that in the 20 steps before the panel moves neither a second agree nor a
  // refuse can be pressed.
  Button_0.activation = Button_2.activation = false;
  setFrameActive(false);
}

void obj_popupNotification_PrivacyAgreement::followUp() {
  if (!launchOptions().compliance) return;
  if (obj_title_controller* c = title_controller()) c->alarm[0] = obj_title_controller::kLogInDelayFrames;
}

void obj_popupNotification_PrivacyAgreement::drawGui() {
  drawVeilAndPanel();
  ButtonWindow w = windowFor(device_pointer());
  Button_0.Draw(w);
  if (alive()) Button_2.Draw(w);
}

}  // namespace fw::game
