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
// (height - 3 b) / 4 with b the height of the row's button sprite (buttonSpr) at scale 4.
//
// A child may add states of its own by name (addState; a row of a common name replaces
// it) and slide with the common rows: slideOut() / slideIn() step the panel, and arrived()
// says what follows a finished slide out ("activation" unless the child says otherwise).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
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
  const StateMachine* stateMachine() const override { return &machine_; }
  bool is(State s) const { return machine_.is(name(s)); }
  bool is(std::string_view state) const { return machine_.is(state); }
  std::string_view stateName() const { return machine_.current(); }
  static std::string_view name(State s) { return kStateNames[static_cast<std::size_t>(s)]; }

 protected:
  // The panel's geometry from its sprite (or the fallback sizes without the art); the row's
  // button sprite spaces the buttons (spr_temporaryMenu_button_1 unless one is named).
  void layOut(std::string_view panelSprite, double fallbackW, double fallbackBoxH, double fallbackAllH,
              std::string_view rowButtonSprite = {});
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

  // States by name: the child's own rows, and changes to any state.
  using Handler = StateMachine::Handler;
  void addState(std::string_view state, Handler enter = {}, Handler step = {}, Handler draw = {},
                Handler leave = {});
  void changeState(State s) { machine_.change(name(s)); }
  void changeState(std::string_view state) { machine_.change(state); }
  // One step of the slide: out (pos up to 1, then arrived()) or in (down to 0, then the
  // window destroys itself). Both scale by the frame-time factor.
  void slideOut() { slide(+1); }
  void slideIn() { slide(-1); }
  // pos = 0 and the slide's speed from moveTime, as the slide out begins.
  void startSlide();
  virtual void arrived() { changeState(State::activation); }

  StateMachine machine_;

 private:
  void slide(double direction);
};

}  // namespace fw::game
