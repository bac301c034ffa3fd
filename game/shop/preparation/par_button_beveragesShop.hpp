#pragma once
// par_button_beveragesShop: the preparation room's shop buttons, objects standing in the
// world (room coordinates). A button is at rest (frame 0, image_speed 0), pressed (its press
// animation playing once) or done (its action taken, the animation frozen on the last frame).
//
// Every step, the rule of the live buttons:
//   listens    while unlocked, `activation` set, no dialogue box, no room wipe and no press
//              animation playing; otherwise `selected` is false
//   selected   the cursor (room coordinates) lies on the sprite's exact shape
//   press      the left button pressed this step while selected, or the button's verb
//              pressed this step (pressVerb(): each button says which, and when)
//   action     when the press animation reaches the last frame, action() runs once and the
//              animation freezes
// Drawing: unlocked, its sprite and the label above it (rainbow, waving while selected);
// locked, frame 0 tinted 4210752 (dark grey) and no label.
//
// The recipe-plan panel hands the buttons back when it closes: every par_button_beveragesShop
// gets image_index 0 and `activation` true (a button whose image_speed is 0 is at rest), and
// shopButtonsToRest() does the same for code of this module.
#include <string>
#include <string_view>

#include "engine/runtime/object.hpp"
#include "engine/runtime/instance.hpp"

namespace fw::game {

class par_button_beveragesShop : public Instance {
  FW_OBJECT(par_button_beveragesShop, Instance)
 public:
  static constexpr int kLockedTint = 4210752;  // red, green and blue 64

  void create() override;
  void step() override;
  void draw() override;

  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, selected, false);
  FW_FIELD(bool, unlock, true);     // only the open-shop and interior buttons ever lock
  FW_FIELD(std::string, text);      // the label's localisation key

  // Whether the press animation is playing.
  bool pressing() const { return image_speed != 0; }
  // Starts the press animation and the button's own press effects; the rule calls it.
  virtual void onPress();

 protected:
  // The sprite and label; the child sets them in its constructor.
  std::string spriteName_;
  // Whether the button's verb was pressed this step ("" none).
  virtual bool pressVerb() const { return false; }
  // Recomputes `unlock` (each step, before the rule).
  virtual void updateLock() {}
  // Runs at the last frame of the press animation.
  virtual void action() {}
  // Starts the press animation; the others go inactive.
  void playPress();
  void drawLabel() const;
};

// Every shop button of the room back at rest: frame 0, active.
void shopButtonsToRest();
// Every shop button but `except` inactive (a press makes the others wait for it).
void shopButtonsInactiveBut(const Instance* except);

}  // namespace fw::game
