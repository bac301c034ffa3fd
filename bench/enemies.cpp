// Enemies on a built night floor: scapegoats in the rooms chasing a player who walks a circle,
// re-planning every 30 frame units, among enemy bullets of both parents. Figures reported,
// never asserted (the process is pinned to one core first):
//   step_40     40 scapegoats and 400 bullets (200 self-moving, 200 fired as a barrage):
//               mean_us and p99_us of one game step, and ratio_to_4 against step_4;
//               the aim is a mean and p99 under 400 us (a quarter of the 1.6 ms dungeon step)
//   step_4      4 scapegoats and 40 bullets: mean_us, p99_us
//   worst_wander  one step in which all 40 scapegoats, each walled into a pocket of its own
//               cell, plan a wander and fail all 22 tries: worst_us and mean_us over the
//               repeats; the aim is under 1 ms (a target it cannot reach answers without
//               searching the grid). relabel_us: the planner's one pass over a grid whose
//               cells changed (walls broken, boxes dropped), paid in the first plan after it
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/enemies/base/enemy_paths.hpp"
#include "game/dungeon/enemies/bullets/par_bullet_enemy.hpp"
#include "game/dungeon/enemies/kinds/scapegoat/obj_enemy_scapegoat.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/modules.hpp"
#include "tests/support/game_sprites.hpp"

namespace g = fw::game;

namespace {

std::string sourceFile(const char* rel) {
  auto text = fw::files::readText(std::string(FW_SOURCE_DIR) + "/" + rel);
  return text ? *text : std::string();
}

// The player as the enemies see it: it walks a circle of 40 px around its start.
class ScriptedPlayer : public fw::Instance {
 public:
  void step() override {
    t += 0.02;
    x = cx + 40 * std::cos(t);
    y = cy + 40 * std::sin(t);
  }
  double cx = 0, cy = 0, t = 0;
};

// An enemy bullet moving itself, as the kinds' bullets do.
class BenchBullet : public g::par_bullet_enemy {
  FW_OBJECT(BenchBullet, g::par_bullet_enemy)
 public:
  void step() override {
    if (!stepBase()) return;
    get_speed(moveSpd);
    x += xSpd * g::coreGlobal.Delta_time;
    y += ySpd * g::coreGlobal.Delta_time;
  }
};

struct Fight {
  fw::Runtime rt;
  g::obj_randomDungeon* gen = nullptr;
  std::vector<g::obj_enemy_scapegoat*> goats;
  std::vector<std::pair<double, double>> floorCells;  // free room cells, centres
  int playerObject = -1;
  fw::Random rng{7};

  Fight(int enemies, int bullets) {
    fw::log::setQuiet(true);
    setenv("FW_SOURCE_DIR", FW_SOURCE_DIR, 0);
    g::installGameModules();
    g::resetGlobals();
    g::registerGlobals();
    g::registerGameObjects();
    fw::objects().add<BenchBullet>();
    fw::test::loadGameSprites();
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    fw::RoomDef def;
    fw::parseTiledRoom(sourceFile("rooms/room_Dungeon.json"), "room_Dungeon", def, nullptr);
    def.instances.clear();
    rt.addRoom(def);
    rt.start(0);
    g::coreGlobal.DunRoomData = fw::files::parseJson(sourceFile("data/DungeonRoomData.json"));
    g::coreGlobal.Localdata =
        std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(sourceFile("data/CSVtest.csv")));
    gen = rt.create<g::obj_randomDungeon>(0, 0);
    rt.create<g::obj_dungeonGame>(0, 0);
    rt.runStep();
    rt.endFrame();
    // Only the bench's own enemies: the floor's are removed.
    rt.destroyObject(g::par_enemy::objectIndex(), false);
    const fw::PathGrid& grid = *g::dungeonGlobal.aStarMap;
    for (const g::DungeonRoom& r : gen->roomList)
      for (int c = r.x1 + 1; c < r.x2; ++c)
        for (int w = r.y1 + 2; w < r.y2; ++w)
          if (!grid.isBlocked({c, w})) floorCells.emplace_back(grid.centreX(c), grid.centreY(w));
    const g::DungeonRoom& first = gen->roomList.front();
    playerObject = fw::objects().findQuiet("bench_player");
    if (playerObject < 0)
      playerObject = fw::objects().addType("bench_player", fw::objects().findQuiet("obj_player_dungeonGame"),
                                           [] { return std::make_unique<ScriptedPlayer>(); });
    auto* p = static_cast<ScriptedPlayer*>(rt.find(rt.instance_create_layer(
        grid.centreX((first.x1 + first.x2) / 2), grid.centreY((first.y1 + first.y2) / 2), "Instances", playerObject)));
    p->cx = p->x;
    p->cy = p->y;
    p->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_player_idle");
    // The goats in the rooms, nearest the player's room first so that many chase.
    std::vector<std::pair<double, double>> near = floorCells;
    std::sort(near.begin(), near.end(), [&](auto a, auto b) {
      return std::hypot(a.first - p->cx, a.second - p->cy) < std::hypot(b.first - p->cx, b.second - p->cy);
    });
    for (int i = 0; i < enemies; ++i) {
      const auto [x, y] = near[static_cast<std::size_t>(i * 3 % near.size())];
      auto* e = rt.get<g::obj_enemy_scapegoat>(
          rt.instance_create_layer(x, y + 7, "Instances", g::obj_enemy_scapegoat::objectIndex()));
      e->contRoom = roomOf(x, y);
      e->Health = 1e9;  // they live through the bench
      goats.push_back(e);
    }
    for (int i = 0; i < bullets; ++i) addBullet(i % 2 == 0);
    for (int i = 0; i < 80; ++i) frame();  // past the fade-in
  }
  ~Fight() { fw::Runtime::setCurrent(nullptr); }

  int roomOf(double x, double y) const {
    for (std::size_t i = 0; i < gen->roomList.size(); ++i) {
      const g::DungeonRoom& r = gen->roomList[i];
      if (x >= r.x1 * 16 && x < (r.x2 + 1) * 16 && y >= r.y1 * 16 && y < (r.y2 + 1) * 16) return static_cast<int>(i);
    }
    return -4;
  }

  void addBullet(bool barrage) {
    const auto [x, y] = floorCells[static_cast<std::size_t>(rng.irandom(static_cast<long long>(floorCells.size()) - 1))];
    const double dir = static_cast<double>(rng.irandom(359));
    if (barrage) {
      auto* b = rt.create<g::par_bullet_barrage_enemy>(x, y);
      b->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_bullet_enemy");
      b->direction = dir;
      b->speed = b->speed_previous = 1.5;
    } else {
      auto* b = rt.create<BenchBullet>(x, y);
      b->sprite_index = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_bullet_enemy");
      b->direction = dir;
      b->moveSpd = 1.5;
    }
  }
  // Bullets that met a wall are replaced, outside the timed step.
  void refill(int bullets) {
    const int have = rt.count<BenchBullet>(), barrage = rt.count<g::par_bullet_barrage_enemy>();
    for (int i = have; i < bullets / 2; ++i) addBullet(false);
    for (int i = barrage; i < bullets / 2; ++i) addBullet(true);
  }
  void frame() {
    rt.runStep();
    rt.endFrame();
  }
};

void pinToOneCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cpu = sched_getcpu();
  CPU_SET(cpu >= 0 ? cpu : 0, &set);
  sched_setaffinity(0, sizeof(set), &set);
}

struct Figures {
  double mean = 0, p99 = 0;
};

Figures run(benchmark::State& state, int enemies, int bullets) {
  pinToOneCore();
  Fight f(enemies, bullets);
  std::vector<double> us;
  for (auto _ : state) {
    state.PauseTiming();
    f.refill(bullets);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    f.frame();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  Figures out;
  for (double u : us) out.mean += u;
  out.mean /= std::max<std::size_t>(1, us.size());
  out.p99 = us.empty() ? 0 : us[us.size() * 99 / 100];
  state.counters["mean_us"] = out.mean;
  state.counters["p99_us"] = out.p99;
  return out;
}

Figures small;

void BM_Step4(benchmark::State& state) { small = run(state, 4, 40); }
BENCHMARK(BM_Step4)->Iterations(2000)->Name("step_4");

void BM_Step40(benchmark::State& state) {
  const Figures big = run(state, 40, 400);
  state.counters["ratio_to_4"] = small.mean > 0 ? big.mean / small.mean : 0;
}
BENCHMARK(BM_Step40)->Iterations(2000)->Name("step_40");

void BM_WorstWander(benchmark::State& state) {
  pinToOneCore();
  Fight f(40, 0);
  fw::PathGrid& grid = *g::dungeonGlobal.aStarMap;
  // Each goat walled into its own cell: every wander target but those in that cell fails.
  for (auto* e : f.goats) {
    const auto c = grid.cellAt(e->x, e->y);
    if (!c) continue;
    for (int dc = -1; dc <= 1; ++dc)
      for (int dr = -1; dr <= 1; ++dr)
        if (dc || dr) grid.block({c->column + dc, c->row + dr});
  }
  // The planner sees the changed grid once (its parts labelled again): timed on its own.
  const auto t0 = std::chrono::steady_clock::now();
  g::enemyPathPlanner().connected(grid, 0, 0, 0, 0);
  const double labelUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  double worst = 0, sum = 0;
  long n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (auto* e : f.goats) e->targetX = e->x + 200;  // far: the first try fails too
    state.ResumeTiming();
    const auto s0 = std::chrono::steady_clock::now();
    for (auto* e : f.goats) e->machine.change("wander");
    f.frame();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - s0).count();
    worst = std::max(worst, us);
    sum += us;
    ++n;
  }
  state.counters["worst_us"] = worst;
  state.counters["mean_us"] = sum / std::max(1L, n);
  state.counters["relabel_us"] = labelUs;
  state.counters["grid_cells"] = static_cast<double>(grid.columns()) * grid.rows();
}
BENCHMARK(BM_WorstWander)->Iterations(50)->Name("worst_wander");

}  // namespace

BENCHMARK_MAIN();
