/*
 * Runs the dungeon player as a state machine whose handlers do the moving, the posing and the hit
 * checks. Each step reads input, may start a roll, attracts drops, then hands control to the
 * current state. That state's step can end in death through get_damage, so code after it must
 * check that the instance still exists. Drawing goes body, flash, then the state's own picture.
 * Handlers share the drawn position, facing, timers and gun flags, so create fills these in before
 * it enters the first state.
 */
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/dungeon/combat/player/flash_shader.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/town/player/update_sprite.hpp"

namespace fw::game {

namespace {

constexpr Colour kInvulnerableTint = 65535;  // yellow
constexpr double kLightLift = 4;             // the lights stand this far above the feet

int objectQuiet(std::string_view name) { return objects().findQuiet(name); }

// False also when the parent object is not registered, so a hitter then counts as no descendant.
bool descendsFrom(const Instance& in, std::string_view parent) {
  const int p = objectQuiet(parent);
  return p >= 0 && in.isA(p);
}

}  // namespace

// Gives nullptr both without a runtime and without a player in it.
obj_player_dungeonGame* dungeonPlayer() {
  Runtime* r = Runtime::currentPtr();
  return r ? r->first<obj_player_dungeonGame>() : nullptr;
}

// --- the machine -----------------------------------------------------------------------------
// Rows in the order of the states; walking, rolling and aiming are in player_moves.cpp.

obj_player_dungeonGame::obj_player_dungeonGame() {
  StateMachine_.setLabel("obj_player_dungeonGame");
  addStates();
  using S = State;
  using T = Trigger;
  // The walking code fires to_run and to_idle in getBullet too; no row starts there, so the pickup
  // is not cut short by walking. States without a row out are left by setState.
  StateMachine_.addTransition(T::to_run, S::idle, S::run)
      .addTransition(T::to_idle, S::run, S::idle)
      .addTransition(T::roll_to_idle, S::roll, S::idle)
      .addTransition(T::to_roll, S::idle, S::roll)
      .addTransition(T::to_roll, S::run, S::roll)
      .addWildcardTransition(T::to_lock, S::lock);
}

void obj_player_dungeonGame::addStates() {
  using S = State;
  StateMachine_.add(
      S::idle,
      [this] {
        moveSpeed = 0;
        showSprite(get_sprite());
      },
      [this] { walkStep(); });
  StateMachine_.add(
      S::run,
      [this] {
        moveSpeed = 1;
        showSprite(get_sprite());
      },
      [this] { walkStep(); });
  // No regainStamina here, so a roll earns nothing back. roll_step comes after the move because it
  // may fire roll_to_idle and end the state.
  StateMachine_.add(
      S::roll, [this] { rollEnter(); },
      [this] {
        get_speed_roll();
        move_collision();
        roll_step();
        interact_check();
      });
  StateMachine_.add(S::lock);
  StateMachine_.add(
      S::knockback, [this] { update_sprite(*this, direction, localImage); },
      [this] {
        // Hits come first: after a false result the player is dead or gone, and nothing below may
        // touch it.
        if (!takeHits(true)) return;
        get_speed_knockback();
        move_collision();
        regainStamina();
        knockbackTimer -= coreGlobal.Delta_time;
        if (knockbackTimer <= 0) setState(State::idle);
      });
  StateMachine_.add(
      S::getBullet,
      [this] {
        drawSelf = false;
        gunFireable = false;
        getBulletInd = 0;
        moveSpeed = 1;
      },
      [this] {
        if (!takeHits(true)) return;
        get_direction();
        get_speed_move();
        move_collision();
        regainStamina();
      },
      [this] { drawPickup(); },
      [this] {
        // Restored on leaving rather than when the picture ends, so a hit or a lock that cuts the
        // pickup short also brings back body and gun.
        drawSelf = true;
        gunFireable = true;
      });
  StateMachine_.add(
      S::trapped_getDamege, [this] { gunFireable = false; },
      [this] {
        regainStamina();
        takeHits(false);
      },
      {}, [this] { gunFireable = true; });
}

bool obj_player_dungeonGame::canShoot() const {
  // The pickup and the hug chair need no test of their own: both clear gunFireable while they
  // last.
  return gunFireable && !is(State::roll) && !is(State::lock) && !is(State::knockback);
}

// --- events ------------------------------------------------------------------------------------

void obj_player_dungeonGame::create() {
  par_entity::create();
  Collider = false;  // walkers that stop at solid entities pass through the player
  image_speed = 0;   // frames are chosen by the states
  healthMax = Health = 20;
  StaminaMax = Stamina = 100;
  recoverySpd_stamina = 0.25;
  KnockbackTime = 0.1;
  invTime = 1;
  invTimer = 0;
  knockbackTimer = knockbackSpd_self = 0;
  moveSpeed = 0;
  moderate = 1;
  acc_ice = 0.01;
  rotationRatio = 1;
  rollable = true;
  remainderRollDistance = kRollLength;
  direction = direction_move = 0;
  hSpeed = vSpeed = 0;
  drawX = x;
  drawY = y;
  init_sprite({"idle", "run", "roll"});
  // Needs init_sprite first, since the idle sprite stands in when there is no mask. A box from row
  // 4 to row 19 is 16 high and gives bottomDev 8.
  const int body = mask_index >= 0 ? mask_index : sprites["idle"];
  if (const SpriteMeta* m = assets().sprite(body)) bottomDev = (m->bboxBottom - m->bboxTop + 1) / 2.0;
  localImage = 0;
  lastCheck = kNoInstance;
  isAttack = false;
  flash = 0;
  drawSelf = true;
  gunFireable = true;
  update_weapon();
  makeLights();
  check_input();
  // Comes last: entering idle looks up the sprite table and poses by direction, so both must be
  // ready.
  StateMachine_.change(State::idle);
}

void obj_player_dungeonGame::beginStep() { depth = -(bbox_bottom(*this) + 1); }

void obj_player_dungeonGame::step() {
  Runtime& r = runtime();
  if (coreGlobal.gamePause || r.exists<obj_transition>()) return;
  check_input();
  // From 100, three rolls with no regain leave 10; the fourth waits for 20 more, which is 80 frame
  // units at 0.25.
  if (input.roll && !is(State::roll) && rollable && Stamina >= kRollCost) {
    // Spent even when the state has no way into a roll (knocked back, held, locked).
    Stamina -= kRollCost;
    fire(Trigger::to_roll);
  }
  attractDrops();
  // The id is copied first because the state's step may destroy this instance.
  const InstanceId self = id();
  StateMachine_.step();
  if (!r.exists(self) || !alive()) return;  // died in its own step
  if (auto* l = bulbRenderer(r); l && light_) l->setLightPosition(light_, x, y - kLightLift);
  if (auto* l = bulbOverRenderer(r); l && lightOver_) l->setOverlayPosition(lightOver_, x, y - kLightLift);
  // Developer key: Enter takes one health.
  if (coreGlobal.Shortcut)
    if (const input::Devices* d = input::Devices::currentPtr(); d && d->keyboard().pressed(input::vk::Enter)) {
      Health -= 1;
      if (Health <= 0) event_dead();
    }
}

void obj_player_dungeonGame::endStep() { depth = -(bbox_bottom(*this) + 1); }

void obj_player_dungeonGame::draw() {
  if (drawSelf && sprite_index >= 0) {
    const Colour tint = invTimer > 0 ? kInvulnerableTint : static_cast<Colour>(image_blend);
    draw_sprite_ext(sprite_index, image_index, drawX, drawY, image_xscale, image_yscale, image_angle, tint,
                    image_alpha);
    if (flash > 0) {
      // A full flash fades over 20 frame units. A pause holds its strength but it is still drawn.
      if (!coreGlobal.gamePause) flash = std::max(0.0, flash - 0.05 * coreGlobal.Delta_time);
      draw_flashed(sprite_index, image_index, drawX, drawY, image_xscale, image_yscale, image_angle, flash);
    }
  }
  StateMachine_.draw();
}

// Clearing the handles makes a second call do nothing, and without a runtime there is no renderer
// to ask.
void obj_player_dungeonGame::cleanUp() {
  Runtime* r = Runtime::currentPtr();
  if (!r) return;
  if (auto* l = bulbRenderer(*r); l && light_) l->removeLight(light_);
  if (auto* l = bulbOverRenderer(*r); l && lightOver_) l->removeOverlay(lightOver_);
  light_ = {};
  lightOver_ = {};
}

void obj_player_dungeonGame::makeLights() {
  Runtime& r = runtime();
  const int glow = keptSprite<"spr_glow_big">();
  // Both handles then stay empty, and step and cleanUp skip them.
  if (glow < 0) return;
  if (auto* l = bulbRenderer(r)) {
    light_ = l->addLight(glow, 0, x, y - kLightLift);
    l->setLightScale(light_, 0.5);
    l->setLightAlpha(light_, 0.3);
  }
  if (auto* l = bulbOverRenderer(r)) {
    lightOver_ = l->addOverlay(glow, 0, x, y - kLightLift);
    l->setOverlayScale(lightOver_, 0.5);
    l->setOverlayAlpha(lightOver_, 0.5);
  }
}

// --- sprites -------------------------------------------------------------------------------------

void obj_player_dungeonGame::init_sprite(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    const std::string name = "spr_player_" + std::string(n);
    const int s = assets().findQuiet(AssetKind::Sprite, name);
    if (s < 0) log::debugf("obj_player_dungeonGame: no sprite \"{}\"; that state shows nothing", name);
    sprites[std::string(n)] = s;
  }
}

int obj_player_dungeonGame::get_sprite() const {
  // States without an entry, such as knockback, keep the sprite already shown. A listed name whose
  // sprite was missing returns its negative index and draws nothing.
  const auto it = sprites.find(stateName());
  return it != sprites.end() ? it->second : sprite_index;
}

void obj_player_dungeonGame::showSprite(int sprite) {
  // The animation restarts just on a real change, so re-entering with the same sprite carries on
  // from its current frame.
  if (sprite != sprite_index) {
    sprite_index = sprite;
    localImage = 0;
  }
  update_sprite(*this, direction, localImage);
}

// The pickup picture: the player holding the bullet up, the bullet bobbing over its head.
void obj_player_dungeonGame::drawPickup() {
  const int body = keptSprite<"spr_player_dungeon_getBullet">();
  const SpriteMeta* m = assets().sprite(body);
  if (!m) {
    // With no picture to play, nothing would end the state, so it ends here.
    setState(State::idle);
    return;
  }
  draw_sprite(body, getBulletInd, x, y);
  if (spr_getBullet >= 0) {
    const int whole = static_cast<int>(std::floor(getBulletInd));
    const double lift = (whole == 2 || whole == 5) ? 32 : 30;
    draw_sprite_ext(spr_getBullet, 0, drawX, drawY - lift, 0.5, 0.5, 0, c_white, 1);
  }
  // Sprite fps is turned into frames per frame unit: 12 fps adds 0.2, so six frames last 30 units.
  getBulletInd += m->fps / 60.0 * coreGlobal.Delta_time;
  if (getBulletInd >= m->frames) {
    getBulletInd = 0;
    setState(State::idle);
  }
}

// --- the gun ---------------------------------------------------------------------------------------

void obj_player_dungeonGame::update_weapon() {
  // The weapon "gun_babo" looks for the object "obj_gun_babo".
  const std::string name = "obj_" + weapon;
  const int object = objectQuiet(name);
  if (object < 0) {
    static bool told = false;
    if (!told) log::debugf("obj_player_dungeonGame: no weapon object \"{}\"; the player has no gun", name);
    told = true;
    return;
  }
  Runtime& r = runtime();
  // A gun of this kind already in the room is taken over instead of making a second one; a
  // weaponIns that is already set stays.
  if (const InstanceId held = r.instance_find(object, 0); held != kNoInstance) {
    if (weaponIns == kNoInstance) weaponIns = held;
    return;
  }
  weaponIns = r.instance_create_layer(x, y, "Instances", object);
}

// --- hits and death -------------------------------------------------------------------------------

bool obj_player_dungeonGame::takeHits(bool hazards) {
  const InstanceId self = id();
  get_damage(*this, *this, par_hurtPlayer::objectIndex(), true, hazards ? par_hurtPlayer_terrain::objectIndex() : -4);
  // exists is asked first, by the copied id, so alive() is not called on an instance that is gone.
  return runtime().exists(self) && alive();
}

void obj_player_dungeonGame::hurt_event(Instance& hitter) {
  auto* h = dynamic_cast<DungeonHitter*>(&hitter);
  // Hitters that are not a DungeonHitter, or are already dead, cost no health and start no flash.
  if (!h || !hitter.alive()) return;
  flash = 1;
  // An enemy's damage carries its buffs.
  const double bonus = descendsFrom(hitter, "par_enemy") ? h->final_stats("Damage") : 0;
  // Damage 2 with a bonus of 0.5 takes 3. Zero health is not acted on here.
  Health -= h->Damage * (1 + bonus);
}

void obj_player_dungeonGame::setFacing(double degrees) {
  direction = degrees;
  // The gun turns at once with the body; without a gun just the facing changes.
  if (Instance* gun = runtime().find(weaponIns)) gun->image_angle = degrees;
}

void obj_player_dungeonGame::event_dead() {
  Runtime& r = runtime();
  if (const int liquid = objectQuiet("obj_bullet_liquid"); liquid >= 0) r.destroyObject(liquid);
  if (const int fx = keptSprite<"spr_deadEffect">(); fx >= 0)
    animation_creat(fx, x, y, depth);
  else
    log::debugf("obj_player_dungeonGame: no sprite \"spr_deadEffect\"; the death shows no effect");
  // The place is copied before destroy, since the game-over object is made at it afterwards.
  const double px = x, py = y;
  r.destroy(id());
  if (const int over = objectQuiet("obj_gameOver"); over >= 0)
    r.instance_create_depth(px, py, -9999, over);
  else
    log::debugf("obj_player_dungeonGame: no object \"obj_gameOver\"; the run does not end");
}

}  // namespace fw::game
