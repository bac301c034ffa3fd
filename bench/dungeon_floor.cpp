// The night's floor: planning and building it from the shipped prefabs and level row, and a
// game step of a built floor whose rooms all sleep. Figures reported, never asserted:
//   plan_build   over 1,000 seeds: p50_ms, p99_ms, max_ms of one plan and build, passes per
//                seed (mean and max) and how often the pass cap was reached (capped); the
//                aim is p99 under 20 ms with the cap never reached
//   fixed, old4, old3, old2, old   the shipped level's fixed layout and each earlier
//                generator over the same 1,000 seeds: p50_ms, p99_ms and p99 as a ratio to
//                the live generator's (ratio_to_live); the aim is p99 under 20 ms each
//   step         one game step of room_Dungeon with its floor built, every room asleep:
//                us per step, and its ratio to a step of the same room without a floor;
//                the aim is under 0.2 ms
//   step_furnished  the same step with the first room furnished and awake: 40 breakable
//                props, 30 furniture pieces and 8 wall lamps on the light hosts; us per step
//                and us_over_floor (what they add to the sleeping floor's step); the aim is
//                under 0.1 ms added
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/dungeon/world/props/furniture.hpp"
#include "game/dungeon/world/generator/floor_build.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/generator/old_floor.hpp"
#include "game/dungeon/world/generator/room_data.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/modules.hpp"

namespace d = fw::game::dungeon;

namespace {

std::string sourceFile(const char* rel) {
  auto text = fw::files::readText(std::string(FW_SOURCE_DIR) + "/" + rel);
  return text ? *text : std::string();
}

d::DungeonLevel shippedLevel(const d::PrefabLibrary& lib) {
  auto table = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(sourceFile("data/CSVtest.csv")));
  return d::readDungeonLevel(table, "34", lib);
}

double liveP99 = 0;

void BM_PlanAndBuild(benchmark::State& state) {
  fw::log::setQuiet(true);
  const d::PrefabLibrary lib = d::parsePrefabLibrary(fw::files::parseJson(sourceFile("data/DungeonRoomData.json")));
  const d::DungeonLevel level = shippedLevel(lib);
  std::vector<double> ms;
  double passes = 0, maxPasses = 0, capped = 0;
  for (auto _ : state) {
    ms.clear();
    passes = maxPasses = capped = 0;
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
      fw::Random r(seed);
      const auto t0 = std::chrono::steady_clock::now();
      d::FloorPlan plan = d::planFloor(lib, level, 208, 208, r, seed % 2 == 0);
      d::FloorBuild built = d::buildFloor(plan);
      benchmark::DoNotOptimize(built.occluders.data());
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      passes += plan.passes;
      maxPasses = std::max(maxPasses, static_cast<double>(plan.passes));
      capped += plan.accepted ? 0 : 1;
    }
  }
  std::sort(ms.begin(), ms.end());
  liveP99 = ms[ms.size() * 99 / 100];
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["max_ms"] = ms.back();
  state.counters["passes_mean"] = passes / 1000;
  state.counters["passes_max"] = maxPasses;
  state.counters["capped"] = capped;
}
BENCHMARK(BM_PlanAndBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// One floor of another layout per seed, timed over 1,000 seeds.
template <typename Floor>
void timeFloors(benchmark::State& state, Floor floor) {
  std::vector<double> ms;
  for (auto _ : state) {
    ms.clear();
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
      fw::Random r(seed);
      const auto t0 = std::chrono::steady_clock::now();
      floor(r, seed);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  const double p99 = ms[ms.size() * 99 / 100];
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = p99;
  state.counters["ratio_to_live"] = liveP99 > 0 ? p99 / liveP99 : 0;
}

void BM_FixedLayout(benchmark::State& state) {
  fw::log::setQuiet(true);
  const d::PrefabLibrary lib = d::parsePrefabLibrary(fw::files::parseJson(sourceFile("data/DungeonRoomData.json")));
  const d::FixedLayout layout = d::parseFixedLayout(lib.fixedLayouts().get("34"), lib, "34");
  timeFloors(state, [&](fw::Random& r, std::uint64_t) {
    d::FloorPlan plan = d::planFixedFloor(lib, layout, 208, 208, r);
    benchmark::DoNotOptimize(d::buildFloor(plan).occluders.data());
  });
}
BENCHMARK(BM_FixedLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Old4AndOld3(benchmark::State& state) {
  fw::log::setQuiet(true);
  const d::PrefabLibrary lib = d::parsePrefabLibrary(fw::files::parseJson(sourceFile("data/DungeonRoomData.json")));
  const d::DungeonLevel level = shippedLevel(lib);
  const auto rules = state.range(0) == 4 ? d::PlanRules::Old4 : d::PlanRules::Old3;
  d::BuildRules build;
  build.lightAndWindow = false;
  build.lengthenCap = d::kRoomBig;
  build.antiSilhouette = rules == d::PlanRules::Old4;
  build.hallwayOnGround = rules == d::PlanRules::Old3;
  timeFloors(state, [&](fw::Random& r, std::uint64_t seed) {
    d::FloorPlan plan = d::planFloor(lib, level, 208, 208, r, seed % 2 == 0, d::kPassCap, rules);
    benchmark::DoNotOptimize(d::buildFloor(plan, build).occluders.data());
  });
}
BENCHMARK(BM_Old4AndOld3)->Arg(4)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Old2AndOld(benchmark::State& state) {
  fw::log::setQuiet(true);
  const d::PrefabLibrary lib = d::parsePrefabLibrary(fw::files::parseJson(sourceFile("data/DungeonRoomData_old.json")),
                                                     "DungeonRoomData_old.json", d::CellFormat::Seven);
  const auto rules = state.range(0) == 2 ? d::OldRules::Old2 : d::OldRules::Old;
  timeFloors(state, [&](fw::Random& r, std::uint64_t seed) {
    d::FloorPlan plan = d::planOldFloor(lib, 208, 208, r, seed % 2 == 0, rules);
    benchmark::DoNotOptimize(d::buildOldFloor(plan, rules).gates.data());
  });
}
BENCHMARK(BM_Old2AndOld)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// room_Dungeon from its file, entered with the run's controllers (and, for the floor scene,
// the generator) created as the room would.
struct Night {
  fw::Runtime rt;
  explicit Night(bool floor) {
    fw::log::setQuiet(true);
    fw::game::installGameModules();
    fw::game::resetGlobals();
    fw::game::registerGlobals();
    fw::game::registerGameObjects();
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    fw::RoomDef def;
    fw::parseTiledRoom(sourceFile("rooms/room_Dungeon.json"), "room_Dungeon", def, nullptr);
    def.instances.clear();
    rt.addRoom(def);
    rt.start(0);
    fw::game::coreGlobal.DunRoomData = fw::files::parseJson(sourceFile("data/DungeonRoomData.json"));
    fw::game::coreGlobal.Localdata =
        std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(sourceFile("data/CSVtest.csv")));
    if (floor) rt.create<fw::game::obj_randomDungeon>(0, 0);
    rt.create<fw::game::obj_dungeonGame>(0, 0);
    rt.runStep();
    rt.endFrame();
  }
  ~Night() { fw::Runtime::setCurrent(nullptr); }
};

double stepMicros(benchmark::State& state, bool floor) {
  Night n(floor);
  double total = 0;
  long steps = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    n.rt.runStep();
    n.rt.endFrame();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
  }
  return total / std::max(1L, steps);
}

double emptyStepUs = 0;
double floorStepUs = 0;

void BM_StepEmptyRoom(benchmark::State& state) {
  emptyStepUs = stepMicros(state, false);
  state.counters["us_per_step"] = emptyStepUs;
}
BENCHMARK(BM_StepEmptyRoom);

void BM_StepSleepingFloor(benchmark::State& state) {
  const double us = stepMicros(state, true);
  floorStepUs = us;
  state.counters["us_per_step"] = us;
  state.counters["ratio_to_empty"] = emptyStepUs > 0 ? us / emptyStepUs : 0;
}
BENCHMARK(BM_StepSleepingFloor);

void BM_StepFurnishedRoom(benchmark::State& state) {
  Night n(true);
  fw::Runtime& rt = n.rt;
  auto* gen = rt.first<fw::game::obj_randomDungeon>();
  if (!gen || gen->roomList.empty()) {
    state.SkipWithError("no floor");
    return;
  }
  rt.create<fw::game::obj_bulb>(0, 0, "Lighting");
  rt.create<fw::game::obj_bulb_over>(0, 0, "Lighting");
  const fw::game::DungeonRoom& room = gen->roomList.front();
  const double x0 = room.x1 * 16.0 + 24, y0 = room.y1 * 16.0 + 48;
  const double w = (room.x2 - room.x1 - 2) * 16.0, h = (room.y2 - room.y1 - 3) * 16.0;
  auto place = [&](const char* name, int i, int count) {
    const int object = fw::objects().findQuiet(name);
    if (object < 0) return;
    const double fx = (i % 8 + 0.5) / 8, fy = (i / 8 % 5 + 0.5) / 5;
    rt.instance_create_layer(x0 + fx * w + (count % 3) * 2, y0 + fy * h, "Instances", object);
  };
  const char* props[] = {"obj_crate", "obj_box", "obj_chair_dungeon", "obj_partitionWall_2", "obj_fishTank_dungeon"};
  for (int i = 0; i < 40; ++i) place(props[i % 5], i, 0);
  const auto& shapes = fw::game::furnitureShapes();
  for (int i = 0; i < 30; ++i) place(shapes[static_cast<std::size_t>(i) % shapes.size()].object, i, 1);
  const char* lamps[] = {"obj_light_dungeon_top", "obj_light_dungeon_bottom", "obj_light_dungeon_left",
                         "obj_light_dungeon_right"};
  for (int i = 0; i < 8; ++i) place(lamps[i % 4], i * 5, 2);
  rt.runStep();
  rt.endFrame();
  double total = 0;
  long steps = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    rt.runStep();
    rt.endFrame();
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    ++steps;
  }
  const double us = total / std::max(1L, steps);
  state.counters["us_per_step"] = us;
  state.counters["us_over_floor"] = floorStepUs > 0 ? us - floorStepUs : 0;
  state.counters["instances"] = static_cast<double>(rt.instanceCount());
}
BENCHMARK(BM_StepFurnishedRoom);

}  // namespace

BENCHMARK_MAIN();
