/*
 * Registers the tweener itself, then leaves the animation effects to their own registration
 * function.
 */
#include "game/core/fx/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/fx/tween.hpp"

namespace fw::game {

void registerFxObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_tweener>();
  registerAnimationEffectObjects();
}

}  // namespace fw::game
