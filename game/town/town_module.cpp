#include "game/town/town_module.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/town/collision/register.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/core/game/day_end.hpp"
#include "game/town/exits/register.hpp"
#include "game/town/npc/npc_steps.hpp"
#include "game/town/npc/obj_manager.hpp"
#include "game/town/npc/obj_npc.hpp"
#include "game/town/npc/obj_time_and_NPCBehaviorPlanning.hpp"
#include "game/town/props/register.hpp"
#include "game/town/rooms/register.hpp"
#include "game/town/town_globals.hpp"

namespace fw::game {

namespace {

Value npcTextNodeChange(DialogueArgs a) {
  const Value id = dialogueArg(a, 0), field = dialogueArg(a, 1), n = dialogueArg(a, 2);
  if (!id.isString() || !field.isString() || !n.isNumber()) {
    log::debug("npc_textNode_change: expects (townsperson id, field name, largest number)");
    return {};
  }
  npc_textNode_change(id.str(), field.str(), static_cast<int>(n.real()));
  return {};
}

// The game manager's first step: a new game plays the opening; a saved one wakes the
// player in their room, held by the trip that brings it there (or by the game manager).
void firstRoomOfRun(Runtime& rt) {
  if (coreGlobal.GameDays == 0) {
    int opening = rt.findRoom("room_opening");
    if (opening >= 0) rt.room_goto(opening);
    return;
  }
  if (auto* player = rt.create<obj_player>(0, 0, "Instances")) {
    InstanceId owner;
    if (auto* wipe = rt.first<obj_transition>())
      owner = wipe->id();
    else if (auto* game = rt.first<obj_game>())
      owner = game->id();
    player->lock(owner);
  }
  int myroom = rt.findRoom("room_myroom");
  coreGlobal.target_room = myroom;
  coreGlobal.target_x = 144;
  coreGlobal.target_y = 120;
  coreGlobal.target_direction = 0;
  if (myroom >= 0) rt.room_goto(myroom);
}

// A town player in every room but the manager's own; the town path grid on the first
// entry to room_huge.
//
// A player made here (the one kept through a dungeon run is dropped as the run ends) comes
// in as a carried one would: at the travel's target, with its walking layer and the camera's
// anchor, and held by the wipe still uncovering the room, which lets it go idle at its end.
void townRoomStart(Runtime& rt) {
  const std::string& room = rt.roomName();
  if (room != "room_parent" && !rt.exists<obj_player>())
    if (auto* player = rt.create<obj_player>(0, 0, "Instances")) {
      player->roomStart();
      if (auto* wipe = rt.first<obj_transition>()) player->lock(wipe->id());
    }
  if (room == "room_huge" && !townGlobal.aStarMap_town) {
    const int cols = rt.room_width() / 16, rows = rt.room_height() / 16;
    auto grid = std::make_shared<PathGrid>(0, 0, cols, rows, 16, 16);
    int layer = rt.layer_get_id("Collision");
    // A cell is blocked when the collision layer has a tile at the cell's top-left pixel.
    for (int i = 0; i < cols; ++i)
      for (int j = 0; j < rows; ++j)
        if (rt.tilemap_get_at_pixel(layer, 16.0 * i, 16.0 * j) != 0) grid->block({i, j});
    townGlobal.aStarMap_town = grid;
  }
}

// The town players as the interface shows them: state, place and the energy bar.
std::vector<PlayerStatus> townPlayers() {
  std::vector<PlayerStatus> out;
  if (Runtime* rt = Runtime::currentPtr())
    rt->each<obj_player>([&](obj_player& p) {
      PlayerStatus s;
      s.id = p.id();
      s.state = std::string(p.stateName());
      s.x = p.x;
      s.y = p.y;
      s.drawX = p.drawX;
      s.drawY = p.drawY;
      s.energy = p.accEnergy;
      s.energyMax = p.accEnergyMax;
      out.push_back(s);
    });
  return out;
}

}  // namespace

GameModule townModule() {
  GameModule m;
  m.name = "town";
  m.registerObjects = [] {
    ObjectRegistry& o = objects();
    setTownPlayerObject(o.add<obj_player>());
    services().players["town"] = townPlayers;
    // The item bar's "useTools"(tool key, tool level): the player swings the tool.
    services().itemUse["useTools"] = [](std::span<const Value> args) {
      Runtime* rt = Runtime::currentPtr();
      obj_player* player = rt ? rt->first<obj_player>() : nullptr;
      if (!player) return;
      player->toolKey = args.size() > 0 ? args[0].str() : std::string();
      player->toolLevel = args.size() > 1 ? args[1] : Value("1");
      player->setStateNamed("useTools");
    };
    o.add<obj_time_and_NPCBehaviorPlanning>();
    o.add<obj_npc>();
    o.add<obj_npc_rongyuan>();
    o.add<obj_npc_laoshu>();
    o.add<obj_npc_dianzhang>();
    o.add<obj_npc2>();
    o.add<obj_manager>();
    o.add<obj_manager2>();
    o.add<obj_manager3>();
    o.add<obj_manager4>();
    o.add<obj_manager5>();
    o.add<obj_manager6>();
    dayEndHooks().townsfolk = buildTownsfolk;
    registerExitObjects();
    registerTownPropObjects();
    registerMyRoomObjects();
    registerCollisionObjects();
  };
  m.registerDialogueFunctions = [](dialogue::Runner& c) { c.registerFunction("npc_textNode_change", npcTextNodeChange); };
  m.bindGlobals = [](VarRegistry& r) { townGlobal.bind(r); };
  m.resetGlobals = [] { townGlobal = TownGlobals{}; };
  m.seedFromSave = [](SaveFile&) { townGlobal.aStarMap_town.reset(); };
  m.savedValues = [] {
    Value firstLines = Value::record();  // each townsperson's first daily line
    for (const char* npc : kTownsfolk) firstLines.rec().set(npc, std::string(npc) + "_daily_first");
    return SavedValues{savedConverted({24, "npc_dailyText", "NPC_dailyText"}, SaveReader::DayClock,
                                      SaveDocument::Type::Record, firstLines, dailyTextsValue, setDailyTexts,
                                      [](const Value& v) {
                                        if (!v.isRecord()) return false;
                                        setDailyTexts(v);
                                        return true;
                                      })};
  };
  m.firstStep = firstRoomOfRun;
  m.roomStart = townRoomStart;
  return m;
}

}  // namespace fw::game
