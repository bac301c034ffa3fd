/*
 * Takes each prop from intact through hurt to broken. hurt_event shows the damage, event_dead
 * latches isDead and either leaves the wreck at once or starts a break animation, and animationEnd
 * and step then finish the break for the kinds that have one. Handlers record in animating_
 * whether an animation runs, and the shared step turns that into image_speed, so both must agree.
 * What stays as wreckage gives up its path cells and its Collider.
 */
#include "game/dungeon/world/props/breakable_props.hpp"

#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/enemies/base/enemy_drops.hpp"
#include "game/dungeon/world/run/dungeon_sounds.hpp"
#include "game/dungeon/world/run/obj_item_ingredient.hpp"

namespace fw::game {

namespace {

constexpr double kHitLow = 0.7, kHitHigh = 1.3;
constexpr int kBreakPriority = 0;
constexpr long long kDropChance = 25;  // of 100

// Index of the sprite's last frame; an unknown sprite or one without frames gives 0, never -1.
int lastFrame(int spr) {
  const SpriteMeta* m = assets().sprite(spr);
  return m ? std::max(0, m->frames - 1) : 0;
}

void hitSound(std::string_view s) { audio_play_randomPitch(s, kHitLow, kHitHigh); }
void breakSound(std::string_view s) { audio_play_at_priority(s, kBreakPriority); }

}  // namespace

// --- shared ------------------------------------------------------------------------------

void par_breakableProp::create() {
  par_destructibleWall::create();
  // The constructors set Health before create runs, so this keeps the undamaged value that
  // prop_damage_frame later measures against.
  maxHealth = Health;
  isDead = false;
}

void par_breakableProp::step() {
  // image_speed is written anew from animating_ each step. A handler that set only image_speed
  // would see its animation stopped by the next step.
  holdWhilePaused(animating_);
  par_destructibleWall::step();
}

void par_breakableProp::holdWhilePaused(bool running) { image_speed = running && !coreGlobal.gamePause ? 1 : 0; }

// --- partition wall ----------------------------------------------------------------------

void obj_partitionWall_2::create() {
  par_breakableProp::create();
  sprite_index = keptSprite<"spr_partitionWall_2">();
  image_index = 0;
}

void obj_partitionWall_2::endStep() {
  // Stops once broken, since sorting by the bottom edge would undo the placement behindAboveWall
  // makes in event_dead.
  if (!isDead) depth = -bbox_bottom(*this);
}

void obj_partitionWall_2::hurt_event(Instance& hitter) {
  par_destructibleWall::hurt_event(hitter);
  // Comes after the base handler so the frame reflects Health as the hit left it; the scaled value
  // is floored to a whole frame.
  image_index = std::floor(prop_damage_frame(maxHealth, Health, frameCount(), false));
}

void obj_partitionWall_2::event_dead() {
  if (isDead) return;
  isDead = true;
  freePathCells(true);
  behindAboveWall();
  Collider = false;
  breakSound("sfx_combat_board_broken");
}

// The qualified name is needed: inside the class, plain hitSound finds this member, which takes no
// argument, and hides the helper above.
void obj_partitionWall_2::hitSound() { ::fw::game::hitSound("sfx_combat_board_hit"); }

// --- crate -------------------------------------------------------------------------------

void obj_crate::create() {
  par_breakableProp::create();
  // irandom includes its upper bound, so 0 and 1 are equally likely. The pick takes a number from
  // the Combat stream, which box_drop also draws from, so creating a crate shifts later drops.
  sprite_index = rng(Stream::Combat).irandom(1) == 0 ? keptSprite<"spr_crate_1">() : keptSprite<"spr_crate_2">();
  image_index = 0;
}

void obj_crate::hurt_event(Instance& hitter) {
  auto* h = dynamic_cast<DungeonHitter*>(&hitter);
  // The base handler is not called, so the crate does its own check: a hitter of another type, or
  // one that no longer exists, costs no Health.
  if (!h || !runtime().exists(h->id())) return;
  Health -= h->Damage;  // a crate does not flash
}

void obj_crate::event_dead() {
  if (isDead) return;
  isDead = true;
  freePathCells(false);
  Collider = false;
  const int puff = keptSprite<"spr_deadEffect">();
  // The bounds are inclusive pixels, hence the + 1: left 32 and right 47 give a centre of 40. A
  // missing puff sprite skips only the effect; the crate still turns to its wreck frame.
  if (puff >= 0)
    animation_creat(puff, (bbox_left(*this) + bbox_right(*this) + 1) / 2, (bbox_top(*this) + bbox_bottom(*this) + 1) / 2,
                    depth - 1);
  image_index = 1;
}

// --- box ---------------------------------------------------------------------------------

InstanceId box_drop(double x, double y) {
  // A failed roll takes one Combat number, a drop two, because the ingredient is picked only after
  // the chance succeeds.
  if (rng(Stream::Combat).irandom(99) >= kDropChance) return kNoInstance;
  // Only ingredients with a dropped picture can lie on the floor; with none the box leaves
  // nothing (picking again and again would never end).
  const std::vector<std::string> ids = droppableIngredients();
  if (ids.empty()) {
    log::debugf("obj_box: no usable ingredient has a \"DroppedSprite\"; the box leaves nothing");
    return kNoInstance;
  }
  // With the inclusive bound, size - 1 is the last valid index; the empty check above keeps the
  // bound from becoming -1.
  const auto at = rng(Stream::Combat).irandom(static_cast<long long>(ids.size()) - 1);
  return create_item_ingredient(x, y, ids[static_cast<std::size_t>(at)]);
}

void obj_box::create() {
  par_breakableProp::create();
  sprite_index = keptSprite<"spr_box_hurt">();
  image_index = 0;
}

void obj_box::step() {
  par_breakableProp::step();
  if (!alive()) return;
  // animationEnd sets animationOver and flash together, so the box waits here until flash is back
  // at 0. Its cells are freed only now because it stays solid through the break.
  if (isDead && animationOver && flash <= 0) {
    freePathCells(true);
    instance_destroy();
  }
}

// Ends both the hurt and the break animation, with isDead telling them apart. After a break the
// last frame is held while the closing flash runs, and step then removes the box.
void obj_box::animationEnd() {
  animating_ = false;
  image_speed = 0;
  if (!isDead) {
    image_index = 0;  // the hurt animation ends on the intact frame
    return;
  }
  image_index = lastFrame(sprite_index);
  flash = 1;
  animationOver = true;
}

void obj_box::hurt_event(Instance& hitter) {
  par_destructibleWall::hurt_event(hitter);
  image_index = 0;
  animating_ = true;
  image_speed = 1;
}

void obj_box::event_dead() {
  if (isDead) return;
  isDead = true;
  sprite_index = keptSprite<"spr_box_broke">();
  image_index = 0;
  animating_ = true;
  image_speed = 1;
  // Inclusive bounds again: left 32 and right 47 make w 16, so the drop lies 8 right of the
  // origin, and half the height above it.
  const double w = bbox_right(*this) - bbox_left(*this) + 1, h = bbox_bottom(*this) - bbox_top(*this) + 1;
  box_drop(x + w / 2, y - h / 2);
  breakSound("sfx_combat_box_broken");
}

void obj_box::hitSound() { ::fw::game::hitSound("sfx_combat_box_hit"); }

// --- fish tank ---------------------------------------------------------------------------

void obj_fishTank_dungeon::create() {
  par_breakableProp::create();
  sprite_index = keptSprite<"spr_fishTank_dungeon">();
  image_index = 0;
}

void obj_fishTank_dungeon::step() {
  par_breakableProp::step();
}

void obj_fishTank_dungeon::endStep() {
  // Tests wreck_, not isDead, so the tank keeps sorting by its bottom edge while the break
  // animation plays.
  if (!wreck_) depth = -bbox_bottom(*this);
}

void obj_fishTank_dungeon::animationEnd() {
  // An intact tank has no animation to end, and wreck_ keeps the freeing of cells and the move
  // behind the wall to a single run.
  if (!isDead || wreck_) return;
  animating_ = false;
  image_speed = 0;
  image_index = lastFrame(sprite_index);
  wreck_ = true;
  freePathCells(true);
  behindAboveWall();
  Collider = false;
}

void obj_fishTank_dungeon::hurt_event(Instance& hitter) {
  par_destructibleWall::hurt_event(hitter);
  // Once broken, a damage frame would overwrite the break animation or the wreckage frame.
  if (!isDead) image_index = std::floor(prop_damage_frame(maxHealth, Health, frameCount(), false));
}

void obj_fishTank_dungeon::event_dead() {
  if (isDead) return;
  isDead = true;
  sprite_index = keptSprite<"spr_fishTank_dungeon_broke">();
  image_index = 0;
  animating_ = true;
  image_speed = 1;
  breakSound("sfx_combat_glass_broken");
}

// --- chair -------------------------------------------------------------------------------

void obj_chair_dungeon::create() {
  par_breakableProp::create();
  sprite_index = keptSprite<"spr_chair_dungeon_hurt">();
  image_index = 0;
}

void obj_chair_dungeon::step() {
  par_breakableProp::step();
  // The last stage of the break: animation ended, flash faded, then the wreck sprite. broken_
  // makes the swap happen once and stops endStep from sorting the chair.
  if (isDead && !broken_ && animationOver && flash <= 0) {
    broken_ = true;
    sprite_index = keptSprite<"spr_chair_dungeon_broken">();
    image_index = 0;
    freePathCells(true);
    behindAboveWall();
    Collider = false;
  }
}

void obj_chair_dungeon::endStep() {
  if (!broken_) depth = -bbox_bottom(*this);
}

void obj_chair_dungeon::animationEnd() {
  // Ignores ends that come while no animation runs; otherwise a dead chair would get flash 1 again
  // and step would keep waiting.
  if (!animating_) return;
  animating_ = false;
  image_speed = 0;
  if (isDead) {
    image_index = lastFrame(sprite_index);
    flash = 1;
  } else {
    image_index = 0;
  }
  animationOver = true;
}

void obj_chair_dungeon::hurt_event(Instance& hitter) {
  par_destructibleWall::hurt_event(hitter);
  animationOver = false;
  image_index = 0;
  animating_ = true;
  image_speed = 1;
}

void obj_chair_dungeon::event_dead() {
  if (isDead) return;
  isDead = true;
  sprite_index = keptSprite<"spr_chair_dungeon_broke">();
  image_index = 0;
  animating_ = true;
  // An idle chair has animationOver true, so without this reset step could swap in the wreck
  // before the break animation had played.
  animationOver = false;
  image_speed = 1;
  breakSound("sfx_combat_chair_broken");
}

// Picks from the Sounds stream, so the choice of sound uses up no Combat number.
void obj_chair_dungeon::hitSound() {
  ::fw::game::hitSound(rng(Stream::Sounds).irandom(1) == 0 ? "sfx_combat_chair_hit_1" : "sfx_combat_chair_hit_2");
}

}  // namespace fw::game
