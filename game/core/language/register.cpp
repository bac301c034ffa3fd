#include "game/core/language/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/obj_language.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/town/obj_roomchage.hpp"

namespace fw::game {

void registerTravelObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_language>();
  o.add<obj_transition>();
  o.add<obj_roomchage>();
  o.add<obj_roomchage_myroom, obj_roomchage>();
  o.add<obj_textbox>();
  o.add<par_notification>();
}

}  // namespace fw::game
