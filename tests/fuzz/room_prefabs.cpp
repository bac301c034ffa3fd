// Dungeon room prefabs: any bytes, read as JSON within the document's limits (as the game
// reads it) and then as the prefab document, give a
// library of prefabs within the stated limits, never a crash; a floor planned and built from
// whatever loaded stays on its grid and keeps two gates to a hallway.
#include "engine/core/random.hpp"
#include "engine/files/json.hpp"
#include "game/core/persistence/data_tables.hpp"
#include "game/dungeon/world/generator/floor_build.hpp"
#include "game/dungeon/world/generator/room_data.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace d = fw::game::dungeon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size), nullptr,
                                               {fw::game::kMaxRoomDataValues, fw::game::kMaxRoomDataDepth});
  const d::PrefabLibrary lib = d::parsePrefabLibrary(v, "fuzz");
  fw::fuzz::require(lib.size() <= static_cast<std::size_t>(d::kMaxPrefabs));
  for (const char* type : {"start", "normal", "finish", "boss", "reward"})
    for (const d::Prefab* p : lib.pool(type)) {
      fw::fuzz::require(p->width >= 1 && p->width <= d::kMaxPrefabSide);
      fw::fuzz::require(p->height >= 1 && p->height <= d::kMaxPrefabSide);
      fw::fuzz::require(p->cells.width() == p->width && p->cells.height() == p->height);
      for (int side : p->exitDir) fw::fuzz::require(!p->sideOffsets(side).empty());
      for (int side : p->enterDir) fw::fuzz::require(!p->sideOffsets(side).empty());
    }
  d::DungeonLevel level;
  level.maxDepth = 3;
  level.specialRooms = {{}, {{{"reward"}, false}}, {}};
  fw::Random r(size);
  d::FloorPlan plan = d::planFloor(lib, level, 120, 120, r, size % 2 == 0, 3);
  const d::FloorBuild b = d::buildFloor(plan);
  fw::fuzz::require(b.gates.size() == 2 * plan.hallways.size());
  for (const d::PlannedRoom& room : plan.rooms)
    fw::fuzz::require(room.x1 > 0 && room.y1 > 0 && room.x2 < 118 && room.y2 < 118);
  return 0;
}
