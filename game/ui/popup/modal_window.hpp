#pragma once
// ModalWindow: what the message pop-up and the dungeon pause menu share (not an object of
// its own): a dark veil over the whole interface, a panel that rises from below the lower
// edge to the middle and sinks back, window buttons (widgets/button_record.hpp), and the
// state machine below. Each child takes its pause in "hide"'s entry and lays out its
// buttons in place().
//
// States, in order (named as seen from the panel's hiding place below the screen):
//   "hide"        entered inside the create event (the child's opening()); the first step
//                 moves on
//   "moveOut"     the panel rises, linearly, pos += posSpd x the frame-time factor (0.3 s)
//   "activation"  the window and its buttons take input (entry on, leave off)
//   "moveIn"      the panel sinks; at pos 0 the window destroys itself
//
// Layout, interface pixels: the panel sprite's bounding box gives width and height (the
// button spacing), its full height allHeight (the centring); yStart is the interface
// height, yEnd centres the panel, x_bg centres the box. button_interval is
// (height - 3 b) / 4 with b the height of spr_temporaryMenu_button_1 at scale 4.
#include <array>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

class ModalWindow : public Instance {
  FW_BASE(ModalWindow, Instance)
 public:
  static constexpr double kDepth = -110000;
  static constexpr double kArtScale = 4;
  static constexpr int kActionDelayFrames = 20;  // from a button's press to its effect
  static constexpr double kVeilAlpha = 0.6;

  enum class State { hide, moveOut, activation, moveIn };
  static constexpr std::array<std::string_view, 4> kStateNames{"hide", "moveOut", "activation", "moveIn"};

  ModalWindow();

  FW_FIELD(bool, activation, false);
  FW_FIELD(int, current_button, 0);
  FW_FIELD(double, y_bg, 0);  // the panel's current top
  FW_FIELD(double, pos, 0);   // slide progress, 0 hidden .. 1 centred
  double width = 0, height = 0, allHeight = 0;
  double x_bg = 0, yStart = 0, yEnd = 0;
  double moveTime = 0.3;
  double posSpd = 1 / 0.3 / 60;
  int buttonSpr = -4;
  double button_interval = 0;
  double buttonX = 0;

  void step() override;
  void draw() override {}  // only the interface draw shows a window
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }
  bool is(State s) const { return StateMachine_.is(s); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }

 protected:
  // The panel's geometry from its sprite (or the fallback sizes without the art).
  void layOut(std::string_view panelSprite, double fallbackW, double fallbackBoxH, double fallbackAllH);
  // Enters "hide", whose entry is opening(); the last thing the create event does.
  void startMachine();
  virtual void opening() = 0;
  virtual void place() = 0;  // buttons (and frames) follow y_bg
  virtual void setActive(bool on) { activation = on; }
  virtual void activeStep() {}
  // Starts the slide out of view unless it has started already (pos is kept).
  void close();
  // b: the height of a button row.
  double buttonHeight() const;
  void drawVeilAndPanel() const;
  ButtonWindow windowFor(const WindowPointer& p) { return {activation, current_button, p}; }

  TypedStateMachine<State> StateMachine_{kStateNames};

 private:
  void slide(double direction);
};

}  // namespace fw::game
