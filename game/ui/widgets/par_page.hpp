#pragma once
// par_page: the base of panels driven by the selection verbs, Interact and Back. Each step
// it turns those verbs into six callbacks; it draws nothing.
//
// A selection verb acts only when the combined push of the four selection verbs points
// within 30 degrees of its own axis, so a press made while a perpendicular verb is held (a
// diagonal) runs nothing. Interact acts on release (holding runs nothing), Back on press.
// Several callbacks may run in one frame, in the order right, left, down, up, interact, back.
#include <functional>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

class par_page : public Instance, public WidgetOwner {
  FW_OBJECT(par_page, Instance)
 public:
  FW_FIELD(bool, activation, true);
  bool ownerActive() const override { return activation; }
  std::function<void()> right_function;
  std::function<void()> left_function;
  std::function<void()> down_function;
  std::function<void()> up_function;
  std::function<void()> interact_function;  // the Interact verb was released
  std::function<void()> back_function;      // the Back verb was pressed

  // The direction the panel reads: degrees counter-clockwise, 0 right, 90 up; 999 when the
  // selection verbs give none.
  static constexpr double kNoDirection = 999;
  static double selectionDirection();

  void step() override;
  void draw() override {}
};

}  // namespace fw::game
