#pragma once
// par_button: the base of every rectangular interface button. Each step it decides whether
// the button is live, whether the cursor is over it and whether it was clicked, and reports
// these through callbacks that the kind of button or its owner fills in. It draws nothing:
// a kind brings its own draw_function, which its owner calls from its interface draw.
//
// Live: the owner (parent_activation) is absent or has its activation set, the button's own
// activation is set, and neither the dialogue box nor the room wipe exists.
//
// Step, in this order (the callbacks are level-triggered: they run every frame of their
// condition, not only when it changes):
//   not live: hover = false, deactivation_function, stop
//   activation_function
//   hover = (parent_hover absent or hovered) and the cursor in the rectangle, edges included
//   hover_function or unhover_function
//   hovered and the left mouse button went down this frame: click_function
//
// Looks: kinds that show normal, selected and pressed looks call press() from their click;
// it holds the pressed look for 10 frames, restarts the select sound and runs an action
// at once or after a delay (modal windows act 20 frames after the press, so the pressed
// look is seen before the window starts to close). look() tells the draw which look.
#include <functional>
#include <string>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

enum class ButtonLook { Normal = 0, Selected = 1, Pressed = 2 };  // the sprite frame of each look

class par_button : public Instance, public WidgetOwner {
  FW_OBJECT(par_button, Instance)
 public:
  static constexpr int kPressedLookFrames = 10;
  static constexpr int kActionDelayFrames = 20;

  par_button() { image_speed = 0; }  // a button's sprite never animates by itself

  // Hit rectangle from (x, y) to (x + width, y + height), edges included.
  FW_FIELD(double, width, 0);
  FW_FIELD(double, height, 0);
  FW_FIELD(bool, activation, true);
  FW_FIELD(bool, hover, false);  // written by the button every step
  // The owner whose activation the button follows, and an element whose hover this button
  // needs; an instance id, an object (refToObject) or -4 for none.
  FW_FIELD(InstanceId, parent_activation);
  FW_FIELD(InstanceId, parent_hover);
  bool ownerActive() const override { return activation; }
  bool ownerHovered() const override { return hover; }

  std::function<void()> click_function;
  std::function<void()> hover_function;         // every live frame over the button
  std::function<void()> unhover_function;       // every live frame not over it
  std::function<void()> activation_function;    // every live frame
  std::function<void()> deactivation_function;  // every frame not live

  // Selected look, set by owners that move a selection with verbs.
  FW_FIELD(bool, selected, false);

  // Pressed look for kPressedLookFrames, the select sound (a literal, kept by address; none
  // when null or empty), and `action` now (delay 0) or after `delayFrames` steps. A second
  // press restarts both countdowns and replaces a pending action.
  void press(std::function<void()> action = {}, int delayFrames = 0, const char* sound = "sfx_UI_select");
  ButtonLook look() const;
  bool pressedLook() const { return pressedFrames_ > 0; }
  bool actionPending() const { return actionFrames_ > 0; }

  bool live() const;

  void step() override;
  void draw() override {}  // the owner draws the button

 protected:
  // The countdowns of press(); kinds with a step of their own call it first.
  void tickPress();

 private:
  int pressedFrames_ = 0;
  int actionFrames_ = 0;
  std::function<void()> pendingAction_;
};

}  // namespace fw::game
