#pragma once
// ComplianceWindow: what the title's six compliance windows share, over the modal frame
// (ui/popup/modal_window.hpp): the veil, the panel sliding up in 0.3 s and back, the
// window buttons, and here:
//
//   pause       opening (entering "hide", inside the create event): with a game manager,
//               its pause saved and the game paused, the clock stopped, pauseable cleared;
//               the title switched off; a running hit-stop countdown held. Closing (the
//               destroy event, before the window's follow-up, and the game's end): all of
//               it given back, the title on again. Each half runs once.
//   alarm 0     "moveIn": a confirm arms it at 20 steps (unscaled), so the panel stands
//               still for 20 steps and then leaves
//   text frame  the privacy, summary and age-rating windows read their text in a scroll
//               frame 720 x 320 at (x_bg + 36, y_bg + 36), one depth in front of the window,
//               drawn into its four-times surface; it follows the panel and goes with it
//   texts       fixed Chinese texts through the rich-text renderer, "font_Alimama" black
//               unless a window says otherwise
//
// Text scales: the windows' sizes are written for a 32-pixel face; the game's font is a
// 16-pixel pixel font, so every scale is drawn twice as large (kTextSize).
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/object.hpp"
#include "engine/sprites/colour.hpp"
#include "engine/text/text_element.hpp"
#include "game/core/contracts/services.hpp"
#include "game/ui/popup/modal_window.hpp"
#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

class ComplianceWindow : public ModalWindow {
  FW_BASE(ComplianceWindow, ModalWindow)
 public:
  static constexpr int kCloseDelayFrames = 20;
  static constexpr double kTextSize = 2;
  static constexpr double kFontPixels = 16;  // the game font's size
  static constexpr double kFrameWidth = 720, kFrameHeight = 320, kFrameInset = 36;
  static constexpr double kTextBorderX = 16, kTextBorderY = 0;
  static constexpr double kAntiAddictionDepth = -110001;
  static constexpr Colour kGrey = 8421504;  // red, green and blue 128

  FW_FIELD(InstanceId, scrool_frame);
  // The frame's texts, laid out once by set_text.
  std::shared_ptr<TextElement> text_1, text_2, text;

  void alarmEvent(int n) override;
  void destroyEvent() override;
  void gameEnd() override;
  void cleanUp() override;

  // The label styles of the window buttons: white at 0.8 on spr_button (privacy, log-in),
  // black at 1 on the window plates (the others).
  static ButtonStyle whiteLabels(bool interactPresses, bool releaseRule);
  static ButtonStyle blackLabels(bool interactPresses, bool releaseRule);

  // A fixed text as the windows draw it (interface pixels; the scale as written, before
  // kTextSize); wrap 0: one line.
  static void drawText(std::string_view s, double x, double y, double scale, HAlign h = HAlign::Centre,
                       VAlign v = VAlign::Middle, double wrap = 0, Colour colour = c_black);

 protected:
  void opening() override;
  // After the closing half of the pause, in the destroy event: what the window opens next.
  virtual void followUp() {}

  // The text frame: made hidden and inactive, cleared to white.
  void makeTextFrame();
  // Lays the texts out in the frame and shows it, scrollable: with title lines (title2 may
  // be empty for none at all) or the body alone.
  void set_text(std::string_view title1, std::string_view title2, std::string_view body);
  void placeFrame();
  void setFrameActive(bool on);

  // A button of this window: centre x, index, sprite, label, action.
  button makeButton(int index, int sprite, std::string label, std::function<void()> func, ButtonStyle style) const;

 private:
  void closing();
  bool opened_ = false;
  TimedPauseHold held_;
};

}  // namespace fw::game
