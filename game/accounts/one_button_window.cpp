/*
 * Gives single-confirm windows their layout, drawing and closing: a derived window calls
 * layOutWithConfirm() while it is created, and a confirm then starts the closing alarm.
 */
#include "game/accounts/one_button_window.hpp"

#include "engine/runtime/named.hpp"
#include "game/accounts/compliance_texts.hpp"

namespace fw::game {

void OneButtonWindow::layOutWithConfirm(std::string_view panelSprite, double fallbackW, double fallbackH) {
  layOut(panelSprite, fallbackW, fallbackH, fallbackH);
  current_button = 0;
  Button_2 = makeButton(0, keptSprite<"spr_temporaryMenu_button_2">(), std::string(compliance_text::kConfirm),
                        [this] { button_function_0(); }, blackLabels(true, true));
}

void OneButtonWindow::place() {
  // The button's centre: with a panel foot at 512, a gap of 16 and a height of 48, it is 512 - 16
  // - 24 = 472.
  Button_2.update_position(x_bg + width / 2, y_bg + allHeight - button_interval - buttonHeight() / 2);
  placeFrame();
}

void OneButtonWindow::setActive(bool on) {
  activation = on;
  Button_2.activation = on;
}

void OneButtonWindow::button_function_0() {
  alarm[0] = kCloseDelayFrames;
  // Keeps a further confirm from restarting the countdown.
  Button_2.activation = false;
}

void OneButtonWindow::drawGui() {
  drawVeilAndPanel();
  drawTexts();
  ButtonWindow w = windowFor(device_pointer());
  Button_2.Draw(w);
}

}  // namespace fw::game
