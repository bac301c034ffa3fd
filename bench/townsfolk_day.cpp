// A whole town day: the clock from 06:00 to the 26:00 cap (72000 game seconds, about 50,350
// frames at 1.43 a frame) with the seven townsfolk's schedules over the game's own rooms and
// paths. The player stands in the business region, which most of them cross, on the spot
// where yang comes in, so one walker waits and hurries past. Figures reported, never asserted:
//   realtime_ratio   game time over wall time (a day is 14 real minutes); wanted >= 200x, that
//                    is the townsfolk's work under 0.08 ms a frame;
//   us_per_frame     wall time of one frame of the whole scene.
// Every sprite of the game is loaded, so each townsperson and the player have their masks.
// The 70 scene copies each schedule ten times (ten of every townsperson, the same tables);
// wanted >= 20x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_sprites.hpp"
#include "engine/runtime/room.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/modules.hpp"
#include "game/town/npc/obj_time_and_NPCBehaviorPlanning.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/town_globals.hpp"

namespace {

namespace g = fw::game;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void addGameRooms(fw::Runtime& rt) {
  const std::string root = std::string(FW_SOURCE_DIR) + "/rooms/";
  std::vector<std::string> names;
  fw::parseRoomList(slurp(root + "rooms.json"), names, nullptr);
  for (const std::string& n : names) {
    fw::RoomDef d;
    if (fw::parseTiledRoom(slurp(root + n + ".json"), n, d, nullptr)) rt.addRoom(std::move(d));
  }
}

void townDay(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  g::installGameModules();
  g::resetGlobals();
  g::registerGlobals();
  g::registerGameObjects();
  // The real sprite set: the townsfolk's and the player's masks block and are blocked as in
  // the game.
  if (fw::bench::loadShippedSprites(FW_SOURCE_DIR) == 0) {
    state.SkipWithError("no sprite set under FW_SOURCE_DIR/assets/sprites");
    return;
  }
  long frames = 0;
  long walkersSeen = 0;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g::resetGlobals();
    fw::Runtime rt;
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    addGameRooms(rt);
    g::coreGlobal.Save = std::make_shared<g::SaveFile>("bench_townsfolk");
    g::coreGlobal.Save->set("GameDays", 2);
    rt.start(rt.findRoom("room_businessRegion"));
    rt.create<g::obj_time_and_NPCBehaviorPlanning>(0, 0);
    // More townsfolk on the same schedules.
    const std::size_t seven = g::townGlobal.NPCMap.size();
    for (int k = 1; k < copies; ++k)
      for (std::size_t i = 0; i < seven; ++i) {
        g::NPC n = g::townGlobal.NPCMap.records()[i];
        n.name += "_" + std::to_string(k);
        g::townGlobal.NPCMap.add(std::move(n));
      }
    rt.create<g::obj_player>(24, 331);  // on yang's way in
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    long f = 0;
    while (g::coreGlobal.GameTime < 93600 && f < 60000) {
      rt.runStep();
      rt.endFrame();
      ++f;
      walkersSeen += static_cast<long>(g::townGlobal.existNPC.size());
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frames += f;
    state.PauseTiming();
    rt.game_end();
    rt.endFrame();
    fw::Runtime::setCurrent(nullptr);
    state.ResumeTiming();
  }
  state.counters["townsfolk"] = 7.0 * copies;
  state.counters["frames_per_day"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["bodies_per_frame"] = static_cast<double>(walkersSeen) / static_cast<double>(frames);
  // The frames' real length at 60 a second over the wall time they took.
  state.counters["realtime_ratio"] = static_cast<double>(frames) / 60.0 / seconds;
  state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(townDay)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
