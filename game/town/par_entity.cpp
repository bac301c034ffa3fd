/*
 * Gives entities their depth from the bottom edge of their collision box, renewed at each end step
 * so that it follows movement.
 */
#include "game/town/par_entity.hpp"

#include "engine/collision/sprite_shape.hpp"
#include "engine/runtime/assets.hpp"

namespace fw::game {

void par_entity::create() {
  image_speed = 0;  // entities show a still frame unless a child animates them
  select = false;
}

// Negated so that a lower entity draws in front: a bottom at 120 gives -120, one at 100 gives
// -100.
void par_entity::endStep() { depth = -bboxBottom(*this); }

void par_entity::bindFields(Fields& f) {
  Instance::bindFields(f);
  f.bind("StartNode", StartNode);
  f.bind("Collider", Collider);
  f.bind("InteractiveEvent", InteractiveEvent);
  f.bind("HasQuest", HasQuest);
  f.bind("select", select);
}

double bboxBottom(const Instance& in) {
  // A mask sprite takes precedence over the drawn one; with neither found, y stands in for the
  // bottom.
  const SpriteMeta* m = assets().sprite(in.mask_index >= 0 ? in.mask_index : in.sprite_index);
  if (!m) return in.y;
  collision::SpriteGeometry g;
  g.xorigin = m->xorigin;
  g.yorigin = m->yorigin;
  g.bboxLeft = m->bboxLeft;
  g.bboxTop = m->bboxTop;
  g.bboxRight = m->bboxRight;
  g.bboxBottom = m->bboxBottom;
  const collision::Placement p{in.x, in.y, in.image_xscale, in.image_yscale, in.image_angle};
  auto box = collision::spriteBox(g, p);
  return box ? box->bottom : in.y;
}

}  // namespace fw::game
