/*
 * Moves a variable by way of a separate instance: both tween() overloads find the start value and
 * hand over to startTween, which removes earlier tweeners of the same owner and name before making
 * a new one. From then on endStep() does the work, finding the owner by its handle, evaluating the
 * curve and writing the result. The owner and name pair is the key that replacement and tweening()
 * both search by.
 */
#include "game/core/fx/tween.hpp"

#include "engine/core/log.hpp"
#include "engine/easing/tween_curves.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

// --- the curves: the engine's step-based formulas ----------------------------------------

#define FW_TWEEN_CURVE(fn, curve) \
  double fn(double t, double b, double c, double d) { return tweenValue(TweenCurve::curve, t, b, c, d); }

FW_TWEEN_CURVE(tween_type_linear, Linear)
FW_TWEEN_CURVE(tween_type_easein_quad, EaseInQuad)
FW_TWEEN_CURVE(tween_type_easeout_quad, EaseOutQuad)
FW_TWEEN_CURVE(tween_type_easeinout_quad, EaseInOutQuad)
FW_TWEEN_CURVE(tween_type_easeoutin_quad, EaseOutInQuad)
FW_TWEEN_CURVE(tween_type_easein_cubic, EaseInCubic)
FW_TWEEN_CURVE(tween_type_easeout_cubic, EaseOutCubic)
FW_TWEEN_CURVE(tween_type_easeinout_cubic, EaseInOutCubic)
FW_TWEEN_CURVE(tween_type_easeoutin_cubic, EaseOutInCubic)
FW_TWEEN_CURVE(tween_type_easein_sine, EaseInSine)
FW_TWEEN_CURVE(tween_type_easeout_sine, EaseOutSine)
FW_TWEEN_CURVE(tween_type_easein_expo, EaseInExpo)
FW_TWEEN_CURVE(tween_type_easeout_expo, EaseOutExpo)
FW_TWEEN_CURVE(tween_type_easein_back, EaseInBack)
FW_TWEEN_CURVE(tween_type_easeout_back, EaseOutBack)
FW_TWEEN_CURVE(tween_type_bounce, Bounce)

#undef FW_TWEEN_CURVE

// --- the tweener ----------------------------------------------------------------------------

void obj_tweener::endStep() {
  // Looked up anew each step because the owner can be destroyed while the tweener lives on.
  Instance* o = runtime().find(owner);
  if (!o) {  // the owner went: end without writing
    instance_destroy();
    return;
  }
  // Strictly greater, so the curve is still evaluated at t = duration. A duration of 2.5 uses the
  // curve at 0, 1 and 2, then 3 > 2.5 writes EndVal.
  const bool last = tween_time > duration;
  // The curve takes the change, not the end: from 10 to 4 it gets b = 10 and c = -6.
  const double v = last ? EndVal : TweenType(tween_time, tween_StartValue, EndVal - tween_StartValue, duration);
  if (field)
    *field(*o) = v;
  else
    o->setVar(variable_string, Value(v));
  if (last)
    instance_destroy();
  else
    ++tween_time;
}

namespace {

// Destroys every tweener of (owner, name), each with the replace message.
void dropRunningTweens(Runtime& rt, InstanceId owner, std::string_view name) {
  rt.each<obj_tweener>([&](obj_tweener& t) {
    if (t.owner == owner && t.variable_string == name) {
      log::debug(kTweenReplacedMessage);
      t.instance_destroy();
    }
  });
}

obj_tweener* startTween(Instance& caller, std::string_view name, TweenField field, double startValue,
                        double endValue, double duration, TweenCurveFn curve) {
  Runtime& rt = caller.runtime();
  // Comes before the duration test, so that an older tweener cannot overwrite a value set at once.
  dropRunningTweens(rt, caller.id(), name);
  // Written as a negation so that a NaN duration also lands here; with it, tween_time > duration
  // would never be true and the tweener would not finish.
  if (!(duration > 0)) {
    log::debugf("tween: {}.{} with a duration of {}: set to the end value at once", caller.object_name(), name,
                duration);
    if (field)
      *field(caller) = endValue;
    else
      caller.setVar(name, Value(endValue));
    return nullptr;
  }
  auto* t = rt.get<obj_tweener>(rt.instance_create_depth(0, 0, caller.depth, obj_tweener::objectIndex()));
  if (!t) return nullptr;
  t->owner = caller.id();
  t->variable_string = std::string(name);
  t->EndVal = endValue;
  t->duration = duration;
  // The default argument covers only an omitted curve; an explicit null is replaced here, since
  // endStep() calls the pointer unchecked.
  t->TweenType = curve ? curve : tween_type_easeout_expo;
  t->field = field;
  t->tween_StartValue = startValue;
  t->tween_time = 0;
  return t;
}

}  // namespace

obj_tweener* tween(Instance& caller, std::string_view name, double endValue, double duration, TweenCurveFn curve) {
  // This return and the one below leave a running tween of that name alone, as only startTween
  // drops it.
  if (!caller.hasVar(name)) return nullptr;
  const Value start = caller.getVar(name);
  if (!start.isNumber()) {
    log::debugf("tween: {}.{} holds no number; nothing tweens", caller.object_name(), name);
    return nullptr;
  }
  return startTween(caller, name, nullptr, start.real(), endValue, duration, curve);
}

obj_tweener* tween(Instance& caller, std::string_view name, TweenField field, double endValue, double duration,
                   TweenCurveFn curve) {
  // With a field, the variable is not checked by name; without one, the named overload does its
  // checks.
  if (!field) return tween(caller, name, endValue, duration, curve);
  return startTween(caller, name, field, *field(caller), endValue, duration, curve);
}

bool tweening(const Instance& owner, std::string_view name) {
  bool found = false;
  owner.runtime().each<obj_tweener>([&](obj_tweener& t) {
    if (t.owner == owner.id() && t.variable_string == name) found = true;
  });
  return found;
}

}  // namespace fw::game
