#pragma once
// obj_arrow_global: the small blinking arrow beside the town player that points at the
// place to go next in the player's house and two town rooms; one target from 06:00 until
// 18:30 ("day"), another for the rest of the day (after midnight too). Drawn in the world,
// depth -11001. The town player makes it on its room start when none exists; it lives
// across rooms and chooses its target afresh every step.
//
//   room                 condition                         day           later
//   room_neighborhood    not delivering; player y - 8 < 400 (656, 296)    (256, 420)
//   room_neighborhood    not delivering; player y - 8 >= 400 (256, 380)   (538, 418)
//   room_businessRegion  not delivering                     (561, 415)    (-12, 328)
//   room_livingroom_1F                                      (244, 184)    (-8, 152)
//   room_livingroom_2F                                      (328, 152)    (244, 32)
//   room_myroom                                             (158, 164)    (112, 125)
// Anywhere else, without a town player, or while delivering in the first two rooms: no
// target and no arrow.
//
// Step: the arrow stands 10 pixels from the point 8 above the player's drawn position, in
// the direction it had; then it turns to the angle from the player's drawn position to
// the target (art pointing up and to the right at angle 0, so drawn turned by direction -
// 45). Blink in frame units: solid for 60, fading out over 60, fading in over 60, again.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

struct PlayerStatus;

struct ArrowTarget {
  double x = -1, y = -1;
  bool shown = false;
};

// The target for a room, the town player (nullptr: none) and the time of day.
ArrowTarget arrow_target(std::string_view room, const PlayerStatus* player, double gameTime);

class obj_arrow_global : public Instance {
  FW_OBJECT(obj_arrow_global, Instance)
 public:
  static constexpr double kDepth = -11001;
  static constexpr double kReach = 10;   // pixels from the anchor
  static constexpr double kAbove = 8;    // the anchor above the player's drawn position
  static constexpr double kBreathingTime = 60;

  obj_arrow_global();

  FW_FIELD(double, targetX, -1);
  FW_FIELD(double, targetY, -1);
  FW_FIELD(double, direction, 0);  // degrees, counter-clockwise from east
  FW_FIELD(double, waitTimer, 60);
  FW_FIELD(double, breathingTimer, 60);
  FW_FIELD(bool, disappear, true);
  FW_FIELD(bool, Draw, true);  // the developer keys hide it; it still turns and blinks

  void create() override;
  void step() override;
  void draw() override;

  // One step of the blink (deltaTime frame units).
  void blink(double deltaTime);
};

// Makes the arrow at (x, y) on layer "Instances" unless one exists (the town player's room
// start).
void arrow_global_ensure(Runtime& rt, double x, double y);

}  // namespace fw::game
