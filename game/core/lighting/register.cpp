/*
 * Puts the lighting, lamp and silhouette types into the shared object registry in one call. A
 * parent type goes in before the types derived from it, so new entries must keep that order.
 */
#include "game/core/lighting/register.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/core/lighting/obj_lighting.hpp"
#include "game/core/lighting/obj_lighting_indoor.hpp"
#include "game/core/lighting/silhouettes.hpp"

namespace fw::game {

void registerLightingObjects() {
  ObjectRegistry& o = objects();
  o.add<obj_lighting>();
  o.add<obj_lighting_indoor>();
  o.add<par_lightingEntity>();
  o.add<obj_lighting_lamp>();
  o.add<obj_lighting_highLamp>();
  // Derives from par_lightingEntity, as the downcast in the indoor lighting's draw relies on.
  o.add<obj_lighting_project>();
  o.add<obj_lighting_project_fade>();
  o.add<obj_lighting_project_window>();
  o.add<obj_lighting_project_window_fade>();
  o.add<objOccluder>();
  o.add<obj_lamp_1>();
  o.add<obj_lamp_2>();
  o.add<obj_lamp_3>();
  o.add<obj_highLamp>();
  o.add<obj_bulb>();
  o.add<obj_bulb_over>();
  o.add<objOccludee>();
  o.add<objSilhouetteManager>();
}

}  // namespace fw::game
