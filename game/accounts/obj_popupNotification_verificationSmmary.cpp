#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/accounts/accounts_globals.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/accounts/obj_popupNotification_verification.hpp"
#include "game/ui/input/touch_layouts.hpp"
#include "game/ui/title/obj_title_controller.hpp"
#include "game/ui/title/title_buttons.hpp"

namespace fw::game {

namespace T = compliance_text;

namespace {

constexpr double kPanelW = 800, kPanelH = 512;

}  // namespace

double one_button_row_y(double y_bg, double allHeight, double button_interval, double buttonHeight) {
  return y_bg + allHeight - button_interval - buttonHeight / 2;
}

void obj_popupNotification_verificationSmmary::create() {
  layOut("spr_popup_summary", kPanelW, kPanelH, kPanelH);
  machine_.label = "minors' summary";
  current_button = 0;
  Button_2 = makeButton(0, keptSprite<"spr_temporaryMenu_button_2">(), std::string(T::kConfirm),
                        [this] { button_function_0(); }, blackLabels(true, true));
  makeTextFrame();
  set_text(T::kSummaryTitle, T::kSummarySubtitle, T::kSummaryBody);
  startMachine();
}

void obj_popupNotification_verificationSmmary::place() {
  Button_2.update_position(x_bg + width / 2, one_button_row_y(y_bg, allHeight, button_interval, buttonHeight()));
  placeFrame();
}

void obj_popupNotification_verificationSmmary::setActive(bool on) {
  activation = on;
  Button_2.activation = on;
}

void obj_popupNotification_verificationSmmary::button_function_0() {
  alarm[0] = kCloseDelayFrames;
  Button_2.activation = false;
}

void obj_popupNotification_verificationSmmary::drawGui() {
  drawVeilAndPanel();
  ButtonWindow w = windowFor(device_pointer());
  Button_2.Draw(w);
}

void obj_popupNotification_verificationSmmary::followUp() {
  if (accountsGlobal.age != -1) {
    title_set_activation(true);
    virtualButton_create_selected();
    title_refresh_continue();
  } else {
    runtime().create<obj_popupNotification_verification>(0, 0, "Instances");
  }
}

}  // namespace fw::game
