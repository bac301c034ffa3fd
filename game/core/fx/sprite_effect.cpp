/*
 * Advances five independent damped springs and turns their values into the arguments of one
 * draw_sprite_ext call. stretch, shove and flick only overwrite channel state; update() steps the
 * springs and then copies their values to the plain drawing fields, which placement() reads. A
 * displacement therefore shows only after the next update(), already one step on its way back.
 */
#include "game/core/fx/sprite_effect.hpp"

#include <numbers>

#include "engine/gfx/draw.hpp"

namespace fw::game {

namespace {

constexpr double kStepsPerSecond = 60;  // the room speed
constexpr double kScaleStepFrames = 5;
constexpr double kFineStepFrames = 1;

void spring(Sprite_Effect::Channel& c, double target, double stepFrames) {
  // At rest on its target a channel stays exactly there (the step works out to
  // target * delta / delta and 0 / delta), so the arithmetic is skipped: most effects rest
  // most of the time, and thousands of bullets carry one each.
  if (c.value == target && c.velocity == 0) return;
  const SpringStep s = numeric_springing(c.value, c.velocity, target, c.damping, c.frequency, stepFrames);
  c.value = s.value;
  c.velocity = s.velocity;
}

void draw(int sprite, double subimage, const SpriteEffectPlacement& p) {
  draw_sprite_ext(sprite, subimage, p.x, p.y, p.xscale, p.yscale, p.angle, p.colour, p.alpha);
}

}  // namespace

SpringStep numeric_springing(double value, double velocity, double target, double damping, double frequency,
                             double stepFrames) {
  const double omega = 2 * std::numbers::pi * frequency;
  const double h = stepFrames / kStepsPerSecond;
  const double hw2 = h * h * omega * omega;
  // Solving the implicit step for the new state divides by delta, which stays at 1 or more while
  // damping and frequency are not negative. Scale 1.5 at velocity 0, target 1, damping 1,
  // frequency 1 and 5 frames: h = 0.083, hw2 = 0.274, delta = 2.321, giving value 1.441 and
  // velocity -0.709.
  const double delta = 1 + 2 * h * damping * omega + hw2;
  return {((1 + 2 * h * damping * omega) * value + h * velocity + hw2 * target) / delta,
          (velocity + h * omega * omega * (target - value)) / delta};
}

// Members are initialised in declaration order, so the tuning defaults must stay declared above
// the channels that read them here. Changing a default on a live record does not reach its
// channels.
Sprite_Effect::Sprite_Effect()
    : x_scale_effect{1, 1, stretch_bounce, stretch_oscillations},
      y_scale_effect{1, 1, stretch_bounce, stretch_oscillations},
      angle_effect{0, 1, angle_bounce, angle_oscillations},
      x_shift_effect{0, 1, shove_bounce, shove_oscillations},
      y_shift_effect{0, 1, shove_bounce, shove_oscillations} {}

void Sprite_Effect::stretch(double xScale, double yScale, std::optional<double> damping,
                            std::optional<double> frequency) {
  // The pairs hold pointers so that the writes reach the members and not copies.
  for (auto [c, v] : {std::pair{&x_scale_effect, xScale}, std::pair{&y_scale_effect, yScale}}) {
    c->value = v;
    // A given damping or frequency is stored in the channel, so it also holds for later calls that
    // leave it out.
    c->damping = damping.value_or(c->damping);
    c->frequency = frequency.value_or(c->frequency);
  }
}

void Sprite_Effect::shove(double xShift, double yShift, std::optional<double> damping,
                          std::optional<double> frequency) {
  for (auto [c, v] : {std::pair{&x_shift_effect, xShift}, std::pair{&y_shift_effect, yShift}}) {
    c->value = v;
    c->damping = damping.value_or(c->damping);
    c->frequency = frequency.value_or(c->frequency);
  }
}

void Sprite_Effect::flick(double toAngle, std::optional<double> damping, std::optional<double> frequency) {
  angle_effect.value = toAngle;
  angle_effect.damping = damping.value_or(angle_effect.damping);
  angle_effect.frequency = frequency.value_or(angle_effect.frequency);
}

void Sprite_Effect::update() {
  spring(x_scale_effect, 1, kScaleStepFrames);
  spring(y_scale_effect, 1, kScaleStepFrames);
  spring(angle_effect, 0, kFineStepFrames);
  spring(x_shift_effect, 0, kFineStepFrames);
  spring(y_shift_effect, 0, kFineStepFrames);
  x_scale = x_scale_effect.value;
  y_scale = y_scale_effect.value;
  angle = angle_effect.value;
  x_shift = x_shift_effect.value;
  y_shift = y_shift_effect.value;
}

SpriteEffectPlacement Sprite_Effect::placement(double x, double y, double factor,
                                               std::optional<double> alphaOverride) const {
  // The order must match the fields of SpriteEffectPlacement. The factor leaves the shifts in
  // unscaled pixels, and an alpha override of 0 counts as given.
  return {x + x_shift, y + y_shift, x_scale * factor, y_scale * factor, angle, color, alphaOverride.value_or(alpha)};
}

void Sprite_Effect::draw(int sprite, double subimage, double x, double y) const {
  // The qualifier is needed because the member draw hides the free function of that name.
  game::draw(sprite, subimage, placement(x, y));
}

void Sprite_Effect::draw_alpha(int sprite, double subimage, double x, double y, double alphaOverride) const {
  game::draw(sprite, subimage, placement(x, y, 1, alphaOverride));
}

void Sprite_Effect::draw_scale(int sprite, double subimage, double x, double y, double factor) const {
  game::draw(sprite, subimage, placement(x, y, factor));
}

}  // namespace fw::game
