#pragma once
// obj_popupNotification: the game's message window. A dark veil, a panel rising from below
// with a scrolling text frame and one continue button. Quest data makes it by name (the
// "creatInstance" action) and hands it its text with set_text; showMessage (contracts) makes
// one for the game's own notices (a save that failed), kept across a room change.
//
//   create   the panel from spr_popupNotification; its scroll frame (depth - 1, hidden and
//            inactive until set_text); the continue button; "hide" (the pause below)
//   hide     opening: with a game manager, the pause protocol (modal_open) and pauseable
//            cleared; every title controller switched off; the dungeon's timed pause held
//   moveOut  rises in 0.3 s; the frame and the button ride along
//   activation  "Menu" closes at once; the button arms alarm 0 (20 frames) -> "moveIn"
//   moveIn   sinks; at the bottom the window destroys itself
//   destroy  "popup_end" (with a game manager), then whenClosed
//   clean up however it goes (destroyed, a room change, a restart, the game's end): the
//            pause protocol closed, pauseable set again, the timed pause set back as it
//            was found, the title controllers on, the scroll frame destroyed
//
// obj_popupNotification_restart brings its own text: "test_popUpMessage_end" with its first
// eight "%s" as line breaks.
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/object.hpp"
#include "engine/text/text_element.hpp"
#include "game/core/contracts/services.hpp"
#include "game/ui/popup/modal_window.hpp"
#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

class obj_popupNotification : public ModalWindow {
  FW_OBJECT(obj_popupNotification, ModalWindow)
 public:
  // The scroll frame, interface pixels, from the panel's top left.
  static constexpr double kFrameWidth = 460, kFrameHeight = 204;
  static constexpr double kFrameDX = 36, kFrameDY = 248;
  static constexpr double kTextBorderX = 12, kTextBorderY = 0;
  // Text in the frame's four-times backing: scale 4 draws the game's 16-pixel pixel font at
  // its own size on the interface (smaller scales blur it). Lines wrap before the frame's
  // bar column.
  static constexpr float kTextScale = 4;
  static constexpr float kLineSpacing = 22 * 4;  // backing pixels from line to line

  FW_FIELD(InstanceId, scrool_frame);
  std::shared_ptr<TextElement> text;
  std::string message;  // the text as given
  button Button_2;      // continue
  // Called once the window is destroyed (not at a restart or the game's end).
  std::function<void()> whenClosed;

  void create() override;
  void alarmEvent(int n) override;
  void drawGui() override;
  void destroyEvent() override;
  void cleanUp() override;

  // Lays the text out in the frame and shows the frame; a later call replaces the text.
  void set_text(const std::string& text);

 protected:
  void opening() override;
  void place() override;
  void setActive(bool on) override;
  void activeStep() override;

 private:
  bool opened_ = false;  // the pause taken, not yet given back
  bool hadGame_ = false;
  TimedPauseHold held_;
  void button_function();
};

class obj_popupNotification_restart : public obj_popupNotification {
  FW_OBJECT(obj_popupNotification_restart, obj_popupNotification)
 public:
  void create() override;
};

// The text of "test_popUpMessage_end": its first eight "%s" become line breaks.
std::string popup_restart_text();

// A pop-up with this text that outlives a room change (the game's own notices).
obj_popupNotification* popup_message(const std::string& text);

}  // namespace fw::game
