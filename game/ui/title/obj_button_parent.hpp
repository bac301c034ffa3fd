#pragma once
// obj_button_parent: the base of the title screen's buttons. A title button stands in the
// room (not on the interface layer) and rides along with the drifting view: its start x is
// its offset from the view's left edge, its start y its resting height.
//
//   create      registers with obj_title_controller at button_index (the controller must
//               exist already); clickable, empty click_function; the kind then sets its own
//   step        x = view x + start x; while the title takes input (the controller's
//               activation, no wipe) and the button is clickable: the pointer over it
//               selects it silently, a left press (or a tap) over it presses it
//   alarm 0     the pressed look is over: y back to the start y
//   draw        sprite and label by look: selected, normal or disabled
//
// press() is the one way a button is pressed, from the keys (the controller) and from the
// pointer alike: 4 pixels lower for 10 frames, click_function, the select sound.
#include <functional>
#include <string>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_title_controller;

class obj_button_parent : public Instance {
  FW_OBJECT(obj_button_parent, Instance)
 public:
  static constexpr int kPressedFrames = 10;   // frames the pressed look holds
  static constexpr double kPressDepth = 4;    // room pixels the button sinks when pressed
  static constexpr double kDimAlpha = 0.6;    // sprite of the selected and disabled looks
  // Labels are drawn at a quarter scale in the room: one glyph pixel of the 16-pixel game
  // font per screen pixel at the game's 4x view.
  static constexpr double kLabelScale = 0.25;

  obj_button_parent();

  // --- creation values --------------------------------------------------------------------
  FW_FIELD(std::string, button_text);  // localisation key of the label
  FW_FIELD(int, button_index, 0);  // slot in the controller's button_list

  FW_FIELD(bool, clickable, true);
  std::function<void()> click_function;

  enum class Look { Normal, Selected, Disabled };
  Look look() const;
  bool selected() const;
  bool pressedLook() const { return alarm[0] > 0; }

  void press();

  // Whether a room point lies on the button's box (the sprite's box where it is drawn,
  // edges included; a fixed plate size when the sprite set has no title button).
  bool contains(double px, double py) const;

  void create() override;
  void step() override;
  void alarmEvent(int n) override;
  void draw() override;

 protected:
  // The label as drawn: the localised key (the language button draws its own).
  virtual void drawLabel(double alpha);
  // The pointer's part of the step (selection by hover, press by click or tap).
  void pointerStep(obj_title_controller& controller);
};

}  // namespace fw::game
