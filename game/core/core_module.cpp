/*
 * Describes the core module as a set of hooks for whoever runs the modules: registering objects,
 * binding and resetting globals, and listing saved values. Building the description runs none of
 * them. The lambdas capture nothing and work on coreGlobal and the object registry, so they stay
 * valid after the local GameModule is returned.
 */
#include "game/core/core_module.hpp"

#include "engine/runtime/object.hpp"
#include "game/core/audio/register.hpp"
#include "game/core/debug/obj_test_scene.hpp"
#include "game/core/display/register.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/fx/register.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/register.hpp"
#include "game/core/lighting/register.hpp"
#include "game/core/opening/obj_opening.hpp"
#include "game/core/persistence/obj_save_and_load.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/props/register.hpp"

namespace fw::game {

GameModule coreModule() {
  GameModule m;
  m.name = "core";
  m.registerObjects = [] {
    ObjectRegistry& o = objects();
    o.add<obj_save_and_load>();
    o.add<obj_game>();
    registerAudioObjects();
    registerLanguageObjects();
    o.add<obj_transition>();
    registerDisplayObjects();
    o.add<obj_test_scene>();
    o.add<par_entity>();
    registerPropObjects();
    registerFxObjects();
    registerLightingObjects();
    o.add<obj_opening>();
  };
  m.bindGlobals = [](VarRegistry& r) { coreGlobal.bind(r); };
  // Assigns into the existing object, so field addresses taken by bind still hold; it also drops
  // this object's shared references to Config and Save.
  m.resetGlobals = [] { coreGlobal = CoreGlobals{}; };
  // The day count is read back by the day clock (town) when it is made.
  m.savedValues = [] {
    return SavedValues{savedNumber({1, "GameDays", "GameDays"}, SaveReader::DayClock, &coreGlobal.GameDays, 0)};
  };
  return m;
}

}  // namespace fw::game
