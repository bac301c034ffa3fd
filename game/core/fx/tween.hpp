#pragma once
// Value tweens: one numeric variable of one instance, named by its text name, moved from
// its present value to an end value over a count of steps along an easing curve. The
// caller forgets the tween; a separate obj_tweener writes the variable in every end step
// (counted per step, not scaled by the frame-time factor, and also while the game is
// paused) and removes itself once the exact end value is written.
//
// A tween of d steps writes the curve at t = 0, 1, ... d on d + 1 end steps and the exact
// end value on the next one: the exponential curves stop 1/1024 short of their ends, and
// the last write covers that.
//
// At most one tweener drives a pair (owner, variable): a new tween of the pair replaces
// the running one (with a debug line) and starts from the value last written.
#include <string>
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

// A curve: the value at step t of a tween that starts at b, changes by c and lasts d steps.
using TweenCurveFn = double (*)(double t, double b, double c, double d);
// The tweened variable as a typed field of its owner: the tweener writes it every end step
// without naming it (a captureless lambda, given the owner found by its handle that step).
using TweenField = double* (*)(Instance& owner);

double tween_type_linear(double t, double b, double c, double d);
double tween_type_easein_quad(double t, double b, double c, double d);
double tween_type_easeout_quad(double t, double b, double c, double d);
double tween_type_easeinout_quad(double t, double b, double c, double d);
double tween_type_easeoutin_quad(double t, double b, double c, double d);
double tween_type_easein_cubic(double t, double b, double c, double d);
double tween_type_easeout_cubic(double t, double b, double c, double d);
double tween_type_easeinout_cubic(double t, double b, double c, double d);
double tween_type_easeoutin_cubic(double t, double b, double c, double d);
double tween_type_easein_sine(double t, double b, double c, double d);
double tween_type_easeout_sine(double t, double b, double c, double d);
double tween_type_easein_expo(double t, double b, double c, double d);   // starts at b + c / 1024
double tween_type_easeout_expo(double t, double b, double c, double d);  // b + c * 1023 / 1024 at t = d
double tween_type_easein_back(double t, double b, double c, double d);
double tween_type_easeout_back(double t, double b, double c, double d);
double tween_type_bounce(double t, double b, double c, double d);        // ease-out bounce

inline constexpr const char* kTweenReplacedMessage = "That value is already being tweened! Old tweener deleted!";

class obj_tweener : public Instance {
  FW_OBJECT(obj_tweener, Instance)
 public:
  void endStep() override;

  FW_FIELD(InstanceId, owner);
  FW_FIELD(std::string, variable_string);
  FW_FIELD(double, tween_StartValue, 0);  // taken when the tween was made, never re-read
  FW_FIELD(double, EndVal, 0);
  FW_FIELD(double, duration, 1);  // steps
  FW_FIELD(int, tween_time, 0);   // steps already taken
  TweenCurveFn TweenType = tween_type_easeout_expo;
  TweenField field = nullptr;  // null: the variable is written by its name
};

// Tweens the caller's variable `name` to `endValue` over `duration` steps; the tweener
// stands at the caller's depth. Answers the tweener, or nullptr when nothing runs: the
// caller has no such variable (silently), it holds no number (a debug line), or the
// duration is 0 or less (a debug line; the end value is written at once).
obj_tweener* tween(Instance& caller, std::string_view name, double endValue, double duration,
                   TweenCurveFn curve = tween_type_easeout_expo);

// The same for a variable the caller's code names as a field (its name still pairs it with
// its tweener, for the replace rule, tweening() and dumps).
obj_tweener* tween(Instance& caller, std::string_view name, TweenField field, double endValue, double duration,
                   TweenCurveFn curve = tween_type_easeout_expo);

// Whether a tweener still drives the owner's variable `name` (until its exact end value is written).
bool tweening(const Instance& owner, std::string_view name);

}  // namespace fw::game
