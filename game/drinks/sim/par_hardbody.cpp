/*
 * Gives each topping a rigid body, a sprite and a place in the part counts, all chosen from one
 * table by kindObject(). beginStep copies the body's pose into the instance, so step, the sound
 * and the drawing work from the same position. The count goes up in create and down only when the
 * topping falls out of the room; destroying it in another way leaves the count to the caller.
 */
#include "game/drinks/sim/par_hardbody.hpp"

#include <algorithm>
#include <array>

#include "engine/core/random.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/physics/world.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/globals.hpp"
#include "game/drinks/drinks_globals.hpp"

namespace fw::game {

namespace {

constexpr std::array<ToppingKind, 8> kKinds{{
    {"obj_hardbody_boba", "Ingredient_0003", "spr_hardbody_boba", 0.8, true, 4, 2.0},
    {"obj_hardbody_redbean", "Ingredient_0004", "spr_hardbody_redbean", 0.6, true, 2.5, 2.0},
    {"obj_hardbody_coconutJelly", "Ingredient_0005", "spr_hardbody_coconutJelly", 1, false, 4, 0.5},
    {"obj_hardbody_brownsugarBoba", "Ingredient_0006", "spr_hardbody_brownsugarBoba", 0.8, true, 4, 2.2},
    {"obj_hardbody_bobo", "Ingredient_0008", "spr_hardbody_bobo", 0.5, true, 2.5, 1.6},
    {"obj_hardbody_sago", "Ingredient_0010", "spr_hardbody_sago", 0.6, true, 2.4, 1.6},
    {"obj_hardbody_herbalJelly", "Ingredient_0011", "spr_hardbody_herbalJelly", 1, false, 4, 0.6},
    {"obj_hardbody_poppingBoba", "Ingredient_0012", "spr_hardbody_poppingBoba", 0.8, true, 4, 1.2},
}};

// Adds to whatever the key holds, with a negative d to take away. A topping of no known kind has
// an empty key and is not counted.
void addCount(const std::string& key, double d) {
  if (key.empty()) return;
  drinksGlobal.partCount.set(key, drinksGlobal.partCount.count(key) + d);
}

}  // namespace

const ToppingKind* toppingKind(std::string_view object) {
  for (const ToppingKind& k : kKinds)
    if (k.object == object) return &k;
  return nullptr;
}

// A higher start gives a longer window: ystart 10 gives 108, cut to 90; 89 gives 63; 168 gives 18;
// from 199.6 down the room it is 0, so the window closes at the first step.
double toppingFallWindow(double ystart) { return std::clamp(((168 - ystart) / 158 + 0.2) * 90, 0.0, 90.0); }

void par_hardbody::create() {
  const ToppingKind* kind = toppingKind(kindObject());
  image_speed = 0;
  image_angle = static_cast<double>(rng().irandom(359));
  scale = coreGlobal._gui_W / 320.0;
  if (kind) key = std::string(kind->key);
  addCount(key, 1);
  dropInWater = false;
  timer1Max = 90;
  timer1 = toppingFallWindow(ystart);
  timer2 = 30;
  yPre = y;
  if (kind) {
    image_xscale = image_yscale = kind->drawScale;
    sprite_index = assets().findQuiet(AssetKind::Sprite, kind->sprite);
  }
  // An unknown kind gets neither sprite nor body; it stays where it was made and draw_function
  // passes over it.
  if (physics::World* w = rt().system<physics::World>(); w && kind) {
    physics::BodyDef d;
    d.kind = physics::BodyKind::Dynamic;
    d.position = {static_cast<float>(x), static_cast<float>(y)};
    d.angle = static_cast<float>(-image_angle);  // the world turns clockwise on screen
    d.tag = id().v;
    d.angularDamping = 0.5f;
    body = w->createBody(d);
    physics::ShapeDef s;
    s.density = static_cast<float>(kind->density);
    s.friction = 0.4f;
    s.restitution = 0.1f;
    const auto size = static_cast<float>(kind->size);
    if (kind->round) w->addCircle(body, {0, 0}, size, s);
    else w->addBox(body, {0, 0}, size, size, s);
  }
}

void par_hardbody::beginStep() {
  physics::World* w = rt().system<physics::World>();
  if (!w || !w->exists(body)) return;
  const physics::Vec p = w->position(body);
  x = p.x;
  y = p.y;
  // Negated like the angle in create, so body and sprite turn the same way.
  image_angle = -w->angle(body);
}

double par_hardbody::drawnHeight() const {
  return sprite_index >= 0 ? sprite_get_height(sprite_index) * image_yscale : 0;
}

void par_hardbody::step() {
  // Waits a full drawn height below the edge: a sprite 10 pixels high at scale 0.8 in a room of
  // 180 goes at y 188. The count must be taken back before the instance is destroyed.
  if (y >= rt().room_height() + drawnHeight()) {
    addCount(key, -1);
    instance_destroy();
    return;
  }
  if (dropInWater) return;
  timer1 -= coreGlobal.Delta_time;
  if (timer1 <= 0) dropInWater = true;
  // An exact comparison: any movement at all restarts timer2, so only an unbroken rest closes the
  // window early.
  if (y == yPre) {
    timer2 -= coreGlobal.Delta_time;
    if (timer2 <= 0) dropInWater = true;
  } else {
    timer2 = 30;
  }
  yPre = y;
}

void par_hardbody::soundEffects() {
  if (dropInWater) return;
  static constexpr const char* kSplashes[4] = {"sfx_bartending_dropInWater_1", "sfx_bartending_dropInWater_2",
                                               "sfx_bartending_dropInWater_3", "sfx_bartending_dropInWater_4"};
  // irandom includes its upper bound, so 3 reaches all four names.
  play_sfx_layered(keptSoundAt(kSplashes[rng().irandom(3)]));
  dropInWater = true;
}

// x and y stay in room pixels for the physics; scale is applied only here, to place and size
// alike.
void par_hardbody::draw_function() const {
  if (sprite_index < 0) return;
  draw_sprite_ext(sprite_index, image_index, x * scale, y * scale, image_xscale * scale, image_yscale * scale,
                  image_angle, image_blend, image_alpha);
}

void par_hardbody::cleanUp() {
  // The world owns the body, so without this it would remain as an unseen obstacle.
  if (physics::World* w = rt().system<physics::World>()) w->destroyBody(body);
}

}  // namespace fw::game
