/*
 * Answers the menus' verb queries from the current verb layer, adding a direction test for the
 * select verbs.
 */
#include "game/ui/input/select_verbs.hpp"

#include <cmath>

#include "engine/input/verbs.hpp"

namespace fw::game {

bool verbPressed(std::string_view verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->pressed(verb);
}

bool verbHeld(std::string_view verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  return v && v->held(verb);
}

bool inSelectSector(std::string_view verb, double d) {
  // The inner fmod keeps the sign, so 360 is added before the second: -30 becomes 330 and counts
  // as right.
  d = std::fmod(std::fmod(d, 360.0) + 360.0, 360.0);
  if (verb == "Right_Select") return d <= 30 || d >= 330;
  if (verb == "Up_Select") return d >= 60 && d <= 120;
  if (verb == "Left_Select") return d >= 150 && d <= 210;
  if (verb == "Down_Select") return d >= 240 && d <= 300;
  return false;
}

bool selectPressed(std::string_view verb) {
  const input::Verbs* v = input::Verbs::currentPtr();
  if (!v || !v->pressed(verb)) return false;
  const auto dir = v->direction("Left_Select", "Right_Select", "Up_Select", "Down_Select");
  // Without a combined direction the press is dropped; at 45 degrees none of the four verbs
  // answers.
  return dir && inSelectSector(verb, *dir);
}

}  // namespace fw::game
