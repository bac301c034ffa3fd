#include "game/dungeon/enemies/bosses/par_boss_stamp_hands.hpp"

// Sections: helpers - the states (in the order of a glove's round) - create and step - hits
// and death - drawing.
#include <algorithm>
#include <cmath>

#include "engine/runtime/named.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"

namespace fw::game {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFollowJitter = 4;  // px either way around the player

double frameFactor() { return coreGlobal.Delta_time; }
double clampTo(double v, double lo, double hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); }

// The glove's box, the same for both gloves: the clamps keep all of it inside the room.
double handW() { return spriteBoxWidth(keptSprite<"spr_boss_stamp_leftHand">()); }
double handH() { return spriteBoxHeight(keptSprite<"spr_boss_stamp_leftHand">()); }

}  // namespace

int par_boss_stamp_hands::crackObject() const { return obj_boss_stamp_leftHandCrack::objectIndex(); }
int obj_boss_stamp_leftHand::crackObject() const { return obj_boss_stamp_leftHandCrack::objectIndex(); }
int obj_boss_stamp_rightHand::crackObject() const { return obj_boss_stamp_rightHandCrack::objectIndex(); }

par_boss_stamp_hands::par_boss_stamp_hands() {
  HealthMax = 25;
  MoveSpd = 0.3;
  Damage = 1;
  KnockbackSpd = 4;

  StateMachine_.label = "StateMachine";
  // Waits where it was made while the boss fades both in; the boss moves it on.
  StateMachine_.add("create");
  StateMachine_.add("idle", [this] { StateMachine_.change("wander"); });
  StateMachine_.add(
      "wander",
      [this] {
        // A new point somewhere around the boss, kept inside the room.
        Random& rnd = rng(Stream::Combat);
        const double a = rnd.random_range(0, 359) * kPi / 180;
        const double d = rnd.random_range(1, detectionRadius);
        wanderX = controlPointX + d * std::cos(a);
        wanderY = controlPointY - d * std::sin(a);
        clampIntoRegion(wanderX, wanderY);
      },
      [this] {
        const double step = moveSpd * frameFactor();
        const double dx = wanderX - X, dy = wanderY - Y, dist = std::hypot(dx, dy);
        if (dist <= step) {
          X = wanderX;
          Y = wanderY;
        } else {
          X += dx / dist * step;
          Y += dy / dist * step;
        }
        place(fallHeight);
        if (dist <= moveSpd) StateMachine_.change("wander");
        if (playerInBand()) StateMachine_.change("tracking");
      });
  StateMachine_.add(
      "tracking", [this] { tracking = true; },
      [this] {
        if (!playerInBand()) {
          tracking = false;
          StateMachine_.change("wander");
          return;
        }
        follow();
        place(fallHeight);
      });
  StateMachine_.add(
      "falling", [this] { fallPos = 0; },
      [this] {
        fallPos = std::min(1.0, fallPos + fallSpd * frameFactor());
        // A wind-up over the hover height, then the slam: back ease-in, overshoot 1.5.
        curFallHeight = fallHeight - fallHeight * fallPos * fallPos * (2.5 * fallPos - 1.5);
        if (targetInstance()) follow();
        place(curFallHeight);
        if (fallPos < 1) return;
        sprite.stretch(1.3, 0.7, 1, 1);
        sprite_shadow.stretch(1.3, 0.7, 1, 1);
        StateMachine_.change("ground");
      });
  StateMachine_.add(
      "ground",
      [this] {
        Record values;
        values.set("Damage", 2 * Damage);
        values.set("KnockbackSpd", KnockbackSpd);
        values.set("mask_index", keptSprite<"spr_boss_stamp_leftHandCrack">());
        hurtIns = runtime().instance_create_layer(x, y, "Instances", par_hurtPlayer::objectIndex(), &values);
        hurtTimer = 0.5 * 60;
        groundTimer = 2 * 60;
      },
      [this] {
        get_damage(*this, *this, par_hurtEnemy::objectIndex(), false);
        if (!alive()) return;
        hurtTimer -= frameFactor();
        if (hurtTimer <= 0 && hurtIns) {
          runtime().destroy(hurtIns);
          hurtIns = kNoInstance;
          mask_index = -1;
        }
        groundTimer -= frameFactor();
        if (groundTimer <= 0) StateMachine_.change("rising");
      },
      {},
      [this] {
        if (hurtIns) runtime().destroy(hurtIns);
        hurtIns = kNoInstance;
        mask_index = keptSprite<"spr_emptyMask">();
      });
  StateMachine_.add(
      "rising",
      [this] {
        // The crack shows once the glove lifts off the floor it dented.
        runtime().instance_create_layer(x, y, "Crack", crackObject());
        risingTracking = playerInBand();
      },
      [this] {
        fallPos = std::max(0.0, fallPos - fallSpd * frameFactor());
        curFallHeight = fallHeight * (1 - std::pow(fallPos, 4));
        if (risingTracking) follow();
        place(curFallHeight);
        if (fallPos > 0) return;
        if (risingTracking) {
          StateMachine_.change("tracking");
        } else {
          tracking = false;
          StateMachine_.change("wander");
        }
      });
}

// --- create and step ----------------------------------------------------------------------------

void par_boss_stamp_hands::create() {
  sprite_index = stampSprite(handSprite());
  par_enemy::create();
  // Not one of the room's enemies: the boss's limbs leave the run's enemy count alone.
  dungeonGlobal.enemyCount -= 1;
  moveSpd = MoveSpd;
  trackSpd = MoveSpd / 6;
  mask_index = keptSprite<"spr_emptyMask">();
  X = x;
  Y = y;
  targetX = x;
  targetY = y;
  StateMachine_.change("create");
}

void par_boss_stamp_hands::setup(double bossX, double bossY, double radius, double bandLeft, double bandRight,
                                 double rx1, double rx2, double ry1, double ry2) {
  controlPointX = X = bossX;
  controlPointY = Y = bossY;
  // Until the first follow point is drawn the glove aims where it stands.
  targetX = bossX;
  targetY = bossY;
  detectionRadius = radius;
  controlX_left = bandLeft;
  controlX_right = bandRight;
  regionX1 = rx1;
  regionX2 = rx2;
  regionY1 = ry1;
  regionY2 = ry2;
}

void par_boss_stamp_hands::step() {
  if (!stepBase()) return;
  if (destroy) {
    event_dead();
    return;
  }
  // The follow point is drawn again on the step after the count runs out: every 31 steps.
  if (shiftingTimer <= 0) {
    shiftingTimer = kShiftSteps;
    refreshFollowPoint();
  } else {
    --shiftingTimer;
  }
  sprite.update();
  sprite_shadow.update();
  StateMachine_.step();
}

void par_boss_stamp_hands::endStep() { depth = -(Y + 6); }

bool par_boss_stamp_hands::playerInBand() const {
  const Instance* p = targetInstance();
  return p && p->x >= controlX_left && p->x <= controlX_right;
}

void par_boss_stamp_hands::refreshFollowPoint() {
  const Instance* p = targetInstance();
  if (!p) return;
  Random& rnd = rng(Stream::Combat);
  targetX = p->x + rnd.random_range(-kFollowJitter, kFollowJitter);
  targetY = p->y + rnd.random_range(-kFollowJitter, kFollowJitter);
  clampIntoRegion(targetX, targetY);
}

void par_boss_stamp_hands::follow() {
  const double t = std::min(1.0, trackSpd * frameFactor());
  X += (targetX - X) * t;
  Y += (targetY - Y) * t;
}

void par_boss_stamp_hands::clampIntoRegion(double& px, double& py) const {
  const double w = handW(), h = handH();
  px = clampTo(px, regionX1 + w / 2, regionX2 - w / 2);
  py = clampTo(py, regionY1 + h / 2, regionY2 - h / 2);
}

void par_boss_stamp_hands::place(double height) {
  x = X;
  y = Y - height;
}

// --- hits and death -----------------------------------------------------------------------------

void par_boss_stamp_hands::hurt_event(Instance& hitter) {
  if (!hitter.alive()) return;
  flash = 1;
  const auto* h = dynamic_cast<const DungeonHitter*>(&hitter);
  if (!h) return;
  Health -= h->Damage;
  // A glove's pain is the boss's too, in full.
  if (obj_boss_stamp* boss = stampBoss()) {
    boss->Health -= h->Damage;
    if (boss->Health <= 0) boss->event_dead();
  }
}

void par_boss_stamp_hands::event_dead() {
  if (dead_) return;
  dead_ = true;
  Runtime& r = runtime();
  if (const int effect = keptSprite<"spr_deadEffect">(); effect >= 0) {
    if (auto* e = animation_creat(effect, x, y, depth)) {
      e->image_xscale = 2;
      e->image_yscale = 2;
    }
  }
  // The survivor follows the player across the whole room.
  if (obj_boss_stamp* boss = stampBoss()) {
    double left = boss->regionX1 - 16, whole = boss->regionX2 - boss->regionX1 + 32;
    if (const DungeonRoom* room = dungeonRoom(boss->contRoom)) {
      left = room->x1 * 16.0;
      whole = room->width * 16.0;
    }
    r.each<par_boss_stamp_hands>([&](par_boss_stamp_hands& h) {
      h.controlX_left = left;
      h.controlX_right = left + whole;
    });
  }
  r.destroyObject(crackObject());
  // A glove ended mid-slam takes its hurt area with it.
  if (hurtIns) r.destroy(hurtIns);
  hurtIns = kNoInstance;
  instance_destroy();
}

// --- drawing ------------------------------------------------------------------------------------

void par_boss_stamp_hands::draw() {
  if (sprite_index >= 0) drawWithFlash(sprite, sprite_index, x, y, alpha, flash);
}

}  // namespace fw::game
