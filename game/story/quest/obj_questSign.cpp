/*
 * Sets the quest marker's depth, scale and sprite as it is created, and makes a marker on request,
 * though only while a room is running.
 */
#include "game/story/quest/obj_questSign.hpp"

#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

void obj_questSign::create() {
  depth = kDepth;
  image_xscale = kScale;
  image_yscale = kScale;
  sprite_index = keptSprite<"spr_questSign">();
}

InstanceId makeQuestSign(double x, double y) {
  Runtime* r = Runtime::currentPtr();
  if (r == nullptr || r->room() < 0) return {};
  return r->instance_create_layer(x, y, "Instances", obj_questSign::objectIndex());
}

}  // namespace fw::game
