#include "game/core/fx/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/fx/tween.hpp"

namespace fw::game {

void registerFxObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_tweener>();
}

}  // namespace fw::game
