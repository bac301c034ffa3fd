// The older room prefabs (seven values a cell): any bytes, read as JSON within the document's
// limits and then as the older prefab file, give prefabs within the stated limits, never a
// crash; the floor the oldest generators plan and build from whatever loaded stays on its
// grid, with depths 1 to 5 and two gates to a hallway.
#include "engine/core/random.hpp"
#include "engine/files/json.hpp"
#include "game/core/persistence/data_tables.hpp"
#include "game/dungeon/world/generator/old_floor.hpp"
#include "game/dungeon/world/generator/room_data.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace d = fw::game::dungeon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size), nullptr,
                                               {fw::game::kMaxRoomDataValues, fw::game::kMaxRoomDataDepth});
  const d::PrefabLibrary lib = d::parsePrefabLibrary(v, "fuzz", d::CellFormat::Seven);
  fw::fuzz::require(lib.size() <= static_cast<std::size_t>(d::kMaxPrefabs));
  for (const char* type : {"start", "normal", "finish", "boss"})
    for (const d::Prefab* p : lib.pool(type)) {
      fw::fuzz::require(p->width >= 1 && p->width <= d::kMaxPrefabSide);
      fw::fuzz::require(p->cells.width() == p->width && p->cells.height() == p->height);
    }
  for (d::OldRules rules : {d::OldRules::Old2, d::OldRules::Old}) {
    fw::Random r(size);
    d::FloorPlan plan = d::planOldFloor(lib, 160, 160, r, size % 2 == 0, rules, 3);
    const d::OldFloorBuild b = d::buildOldFloor(plan, rules);
    fw::fuzz::require(b.gates.size() == 2 * plan.hallways.size());
    for (const d::PlannedRoom& room : plan.rooms) {
      fw::fuzz::require(room.x1 > 0 && room.y1 > 0 && room.x2 < 160 && room.y2 < 160);
      fw::fuzz::require(room.depth >= 1 && room.depth <= 5);
    }
  }
  return 0;
}
