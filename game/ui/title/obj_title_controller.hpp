#pragma once
// obj_title_controller: the title screen. Placed in room_title after the start-up
// controllers and the camera and before the title buttons, which register with it as
// they are created.
//
//   create      nearest-neighbour sampling; the drift position at (0, 0); the camera lets go
//               of its target and roams free, the view at (0, 0); an empty button list,
//               nothing selected, input on. On Android input starts off and alarm 1 opens
//               the privacy agreement 30 frames later. On desktop the interface pointer is
//               made when the run has none. With --compliance, on desktop, alarm 0 opens
//               the log-in 30 frames after the start (on Android the agreement arms it as
//               it closes).
//   alarm 0     the account log-in window, once the title takes input (another window or a
//               wipe makes it wait a frame at a time); alarm 1 the privacy agreement
//   step        the frame-time factor (no game manager exists yet); the camera drift;
//               while input is on and no wipe runs: Right_Select / Left_Select move the
//               selection over the clickable buttons, Interact presses the selected one
//   draw        the game's logo, riding along with the view
//   room end    the camera is clamped to rooms again, the view back at (0, 0); the walking
//               touch layout is built for the town
//   clean-up    the button list goes
//
// `activation` is the title's one switch: windows over the title (the settings panel, the
// privacy agreement) clear it while they are open; Quit clears it for good.
#include <vector>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_button_parent;

class obj_title_controller : public Instance {
  FW_OBJECT(obj_title_controller, Instance)
 public:
  static constexpr int kPrivacyDelayFrames = 30;
  static constexpr int kLogInDelayFrames = 30;
  // The drift: 5 % of the way to a point 50 pixels ahead, that is 2.5 room pixels per step
  // whatever the frame rate (a title screen has nothing to keep in time with).
  static constexpr double kDriftAhead = 50;
  static constexpr double kDriftShare = 0.05;

  std::vector<InstanceId> button_list;  // by button_index
  FW_FIELD(int, select_index, -1);  // -1: nothing selected
  FW_FIELD(bool, activation, true);

  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void draw() override;
  void roomEnd() override;
  void cleanUp() override;

  // A title button's registration: stored at its index (the list grows to hold it).
  void registerButton(int index, InstanceId button);
  obj_button_parent* button(int index) const;
  int buttonCount() const { return static_cast<int>(button_list.size()); }

  // The selection keys: one step up (+1) or down (-1), wrapping, over clickable buttons.
  void moveSelection(int direction);
  // Whether the title takes input now: activation set and no room wipe running.
  bool takesInput() const;
};

// The title controller, or nullptr when none exists.
obj_title_controller* title_controller();

// Sets the title controller's activation when there is one (windows over the title).
void title_set_activation(bool on);

}  // namespace fw::game
