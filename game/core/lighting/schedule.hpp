#pragma once
// Time-of-day light: the tint colour and darkness that the town's lighting (obj_lighting)
// and the indoor lighting (obj_lighting_indoor) paint over a room, worked out from the game
// clock (game seconds since midnight). Pure functions of the time, so they are tested as
// tables and the lighting objects stay thin.
//
// Outdoors the day is cut into windows [start, end), each with keys spread evenly across it:
//   morning  06:00-09:00  orange 0.1, white 0, white 0           (motes stream)
//   daytime  09:00-16:00  white 0, white 0, orange 0.2
//   dusk     16:00-19:00  orange 0.2, orange 0.2, night1         (motes stream)
//   evening  19:00-20:00  night1, night2
//   night    any other time: night2
// Neighbouring windows meet at equal values, so the light never jumps.
// Indoors, and for the daylight patches through windows, a list of timed keys; the first key
// holds before it and the last one after it.
//
// Colours are integers with red in the low byte; darkness is the tint's opacity, 0..1.
#include <span>

#include "engine/sprites/colour.hpp"

namespace fw::game {

struct Tint {
  Colour colour = c_white;
  double darkness = 0;
};

inline constexpr Colour kLampOrange = 4235519;  // red 255, green 160, blue 64

enum class DayWindow { Morning, Daytime, Dusk, Evening, Night };

// The outdoor night keys (obj_lighting's own fields, so a room or a test may change them).
struct NightKeys {
  Colour night1 = make_colour_rgb(35, 18, 57);
  Colour night2 = make_colour_rgb(0, 0, 30);
  double darkness1 = 0.42;  // at 19:00
  double darkness2 = 0.65;  // from 20:00
};

DayWindow dayWindowAt(double t);
Tint outdoorTintAt(double t, const NightKeys& keys = {});

// The night halo's strength and the lamps' glow opacity: 0 before 19:00, growing to `max`
// over one game hour (halo) and ten game minutes (lamps), held at `max` afterwards.
double haloStrengthAt(double t, double max = 0.75);
double lampGlowAt(double t, double max);

struct TimedKey {
  double time;  // game seconds
  Tint tint;
};
Tint keyedTintAt(std::span<const TimedKey> keys, double t);

// Key colours of the indoor and the daylight-patch schedules (the objects' c_light_1..6).
struct IndoorColours {
  Colour c[6] = {make_colour_rgb(0, 0, 30),     make_colour_rgb(64, 64, 64),   make_colour_rgb(0, 0, 0),
                 make_colour_rgb(242, 163, 84), make_colour_rgb(132, 68, 0),   make_colour_rgb(0, 2, 37)};
};
struct ProjectionColours {
  Colour c[6] = {make_colour_rgb(65, 84, 89),    make_colour_rgb(1, 87, 124), make_colour_rgb(251, 255, 174),
                 make_colour_rgb(251, 255, 177), make_colour_rgb(0, 0, 0),    make_colour_rgb(35, 29, 63)};
};
Tint indoorTintAt(double t, const IndoorColours& c = {});
Tint projectionTintAt(double t, const ProjectionColours& c = {});

}  // namespace fw::game
