/*
 * Drives an enemy through a named-state machine whose states share one phase timer, one path and
 * the planner's grid. create measures the body, adds the shared rows and then the kind's, and
 * enters the first state. Each step works out the pace, lets a knock-back cut in, and runs the
 * current state, which may plan a path; endStep then moves the body along that path. Failed plans
 * fall from chase to wander to idle, which plans nothing and so ends the chain.
 */
#include "game/dungeon/enemies/base/enemy_behaviour.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/base/enemy_paths.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"
#include "game/dungeon/world/run/movement.hpp"

namespace fw::game {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bounds the work of one plan call: at most 22 searches before the state gives up.
constexpr int kPlanTries = 22;        // attempts of a chase or wander plan
constexpr int kChaseJitter = 4;       // whole px either way on each axis
constexpr double kReplanEvery = 30;   // frame units
constexpr double kFrozenPace = 0.5;   // walking speed while frozen
constexpr double kFadedIn = 1 - 1e-9;  // fifty steps of 0.02 may fall short of 1 by a rounding
constexpr int kCell = 16;
constexpr int kBlue = 16711680, kWhite = 16777215;

Random& combat() { return rng(Stream::Combat); }

}  // namespace

int spr_emptyMask() { return keptSprite<"spr_emptyMask">(); }

double EnemyBehaviour::coreGlobal_Delta() { return coreGlobal.Delta_time; }

void EnemyBehaviour::create() {
  par_enemy::create();
  localImage = 0;
  timer = 0;
  pathInitTimer = 0;
  // The body's size from the sprite's own mask, before the fade-in's empty mask.
  if (sprite_index >= 0) {
    // The box edges are whole pixels that both belong to the body, hence the + 1: left 10 and
    // right 25 make a width of 16.
    width = bbox_right(*this) - bbox_left(*this) + 1;
    height = bbox_bottom(*this) - bbox_top(*this) + 1;
  }
  machine.label = object_name();
  addStates();
  addKindStates();
  // The rows must be in the machine before the first change, and the size must be measured by
  // then, because this state's enter swaps the mask.
  machine.change("create");
}

void EnemyBehaviour::addStates() {
  machine.add(
      "create",
      [this] {
        mask_index = spr_emptyMask();
        hSpeed = vSpeed = 0;
        moveSpd = MoveSpd * acceleration();
        alpha = 0;
      },
      [this] {
        if (alpha < kFadedIn) alpha = std::min(1.0, alpha + alphaSpd * coreGlobal.Delta_time);
        if (alpha < kFadedIn) return;
        alpha = 1;
        direction = 270;
        if (!place_meeting(*this, x, y, par_wall::objectIndex())) machine.change("move_judgment");
      },
      {}, [this] { mask_index = -1; });

  machine.add("move_judgment", [this] {
    // Set here and not in the enter of "tracking" or "wander", so those states can be entered
    // again after a knock-back with their time kept. A moveTime of 2.5 gives 150 units.
    timer = moveTime * 60;
    Instance* p = player();
    if (p && dungeonGlobal.aStarMap) {
      const auto measured =
          enemyPathPlanner().plan(*dungeonGlobal.aStarMap, x, y, p->x, p->y);
      // Compares the length of the walk, not the straight distance: a player close by behind a
      // wall may be too far. This path is only measured; "tracking" plans its own with jitter.
      if (measured && measured->length() <= trackDistance) {
        machine.change("tracking");
        return;
      }
    }
    machine.change("wander");
  });

  machine.add(
      "idle",
      [this] {
        setSprite(kindSprite("idle", false));
        // Knocked back with 50 of its 120 units left, an idle enemy goes on with 50 instead of
        // starting the pause over.
        if (machine.previous() != "knockback") timer = idleTime * 60;
      },
      [this] {
        animateState("idle");
        countDown();
        if (timer <= 0) machine.change("move_judgment");
        damageCheck();
      });

  // Leaving this state must stop the path: followPath does not look at the state, so a path left
  // active would go on moving the body in the next one.
  machine.add(
      "tracking",
      [this] {
        setSprite(kindSprite("tracking", false));
        pathInitTimer = 0;
        chasePlan();
      },
      [this] {
        animateState("tracking");
        if (timer > 0) {
          countDown();
          if (pathInitTimer >= kReplanEvery || pathEnded()) {
            pathInitTimer = 0;
            chasePlan();
          } else {
            pathInitTimer += coreGlobal.Delta_time;
          }
        } else {
          machine.change(player() ? "attack_judgment" : "idle");
        }
        damageCheck();
      },
      {}, [this] { stopPath(); });

  machine.add(
      "wander",
      [this] {
        setSprite(kindSprite("wander", false));
        pathInitTimer = 0;
        wanderPlan(true);
      },
      [this] {
        animateState("wander");
        if (timer > 0) {
          countDown();
          if (pathInitTimer >= kReplanEvery || pathEnded()) {
            // At the path's end a new target is drawn. When only the 30 units have passed, the old
            // target stays and the path is planned afresh from the present position.
            const bool arrived = pathEnded();
            pathInitTimer = 0;
            wanderPlan(arrived);
          } else {
            pathInitTimer += coreGlobal.Delta_time;
          }
        } else {
          machine.change(player() ? "attack_judgment" : "idle");
        }
        damageCheck();
      },
      {}, [this] { stopPath(); });

  machine.add("attack_judgment", [this] {
    Instance* p = player();
    if (p) {
      // y is at the feet, so half the height up is the body's centre. This is a straight distance,
      // so walls between the two do not count here.
      const double dx = p->x - x, dy = playerCentreY(*p) - (y - height / 2);
      if (std::hypot(dx, dy) <= trackDistance) {
        machine.change(firstAttackState());
        return;
      }
    }
    machine.change("idle");
  });

  machine.add(
      "knockback",
      [this] {
        // A knock-back entered from itself keeps the earlier name; otherwise its end would lead
        // back into "knockback".
        if (machine.previous() != "knockback") interrupted_ = machine.previous();
        direction = konckbackDir;
      },
      [this] {
        if (knockbackTimer > 0) {
          get_speed_knockback();
          move_collision_enemy(*this, hSpeed, vSpeed);
          // Lowered after the move, so even a very short knock-back pushes once, and the test
          // below can end the state in the same step.
          knockbackTimer -= coreGlobal.Delta_time;
        }
        if (knockbackTimer <= 0) machine.change(interrupted_.empty() ? std::string("idle") : interrupted_);
        damageCheck();
      });
}

void EnemyBehaviour::step() {
  stepBase();
  // Worked out anew each step, so buffs and freezing act at once: MoveSpd 2 with a 0.5 bonus while
  // frozen is 2 x 1.5 x 0.5 = 1.5.
  moveSpd = MoveSpd * acceleration() * (frozen ? kFrozenPace : 1);
  if (coreGlobal.gamePause) {
    // Speed 0 holds the path without dropping it; followPath then leaves the body alone, and the
    // line below the pause sets the pace again.
    path.setSpeed(0);
    return;
  }
  path.setSpeed(moveSpd);
  if (knockbackCD > 0) knockbackCD -= coreGlobal.Delta_time;
  // Comes before machine.step, so the first push happens in this same step.
  if (knockbackTimer > 0 && !machine.is("knockback")) machine.change("knockback");
  if (!alive()) return;
  machine.step();
}

void EnemyBehaviour::followPath() {
  // Without an active, moving path the position must stay untouched, since the knock-back moves
  // the body itself.
  if (!path.active() || path.speed() == 0) return;
  path.step();
  x = path.x();
  y = path.y();
  direction = path.direction();
}

void EnemyBehaviour::endStep() {
  // Runs before the base's end step, so that one works with the body's new position.
  followPath();
  par_enemy::endStep();
}

void EnemyBehaviour::draw() {
  drawBase();
  machine.draw();
}

void EnemyBehaviour::frozen_start() {
  image_blend = kBlue;
  // Holds only until the next step, which computes moveSpd again with the pace bonus.
  moveSpd = MoveSpd * kFrozenPace;
}

void EnemyBehaviour::frozen_end() {
  image_blend = kWhite;
  moveSpd = MoveSpd;
}

void EnemyBehaviour::get_speed_move(double speed) {
  Instance* p = player();
  if (!p) {
    hSpeed = vSpeed = 0;
    return;
  }
  direction = point_direction(x, y, p->x, p->y);
  const double a = direction * kPi / 180;
  hSpeed = speed * std::cos(a);
  // Angles run counter-clockwise while y grows downward, hence the minus: a player straight above
  // is at 90 degrees and gives vSpeed = -speed.
  vSpeed = -speed * std::sin(a);
}

bool EnemyBehaviour::animate() {
  double li = localImage;
  const bool looped = update_sprite_enemy_2dir(*this, li, direction, acceleration());
  localImage = li;
  return looped;
}

void EnemyBehaviour::setSprite(int sprite) {
  // The same sprite must run on, or asking for it at each loop's end would restart it.
  if (sprite == sprite_index) return;
  sprite_index = sprite;
  localImage = 0;
  // The first frame of the facing half, at once.
  const SpriteMeta* m = assets().sprite(sprite);
  const int frames = m ? m->frames : 0;
  // The sheet's second half faces left: with 8 frames, direction 180 starts at frame 4 and
  // direction 0 or 270 at frame 0. Unknown sprites count 0 frames and show frame 0.
  image_index = (direction >= 90 && direction < 270) ? frames / 2 : 0;
}

void EnemyBehaviour::animateState(std::string_view state) {
  if (animate()) setSprite(kindSprite(state, true));
}

void EnemyBehaviour::damageCheck() {
  if (!alive()) return;
  get_damage(*this, *this, par_hurtEnemy::objectIndex(), false, par_hurtEnemy_terrain::objectIndex());
}

double EnemyBehaviour::playerCentreY(const Instance& p) const {
  Instance& q = const_cast<Instance&>(p);
  const Value dev = q.getVar("bottomDev");
  if (dev.isNumber()) return p.y - dev.real();
  // Without a numeric bottomDev the middle of the collision box stands in for the centre.
  return (bbox_top(p) + bbox_bottom(p)) / 2;
}

double EnemyBehaviour::clampTargetX(double tx) const {
  const DungeonRoom* room = dungeonRoom(contRoom);
  if (!room) return tx;
  // With x1 = 10, x2 = 20 and width 16 the target stays within 11 x 16 + 8 = 184 and 20 x 16 - 8 =
  // 312. In a room narrower than the body lo passes hi, which std::clamp does not allow, so the
  // middle is taken.
  const double lo = (room->x1 + 1) * kCell + width / 2, hi = room->x2 * kCell - width / 2;
  return lo <= hi ? std::clamp(tx, lo, hi) : (lo + hi) / 2;
}

// Returns false and leaves the path as it was when there is no grid or no way to the target, so
// callers can simply try another one.
bool EnemyBehaviour::startPath(double tx, double ty) {
  if (!dungeonGlobal.aStarMap) return false;
  auto found = enemyPathPlanner().plan(*dungeonGlobal.aStarMap, x, y, tx, ty);
  if (!found) return false;
  path.start(std::make_shared<const Path>(std::move(*found)), moveSpd, PathEndAction::Stop, true, x, y);
  return true;
}

bool EnemyBehaviour::chasePlan() {
  // Stopped first, so a failed plan does not leave the enemy following an old path.
  stopPath();
  Instance* p = player();
  if (!p) {
    machine.change("wander");
    return false;
  }
  for (int i = 0; i < kPlanTries; ++i) {
    // Drawn in two statements to fix which axis takes the first number. Each try draws again
    // because the last target may have been in a blocked cell.
    const double a = static_cast<double>(combat().irandom_range(-kChaseJitter, kChaseJitter));
    const double b = static_cast<double>(combat().irandom_range(-kChaseJitter, kChaseJitter));
    if (startPath(clampTargetX(p->x + a), p->y + b)) return true;
  }
  machine.change("wander");
  return false;
}

bool EnemyBehaviour::wanderPlan(bool newTarget) {
  stopPath();
  for (int i = 0; i < kPlanTries; ++i) {
    // Without newTarget only the first try uses the stored target; if that fails, the later tries
    // draw new ones.
    if (newTarget || i > 0) {
      const double angle = static_cast<double>(combat().irandom(359)) * kPi / 180;
      // The distance is cut to whole pixels and kept at 1 or more, so a wanderDistance of 0.4
      // still gives the valid range 1..1.
      const double dist = static_cast<double>(combat().irandom_range(1, std::max(1LL, static_cast<long long>(wanderDistance))));
      targetX = x + dist * std::cos(angle);
      targetY = y - dist * std::sin(angle);
    }
    if (startPath(clampTargetX(targetX), targetY)) return true;
  }
  machine.change("idle");
  return false;
}

}  // namespace fw::game
