/*
 * Runs a stamp that hops sideways toward the player, as a cycle of idle, rising and falling. X and
 * Y hold the ground point and x and y the drawn one, so a state first moves X and curJumpHeight
 * and then derives x and y from them. Each step updates the springs before the states, because the
 * crouch that opens a jump is timed by the body's spring. The gloves are reached by handle each
 * time.
 */
#include "game/dungeon/enemies/bosses/obj_stamp.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"
#include "game/dungeon/enemies/bosses/obj_drawShadow.hpp"
#include "game/dungeon/enemies/bosses/par_boss_stamp_hands.hpp"
#include "game/dungeon/enemies/bosses/stamp_jump.hpp"

namespace fw::game {

using stamp_jump::lerp;

obj_stamp::obj_stamp() {
  StateMachine_.label = "StateMachine";
  StateMachine_.add("idle", {}, [this] {
    if (const Instance* p = oldPlayer(); p && p->y < bbox_bottom(*this)) StateMachine_.change("rising");
  });
  StateMachine_.add(
      "rising",
      [this] {
        const Instance* p = oldPlayer();
        jumpStartX = X;
        // The landing x is fixed here, so a player who moves later is not followed; with no player
        // the hop ends where it began.
        jumpEndX = p ? p->x.get() : X;
        jumpMidX = X + (jumpEndX - X) / 2;
        jumpPos = 0;
        stamp_jump::squashForTheJump(sprite, sprite_shadow);
      },
      [this] {
        // The jump makes no progress until the crouch is over, which holds the stamp on the ground
        // meanwhile.
        if (!stamp_jump::crouchOver(sprite)) return;
        jumpPos = stamp_jump::rise(jumpPos, jumpSpd);
        X = lerp(jumpStartX, jumpMidX, jumpPos);
        curJumpHeight = stamp_jump::height(jumpHeight, jumpPos);
        x = X;
        y = Y - curJumpHeight;
        if (jumpPos >= 1) StateMachine_.change("falling");
      });
  // This state covers both the drop and the rest: restTimer is 0 on the way down and is set on
  // landing. It is back at 0 when "idle" begins, so the next drop starts at once.
  StateMachine_.add("falling", {}, [this] {
    if (restTimer > 0) {
      // Resting after the landing.
      if (--restTimer == 0) StateMachine_.change("idle");
      return;
    }
    jumpPos = stamp_jump::fall(jumpPos, jumpSpd);
    // jumpPos runs from 1 down to 0 here, so the lerp starts from the end point: from 100 to 160
    // the middle is 130, and at 0.5 X is 145 (115 on the way up).
    X = lerp(jumpEndX, jumpMidX, jumpPos);
    curJumpHeight = stamp_jump::height(jumpHeight, jumpPos);
    x = X;
    y = Y - curJumpHeight;
    if (jumpPos > 0) return;
    stamp_jump::squashOnLanding(sprite, sprite_shadow);
    runtime().instance_create_layer(X, Y, "Crack", obj_boss_stamp_crack::objectIndex());
    restTimer = kRestSteps;
  });
}

void obj_stamp::create() {
  sprite_index = keptSprite<"spr_boss_stamp">();
  X = x;
  Y = y;
  Runtime& r = runtime();
  for (auto [object, dx, slot] : {std::tuple{obj_boss_stamp_leftHand::objectIndex(), -60.0, &leftHand},
                                  std::tuple{obj_boss_stamp_rightHand::objectIndex(), 60.0, &rightHand}}) {
    const InstanceId id = r.instance_create_layer(x + dx, y + 30, "Instances_top", object);
    if (auto* h = r.get<par_boss_stamp_hands>(id)) {
      // Each glove wanders around where it was made; no band, no room.
      h->setup(h->x, h->y, 100, 0, 0, 0, r.room_width(), 0, r.room_height());
      // Nothing here fades the gloves in, so they get full alpha at once; their shadows read the
      // same field.
      h->alpha = 1;
    }
    *slot = id;
  }
  r.instance_create_layer(x, y, "Shadow", obj_drawShadow::objectIndex());
  StateMachine_.change("idle");
}

void obj_stamp::step() {
  sprite.update();
  sprite_shadow.update();
  for (InstanceId id : {leftHand, rightHand})
    if (auto* h = runtime().get<par_boss_stamp_hands>(id)) {
      // The drawn position, not the ground point, so the centre rises with a jump; it is the one
      // left by the previous step's states.
      h->controlPointX = x;
      h->controlPointY = y;
    }
  dropHands();
  StateMachine_.step();
}

void obj_stamp::dropHands() {
  auto* l = runtime().get<par_boss_stamp_hands>(leftHand);
  auto* r = runtime().get<par_boss_stamp_hands>(rightHand);
  const bool lt = l && l->tracking, rtk = r && r->tracking;
  // The count runs only while a glove is tracking; with none it goes back to full, so a drop needs
  // 90 such steps in a row.
  if (!lt && !rtk) {
    fallTimer = kFallSteps;
    return;
  }
  if (--fallTimer > 0) return;
  // With both tracking, the first drop is a coin toss and later ones alternate; a lone tracking
  // glove is taken even if it dropped last. One of them is tracking here, so chosen is not null.
  par_boss_stamp_hands* chosen =
      lt && rtk ? (!lastHand ? (rng(Stream::Combat).irandom(1) == 0 ? l : r) : (lastHand == leftHand ? r : l))
                : (lt ? l : r);
  chosen->StateMachine_.change("falling");
  lastHand = chosen->id();
  fallTimer = kFallSteps;
}

void obj_stamp::draw() {
  if (sprite_index >= 0) sprite.draw(sprite_index, 0, x, y);
}

Instance* obj_stamp::oldPlayer() const {
  // Null when the object name is unknown, so callers test the result before using it.
  const int object = keptObject<"obj_player_dungeonGame242">();
  return object < 0 ? nullptr : runtime().find(runtime().instance_find(object, 0));
}

}  // namespace fw::game
