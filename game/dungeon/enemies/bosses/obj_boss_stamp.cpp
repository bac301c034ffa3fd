#include "game/dungeon/enemies/bosses/obj_boss_stamp.hpp"

// Sections: helpers - the states (in the order of the fight) - create and step - hands and
// drops - damage and defeat - drawing.
#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/textdraw/textdraw.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/language/localisation.hpp"
#include "game/dungeon/combat/player/flash_shader.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/bosses/obj_boss_stamp_crack.hpp"
#include "game/dungeon/enemies/bosses/obj_drawShadow.hpp"
#include "game/dungeon/enemies/bosses/par_boss_stamp_hands.hpp"
#include "game/dungeon/enemies/bosses/stamp_jump.hpp"
#include "game/dungeon/world/generator/dungeon_room.hpp"

namespace fw::game {

namespace {

using stamp_jump::lerp;

constexpr double kHandOffsetX = 60, kHandOffsetY = 30;  // where the gloves are made beside the body
constexpr double kDepthLift = 19;                       // depth -(y + 19): the body's foot line
double clampTo(double v, double lo, double hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); }
double frameFactor() { return coreGlobal.Delta_time; }

double jumpCurve(double p) { return stamp_jump::height(obj_boss_stamp::kJumpHeight, p); }

}  // namespace

int stampSprite(std::string_view name) { return assets().findQuiet(AssetKind::Sprite, name); }

double spriteBoxWidth(int sprite) {
  const SpriteMeta* m = assets().sprite(sprite);
  return m ? m->bboxRight - m->bboxLeft + 1 : 0;
}
double spriteBoxHeight(int sprite) {
  const SpriteMeta* m = assets().sprite(sprite);
  return m ? m->bboxBottom - m->bboxTop + 1 : 0;
}

obj_boss_stamp* stampBoss() {
  Runtime* r = Runtime::currentPtr();
  return r ? r->first<obj_boss_stamp>() : nullptr;
}

obj_boss_stamp::obj_boss_stamp() {
  HealthMax = 100;
  Damage = 1;
  KnockbackSpd = 4;

  // --- the states ---------------------------------------------------------------------------
  StateMachine_.label = "StateMachine";
  StateMachine_.add(
      "create",
      [this] {
        fadeTimer = kFadeTime;
        fadeSpd = 1.0 / kFadeTime;
      },
      [this] {
        if (!init) firstStep();
        if (fadeTimer >= 0) {
          fadeTimer -= frameFactor();
          alpha = std::min(1.0, alpha + fadeSpd * frameFactor());
        }
        auto* l = runtime().get<par_boss_stamp_hands>(leftHand);
        auto* r = runtime().get<par_boss_stamp_hands>(rightHand);
        if (fadeTimer >= 0) {
          for (auto* h : {l, r})
            if (h) h->alpha = alpha;
          return;
        }
        alpha = 1;
        for (auto* h : {l, r})
          if (h) h->alpha = 1;
        StateMachine_.change("idle");
        for (auto* h : {l, r})
          if (h) h->StateMachine_.change("idle");
      });
  StateMachine_.add(
      "idle", [this] { setHittable(true); },
      [this] {
        if (!takeHits()) return;
        if (Instance* p = targetInstance(); p && std::abs(p->y - y) <= controlRange / 2)
          StateMachine_.change("rising");
      },
      {}, [this] { setHittable(false); });
  StateMachine_.add(
      "rising",
      [this] {
        // The landing point is fixed now, where the player stands, kept inside the room by
        // half the body's box.
        const int body = keptSprite<"spr_boss_stamp">();
        const double w = spriteBoxWidth(body), h = spriteBoxHeight(body);
        const Instance* p = targetInstance();
        const double px = p ? p->x.get() : X, py = p ? p->y.get() : Y;
        jumpStartX = X;
        jumpStartY = Y;
        jumpEndX = clampTo(px, regionX1 + w / 2, regionX2 - w / 2);
        jumpEndY = clampTo(py, regionY1 + h / 2, regionY2 - h / 2);
        jumpMidX = X + (jumpEndX - X) / 2;
        jumpMidY = Y + (jumpEndY - Y) / 2;
        jumpPos = 0;
        stamp_jump::squashForTheJump(sprite, sprite_shadow);
      },
      [this] {
        // Crouch first: the rise starts once the squash has sprung back.
        if (!stamp_jump::crouchOver(sprite)) return;
        jumpPos = stamp_jump::rise(jumpPos, jumpSpd);
        X = lerp(jumpStartX, jumpMidX, jumpPos);
        Y = lerp(jumpStartY, jumpMidY, jumpPos);
        curJumpHeight = jumpCurve(jumpPos);
        placeOnGround();
        if (jumpPos >= 1) StateMachine_.change("falling");
      });
  StateMachine_.add("falling", {}, [this] {
    jumpPos = stamp_jump::fall(jumpPos, jumpSpd);
    X = lerp(jumpEndX, jumpMidX, jumpPos);
    Y = lerp(jumpEndY, jumpMidY, jumpPos);
    curJumpHeight = jumpCurve(jumpPos);
    placeOnGround();
    if (jumpPos > 0) return;
    stamp_jump::squashOnLanding(sprite, sprite_shadow);
    runtime().instance_create_layer(jumpEndX, jumpEndY, "Crack", obj_boss_stamp_crack::objectIndex());
    StateMachine_.change("ground");
  });
  StateMachine_.add(
      "ground",
      [this] {
        // The slam: a hurt area the size of the ink mark, three times the body's damage and
        // twice its push, for the first half second.
        Record values;
        values.set("Damage", 3 * Damage);
        values.set("KnockbackSpd", 2 * KnockbackSpd);
        values.set("mask_index", keptSprite<"spr_boss_stamp_crack">());
        hurtIns = runtime().instance_create_layer(jumpEndX, jumpEndY, "Instances", par_hurtPlayer::objectIndex(),
                                                  &values);
        hurtTimer = hurtTime * 60;
        groundTimer = groundTime * 60;
      },
      [this] {
        if (!takeHits()) return;
        hurtTimer -= frameFactor();
        if (hurtTimer <= 0 && hurtIns) {
          runtime().destroy(hurtIns);
          hurtIns = kNoInstance;
          setHittable(true);
        }
        groundTimer -= frameFactor();
        if (groundTimer <= 0) StateMachine_.change(phaseTwo ? "idle_phaseTwo" : "idle");
      },
      {},
      [this] {
        if (hurtIns) runtime().destroy(hurtIns);
        hurtIns = kNoInstance;
        setHittable(false);
      });
  StateMachine_.add(
      "idle_phaseTwo", [this] { setHittable(true); },
      [this] {
        if (!takeHits()) return;
        if (targetInstance()) StateMachine_.change("rising");
      },
      {}, [this] { setHittable(false); });
}

// --- create and step ----------------------------------------------------------------------------

void obj_boss_stamp::create() {
  sprite_index = keptSprite<"spr_boss_stamp">();
  par_boss::create();
  healthMax = Health;
  X = x;
  Y = y;
  boundary = bbox_bottom(*this);
  // Nothing touches the body until its fade-in is over (the states that can be hit set it).
  setHittable(false);
  runtime().instance_create_layer(x, y, "Shadow", obj_boss_drawShadow::objectIndex());
  StateMachine_.change("create");
}

void obj_boss_stamp::step() {
  if (!stepBase()) return;
  sprite.update();
  sprite_shadow.update();
  updateHands();
  dropHands();
  phaseTest();
  StateMachine_.step();
}

void obj_boss_stamp::endStep() { depth = -(y + kDepthLift); }

void obj_boss_stamp::firstStep() {
  // The generator gives the boss its room after making it, so the room is read here.
  const DungeonRoom* room = dungeonRoom(contRoom);
  double cellX1 = 0, cellWidth = 0;
  if (room) {
    cellX1 = room->x1;
    cellWidth = room->width;
    regionX1 = room->x1 * 16 + 16;
    regionX2 = room->x2 * 16;
    regionY1 = room->y1 * 16 + 32;
    regionY2 = room->y2 * 16;
  } else {
    // Placed outside a floor: the whole room is its arena.
    log::debugf("obj_boss_stamp: no room record (contRoom {}); the fight takes the whole room", contRoom);
    cellWidth = runtime().room_width() / 16.0;
    regionX1 = 0;
    regionX2 = runtime().room_width();
    regionY1 = 0;
    regionY2 = runtime().room_height();
  }
  // Each glove follows over two thirds of the room, the two overlapping in the middle third.
  const double left = cellX1 * 16, third = cellWidth / 3 * 16, whole = cellWidth * 16;
  auto makeHand = [&](int object, double dx, double bandLeft, double bandRight) {
    const InstanceId id = runtime().instance_create_layer(x + dx, y + kHandOffsetY, "Instances", object);
    if (auto* h = runtime().get<par_boss_stamp_hands>(id))
      h->setup(x, y, detectionRadius, bandLeft, bandRight, regionX1, regionX2, regionY1, regionY2);
    return id;
  };
  leftHand = makeHand(obj_boss_stamp_leftHand::objectIndex(), -kHandOffsetX, left, left + 2 * third);
  rightHand = makeHand(obj_boss_stamp_rightHand::objectIndex(), kHandOffsetX, left + third, left + whole);
  init = true;
}

void obj_boss_stamp::placeOnGround() {
  x = X;
  y = Y - curJumpHeight;
}

void obj_boss_stamp::setHittable(bool hittable) { mask_index = hittable ? -1 : keptSprite<"spr_emptyMask">(); }

// --- hands and drops ------------------------------------------------------------------------------

void obj_boss_stamp::updateHands() {
  // The gloves wander around where the body is drawn, so they rise with it in a jump.
  for (InstanceId id : {leftHand, rightHand})
    if (auto* h = runtime().get<par_boss_stamp_hands>(id)) {
      h->controlPointX = x;
      h->controlPointY = y;
    }
}

void obj_boss_stamp::dropHands() {
  auto* l = runtime().get<par_boss_stamp_hands>(leftHand);
  auto* r = runtime().get<par_boss_stamp_hands>(rightHand);
  const bool lt = l && l->tracking, rtk = r && r->tracking;
  if (!lt && !rtk) {
    fallTimer = kFallSteps;
    return;
  }
  if (--fallTimer > 0) return;
  par_boss_stamp_hands* chosen = nullptr;
  if (lt && rtk) {
    // Both follow: the first drop is a coin toss, then they take turns.
    if (!lastHand)
      chosen = rng(Stream::Combat).irandom(1) == 0 ? l : r;
    else
      chosen = lastHand == leftHand ? r : l;
  } else {
    chosen = lt ? l : r;
  }
  chosen->StateMachine_.change("falling");
  lastHand = chosen->id();
  fallTimer = kFallSteps;
}

void obj_boss_stamp::phaseTest() {
  if (phaseTwo || !init || runtime().exists(leftHand) || runtime().exists(rightHand)) return;
  phaseTwo = true;
  // Standing still it turns at once; in the air or on the ground it finishes the landing.
  if (StateMachine_.is("idle")) StateMachine_.change("idle_phaseTwo");
}

// --- damage and defeat ----------------------------------------------------------------------------

bool obj_boss_stamp::takeHits() {
  get_damage(*this, *this, par_hurtEnemy::objectIndex(), false, par_hurtEnemy_terrain::objectIndex());
  return alive();
}

void obj_boss_stamp::hurt_event(Instance& hitter) {
  if (!hitter.alive()) return;
  flash = 1;
  const auto* h = dynamic_cast<const DungeonHitter*>(&hitter);
  if (!h) return;
  // The gloves shield the body: until both are gone a hit on it counts half.
  Health -= phaseTwo ? h->Damage : h->Damage / 2;
}

void obj_boss_stamp::event_dead() {
  if (dead_) return;
  dead_ = true;
  Runtime& r = runtime();
  if (const int effect = keptSprite<"spr_deadEffect">(); effect >= 0) {
    if (auto* e = animation_creat(effect, x, y, depth)) {
      e->image_xscale = 2;
      e->image_yscale = 2;
    }
  } else {
    log::debug("obj_boss_stamp: no death effect sprite spr_deadEffect");
  }
  r.destroyObject(obj_boss_stamp_crack::objectIndex());
  r.destroyObject(obj_boss_drawShadow::objectIndex());
  for (InstanceId id : {leftHand, rightHand})
    if (auto* h = r.get<par_boss_stamp_hands>(id)) h->destroy = true;
  if (hurtIns) r.destroy(hurtIns);
  hurtIns = kNoInstance;
  const double placedX = xstart, placedY = ystart;
  instance_destroy();  // the boss's destroy: the room's bookkeeping, no drops
  dungeonGlobal.defeatBoss = 1;
  // Quests waiting on defeatBoss read it when they hear this, so it is set first.
  postTriggerEvent("globalVariable");
  // The exit is the floor's own object, reached by name.
  if (const int exit = keptObject<"obj_export">(); exit >= 0)
    r.instance_create_layer(placedX, placedY, "Instances", exit);
  else
    log::debug("obj_boss_stamp: no dungeon exit object (obj_export) to leave behind");
}

// --- drawing --------------------------------------------------------------------------------------

void drawWithFlash(const Sprite_Effect& spring, int sprite, double x, double y, double alpha, double& flash) {
  spring.draw_alpha(sprite, 0, x, y, alpha);
  if (flash <= 0) return;
  // The flash fades in the drawing, so it also fades while the game is paused.
  flash -= 0.05 * frameFactor();
  const SpriteEffectPlacement p = spring.placement(x, y);
  draw_flashed(sprite, 0, p.x, p.y, p.xscale, p.yscale, p.angle, std::max(0.0, flash) * alpha);
}

void obj_boss_stamp::draw() {
  if (const int body = keptSprite<"spr_boss_stamp">(); body >= 0) drawWithFlash(sprite, body, x, y, alpha, flash);
}

void obj_boss_stamp::drawGui() {
  if (StateMachine_.is("create")) return;
  // Laid out from the interface's centre and bottom edge: the bar's 184 x 4 pixels (65 stretched)
  // at scale 4 are centred, the name above its left end, the face sign to its left.
  const double H = coreGlobal._gui_H, left = coreGlobal._gui_W / 2 - 184 * 4 / 2.0;
  const double share = healthMax > 0 ? Health / healthMax : 0;
  draw_set_colour(c_white);
  draw_set_alpha(1);
  draw_set_font(coreGlobal.Font);
  draw_set_halign(fa_left);
  draw_set_valign(fa_top);
  draw_text_transformed(left, H - 180, loc("dungeon_name_Mr.stamp"), 1.5, 1.5, 0);
  if (const int bg = keptSprite<"spr_healthBarBG">(); bg >= 0) draw_sprite_ext(bg, 0, left, H - 80, 4, 4, 0, c_white, 1);
  if (const int bar = keptSprite<"spr_healthBar">(); bar >= 0 && share > 0)
    draw_sprite_ext(bar, 0, left, H - 80, share * 184 / 65 * 4, 4, 0, c_white, 1);
  if (const int sign = keptSprite<"spr_healthBar_sign">(); sign >= 0)
    draw_sprite_ext(sign, share > 0.66 ? 0 : share > 0.33 ? 1 : 2, left - 60, H - 80, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
