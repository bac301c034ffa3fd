/*
 * Lets solid props be hurt, flash, break and open the path grid. Hits arrive by two routes: the
 * search in each running step for hitters that overlap the prop, and the contacts that bullets
 * report through props_hit_by_bullet. Both lead to hurt_event and, once Health is used up, to
 * event_dead. steps_ serves as the clock that tells a lasting bullet contact from a new one.
 */
#include "game/dungeon/world/props/par_destructibleWall.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/combat/bullets/par_bullet.hpp"
#include "game/dungeon/combat/player/flash_shader.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"

namespace fw::game {

namespace {

constexpr double kFlashFade = 0.05;  // a frame unit
constexpr double kCell = 16;

}  // namespace

// With inset, a box from 16 to 48 becomes 17 to 47 and covers cells 1 to 2 instead of 1 to 3. A
// box thinner than two pixels can give a last cell before the first, which frees nothing.
CellSpan pathCellsUnder(double left, double top, double right, double bottom, bool inset) {
  const double d = inset ? 1 : 0;
  return {static_cast<int>(std::floor((left + d) / kCell)), static_cast<int>(std::floor((top + d) / kCell)),
          static_cast<int>(std::floor((right - d) / kCell)), static_cast<int>(std::floor((bottom - d) / kCell))};
}

void par_destructibleWall::step() {
  if (coreGlobal.gamePause) return;
  // Counts running steps only, so a pause does not age the bullet contacts.
  ++steps_;
  if (Health > 0 && takeHits()) hitSound();
}

bool par_destructibleWall::takeHits() {
  // Kept because the first search can kill and remove the prop; the second runs only if it is
  // still there with Health left.
  const InstanceId self = id();
  bool hit = get_damage(*this, *this, par_hurt::objectIndex(), false, par_hurt_terrain::objectIndex());
  // The player's bullets that overlap it (those that stop at walls report themselves).
  if (runtime().exists(self) && Health > 0) hit = get_damage(*this, *this, par_bullet::objectIndex()) || hit;
  return hit;
}

bool par_destructibleWall::bulletContact(DungeonHitter& bullet) {
  if (coreGlobal.gamePause || Health <= 0 || !Collider) return false;
  const InstanceId b = bullet.id();
  // A bullet in the damage list was already counted by the overlap search.
  if (std::find(damageList.begin(), damageList.end(), b) != damageList.end()) return false;
  auto it = std::find_if(bulletContacts_.begin(), bulletContacts_.end(), [&](const auto& c) { return c.first == b; });
  // Still the same contact when it touched in this step or the one before.
  const bool same = it != bulletContacts_.end() && it->second + 1 >= steps_;
  // Stamped even when the contact is an old one, so a bullet that stays at the prop hurts once:
  // last touched in step 10, a touch in step 11 is the same contact, one in step 12 is new.
  if (it != bulletContacts_.end()) it->second = steps_;
  else bulletContacts_.emplace_back(b, steps_);
  std::erase_if(bulletContacts_, [&](const auto& c) { return c.second + 1 < steps_ || !runtime().exists(c.first); });
  if (same) return false;
  hurt_event(bullet);
  hitSound();
  if (Health <= 0) event_dead();
  return true;
}

void par_destructibleWall::hurt_event(Instance& hitter) {
  auto* h = dynamic_cast<DungeonHitter*>(&hitter);
  if (!h || !runtime().exists(h->id())) return;
  flash = 1;
  // Health may drop below 0, so callers test for <= 0.
  Health -= h->Damage;
}

void par_destructibleWall::event_dead() {
  // Must come before the destroy, since the cells are worked out from the prop's own box.
  freePathCells(true);
  instance_destroy();
}

void par_destructibleWall::freePathCells(bool inset) {
  PathGrid* grid = dungeonGlobal.aStarMap.get();
  if (!grid || sprite_index < 0) return;
  const CellSpan s = pathCellsUnder(bbox_left(*this), bbox_top(*this), bbox_right(*this), bbox_bottom(*this), inset);
  for (int c = s.c0; c <= s.c1; ++c)
    for (int r = s.r0; r <= s.r1; ++r)
      if (grid->inBounds({c, r})) grid->unblock({c, r});
}

void par_destructibleWall::behindAboveWall() {
  Runtime& r = runtime();
  const int l = r.layer_get_id("Tiles_AboveWall");
  // A larger depth lies further back. Without the layer the depth stays as it was.
  if (l >= 0) depth = r.layer(l)->def.depth + 1;
}

double prop_damage_frame(double maxHealth, double health, int frames, bool ofAllFrames) {
  if (maxHealth <= 0 || frames <= 0) return 0;
  const double scale = ofAllFrames ? frames : frames - 1;
  // With 5 frames and 3 of 4 Health left, scaling by frames - 1 gives 1 / 4 * 4 = 1. Scaling by
  // all frames gives 5 at no Health, which the cap brings to 4; the floor at 0 covers Health above
  // maxHealth.
  return std::max(0.0, std::min((maxHealth - health) / maxHealth * scale, double(frames - 1)));
}

int par_destructibleWall::frameCount() const {
  const SpriteMeta* m = assets().sprite(sprite_index);
  // One frame for a missing sprite keeps the damage frame at 0.
  return m ? m->frames : 1;
}

void par_destructibleWall::draw() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
  if (flash > 0) {
    // Lowered before it is drawn, so a fresh flash first shows at 0.95 when Delta_time is 1.
    if (!coreGlobal.gamePause) flash -= kFlashFade * coreGlobal.Delta_time;
    if (sprite_index >= 0 && flash > 0)
      draw_flashed(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, flash);
  }
}

void par_destructibleWall::cleanUp() {
  damageList.clear();
  damageList.shrink_to_fit();
  damageList_terrain.clear();
  damageList_terrain.shrink_to_fit();
  bulletContacts_.clear();
}

void props_hit_by_bullet(DungeonHitter& bullet, double left, double top, double right, double bottom) {
  Runtime& r = bullet.runtime();
  for (InstanceId id : collision_rectangle_list(left - 1, top - 1, right + 1, bottom + 1, par_destructibleWall::objectIndex(), true, nullptr, false)) {
    auto* p = dynamic_cast<par_destructibleWall*>(r.find(id));
    // Tested again for each prop, because what one contact sets off may remove the bullet.
    if (p && r.exists(bullet.id())) p->bulletContact(bullet);
  }
}

}  // namespace fw::game
