// The tea shop's business day, logic only (no drawing), on one pinned core, in the game's own
// room_beveragesShop_0 with its sprites and tables. Figures reported, never asserted:
//   BM_ShopDay          a whole day at the highest level (20) and comfort (100, the most),
//                       from the door opening to the last guest gone: guests keep arriving,
//                       walk to the counter or a seat, wait, and leave, the waiter fetching
//                       from a cart kept stocked. mean_ms and p99_ms per frame (wanted
//                       <= 0.2), worst_ms (wanted <= 1), frames, arrivals (guests that came),
//                       peak_guests (the most in the shop at once), seated_arrivals, and
//                       ratio_to_empty, the day's mean frame over the empty shop's frame
//   BM_ShopStep/empty   the same room with nobody in it and nobody coming
//   BM_ShopGrids        both 8-pixel path grids built from the room (wanted <= 2 ms)
//   BM_ShopPath         a guest's path from the door to the farthest seat (wanted <= 0.1 ms)
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_sprites.hpp"
#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/grid/astar.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/room.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/modules.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_0_pendingTable.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/shop_layout.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/shop_globals.hpp"

namespace {

namespace g = fw::game;
using S = g::obj_beveragesShop_customer::State;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

g::DataTable table(const std::string& file) {
  return std::make_shared<const fw::files::CsvTable>(
      fw::files::parseCsv(slurp(std::string(FW_SOURCE_DIR) + "/data/" + file), file));
}

// The shop's world: the game's modules, sprites, tables and the business room.
struct ShopScene {
  fw::Runtime rt;
  ShopScene() {
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    fw::log::setQuiet(true);  // the graded guests' debug lines
    g::installGameModules();
    g::resetGlobals();
    g::registerGlobals();
    g::registerGameObjects();
    fw::bench::loadShippedSprites(FW_SOURCE_DIR);
    g::coreGlobal.Localdata_BeveragesShop_Menu = table("BeveragesShop_Menu.csv");
    g::coreGlobal.Localdata_BeveragesShop_Ingredient = table("BeveragesShop_Ingredient.csv");
    g::coreGlobal.Localdata_Reputation_BeveragesShop = table("BeveragesShop_Reputation.csv");
    g::coreGlobal.Localdata_Furniture = table("Customization_furniture.csv");
    g::coreGlobal.Localdata_Items = table("Items.csv");
    g::FinishRecipes_get();
    g::RecipeSprite_load();
    g::shopGlobal.FurnitureData_beveragesShop = g::newGameShopLayout();
    g::shopGlobal.level_favorability_beveragesShop = 20;
    g::shopGlobal.ComfortValue = 100;
    g::coreGlobal.GameTime = 36000;
    fw::RoomDef shop;
    fw::parseTiledRoom(slurp(std::string(FW_SOURCE_DIR) + "/rooms/room_beveragesShop_0.json"), "room_beveragesShop_0",
                       shop, nullptr);
    rt.addRoom(std::move(shop));
    rt.start(0);
  }
  ~ShopScene() {
    fw::Runtime::setCurrent(nullptr);
    g::resetGlobals();
  }
  g::obj_beveragesShop_customer* guest(bool seated) {
    auto* c = rt.create<g::obj_beveragesShop_customer>(260, 212, "Instances");
    c->order = "Beverage_Menu_0000";
    c->orderIndex = 5;
    c->orderSpr = g::recipePicture(c->order);
    c->ifSeated = seated;
    return c;
  }
  // The day stays open and nobody new comes: the scene keeps the guests it was given.
  void holdSpawns() {
    if (auto* ctl = g::shopController()) {
      ctl->totalTimer = 1e9;
      ctl->cusCreatTimer = 1e9;
    }
  }
};

void pinToThisCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  const int cpu = sched_getcpu();
  CPU_SET(cpu < 0 ? 0 : cpu, &set);
  sched_setaffinity(0, sizeof(set), &set);
}

double emptyFrameMs = 0;

void BM_ShopStep(benchmark::State& state) {
  pinToThisCore();
  ShopScene scene;
  scene.holdSpawns();
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.rt.runStep();
    scene.rt.endFrame();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  emptyFrameMs = frames ? total / static_cast<double>(frames) : 0;
  state.counters["mean_ms"] = emptyFrameMs;
}
// The empty shop first, so the day can report its ratio to it.
BENCHMARK(BM_ShopStep)->Arg(0)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// One day from the opening to the settlement screen (or a cap of twice its length).
void BM_ShopDay(benchmark::State& state) {
  pinToThisCore();
  std::vector<double> ms;
  double arrivals = 0, peak = 0;
  for (auto _ : state) {
    ShopScene scene;
    auto* ctl = g::shopController();
    if (!ctl) {
      state.SkipWithError("the shop room made no controller");
      return;
    }
    const long cap = static_cast<long>(ctl->totalTimer) * 2 + 3600;
    ms.clear();
    ms.reserve(static_cast<std::size_t>(cap));
    for (long f = 0; f < cap && !ctl->settled; ++f) {
      // The cart holds a drink, as the player keeps it stocked, so the waiter keeps fetching.
      g::BusinessDay& d = g::businessDay;
      if (!d.cart(0, 0)) d.cart(0, 0) = g::CartDrink{"Beverage_Menu_0000", "spr_menu_milktea", {}};
      const auto t0 = std::chrono::steady_clock::now();
      scene.rt.runStep();
      scene.rt.endFrame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      peak = std::max(peak, static_cast<double>(scene.rt.count<g::obj_beveragesShop_customer>()));
    }
    arrivals = ctl->customerCount;
  }
  const double frames = static_cast<double>(ms.size());
  double total = 0;
  for (double m : ms) total += m;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double mean = frames > 0 ? total / frames : 0;
  state.counters["mean_ms"] = mean;
  state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
  state.counters["worst_ms"] = sorted.empty() ? 0 : sorted.back();
  state.counters["frames"] = frames;
  state.counters["arrivals"] = arrivals;
  state.counters["peak_guests"] = peak;
  if (emptyFrameMs > 0) state.counters["ratio_to_empty"] = mean / emptyFrameMs;
}
BENCHMARK(BM_ShopDay)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShopGrids(benchmark::State& state) {
  pinToThisCore();
  ShopScene scene;
  auto* ctl = g::shopController();
  for (auto _ : state) ctl->buildGrids();
  state.counters["cells"] = static_cast<double>(g::businessDay.aStarMap_beveragesShop.columns() *
                                                g::businessDay.aStarMap_beveragesShop.rows());
}
BENCHMARK(BM_ShopGrids)->Unit(benchmark::kMicrosecond);

void BM_ShopPath(benchmark::State& state) {
  pinToThisCore();
  ShopScene scene;
  const g::BusinessDay& d = g::businessDay;
  // The seat farthest from the door.
  g::Seat far{};
  double best = -1;
  for (const g::Seat& s : d.Seats) {
    const double dist = std::hypot(s.x - 260, s.y - 212);
    if (dist > best) best = dist, far = s;
  }
  std::size_t points = 0;
  for (auto _ : state) {
    auto path = fw::findPath(d.aStarMap_beveragesShop, 260, 212, far.x, far.y - 1, false);
    points = path ? path->points().size() : 0;
    benchmark::DoNotOptimize(path);
  }
  state.counters["path_points"] = static_cast<double>(points);
}
BENCHMARK(BM_ShopPath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
