// The tea shop's business day, logic only (no drawing), on one pinned core, in the game's own
// room_beveragesShop_0 with its sprites and tables. Figures reported, never asserted:
//   BM_ShopStep/busy    a day at level 20 and comfort 100 with every seat taken, 6 guests in
//                       the order queue, 6 standing and the waiter fetching: mean_ms per
//                       frame (wanted <= 0.2) and worst_ms (wanted <= 1), and ratio_to_empty,
//                       the busy frame over the empty shop's frame
//   BM_ShopStep/empty   the same room with nobody in it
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

#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/grid/astar.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/room.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "engine/sprites/sprite_set.hpp"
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

void loadSprites() {
  static const bool loaded = [] {
    if (fw::cache::root().empty()) fw::cache::setRoot(fw::cache::defaultRoot());
    fw::loadManifestCached(fw::sprites(), std::string(FW_SOURCE_DIR) + "/assets/sprites/manifest.json");
    return true;
  }();
  (void)loaded;
  fw::assets().reset();
  for (int i = 0; i < fw::sprites().count(); ++i) {
    const fw::SpriteInfo* s = fw::sprites().get(i);
    fw::SpriteMeta m;
    m.name = s->name;
    m.width = s->width;
    m.height = s->height;
    m.frames = s->frameCount();
    m.xorigin = s->xorigin;
    m.yorigin = s->yorigin;
    m.bboxLeft = s->bbox.left;
    m.bboxTop = s->bbox.top;
    m.bboxRight = s->bbox.right;
    m.bboxBottom = s->bbox.bottom;
    m.fps = s->fps;
    m.precise = s->mask == fw::MaskKind::Precise;
    fw::assets().addSprite(m);
  }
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
    loadSprites();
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
  // Every seat taken, six in the order queue, six standing, the waiter fetching.
  void fill() {
    g::BusinessDay& d = g::businessDay;
    for (std::size_t i = 0; i < d.Seats.size(); ++i) {
      auto* c = guest(true);
      c->seat = d.Seats[i];
      c->seatIndex = static_cast<double>(i);
      c->seat_x = c->seat.x;
      c->seat_y = c->seat.y;
      d.seatCurrentList.push_back(static_cast<int>(i));
      c->setState(S::seat_wait);
    }
    for (int i = 0; i < 6; ++i) guest(false)->setState(S::queue_order);
    for (int i = 0; i < 6; ++i) guest(false)->setState(S::queue_wait);
    d.cart(0, 0) = g::CartDrink{"Beverage_Menu_0000", "spr_menu_milktea", {}};
    g::employee_get_target();
    holdSpawns();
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
  const bool busy = state.range(0) != 0;
  pinToThisCore();
  ShopScene scene;
  if (busy) scene.fill();
  else scene.holdSpawns();
  double worst = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    scene.rt.runStep();
    scene.rt.endFrame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    worst = std::max(worst, ms);
    total += ms;
    ++frames;
  }
  const double mean = frames ? total / static_cast<double>(frames) : 0;
  if (!busy) emptyFrameMs = mean;
  state.counters["mean_ms"] = mean;
  state.counters["worst_ms"] = worst;
  state.counters["guests"] = static_cast<double>(g::businessDay.cusCurrentList.size());
  if (busy && emptyFrameMs > 0) state.counters["ratio_to_empty"] = mean / emptyFrameMs;
}
// The empty shop first, so the busy one can report its ratio to it.
BENCHMARK(BM_ShopStep)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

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
