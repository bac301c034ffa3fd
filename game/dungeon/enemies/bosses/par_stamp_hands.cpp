/*
 * Drives a floating glove through a state machine that works on two positions: X, Y is the point
 * on the floor, and x, y is that point lifted by the current height, set through place. create
 * anchors the control point and enters "wander"; each step then renews the aim offset when its
 * timer is out, advances the squash springs and runs the current state. fallPos links the drop to
 * the climb: "falling" counts it up to 1 and "rising" counts the same value back down.
 */
#include "game/dungeon/enemies/bosses/par_stamp_hands.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"

namespace fw::game {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int par_stamp_hands::crackObject() const { return obj_boss_stamp_leftHandCrack::objectIndex(); }
int obj_stamp_leftHand::crackObject() const { return obj_boss_stamp_leftHandCrack::objectIndex(); }
int obj_stamp_rightHand::crackObject() const { return obj_boss_stamp_rightHandCrack::objectIndex(); }

// The callbacks capture this, so the object must keep its address. They run after construction,
// which lets crackObject reach the derived glove's override.
par_stamp_hands::par_stamp_hands() {
  StateMachine_.label = "StateMachine";
  StateMachine_.add(
      "wander",
      [this] {
        Random& rnd = rng(Stream::Combat);
        double line = 0;
        const bool hasLine = footLine(line);
        for (int i = 0; i < kWanderDraws; ++i) {
          const double a = rnd.random_range(0, 359) * kPi / 180, d = rnd.random_range(1, detectionRadius);
          wanderX = controlPointX + d * std::cos(a);
          wanderY = controlPointY - d * std::sin(a);
          // y grows downward, so a point below the line has the larger y. Without a boss the first
          // draw is taken.
          if (!hasLine || wanderY >= line) return;
        }
        // No point of the circle reaches the line: stand still this time.
        wanderX = X;
        wanderY = Y;
      },
      [this] {
        const double dx = wanderX - X, dy = wanderY - Y, dist = std::hypot(dx, dy);
        // Snapping onto the point also catches dist 0, which would divide by zero in the other
        // branch.
        if (dist <= moveSpd) {
          X = wanderX;
          Y = wanderY;
        } else {
          X += dx / dist * moveSpd;
          Y += dy / dist * moveSpd;
        }
        place(fallHeight);
        if (playerInReach())
          StateMachine_.change("tracking");
        else if (dist <= moveSpd)
          StateMachine_.change("wander");
      });
  StateMachine_.add(
      "tracking", [this] { tracking = true; },
      [this] {
        const Instance* p = oldPlayer();
        if (!p || !playerInReach()) {
          tracking = false;
          StateMachine_.change("wander");
          return;
        }
        X += (p->x + offsetX - X) * trackSpd;
        Y += (p->y + offsetY - Y) * trackSpd;
        place(fallHeight);
      });
  StateMachine_.add(
      "falling", [this] { fallPos = 0; },
      [this] {
        fallPos = std::min(1.0, fallPos + fallSpd);
        // Ten additions of 0.1 end just short of 1; the snap makes the tenth step the impact.
        if (fallPos > 1 - 1e-9) fallPos = 1;
        // The glove lifts before it drops: from 60 the height goes to 64.8 at fallPos 0.4, is 60
        // again at 0.6 and reaches 0 at 1.
        curFallHeight = fallHeight - fallHeight * fallPos * fallPos * (2.5 * fallPos - 1.5);
        place(curFallHeight);
        if (fallPos < 1) return;
        sprite.stretch(1.3, 0.7, 1, 1);
        sprite_shadow.stretch(1.3, 0.7, 1, 1);
        // The older gloves crack the floor as they hit it.
        runtime().instance_create_layer(x, y, "Crack", crackObject());
        StateMachine_.change("impact");
      });
  StateMachine_.add(
      "impact", [this] { impactTimer = kImpactSteps; },
      [this] {
        inReach = playerInReach();
        if (--impactTimer <= 0) StateMachine_.change("rising");
      });
  StateMachine_.add("rising", {}, [this] {
    // Relies on the 1 that "falling" left in fallPos. The climb starts fast and slows: about 20.6
    // px at 0.9, 56.25 at 0.5, 60 at 0.
    fallPos = std::max(0.0, fallPos - fallSpd);
    if (fallPos < 1e-9) fallPos = 0;
    curFallHeight = fallHeight * (1 - std::pow(fallPos, 4));
    place(curFallHeight);
    if (fallPos > 0) return;
    StateMachine_.change("tracking");
  });
}

void par_stamp_hands::create() {
  sprite_index = stampSprite(handSprite());
  image_speed = 0;
  // Must come before the change to "wander", whose entry draws its point around the control point.
  X = controlPointX = x;
  Y = controlPointY = y;
  Random& rnd = rng(Stream::Combat);
  offsetX = rnd.random_range(-7, 7);
  offsetY = rnd.random_range(-5, 5);
  StateMachine_.change("wander");
}

void par_stamp_hands::step() {
  if (shiftingTimer <= 0) {
    shiftingTimer = kShiftSteps;
    Random& rnd = rng(Stream::Combat);
    offsetX = rnd.random_range(-4, 4);
    offsetY = rnd.random_range(-4, 4);
  } else {
    --shiftingTimer;
  }
  sprite.update();
  sprite_shadow.update();
  StateMachine_.step();
}

void par_stamp_hands::draw() {
  if (sprite_index >= 0) sprite.draw(sprite_index, 0, x, y);
}

bool par_stamp_hands::footLine(double& line) const {
  const obj_boss_stamp* boss = stampBoss();
  if (!boss) return false;
  line = boss->boundary;
  return true;
}

bool par_stamp_hands::playerInReach() const {
  const Instance* p = oldPlayer();
  if (!p) return false;
  double line = 0;
  if (footLine(line) && p->y < line) return false;
  // Measured from the control point, not the glove, so the watched circle stays put while the
  // glove follows the player.
  return std::hypot(p->x - controlPointX, p->y - controlPointY) <= detectionRadius;
}

Instance* par_stamp_hands::oldPlayer() const {
  const int object = keptObject<"obj_player_dungeonGame242">();
  return object < 0 ? nullptr : runtime().find(runtime().instance_find(object, 0));
}

}  // namespace fw::game
