/*
 * Moves creatures against walls, steps their sprite frames, draws their shadows and unlocks
 * ingredient batches. Movement handles the horizontal axis first and then the vertical, testing
 * tiles before solid instances on each. A blocked axis is placed directly and its speed zeroed, so
 * the final addition moves just the free axes. The frame steppers share one routine that differs
 * by how many parts the sprite is split into. Speeds and localImage belong to the caller and are
 * changed through references.
 */
#include "game/dungeon/world/run/movement.hpp"

#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/town/collision/tile_probes.hpp"

namespace fw::game {

namespace {

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool tileOnV(double x, double y1, double y2) {
  // A negative map id means the layer is absent and is skipped, so a room may have either, both or
  // neither.
  const DungeonGlobals& g = dungeonGlobal;
  return (g.collisionMap >= 0 && tilemap_get_at_v_line(x, y1, y2, g.collisionMap)) ||
         (g.hollowColMap >= 0 && tilemap_get_at_v_line(x, y1, y2, g.hollowColMap));
}

bool tileOnH(double y, double x1, double x2) {
  const DungeonGlobals& g = dungeonGlobal;
  return (g.collisionMap >= 0 && tilemap_get_at_h_line(y, x1, x2, g.collisionMap)) ||
         (g.hollowColMap >= 0 && tilemap_get_at_h_line(y, x1, x2, g.hollowColMap));
}

// Steps a candidate edge back from e + d - s toward e while `blocked` holds; never behind e.
template <typename Blocked>
double stepBack(double e, double d, double s, Blocked&& blocked) {
  // Starts one pixel short of the full move, since callers have already found e + d blocked. With
  // e = 104, d = 3 and a wall from 106, it tries 106, then settles on 105.
  double t = e + d - s;
  while (blocked(t) && s * (t - e) > 0) t -= s;
  // A move shorter than a pixel starts behind e: d = 0.5 gives e - 0.5, which is brought back to
  // e.
  if (s * (t - e) < 0) t = e;
  return t;
}

// An id that no longer resolves, or an instance that is not a par_entity, counts as passable.
bool solid(InstanceId id) {
  auto* w = dynamic_cast<par_entity*>(rt().find(id));
  return w && w->Collider;
}

// Shows the frame first and advances afterwards, so a play begins on its first frame. With 8
// frames in 2 halves the length is 4, and localImage 1.5 in the second half shows 5.5. At 12 fps,
// speed 1 and Delta_time 1, each call adds 0.2. A missing sprite counts as one frame at 0 fps, so
// localImage does not advance.
bool stepper(Instance& self, double& localImage, double speedFactor, int halves, int half) {
  const SpriteMeta* m = assets().sprite(self.sprite_index);
  const int frames = m ? std::max(1, m->frames) : 1;
  const double length = static_cast<double>(frames) / halves;
  self.image_index = localImage + half * length;
  localImage += (m ? m->fps : 0) / 60.0 * speedFactor * coreGlobal.Delta_time;
  if (localImage >= length) {
    localImage = 0;
    return true;
  }
  return false;
}

}  // namespace

bool move_against_walls(Instance& self, double& hSpeed, double& vSpeed, double half, double height, int solids) {
  const double f = coreGlobal.Delta_time;
  bool hit = false;
  {
    const double s = sign(hSpeed);
    const double e = self.x + half * s;  // the leading edge (the middle while standing)
    const double y1 = self.y - height, y2 = self.y;
    // Turns an edge position back into the origin: an edge at 105 moving right with half 4 puts x
    // at 101.
    auto place = [&](double t) { self.x = t - half * s; };
    if (hSpeed != 0 && tileOnV(e + hSpeed * f, y1, y2)) {
      place(stepBack(e, hSpeed * f, s, [&](double t) { return tileOnV(t, y1, y2); }));
      hSpeed = 0;
      hit = true;
    }
    // Read after the tile pass, which may have zeroed hSpeed; solids are then tested at the
    // starting edge. While standing, s is 0 and the line runs through the middle, so an
    // overlapping solid reports a hit without shifting x.
    const double d = hSpeed * f;
    for (InstanceId id : collision_line_list(e + d, y1, e + d, y2, solids, true, &self, false)) {
      if (!solid(id)) continue;
      place(stepBack(e, d, s, [&](double t) { return collision_line(t, y1, t, y2, id, true, &self) != kNoInstance; }));
      hSpeed = 0;
      hit = true;
    }
  }
  {
    const double s = sign(vSpeed);
    const double o = s < 0 ? height : 0;
    const double e = self.y - o;
    // Uses x as the horizontal pass left it: at the wall after a hit, otherwise still the starting
    // x, because free motion is added at the end.
    const double x1 = self.x - half, x2 = self.x + half;
    auto place = [&](double t) { self.y = t + o; };
    if (vSpeed != 0 && tileOnH(e + vSpeed * f, x1, x2)) {
      place(stepBack(e, vSpeed * f, s, [&](double t) { return tileOnH(t, x1, x2); }));
      vSpeed = 0;
      hit = true;
    }
    const double d = vSpeed * f;
    for (InstanceId id : collision_line_list(x1, e + d, x2, e + d, solids, true, &self, false)) {
      if (!solid(id)) continue;
      place(stepBack(e, d, s, [&](double t) { return collision_line(x1, t, x2, t, id, true, &self) != kNoInstance; }));
      vSpeed = 0;
      hit = true;
    }
  }
  self.x += hSpeed * f;
  self.y += vSpeed * f;
  return hit;
}

bool move_collision_enemy(Instance& self, double& hSpeed, double& vSpeed) {
  return move_against_walls(self, hSpeed, vSpeed, 4, 7, par_wall::objectIndex());
}

bool update_sprite_deltatime(Instance& self, double& localImage, double speedFactor) {
  return stepper(self, localImage, speedFactor, 1, 0);
}

bool update_sprite_enemy_2dir(Instance& self, double& localImage, double direction, double speedFactor) {
  return stepper(self, localImage, speedFactor, 2, (direction >= 90 && direction < 270) ? 1 : 0);
}

bool update_sprite_enemy_2dir_front(Instance& self, double& localImage, double direction, double speedFactor) {
  return stepper(self, localImage, speedFactor, 2, (direction > 0 && direction <= 180) ? 1 : 0);
}

void draw_shadow(double x, double y, double radius) {
  draw_set_colour(c_black);
  draw_set_alpha(0.5);
  draw_ellipse(x - radius, y - radius / 2, x + radius, y + radius / 2, false);
  // Sets white and full opacity rather than the values held before the call, so a caller with its
  // own colour must set it again.
  draw_set_colour(c_white);
  draw_set_alpha(1);
}

void add_Ingredient() {
  DungeonGlobals& g = dungeonGlobal;
  if (!g.addIngredient.isArray()) return;
  const double next = g.addIngIndex + 1;
  // Checked before the index is stored, so calls past the last batch change nothing and leave
  // hasAddIng alone.
  if (next < 0 || next >= static_cast<double>(g.addIngredient.arr().size())) return;
  g.addIngIndex = next;
  const Value batch = g.addIngredient.at(static_cast<std::size_t>(next));
  if (batch.isArray())
    for (const Value& e : batch.arr()) {
      if (!e.isString()) continue;
      // The table holds full ids: an ingredient ("Ingredient_0007") or a bullet's key.
      if (g.allBullet.find(e.str()))
        g.usableBullet.push_back(e.str());
      else
        shopGlobal.usableIngredients.push_back(e.str());
    }
  g.hasAddIng = true;
}

}  // namespace fw::game
