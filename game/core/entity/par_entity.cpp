#include "game/core/entity/par_entity.hpp"

#include "engine/collision/instance_shape.hpp"

namespace fw::game {

void par_entity::create() {
  image_speed = 0;  // entities show a still frame unless a child animates them
  select = false;
}

void par_entity::endStep() { depth = -bboxBottom(*this); }


double bboxBottom(const Instance& in) { return bbox_bottom(in); }

}  // namespace fw::game
