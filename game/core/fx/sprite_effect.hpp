#pragma once
// Sprite springs: a record that gives one drawn sprite springy squash and stretch, tilt and
// shove. The owner displaces a channel (x scale 1.5 and y scale 0.5 when a heavy body
// lands) and the channel springs back to its rest value along a damped oscillation. The
// owner calls update() once in each of its steps (not scaled by the frame-time factor) and
// draws through the record.
//
// Each channel is {value, velocity, damping ratio, frequency in oscillations per second}.
// The scale channels rest at 1 and step 5 frames per update; angle and shifts rest at 0
// and step 1 frame. Every channel starts with velocity 1, so a fresh record swells a
// little on its first updates by itself.
//
// The record holds no engine resources; it lives as long as its owner keeps it.
#include <array>
#include <optional>

namespace fw::game {

struct SpringStep {
  double value = 0, velocity = 0;
};

// One implicit (backward) Euler step of a damped spring, stable for any step length:
// stepFrames / 60 seconds with omega = 2 pi frequency. At frequency 0 the velocity is kept
// and the value drifts by the step times the velocity.
SpringStep numeric_springing(double value, double velocity, double target, double damping, double frequency,
                             double stepFrames);

// Where and how the record draws a sprite: the values passed to draw_sprite_ext.
struct SpriteEffectPlacement {
  double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
  int colour = 16777215;
  double alpha = 1;
};

class Sprite_Effect {
 public:
  struct Channel {
    double value, velocity, damping, frequency;
  };

  Sprite_Effect();

  // Tuning defaults, copied into the channels at construction.
  double stretch_bounce = 1;  // damping ratios
  double shove_bounce = 0.8;
  double angle_bounce = 0.1;
  double stretch_oscillations = 1;  // frequencies, per second
  double shove_oscillations = 5;
  double angle_oscillations = 5;

  // What update() leaves for drawing (readable by other drawing code).
  double x_shift = 0, y_shift = 0;  // pixels added to the drawing position
  double x_scale = 1, y_scale = 1;
  double angle = 0;  // degrees, counter-clockwise
  int color = 16777215;
  double alpha = 1;

  Channel x_scale_effect, y_scale_effect, angle_effect, x_shift_effect, y_shift_effect;

  // Set the channels' values (and damping and frequency, which default to the channels'
  // present ones); the velocities are kept.
  void stretch(double xScale = 1, double yScale = 1, std::optional<double> damping = {},
               std::optional<double> frequency = {});
  void shove(double xShift = 0, double yShift = 0, std::optional<double> damping = {},
             std::optional<double> frequency = {});
  void flick(double toAngle = 0, std::optional<double> damping = {}, std::optional<double> frequency = {});

  // One spring step of each channel (x scale, y scale, angle, x shift, y shift), then the
  // values are copied to the drawing fields.
  void update();

  // The drawing values at (x, y): both scales times factor, the record's alpha unless one
  // is given. The draw methods below draw exactly this.
  SpriteEffectPlacement placement(double x, double y, double factor = 1,
                                  std::optional<double> alphaOverride = {}) const;
  void draw(int sprite, double subimage, double x, double y) const;
  void draw_alpha(int sprite, double subimage, double x, double y, double alphaOverride) const;
  // Both scales multiplied by factor; x_scale and y_scale stay as they are.
  void draw_scale(int sprite, double subimage, double x, double y, double factor) const;
};

}  // namespace fw::game
