#pragma once
// obj_popupNotification_PrivacyAgreement: the privacy agreement that the title opens on
// Android before anything else. A panel slides up over a dark overlay with the policy in a
// scrolling text frame and two buttons: Agree closes the window (the title then takes
// input), Refuse ends the game at once. Nothing keeps the answer: it is asked at every
// start.
//
// States, in order (the names are seen from the panel's hiding place below the screen):
//   "hide"        on enter: the title is switched off; the first step moves on
//   "moveOut"     the panel slides up, linearly, in 0.3 s (scaled by the frame-time factor)
//   "activation"  the window, its text frame and its buttons take input
//   "moveIn"      the panel slides away; at the bottom the window destroys itself
// Agree arms alarm 0 at 20 steps and switches the buttons and the frame off at once; the
// alarm starts "moveIn". The destroy event switches the title back on.
//
// Buttons (the window button record): the "Interact" verb presses the button last hovered
// by the pointer (the mouse or the first finger); the pointer presses the button under it.
// A button fires on the press edge while its own activation is set; releasing a fired
// button switches the window off.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "engine/text/text_element.hpp"
#include "game/ui/widgets/button_record.hpp"

namespace fw::game {

class obj_popupNotification_PrivacyAgreement : public Instance {
  FW_OBJECT(obj_popupNotification_PrivacyAgreement, Instance)
 public:
  static constexpr double kDepth = -110000;
  static constexpr double kArtScale = 4;
  static constexpr int kCloseDelayFrames = 20;
  static constexpr double kFrameWidth = 720, kFrameHeight = 320, kFrameInset = 36;

  // The window buttons (ui/widgets/button_record.hpp), centred in interface pixels.
  using Button = button;

  obj_popupNotification_PrivacyAgreement();

  FW_FIELD(bool, activation, false);
  double width = 0, height = 0, allHeight = 0;
  double x_bg = 0;
  FW_FIELD(double, y_bg, 0);
  double yStart = 0;
  double yEnd = 0;
  FW_FIELD(double, pos, 0);
  double moveTime = 0.3;
  double posSpd = 1 / 0.3 / 60;
  FW_FIELD(int, current_button, -1);
  double button_interval = 0;
  Button Button_0, Button_2;  // agree, refuse
  FW_FIELD(InstanceId, scrool_frame);

  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void drawGui() override;
  void draw() override {}
  void destroyEvent() override;
  void cleanUp() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  // The states listed at the top, in their order.
  enum class State { hide, moveOut, activation, moveIn };
  static constexpr std::array<std::string_view, 4> kStateNames{"hide", "moveOut", "activation", "moveIn"};
  bool is(State s) const { return StateMachine_.is(s); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }

  // The policy's texts, laid out once.
  std::shared_ptr<TextElement> text_1, text_2, text;

 private:
  TypedStateMachine<State> StateMachine_{kStateNames};
  void button_function_0();
  void set_text();
  void place();  // the buttons and the text frame follow the panel
  void slide(double direction);
  void setActive(bool on);
};

}  // namespace fw::game
