/*
 * Builds a physics body for one piece of the cup and makes it follow the station's cup. create
 * attaches the outlines whose name matches piece(), and step reads the cup centre through
 * cupHolder and sets it as the body's target. The rim is a plain sprite with no body.
 */
#include "game/drinks/sim/par_cupWall.hpp"

#include "engine/gfx/draw.hpp"
#include "engine/physics/world.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "game/core/globals.hpp"
#include "game/drinks/sim/cup_shape.hpp"

namespace fw::game {

const CupHolder* cupHolder(const char* literal, InstanceId& kept) {
  return dynamic_cast<const CupHolder*>(rt().firstKept(keptObjectAt(literal), kept));
}

void par_cupWall::create() {
  // An interface 1280 wide gives 0.25, so a cup centre of (320, 360) lands at (80, 90).
  posScale = 320.0 / coreGlobal._gui_W;
  physics::World* w = rt().system<physics::World>();
  if (!w) return;
  physics::BodyDef d;
  d.kind = physics::BodyKind::Moved;
  d.position = {static_cast<float>(x), static_cast<float>(y)};
  d.tag = id().v;
  body = w->createBody(d);
  for (const CupWallPiece& p : cupWallPieces())
    if (p.name == piece()) {
      physics::ShapeDef s;
      s.friction = 0.3f;
      w->addOutline(body, p.outline, s);
    }
}

void par_cupWall::step() {
  const CupHolder* s = cupHolder(stationObject(), station);
  // Without a station the wall stays at its last place.
  if (!s) return;
  x = s->cupCentreX() * posScale;
  y = s->cupCentreY() * posScale;
  if (physics::World* w = rt().system<physics::World>())
    w->setTarget(body, {static_cast<float>(x), static_cast<float>(y)});
}

void par_cupWall::cleanUp() {
  if (physics::World* w = rt().system<physics::World>()) w->destroyBody(body);
}

void obj_cup_top::create() { sprite_index = assets().findQuiet(AssetKind::Sprite, "spr_cup_top"); }

void obj_cup_top::drawGui() {
  if (sprite_index >= 0) draw_sprite_ext(sprite_index, 0, x, y, 4, 4, 0, c_white, 1);
}

}  // namespace fw::game
