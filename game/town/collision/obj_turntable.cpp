/*
 * Turns the push walls and moves a walker out of them. The substrate builds the arms once, each
 * arm then advances its own angle every step, and the push depends on probe values that a sweep
 * has already stored in the mover.
 */
#include "game/town/collision/obj_turntable.hpp"

#include <cmath>
#include <numbers>

#include "engine/collision/instance_collision.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

void obj_turntable::create() { image_speed = 0; }

void obj_turntable::step() { image_angle = std::fmod(image_angle + rotateSpd * coreGlobal.Delta_time, 360.0); }

int obj_turntable::promote_event(Instance& mover) const {
  const double n = (image_angle + 90) * std::numbers::pi / 180.0;
  // Screen y grows downward, hence the minus: an arm at 0 degrees gives (0, -1) and pushes
  // straight up.
  const double dx = std::cos(n), dy = -std::sin(n);
  const double h = mover.getVar("hSpeed").real();
  double xLine = mover.getVar("xLine").real(), y1 = mover.getVar("yStart").real(), y2 = mover.getVar("yEnd").real();
  int pushed = 0;
  // The probe looks one hSpeed ahead and travels with the mover as local copies, so the mover's
  // stored probe fields stay as the sweep left them.
  while (pushed < kMaxPush &&
         collision_line(xLine + h, y1, xLine + h, y2, par_promoteWall::objectIndex(), true, &mover) != kNoInstance) {
    mover.x += dx;
    mover.y += dy;
    xLine += dx;
    y1 += dy;
    y2 += dy;
    ++pushed;
  }
  return pushed;
}

void obj_turntable_substrate::create() {
  if (sprite_index < 0) sprite_index = assets().find(AssetKind::Sprite, "spr_turntable_substrate");
  const int arms[2] = {assets().find(AssetKind::Sprite, "spr_turntable_arm_0"),
                       assets().find(AssetKind::Sprite, "spr_turntable_arm_1")};
  for (int i = 0; i < 4; ++i) {
    auto* arm = runtime().create<obj_turntable>(x, y, "Instances");
    if (!arm) continue;
    arm->image_angle = 90.0 * i;
    arm->sprite_index = arms[i % 2];
  }
}

}  // namespace fw::game
