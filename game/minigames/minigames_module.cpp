/*
 * Assembles the minigames' module record from a name and callbacks that register objects, bind
 * globals, reset them and seed the tables. Calling the function only fills the record; the work
 * happens when a callback is run.
 */
#include "game/minigames/minigames_module.hpp"

#include "engine/runtime/object.hpp"
#include "game/minigames/arcade/obj_arcade.hpp"
#include "game/minigames/arcade/obj_flappychicken.hpp"
#include "game/minigames/stamping/obj_stamping.hpp"
#include "game/minigames/fishing/fishing_tables.hpp"
#include "game/minigames/fishing/obj_beatButton.hpp"
#include "game/minigames/fishing/obj_beatFishing.hpp"
#include "game/minigames/metronome/oMetronome.hpp"
#include "game/minigames/minigames_globals.hpp"

namespace fw::game {

GameModule minigamesModule() {
  GameModule m;
  m.name = "minigames";
  m.registerObjects = [] {
    ObjectRegistry& o = objects();
    o.add<obj_arcade>();
    o.add<obj_gameCenter_controller>();
    o.add<obj_gameCenter_table>();
    o.add<obj_flappychicken>();
    o.add<obj_seal_myroom>();
    o.add<obj_file>();
    o.add<obj_seal>();
    registerMetronomeObjects();
    // The town player makes the game by name when it strikes a bite.
    o.add<obj_beatFishing>();
    o.add<obj_beatButton>();
  };
  m.bindGlobals = [](VarRegistry& r) { minigamesGlobal.bind(r); };
  // Assigns into the same object, so the addresses handed out by bind stay valid while both tables
  // go back to default Values.
  m.resetGlobals = [] { minigamesGlobal = MinigamesGlobals{}; };
  // The save is not read: both tables are built from constants.
  m.seedFromSave = [](SaveFile&) {
    load_music();
    load_Fish();
  };
  return m;
}

}  // namespace fw::game
