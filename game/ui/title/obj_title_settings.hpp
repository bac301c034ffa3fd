#pragma once
// obj_title_settings: the title's settings window. Left column: the page buttons (audio,
// display); right column: the rows of the page shown (three volume sliders, or the
// full-screen switch). Drawn in the interface, 640 x 360 in the middle of it.
//
//   create     layout and fields; the title; the page buttons; the exit button; the audio
//              page, focus on the left; the title controller switched off
//   step       input while the panel is on and neither a dialogue box nor a wipe exists:
//              the selection verbs, Interact and Back as the focus says (the verbs only
//              when the input source is not the keyboard: there the mouse works the panel
//              and Back closes it)
//   draw GUI   background, title plate and text, page buttons, rows, exit button
//   destroy    the settings file is written; the title controller switched on again
//   clean-up   page buttons, rows (with their sliders) and the exit button go
//
// Every change goes into the settings document at once (and the gains change at once);
// the document reaches the file only when the panel closes, whichever way.
#include <vector>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

class obj_button_settings;
class par_button_setting_right;

class obj_title_settings : public Instance, public WidgetOwner {
  FW_OBJECT(obj_title_settings, Instance)
 public:
  // The scale at which the panel's pixel art is drawn in the interface.
  static constexpr double kArtScale = 4;
  // Text scales of the 16-pixel game font (whole multiples keep the glyphs crisp).
  static constexpr double kTitleScale = 2, kLabelScale = 1, kValueScale = 2;

  FW_FIELD(bool, activation, true);
  bool ownerActive() const override { return activation; }
  FW_FIELD(bool, activation_right, false);  // focus: false the pages, true the rows

  double UIWidth = 640, UIHeight = 360;
  FW_FIELD(double, UIX, 0);
  FW_FIELD(double, UIY, 0);
  double titleWidth = 212, titleHeight = 60;
  int buttonCount = 2;
  double buttonWidth = 212, buttonHeight = 60;
  std::vector<InstanceId> buttonList;
  FW_FIELD(int, selectedButton, 0);
  double buttonWidthRight = 428, buttonHeightRight = 80;
  double buttonXRightX = 212, buttonYRightY = 0;
  std::vector<InstanceId> buttonList_right;
  FW_FIELD(int, selectedButton_right, 0);
  int buttonCoundAudio = 3, buttonCoundDisplay = 1;
  FW_FIELD(InstanceId, button_back);

  void create() override;
  void step() override;
  void drawGui() override;
  void draw() override {}
  void destroyEvent() override;
  void cleanUp() override;

  // Shows page `index` (0 audio, 1 display) unless it is the page shown.
  void showPage(int index);
  // Selects row `index`, or acts on it when it is selected already.
  void clickRow(int index);
  obj_button_settings* pageButton(int index) const;
  par_button_setting_right* row(int index) const;
  int rowCount() const { return static_cast<int>(buttonList_right.size()); }

 private:
  void destroyRows();
  void navigate(bool keyboard);
};

// Whether the input source in use is the keyboard (or the mouse, which counts with it):
// then the pointer works the panel and only Back is read; pads and touch steer it with
// the verbs. Before the input controller publishes a source, the verb layer's is taken.
bool settings_keyboard_source();

}  // namespace fw::game
