/*
 * Maps a clock time to a tint or an opacity without keeping state. Outdoor light picks a day
 * window and blends evenly spaced keys inside it, while indoor light and daylight patches search a
 * list of individually timed keys. Both routes end in the same linear blend of colour and
 * darkness.
 */
#include "game/core/lighting/schedule.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace fw::game {

namespace {

struct Window {
  double start, end;
  DayWindow which;
};
constexpr std::array<Window, 4> kWindows{{{21600, 32400, DayWindow::Morning},
                                          {32400, 57600, DayWindow::Daytime},
                                          {57600, 68400, DayWindow::Dusk},
                                          {68400, 72000, DayWindow::Evening}}};

Tint blend(const Tint& a, const Tint& b, double f) {
  return {merge_colour(a.colour, b.colour, f), a.darkness + (b.darkness - a.darkness) * f};
}

// Keys spread evenly over [s, e): p = (t - s) / (e - s) * (k - 1), blended between floor(p)
// and ceil(p).
Tint spread(std::span<const Tint> keys, double s, double e, double t) {
  // Needs t in [s, e), or the indices leave the keys. At 24300 in the morning window p = 2700 /
  // 10800 * 2 = 0.5, halfway from orange 0.1 to clear, so darkness is 0.05.
  const double p = (t - s) / (e - s) * static_cast<double>(keys.size() - 1);
  const auto i = static_cast<std::size_t>(std::floor(p));
  const auto j = std::min(keys.size() - 1, static_cast<std::size_t>(std::ceil(p)));
  return blend(keys[i], keys[j], p - std::floor(p));
}

}  // namespace

DayWindow dayWindowAt(double t) {
  for (const Window& w : kWindows)
    if (t >= w.start && t < w.end) return w.which;
  return DayWindow::Night;
}

Tint outdoorTintAt(double t, const NightKeys& k) {
  const Tint orange1{kLampOrange, 0.1}, orange2{kLampOrange, 0.2}, clear{c_white, 0};
  const Tint night1{k.night1, k.darkness1}, night2{k.night2, k.darkness2};
  switch (dayWindowAt(t)) {
    case DayWindow::Morning: {
      const Tint keys[] = {orange1, clear, clear};
      return spread(keys, 21600, 32400, t);
    }
    case DayWindow::Daytime: {
      const Tint keys[] = {clear, clear, orange2};
      return spread(keys, 32400, 57600, t);
    }
    case DayWindow::Dusk: {
      const Tint keys[] = {orange2, orange2, night1};
      return spread(keys, 57600, 68400, t);
    }
    case DayWindow::Evening: {
      const Tint keys[] = {night1, night2};
      return spread(keys, 68400, 72000, t);
    }
    case DayWindow::Night: break;
  }
  return night2;
}

double haloStrengthAt(double t, double max) {
  if (t < 68400) return 0;
  // At 70200 with a maximum of 0.75 this is 0.75 * 1800 / 3600 = 0.375.
  return max * std::min(1.0, (t - 68400) / 3600);
}

double lampGlowAt(double t, double max) {
  if (t < 68400) return 0;
  return max * std::min(1.0, (t - 68400) / 600);
}

Tint keyedTintAt(std::span<const TimedKey> keys, double t) {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().tint;
  // Keys must ascend in time. The first later key ends the search, so two keys at the same time
  // make a jump and never a division by zero.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    if (t < keys[i + 1].time)
      return blend(keys[i].tint, keys[i + 1].tint, (t - keys[i].time) / (keys[i + 1].time - keys[i].time));
  return keys.back().tint;
}

Tint indoorTintAt(double t, const IndoorColours& c) {
  // At 28800, halfway between the second and third keys, the colour stays c[1] and darkness is
  // 0.215.
  const TimedKey keys[] = {{21600, {c.c[0], 0.3}},  {25200, {c.c[1], 0.3}}, {32400, {c.c[1], 0.13}},
                           {39600, {c.c[2], 0}},    {43200, {c.c[3], 0.2}}, {57600, {c.c[4], 0.31}},
                           {68400, {c.c[5], 0.42}}, {72000, {c.c[5], 0.56}}};
  return keyedTintAt(keys, t);
}

Tint projectionTintAt(double t, const ProjectionColours& c) {
  // Darkness reaches 0 at 43200, and the indoor draw skips a patch at 0. The colours c[3] and c[2]
  // then return in reverse order for the afternoon.
  const TimedKey keys[] = {{21600, {c.c[0], 0.2}},  {25200, {c.c[1], 0.13}}, {32400, {c.c[2], 0.36}},
                           {39600, {c.c[3], 0.1}},  {43200, {c.c[4], 0}},    {46800, {c.c[3], 0.1}},
                           {57600, {c.c[2], 0.36}}, {68400, {c.c[5], 0.33}}, {72000, {c.c[5], 0.41}}};
  return keyedTintAt(keys, t);
}

}  // namespace fw::game
