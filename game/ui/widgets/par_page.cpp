/*
 * Turns the selection verbs, Interact and Back into the panel's callbacks. Each selection verb
 * must pass two tests, a press in this frame and a combined direction near its axis, while
 * Interact and Back ignore direction.
 */
#include "game/ui/widgets/par_page.hpp"

#include "engine/input/verbs.hpp"
#include "game/ui/widgets/widget_input.hpp"

namespace fw::game {

namespace {

bool within(double d, double lo, double hi) { return d >= lo && d <= hi; }  // bounds included

void call(const std::function<void()>& fn) {
  if (fn) fn();
}

}  // namespace

double par_page::selectionDirection() {
  input::Verbs* v = input::Verbs::currentPtr();
  if (v == nullptr) return kNoDirection;
  std::optional<double> d = v->direction("Left_Select", "Right_Select", "Up_Select", "Down_Select");
  return d ? *d : kNoDirection;
}

void par_page::step() {
  input::Verbs* v = input::Verbs::currentPtr();
  if (!activation || ui_input_blocked() || v == nullptr) return;
  // Read once, so all four tests judge the same push. A push at 45 degrees falls between right's 0
  // to 30 and up's 60 to 120 and runs neither; 999 fails every range. Right needs two ranges
  // because its axis sits where the angle wraps.
  const double dir = selectionDirection();
  // The callbacks may switch the panel off or destroy it; the frame's verbs still all count.
  if (v->pressed("Right_Select") && (within(dir, 0, 30) || within(dir, 330, 360))) call(right_function);
  if (v->pressed("Left_Select") && within(dir, 150, 210)) call(left_function);
  if (v->pressed("Down_Select") && within(dir, 240, 300)) call(down_function);
  if (v->pressed("Up_Select") && within(dir, 60, 120)) call(up_function);
  if (v->released("Interact")) call(interact_function);
  if (v->pressed("Back")) call(back_function);
}


}  // namespace fw::game
