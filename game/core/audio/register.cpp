/*
 * The core module's registerObjects hook calls this between the game manager and language objects.
 */
#include "game/core/audio/register.hpp"

#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/obj_impulseLight.hpp"

namespace fw::game {

void registerAudioObjects() {
  objects().add<obj_bgm>();
  objects().add<obj_impulseLight>();
}

}  // namespace fw::game
