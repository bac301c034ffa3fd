/*
 * Builds a lamp from two virtual answers, points() and fixtureSprite(), so a new wall kind only
 * has to override those. create places the fixture and its glow marker, then light_creat adds the
 * lights and keeps their handles, which light_destroy needs to take them out again.
 */
#include "game/dungeon/world/props/dungeon_lamps.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/gfx/draw.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/obj_bulb.hpp"

namespace fw::game {

namespace {

// One depth unit in front of "Tiles_AboveWall" (the fixtures hang on the walls).
double onTheWall(Runtime& r, double fallback) {
  // A negative id means the room has no such layer, and the lamp keeps its own depth. Lower depths
  // draw in front, so a layer at 100 puts the lamp at 99.
  const int l = r.layer_get_id("Tiles_AboveWall");
  return l >= 0 ? r.layer(l)->def.depth - 1 : fallback;
}

}  // namespace

void obj_light_dungeon::create() {
  Runtime& r = runtime();
  sprite_index = fixtureSprite();
  depth = onTheWall(r, depth);
  const Points p = points();
  // A bottom lamp at (32, 64) gets its marker at (40, 63) and its lights at (40, 60).
  lamp = r.instance_create_layer(x + p.bulbX, y + p.bulbY, "Instances", obj_lighting_lamp::objectIndex());
  light_creat();
}

void obj_light_dungeon::draw() {
  if (sprite_index >= 0) draw_sprite(sprite_index, 0, x, y);
  const Points p = points();
  if (const int bulb = keptSprite<"spr_light_dungeon_bulb">(); bulb >= 0) draw_sprite(bulb, 0, x + p.bulbX, y + p.bulbY);
}

// Call light_destroy before calling this again: the handles are overwritten, and the earlier
// lights could no longer be removed. Each host is checked separately, so one can be absent.
void obj_light_dungeon::light_creat() {
  Runtime& r = runtime();
  const Points p = points();
  const int glow = keptSprite<"spr_glow_big">();
  if (lights::LightRenderer* lr = bulbRenderer(r)) {
    light = lr->addLight(glow, 0, x + p.lightX, y + p.lightY);
    lr->setLightScale(light, kScale);
    lr->setLightAlpha(light, kAlpha);
  }
  if (lights::LightRenderer* lr = bulbOverRenderer(r)) {
    light_over = lr->addLight(glow, 0, x + p.lightX, y + p.lightY);
    lr->setLightScale(light_over, kScale);
    lr->setLightAlpha(light_over, kAlpha);
  }
}

void obj_light_dungeon::light_destroy() {
  Runtime& r = runtime();
  if (lights::LightRenderer* lr = bulbRenderer(r)) lr->removeLight(light);
  if (lights::LightRenderer* lr = bulbOverRenderer(r)) lr->removeLight(light_over);
  // Emptied so that clean-up after a cull does not pass on handles of lights already removed.
  light = {};
  light_over = {};
}

void obj_light_dungeon::cleanUp() {
  Instance::cleanUp();
  light_destroy();
}

int obj_light_dungeon_top::fixtureSprite() const { return keptSprite<"spr_light_dungeon_top">(); }
int obj_light_dungeon_bottom::fixtureSprite() const { return keptSprite<"spr_light_dungeon_bottom">(); }
int obj_light_dungeon_left::fixtureSprite() const { return keptSprite<"spr_light_dungeon_left">(); }
int obj_light_dungeon_right::fixtureSprite() const { return keptSprite<"spr_light_dungeon_right">(); }

void registerLampObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_light_dungeon>();
  o.add<obj_light_dungeon_top>();
  o.add<obj_light_dungeon_bottom>();
  o.add<obj_light_dungeon_left>();
  o.add<obj_light_dungeon_right>();
}

}  // namespace fw::game
