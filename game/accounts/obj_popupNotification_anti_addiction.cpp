/*
 * Puts up a one-button notice over whatever is running and ends the game once it is closed, since
 * the destroy event leads to followUp().
 */
#include "game/accounts/obj_popupNotification_anti_addiction.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/accounts/compliance_texts.hpp"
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
  layOutWithConfirm("spr_popup_antiAddiction", kPanelW, kPanelH);
  // Set here too, so that an instance not made by popup_anti_addiction() gets the same depth.
  depth = kAntiAddictionDepth;
  machine_.label = "anti-addiction";
  startMachine();
}

void obj_popupNotification_anti_addiction::opening() {
  ComplianceWindow::opening();
  // Nothing here switches these menus back on, because closing the notice ends the game.
  runtime().each<obj_temporaryMenu>([](obj_temporaryMenu& m) { m.activation = false; });
}

void obj_popupNotification_anti_addiction::drawTexts() {
  drawText(T::kDisconnected, x_bg + width / 2, y_bg + 300, 0.7);
  drawText(T::kDisconnectedMessage, x_bg + 48, y_bg + 380, 0.7, HAlign::Left, VAlign::Middle, 460);
}

void obj_popupNotification_anti_addiction::followUp() { runtime().game_end(); }

}  // namespace fw::game
