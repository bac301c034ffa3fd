/*
 * Turns the bearer's aim and trigger into bullets, heat and recoil. Creation and bullet changes go
 * through get_variable, which copies the values of currentBullet's kind into the gun; step then
 * follows the bearer, cools the gauges and runs the fire routine that kind names. Recoil passes
 * between two events: a shot starts the curve in step, draw advances and applies it, and a later
 * step puts it back to rest.
 */
#include "game/dungeon/combat/weapons/par_gun.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/combat/weapons/gun_bearer.hpp"
#include "game/dungeon/combat/weapons/obj_ammoPack.hpp"
#include "game/dungeon/combat/weapons/obj_dungeon_drawHeatBar.hpp"
#include "game/dungeon/combat/weapons/passive_skills.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/ui/input/input_globals.hpp"

namespace fw::game {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;
constexpr double kRecoilSpeed = 0.05;  // the curve over 20 frame units
constexpr double kBurstGap = 6;        // frame units between a burst's shots
constexpr int kBurstShots = 4;
constexpr double kBurstSpread = 5;  // pixels either side of the aim line
// The recoil curve's channels by place (defaultRecoilCurve adds them in this order).
constexpr int kRecoilAngle = 0, kRecoilX = 1;

// std::fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330,
// while 725 gives 5.
double wrap360(double d) {
  d = std::fmod(d, 360.0);
  return d < 0 ? d + 360 : d;
}

Instance* dungeonPlayer(InstanceId id) { return rt().find(id); }

// What the gun reads of its bearer; one that is no GunBearer stands where it is, aiming east.
GunHold holdOf(const Instance& p) {
  if (const auto* b = dynamic_cast<const GunBearer*>(&p)) return b->gunHold();
  GunHold h;
  h.drawX = p.x;
  h.drawY = p.y;
  return h;
}

bool muzzleFree(double px, double py) { return !bullet_tile_at(px, py) && !bullet_solid_at(px, py); }

}  // namespace

// Built once, on the first call, and kept until the program ends, so a gun may hold a bare pointer
// to it.
const AnimCurve& defaultRecoilCurve() {
  static const AnimCurve curve = [] {
    AnimCurve c("ac_recoil_gun");
    c.addChannel(CurveChannel("angle", CurveInterp::Smooth, {{0, 0}, {0.12, 14}, {0.45, 4}, {1, 0}}));
    c.addChannel(CurveChannel("x", CurveInterp::Smooth, {{0, 0}, {0.08, 3}, {0.4, 1}, {1, 0}}));
    return c;
  }();
  return curve;
}

// --- creation and reading a kind ------------------------------------------------------------

void par_gun::create() {
  player = rt().instance_find(keptObject<"obj_player_dungeonGame">());
  mask_index = -1;
  sprite_index = -1;  // no collision shape; the sprite is drawn by hand
  currentBullet = dungeonGlobal.Bullet;
  // The fallback goes into the global too, so that it agrees with currentBullet; step compares the
  // two to decide which way ChangeBullet goes.
  if (!dungeonGlobal.allBullet.find(currentBullet)) {
    log::debugf("gun: the equipped bullet \"{}\" is not in the bullet table; the gun takes bullet_boba", currentBullet);
    currentBullet = "bullet_boba";
    dungeonGlobal.Bullet = currentBullet;
  }
  get_variable();
  if (!AmmoPackSpr.empty())
    if (auto* pack = runtime().create<obj_ammoPack>(x, y, "Instances")) {
      pack->sprite_index = assets().findQuiet(AssetKind::Sprite, AmmoPackSpr);
      pack->gun = id();
      pack->player = player;
      pack->Deviation = PackDeviation;
      ammoPack = pack->id();
    }
  if (!rt().exists<obj_dungeon_drawHeatBar>()) rt().instance_create_depth(0, 0, -9997, obj_dungeon_drawHeatBar::objectIndex());
}

bool par_gun::readKind(const std::string& key) {
  const BulletKind* row = dungeonGlobal.allBullet.find(key);
  if (!row) {
    log::debugf("gun: \"{}\" is not in the bullet table; the gun keeps \"{}\"", key, currentBullet);
    return false;
  }
  const int object = objects().findQuiet(row->object);
  if (object < 0) {
    log::debugf("gun: the bullet \"{}\" has no object \"{}\" yet; the gun keeps \"{}\"", key, row->object, currentBullet);
    return false;
  }
  Runtime& r = runtime();
  // A bullet of the kind in flight carries the modifiers it was fired with; else one made
  // now carries those in force.
  InstanceId made;
  InstanceId t = r.instance_find(object);
  // made is set only for an instance created here, which is what keeps a bullet already in flight
  // from being destroyed after the reading.
  if (t == kNoInstance) t = made = r.instance_create_depth(0, 0, 99999, object);
  auto* tmpl = dynamic_cast<par_bullet*>(r.find(t));
  if (!tmpl) {
    if (made != kNoInstance) r.destroy(made, false);
    log::debugf("gun: the object \"{}\" of \"{}\" is not a bullet; the gun keeps \"{}\"", row->object, key, currentBullet);
    return false;
  }
  kind = tmpl->kindValues();
  // The reading instance goes without its destroy event (a popping boba made only to be
  // read must not burst at the room's corner); its clean-up still runs.
  if (made != kNoInstance) r.destroy(made, false);
  return true;
}

// Reads whatever currentBullet names, so a caller sets that first and puts the old key back on
// false, as swapMainBullet and step do. The gun's other values are still untouched then.
bool par_gun::get_variable() {
  if (!readKind(currentBullet)) return false;
  Bullet = kind.object;
  burst = SagoBurst{};
  if (kind.routine == FireRoutine::Pattern) {
    bulletCurve = kind.bullet_curve;
    // Screen y grows downward, hence the minus sign in the offset below: with Deviation 6 and
    // GunLength 15 the reach is 21, and an aim of 90 gives (0, -21).
    const double reach = Deviation + GunLength;
    vosp_pattern_init(pattern, kind.number_of_bullets, kind.bullet_spread, direction, kind.total_arrays,
                      kind.array_spread, kind.begin_spin_speed, kind.spin_change_rate, kind.spin_reverse,
                      kind.max_spin_speed, kind.FireCD * 60, 2, 2, reach * std::cos(direction * kDegToRad),
                      -reach * std::sin(direction * kDegToRad));
    vosp_bullet_init(pattern, kind.object, kind.BulletSpd, kind.bullet_acceleration, kind.bullet_curve);
    vosp_bullet_sound(pattern, !kind.SfxShoot.empty(), shootSound_.get(kind.SfxShoot), kind.pitch, kind.gain);
  }
  // A spray kind sets the sub gauge's rates and any other kind the main one's, so each gauge cools
  // on at its own rates while the other bullet is in use.
  if (kind.routine == FireRoutine::Spray)
    subHeat.takeRates(kind.heatIncrement, kind.heatDescentSpd, kind.overheatingDescentSpd);
  else
    mainHeat.takeRates(kind.heatIncrement, kind.heatDescentSpd, kind.overheatingDescentSpd);
  return true;
}

// The new key goes in first because get_variable reads it from currentBullet. The global main
// bullet and the gauge change only after the kind has been read.
void par_gun::swapMainBullet(const std::string& key) {
  const std::string before = currentBullet;
  currentBullet = key;
  if (!get_variable()) {
    currentBullet = before;
    return;
  }
  dungeonGlobal.Bullet = key;
  mainHeat.reset();
}

void par_gun::init_bullet(par_bullet& b, double angle) {
  b.direction = angle;
  b.image_angle = angle;
  b.get_speed();
}

// --- step -----------------------------------------------------------------------------------

bool par_gun::triggerHeld() {
  const InputSource s = inputGlobals().input_source;
  if (s == InputSource::Touch || s == InputSource::Gamepad) {
    Instance* p = dungeonPlayer(player);
    return p && holdOf(*p).magnitudeCursor;
  }
  const input::Devices* d = input::Devices::currentPtr();
  return d && d->mouse().held(1);
}

bool par_gun::stateAllows() {
  Instance* p = dungeonPlayer(player);
  if (!p) return false;
  // The player holds the gun by this flag while it picks a bullet up or is held by a chair.
  if (!holdOf(*p).fireable) return false;
  const StateMachine* m = p->stateMachine();
  return !m || !(m->is("roll") || m->is("lock") || m->is("knockback"));
}

void par_gun::follow(Instance& p) {
  // Sets the drawn pose afresh in each step. draw shifts drawX by the recoil, so without this
  // reset the pull would add up from frame to frame.
  const GunHold h = holdOf(p);
  x = p.x;
  y = p.y - h.bottomDev;
  drawX = h.drawX;
  drawY = h.drawY - h.bottomDev;
  direction = wrap360(h.direction);
  drawAngle = direction;
}

void par_gun::step() {
  if (coreGlobal.gamePause) return;
  Instance* p = dungeonPlayer(player);
  if (!p) {
    if (ammoPack != kNoInstance) runtime().destroy(ammoPack);
    instance_destroy();
    return;
  }
  follow(*p);
  mainHeat.cool(coreGlobal.Delta_time);
  subHeat.cool(coreGlobal.Delta_time);
  const input::Verbs* verbs = input::Verbs::currentPtr();
  if (verbs && verbs->pressed("ChangeBullet") && !rt().exists(keptObject<"obj_bullet_liquid">())) {
    const std::string before = currentBullet;
    // Goes from the main bullet to the sub, and from anything else back to the main. Unlike
    // swapMainBullet, this change does not reset the main gauge.
    currentBullet = currentBullet == dungeonGlobal.Bullet ? dungeonGlobal.Bullet_sub : dungeonGlobal.Bullet;
    if (!get_variable()) currentBullet = before;
  }
  const double reach = Deviation + GunLength;
  fireX = x + reach * std::cos(direction * kDegToRad);
  fireY = y - reach * std::sin(direction * kDegToRad);
  switch (kind.routine) {
    case FireRoutine::Pattern: firePattern(); break;
    case FireRoutine::HoldToFire: fireHold(); break;
    case FireRoutine::Burst: fireBurst(); break;
    case FireRoutine::Spray:  // the liquid sub-weapon fires itself once it is built
    case FireRoutine::None: break;
  }
  if (curvePos >= 1) {
    curvePos = 0;
    curveSpd = 0;
  }
}

void par_gun::firePattern() {
  if (!fireable || !stateAllows()) return;
  // A volley under way, with pattern.shoot other than 0, goes on without the trigger and through
  // overheating. It still waits while fireable is off or the player's state forbids a shot, which
  // a begun burst does not.
  if (!((triggerHeld() && !mainHeat.overheating) || pattern.shoot != 0)) return;
  const double reach = Deviation + GunLength;
  pattern.x_offset = reach * std::cos(direction * kDegToRad);
  pattern.y_offset = -reach * std::sin(direction * kDegToRad);
  // Centres the fan on the aim: a spread of 30 around an aim of 90 starts at 75. A single bullet
  // goes straight along the aim.
  pattern.start_angle = pattern.bullets >= 2 ? direction - pattern.spread / 2 : direction;
  // The volley bends by the kind's curve times 0.5 .. 1.5, left or right with equal chance.
  Random& r = rng(Stream::Combat);
  // Both factors are drawn whichever is used, so each pass makes the same calls on the Combat
  // stream. A bulletCurve of 2 becomes 1 to 3 or -3 to -1.
  const double up = r.random_range(0.5, 1.5), down = -r.random_range(0.5, 1.5);
  pattern.bullet_curve = bulletCurve * (r.irandom(1) == 0 ? up : down);
  const double before = pattern.shoot;
  const int live = runtime().count(kind.object);
  vosp_pattern_step(*this, pattern, mainHeat);
  if (before == 0) logShot(runtime().count(kind.object) - live);
}

void par_gun::logShot(int bullets) {
  volleys += 1;
  auto& log = shotFrames.arr();
  if (log.size() >= kShotLog) log.erase(log.begin());
  log.push_back(Value::array({static_cast<double>(runtime().frame()), static_cast<double>(bullets)}));
}

// A blocked muzzle stops only the bullet: the effect, heat, recoil and sound still come, and the
// shot is logged with 0 bullets made.
void par_gun::shoot(double px, double py) {
  bullet_effect("spr_fireEffect", px, py, depth - 2, direction);
  int made = 0;
  if (muzzleFree(px, py)) {
    Runtime& r = runtime();
    InstanceId id;
    if (kind.onLaserLayer && r.layer_get_id("Laser") >= 0)
      id = r.instance_create_layer(px, py, "Laser", kind.object);
    else
      id = r.instance_create_depth(px, py, depth + 1, kind.object);
    if (auto* b = r.get<par_bullet>(id)) {
      // The fire routines run after follow in the same step, so drawAngle equals the aim here and
      // the recoil added by draw does not bend the shot.
      init_bullet(*b, drawAngle);
      made = 1;
    }
  }
  mainHeat.addShot();
  curvePos = 0;
  curveSpd = kRecoilSpeed;
  if (!kind.SfxShoot.empty()) bullet_sound(shootSound_.get(kind.SfxShoot));
  logShot(made);
}

void par_gun::fireHold() {
  // Counts down before the early returns, so the wait also runs off while the trigger is up or the
  // gun is overheated.
  fireTimer = std::max(0.0, fireTimer - coreGlobal.Delta_time);
  if (!fireable || mainHeat.overheating) return;
  if (!triggerHeld() || !stateAllows() || fireTimer > 0) return;
  fireTimer = kind.FireCD * 60;
  shoot(fireX, fireY);
}

void par_gun::fireBurst() {
  fireTimer = std::max(0.0, fireTimer - coreGlobal.Delta_time);
  // This only arms the burst; its first shot can leave in the same step, and the gap puts the four
  // at about 0, 6, 12 and 18 frame units. fireTimer counts from here, not from the last shot.
  if (fireable && !mainHeat.overheating && triggerHeld() && stateAllows() && fireTimer <= 0) {
    fireTimer = kind.FireCD * 60;
    burst.firing = true;
  }
  // A begun burst runs to its end whatever the trigger, the heat or the player does.
  burst.fireTimer2 = std::max(0.0, burst.fireTimer2 - coreGlobal.Delta_time);
  if (!burst.firing || burst.fireTimer2 > 0) return;
  burst.fireTimer2 = kBurstGap;
  burst.number += 1;
  if (burst.number >= kBurstShots) {
    burst.firing = false;
    burst.number = 0;
  }
  // Shifts the muzzle sideways by a whole number of pixels, along the aim turned by 90 degrees.
  // With an aim of 0, a reach of 21 and a side of 5, the shot starts at (x + 21, y - 5).
  const double side = static_cast<double>(rng(Stream::Combat).irandom_range(-kBurstSpread, kBurstSpread));
  const double reach = Deviation + GunLength;
  const double px = x + side * std::cos((direction + 90) * kDegToRad) + reach * std::cos(direction * kDegToRad);
  const double py = y - side * std::sin((direction + 90) * kDegToRad) - reach * std::sin(direction * kDegToRad);
  shoot(px, py);
}

void par_gun::endStep() {
  Instance* p = dungeonPlayer(player);
  if (!p) return;
  if (direction > 0 && direction < 180)
    depth = p->depth + 1;
  else if (direction >= 180)
    depth = p->depth - 1;
}

// --- drawing --------------------------------------------------------------------------------

void par_gun::draw() {
  // Held out of sight while the bearer holds up a new bullet.
  if (Instance* p = dungeonPlayer(player); p && !holdOf(*p).shown) return;
  // Leftward aims, from 90 up to but not including 270, mirror the picture through its y scale;
  // turned by the angle alone it would stand upside down.
  const double flip = direction >= 90 && direction < 270 ? -1 : 1;
  if (!coreGlobal.gamePause && RecoilCurve) {
    // The curve advances here and not in step, and stands still during a pause. At 0.05 a frame
    // unit it reaches 1 after 20 units.
    curvePos += curveSpd * coreGlobal.Delta_time;
    const double a = RecoilCurve->evaluate(kRecoilAngle, curvePos);
    const double b = RecoilCurve->evaluate(kRecoilX, curvePos);
    drawAngle = direction - flip * a;
    drawX -= b * std::cos(drawAngle * kDegToRad);
  }
  const int spr = keptSprite<"spr_gun_babo">();
  if (spr < 0) return;
  draw_sprite_ext(spr, 0, drawX + Deviation * std::cos(direction * kDegToRad),
                  drawY - Deviation * std::sin(direction * kDegToRad), ImageScale, flip * ImageScale, drawAngle,
                  static_cast<Colour>(image_blend), image_alpha);
}

void par_gun::draw_heatBar() {
  Instance* p = dungeonPlayer(player);
  if (!p || !visible) return;
  const GunHold h = holdOf(*p);
  const double px = h.drawX, py = h.drawY;
  const int bg = keptSprite<"spr_weapon_heat_bg">();
  const int mark = keptSprite<"spr_weapon_heat">();
  auto gauge = [&](const HeatGauge& g, double dy) {
    if (g.heat <= 0) return;
    const Colour c = static_cast<Colour>(heatColour(g.heat, g.overheating));
    if (bg >= 0) draw_sprite_ext(bg, 0, px + heatBarX, py + dy, 1, 1, 0, c, 1);
    // The mark slides with the heat: with heatBarX -10 and heatWidth 20, a heat of 0.5 puts it at
    // px and a heat of 1 at px + 10.
    if (mark >= 0) draw_sprite_ext(mark, 0, px + heatBarX + heatWidth * g.heat, py + dy, 1, 1, 0, c, 1);
  };
  gauge(mainHeat, heatBarY);
  gauge(subHeat, heatBarY_sub);
}

// --- obj_gun_babo ---------------------------------------------------------------------------

obj_gun_babo::obj_gun_babo() {
  // Set in the constructor because create already needs them: it tests AmmoPackSpr, and a
  // pattern's set-up uses Deviation plus GunLength, 21 here.
  Deviation = 6;
  GunLength = 15;
  ImageScale = 2.0 / 3.0;
  RecoilCurve = &defaultRecoilCurve();
  AmmoPackSpr = "spr_ammoPack_bubble";
  PackDeviation = 3;
  BulletName = "bullet_bubble";
}

void obj_gun_babo::step() {
  par_gun::step();
  // The base step destroys the gun when its player is gone, hence the alive test.
  if (alive() && coreGlobal.Shortcut && !coreGlobal.gamePause) developerKeys();
}

void obj_gun_babo::developerKeys() {
  static constexpr const char* kWheel[] = {"bullet_boba",        "bullet_bigBoba",     "bullet_bobo",
                                           "bullet_sago",        "bullet_poppingBoba", "bullet_sakuraPetal",
                                           "bullet_redbean",     "bullet_coconutJelly"};
  static constexpr const char* kSkills[] = {"bullet_size_up",      "bullet_speed_up",  "bullet_dmg_up",
                                            "bullet_frequency_up", "bullet_range_up",  "bullet_strand_up",
                                            "bounce_amount_up"};
  const input::Devices* d = input::Devices::currentPtr();
  if (!d) return;
  constexpr int n = static_cast<int>(std::size(kWheel));
  int step = 0;
  if (d->mouse().wheelUp()) step = -1;
  if (d->mouse().wheelDown()) step = 1;
  if (step != 0) {
    // In C++ the first remainder can be negative, so n is added before the second: from 0, a
    // wheel-up gives -1 and then 7, the last entry.
    devIndex = ((devIndex + step) % n + n) % n;
    dungeonGlobal.Bullet = kWheel[devIndex];
    currentBullet = kWheel[devIndex];
    curPassiveSkills_execute();  // re-reads the gun
    mainHeat.reset();
  }
  // Keys 1 to 7 stand for the entries of kSkills in order, so the bound must match that list's
  // length.
  for (int k = 0; k < 7; ++k)
    if (d->keyboard().pressed(input::vk::digit(k + 1))) {
      curPassiveSkills_add(kSkills[k]);
      log::debugf("{} level {}", kSkills[k], dungeonGlobal.curPassiveSkills.level(kSkills[k]));
    }
}

}  // namespace fw::game
