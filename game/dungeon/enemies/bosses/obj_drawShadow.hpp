#pragma once
// The stamp fight's floor shadows, drawn from the layer "Shadow" under the instances:
//   the boss's at its ground point through its shadow spring, full size on the ground and
//   half size at the top of a jump;
//   each glove's at its ground point through its own shadow spring, from 3/4 size while it
//   hovers to full size on the floor.
// Each shadow has its spring squashed with its body, so a landing squashes both together.
// The boss makes an obj_boss_drawShadow and removes it at its defeat; obj_drawShadow is the
// older fight's (placed by obj_stamp). Both draw the same way.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_drawShadow : public Instance {
  FW_OBJECT(obj_drawShadow, Instance)
 public:
  void draw() override;
};

class obj_boss_drawShadow : public Instance {
  FW_OBJECT(obj_boss_drawShadow, Instance)
 public:
  void draw() override;
};

// The shadows' scale factors: lerp(0.5, 1, ...) for the body, lerp(0.75, 1, ...) for a glove.
double stampShadowScale(double jumpHeight, double curJumpHeight);
double handShadowScale(double fallHeight, double curFallHeight);

}  // namespace fw::game
