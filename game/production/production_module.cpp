/*
 * Describes the production code to the rest of the game as a GameModule made of callbacks;
 * building it registers nothing. registerObjects adds the object classes and puts functions into
 * shared tables: item use, the post office, the day end, timer listening, soil tools and the
 * machine that finishes grinding timers. The other callbacks bind, reset and list for saving the
 * state in productionGlobal, which the farm and processing managers fill when they are made.
 */
#include "game/production/production_module.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/production/farming/crop_plant.hpp"
#include "game/production/farming/obj_crops.hpp"
#include "game/production/farming/obj_farming.hpp"
#include "game/production/farming/obj_farming_old.hpp"
#include "game/production/farming/soil_tools.hpp"
#include "game/production/gathering/obj_resource.hpp"
#include "game/production/gathering/par_resourcesPoint.hpp"
#include "game/production/gathering/resource_pickups.hpp"
#include "game/production/processing/grinding.hpp"
#include "game/production/processing/obj_grinding.hpp"
#include "game/production/processing/obj_mixer.hpp"
#include "game/production/processing/obj_processing.hpp"
#include "game/production/processing/processing_timers.hpp"
#include "game/production/production_globals.hpp"
#include "game/production/trade/obj_shop_PostOffice.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

GameModule productionModule() {
  GameModule m;
  m.name = "production";
  m.registerObjects = [] {
    ObjectRegistry& o = objects();
    o.add<obj_farming>();
    o.add<obj_farming_old>();
    o.add<obj_crops>();
    // The item bar's "plant"(crop id): the town player's farm cell, one seed from the
    // selected slot.
    services().itemUse["plant"] = [](std::span<const Value> args) {
      // The runtime and the player are looked up at each use, since neither need exist when the
      // callback is stored. Without a player or an argument nothing is planted.
      Runtime* rt = Runtime::currentPtr();
      obj_player* player = rt ? rt->first<obj_player>() : nullptr;
      if (!player || args.empty()) return;
      crop_plant(player->plant_x, player->plant_y, args[0].str(), static_cast<int>(uiGlobal.itemBarSelectedIndex));
    };
    o.add<obj_resource>();
    o.add<obj_resource_fixedPosition>();
    o.add<obj_resource_scattered>();
    o.add<par_resourcesPoint>();
    o.add<obj_resourcesPoint_appalTree>();
    o.add<par_resourcesPoint_old>();
    o.add<obj_resourcesPoint_top>();
    o.add<obj_processing>();
    o.add<obj_processing_mixer>();
    o.add<obj_processing_pipe>();
    o.add<obj_processing_grinding>();
    o.add<obj_grinding>();
    o.add<obj_grinding_button>();
    o.add<obj_grinding_processing_button>();
    o.add<obj_grinding_materials_button>();
    o.add<obj_grinding_products_button>();
    o.add<obj_grinding_selectCount>();
    o.add<obj_mixer>();
    o.add<obj_mixer_processingTable_button>();
    o.add<obj_mixer_gear_button>();
    o.add<obj_mixer_processingTables_button_scrollable_frame_list>();
    o.add<obj_mixer_processingTables_list>();
    o.add<obj_mixer_drop>();
    o.add<obj_shop_PostOffice>();
    o.add<obj_button_shop_scrollable>();
    o.add<obj_button_shop>();
    o.add<obj_scrollable_bar_shop>();
    o.add<obj_scrollable_frame_shop>();
    services().openPostOffice = openPostOffice;
    dayEndHooks().farming = farming_datEnd;
    // The two processing halves go on either side of the change of day: the first counts from the
    // ending day's number, the second from the new one.
    dayEndHooks().processingFirstHalf = processingTimer_dayEnd_firstHalf;
    dayEndHooks().processingSecondHalf = processingTimer_dayEnd_secondHalf;
    dayEndHooks().resources = [] { resourceTimer_update(); };
    // processing_complete finds the grinder through this entry; without it a finished grinding
    // timer would be removed and nothing more done. The key is dropped because grinding uses only
    // key 0. The table is not part of productionGlobal, so resetting the globals keeps it.
    processingMachines()["grinding"] = [](int, double endTime) { grinding_complete(endTime); };
    // The day clock's every unpaused step.
    services().processingTimerListen = processingTimer_listen;
    // The town player's hoe, watering can and axe.
    services().soilTools = {soil_tilling, soil_watering, soil_destroy};
  };
  m.bindGlobals = [](VarRegistry& r) { productionGlobal.bind(r); };
  // Assigns over the same object, so its address holds: the script bindings capture it, and the
  // save list points at unlockedSoils inside it.
  m.resetGlobals = [] { productionGlobal = ProductionGlobals{}; };
  // Read back by the farm when it is made.
  m.savedValues = [] {
    // The plot keys are those farmPlots gives; a plot added there has no saved value in this list
    // until it gets an entry here too.
    const SaveReader at = SaveReader::Farming;
    using T = SaveDocument::Type;
    // The plots are reached by scripts through soilData; an empty plot is a fresh one.
    return SavedValues{
        savedConverted({10, "soil_0", ""}, at, T::Array, Value::array(), [] { return savedSoilPlot("soil_0"); },
                       [](const Value& v) { loadSoilPlot("soil_0", v); }),
        savedConverted({11, "soil_1", ""}, at, T::Array, Value::array(), [] { return savedSoilPlot("soil_1"); },
                       [](const Value& v) { loadSoilPlot("soil_1", v); }),
        savedTexts({12, "unlockedSoils", "unlockedSoils"}, at, &productionGlobal.unlockedSoils, {"soil_0"}),
    };
  };
  return m;
}

}  // namespace fw::game
