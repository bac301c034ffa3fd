#include "game/accounts/obj_popupNotification_anti_addiction.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/accounts/compliance_texts.hpp"
#include "game/accounts/obj_popupNotification_verificationSmmary.hpp"
#include "game/ui/popup/obj_temporaryMenu.hpp"

namespace fw::game {

namespace T = compliance_text;

namespace {

constexpr double kPanelW = 640, kPanelH = 560;

}  // namespace

void popup_anti_addiction() {
  Runtime& r = rt();
  r.instance_create_depth(0, 0, ComplianceWindow::kAntiAddictionDepth,
                          obj_popupNotification_anti_addiction::objectIndex());
}

void obj_popupNotification_anti_addiction::create() {
  layOut("spr_popup_antiAddiction", kPanelW, kPanelH, kPanelH);
  depth = kAntiAddictionDepth;
  machine_.label = "anti-addiction";
  current_button = 0;
  Button_2 = makeButton(0, keptSprite<"spr_temporaryMenu_button_2">(), std::string(T::kConfirm),
                        [this] { button_function_0(); }, blackLabels(true, true));
  startMachine();
}

void obj_popupNotification_anti_addiction::opening() {
  ComplianceWindow::opening();
  runtime().each<obj_temporaryMenu>([](obj_temporaryMenu& m) { m.activation = false; });
}

void obj_popupNotification_anti_addiction::place() {
  Button_2.update_position(x_bg + width / 2, one_button_row_y(y_bg, allHeight, button_interval, buttonHeight()));
}

void obj_popupNotification_anti_addiction::setActive(bool on) {
  activation = on;
  Button_2.activation = on;
}

void obj_popupNotification_anti_addiction::button_function_0() {
  alarm[0] = kCloseDelayFrames;
  Button_2.activation = false;
}

void obj_popupNotification_anti_addiction::drawGui() {
  drawVeilAndPanel();
  drawText(T::kDisconnected, x_bg + width / 2, y_bg + 300, 0.7);
  drawText(T::kDisconnectedMessage, x_bg + 48, y_bg + 380, 0.7, HAlign::Left, VAlign::Middle, 460);
  ButtonWindow w = windowFor(device_pointer());
  Button_2.Draw(w);
}

void obj_popupNotification_anti_addiction::followUp() { runtime().game_end(); }

}  // namespace fw::game
