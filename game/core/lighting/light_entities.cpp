/*
 * Makes the markers that lighting reads for sprite, tint and position, and the lamps that place
 * them. A lamp first runs its parent's creation, then makes one glow instance for each of its
 * offsets, carrying the lamp's colour. Daylight patches instead work out colour and darkness from
 * the game time, at creation and again at each step.
 */
#include "game/core/lighting/light_entities.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/props/walls_and_props.hpp"

namespace fw::game {

// A sprite chosen earlier, such as the window sprite set in a constructor, is kept; only a
// negative id is replaced.
void par_lightingEntity::create() {
  if (sprite < 0) sprite = propSprite("spr_glow");
}

void obj_lighting_highLamp::create() {
  par_lightingEntity::create();
  Runtime& r = runtime();
  const int layer = r.layer_get_id("Tiles_BelowWall");
  if (layer < 0) {
    log::debugf("obj_lighting_highLamp in {}: no layer Tiles_BelowWall; depth {} kept", r.roomName(), depth);
    return;
  }
  depth = r.layer(layer)->def.depth;
}

// --- daylight patches -------------------------------------------------------------------------

obj_lighting_project::obj_lighting_project() { light_color = ProjectionColours{}.c[0]; }

void obj_lighting_project::create() {
  par_lightingEntity::create();
  // Tinted at once, so the patch has its colour and darkness before its first step.
  updateTint(coreGlobal.GameTime);
}

void obj_lighting_project::step() { updateTint(coreGlobal.GameTime); }

// The keys are gathered from the fields on each call, so a changed key colour takes effect at the
// next step.
void obj_lighting_project::updateTint(double t) {
  const ProjectionColours keys{{c_light_1, c_light_2, c_light_3, c_light_4, c_light_5, c_light_6}};
  const Tint tint = projectionTintAt(t, keys);
  light_color = tint.colour;
  darkness = tint.darkness;
}

// The test covers descendants too, so obj_lighting_project_window_fade counts as fading.
bool obj_lighting_project::fades() const {
  // Placed patches derive either straight from obj_lighting_project (plain) or from
  // obj_lighting_project_fade (fading).
  return isA(obj_lighting_project_fade::objectIndex());
}

obj_lighting_project_window::obj_lighting_project_window() { sprite = propSprite("spr_lighting_window"); }
obj_lighting_project_window_fade::obj_lighting_project_window_fade() {
  sprite = propSprite("spr_lighting_window_fade");
}

// --- lamps -----------------------------------------------------------------------------------

void par_lamp::setOutGlows(int glowObject, std::span<const GlowOffset> offsets) {
  // The colour is read once, here: a later change to the lamp's light_color does not reach glows
  // already made. For obj_lamp_2 at (100, 50) the glows stand at (111, 40) and (105, 43).
  Record values;
  values.set("light_color", Value(light_color));
  for (const GlowOffset& o : offsets)
    runtime().instance_create_layer(x + o.dx, y + o.dy, "Instances", glowObject, &values);
}

obj_lamp_1::obj_lamp_1() { sprite_index = propSprite("spr_lamp_1"); }
void obj_lamp_1::create() {
  par_lamp::create();
  setOutGlows(obj_lighting_lamp::objectIndex(), kGlows);
}

obj_lamp_2::obj_lamp_2() { sprite_index = propSprite("spr_lamp_2"); }
void obj_lamp_2::create() {
  par_lamp::create();
  setOutGlows(obj_lighting_lamp::objectIndex(), kGlows);
}

obj_lamp_3::obj_lamp_3() { sprite_index = propSprite("spr_lamp_3"); }
void obj_lamp_3::create() {
  par_lamp::create();
  setOutGlows(obj_lighting_lamp::objectIndex(), kGlows);
}

obj_highLamp::obj_highLamp() { sprite_index = propSprite("spr_highLamp"); }
void obj_highLamp::create() {
  par_lamp::create();
  setOutGlows(obj_lighting_highLamp::objectIndex(), kGlows);
}

}  // namespace fw::game
