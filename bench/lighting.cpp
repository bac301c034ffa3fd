// lighting: the light passes on the game's frame path (world into the application surface,
// presented, glFinish), each beside the same world frame drawn without them.
//
//   BM_TownNight     the town at night: a 1280 x 960 room seen through the 320 x 180 view,
//                    obj_lighting with the halo round the player, 120 lamp glows and the
//                    motes streaming
//   BM_DungeonLights the light-and-shadow renderer as the dungeon uses it: 64 shadowed lights
//                    of spr_glow_big (scales 0.25 and 0.5) and 64 overlay lights over about
//                    800 edges (the wall sides of a 40 x 30 tile floor with inner walls and
//                    pillars, and 40 desks), the view scrolling;
//                    one light moving (as the player's does), or all 64 (arg 1)
//   BM_DungeonFurnitureShadows  the same floor's walls alone, and with 30 office furniture
//                    pieces casting their own outlines (the game's furniture shapes), one
//                    light moving: the light pass of each (walls_ms, furnished_ms) and their
//                    ratio; the aim is a ratio of at most 1.3
//
// Counters: lit_ms and unlit_ms (whole frames, GPU work included), ratio (lit / unlit),
// light_cpu_ms (the light pass's own time before the GPU finishes, GL calls included),
// geometry_ms (of that, the polygons and batches alone), light_draw_calls, edges_given and
// edges (after merging). Targets on this machine's software GL: ratio at most 2 in both
// scenes; with all 64 lights moving, light_cpu_ms at most 0.5 and light_draw_calls at most 4.
// Headless: SDL_VIDEODRIVER=offscreen (set below when nothing else is chosen). Data: the sprite
// set of the source tree the build was configured from; FW_SOURCE_DIR in the environment names
// another, and a set without the scenes' sprites skips them with a message naming it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_sprites.hpp"
#include "engine/core/random.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/lights/light_renderer.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/dungeon/world/props/furniture.hpp"
#include "game/core/lighting/light_entities.hpp"
#include "game/core/lighting/obj_lighting.hpp"
#include "game/modules.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Scene {
  std::unique_ptr<fw::gfx::Window> window;
  std::unique_ptr<fw::gfx::Renderer> renderer;
  int tiles = -1, props = -1, glowBig = -1;
  bool ok = false;
  std::string why;  // what failed when not ok
};

Scene& scene() {
  static Scene s = [] {
    Scene sc;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      sc.why = std::string("no GL context: SDL video failed (") + SDL_GetError() + ")";
      return sc;
    }
    // The shipped sprites, found as the other benches find their data: the source tree the
    // build was configured from (FW_SOURCE_DIR), unless the environment names another.
    const char* env = std::getenv("FW_SOURCE_DIR");
    const std::string src = env && *env ? env : FW_SOURCE_DIR;
    fw::sprites().loadManifest(src + "/assets/sprites/manifest.json");
    fw::game::installGameModules();
    fw::game::resetGlobals();
    fw::game::registerGlobals();
    fw::game::registerGameObjects();
    fw::bench::mirrorSpriteSet();
    fw::gfx::WindowConfig wc;
    wc.hidden = true;
    wc.vsync = false;
    sc.window = fw::gfx::Window::create(wc);
    if (!sc.window) {
      sc.why = "no GL context: the window could not be made";
      return sc;
    }
    sc.renderer = fw::gfx::Renderer::create(*sc.window, fw::sprites());
    if (!sc.renderer) {
      sc.why = "no GL context: the renderer could not be made";
      return sc;
    }
    sc.renderer->setApplicationSurfaceSize(320, 180);
    sc.tiles = fw::sprites().find("spr_tiles_town");
    sc.props = fw::sprites().find("spr_cabinet");
    sc.glowBig = fw::sprites().find("spr_glow_big");
    sc.ok = sc.tiles >= 0 && sc.glowBig >= 0;
    if (!sc.ok)
      sc.why = "no spr_tiles_town or spr_glow_big in the sprite set under " + src +
               "/assets/sprites (FW_SOURCE_DIR names the source tree)";
    return sc;
  }();
  return s;
}

// The world under the view: its 16-pixel tiles and a few props.
void drawWorld(Scene& sc, double vx, double vy) {
  const int x0 = static_cast<int>(vx / 16), y0 = static_cast<int>(vy / 16);
  for (int y = y0; y <= y0 + 12; ++y)
    for (int x = x0; x <= x0 + 20; ++x)
      fw::draw_sprite_part(sc.tiles, 0, ((x * 7 + y * 3) % 4) * 16, 0, 16, 16, x * 16, y * 16);
  for (int i = 0; i < 12; ++i) fw::draw_sprite(sc.props, 0, vx + 20 + i * 26, vy + 60 + (i % 3) * 40);
}

void present(Scene& sc) {
  sc.renderer->beginInterface(1280, 720);
  sc.renderer->endFrame();
  glFinish();  // the GPU's share (on llvmpipe, the rasteriser's CPU time)
}

// ---- the town at night ------------------------------------------------------------------------

void BM_TownNight(benchmark::State& state) {
  Scene& sc = scene();
  if (!sc.ok) {
    state.SkipWithError(sc.why.c_str());
    return;
  }
  fw::Runtime rt;
  fw::Runtime::setCurrent(&rt);
  rt.setFixedStep(true);
  fw::RoomDef room;
  room.name = "room_neighborhood";  // a mote room whose motes follow the player
  room.width = 1280;
  room.height = 960;
  fw::LayerDef layer;
  layer.name = "Instances";
  room.layers.push_back(layer);
  rt.addRoom(room);
  rt.start(0);
  fw::game::coreGlobal.GameTime = 16.5 * 3600;  // dusk: the motes stream
  fw::game::coreGlobal._cam_W = 320;
  fw::game::coreGlobal._cam_H = 180;
  auto* light = rt.create<fw::game::obj_lighting>(0, 0);
  for (int i = 0; i < 120; ++i) rt.create<fw::game::obj_lighting_lamp>(40 + (i % 12) * 100, 40 + (i / 12) * 92);
  fw::Instance* player = rt.find(rt.instance_create_layer(640, 480, "Instances", fw::objects().find("obj_player")));
  player->visible = false;
  for (int i = 0; i < 60; ++i) rt.runStep();  // motes on their way
  fw::game::coreGlobal.GameTime = 22 * 3600;   // night, the motes still drifting
  rt.runStep();

  double lit = 0, unlit = 0, lightCpu = 0;
  long n = 0;
  int calls = 0;
  for (auto _ : state) {
    const double vx = 480 + 40 * std::sin(n * 0.05), vy = 400;
    player->x = vx + 160;
    player->y = vy + 90;
    for (int pass = 0; pass < 2; ++pass) {
      const auto t0 = Clock::now();
      sc.renderer->beginFrame();
      fw::camera_apply({vx, vy, 320, 180, 0});
      drawWorld(sc, vx, vy);
      if (pass == 0) {
        const auto l0 = Clock::now();
        const int before = sc.renderer->stats().drawCalls;
        rt.runStep();
        light->draw();
        if (auto* m = light->motes()) m->drawParticles();
        sc.renderer->flush();
        calls = sc.renderer->stats().drawCalls - before;
        lightCpu += msSince(l0);
      }
      present(sc);
      (pass == 0 ? lit : unlit) += msSince(t0);
    }
    ++n;
  }
  state.counters["lit_ms"] = lit / n;
  state.counters["unlit_ms"] = unlit / n;
  state.counters["ratio"] = lit / unlit;
  state.counters["light_cpu_ms"] = lightCpu / n;
  state.counters["light_draw_calls"] = calls;
  state.counters["motes"] = light->motes() ? static_cast<double>(light->motes()->count()) : 0;
  fw::Runtime::setCurrent(nullptr);
}
BENCHMARK(BM_TownNight)->Unit(benchmark::kMillisecond);

// ---- the dungeon's renderer ---------------------------------------------------------------------

// Answers the number of edges given (before merging).
int buildFloor(fw::lights::LightRenderer& lr, bool desks = true) {
  int edges = 0;
  // A 40 x 30 floor: walls round it and through it (with doorways), 40 desks.
  constexpr int W = 40, H = 30;
  std::vector<int> wall(W * H, 0);
  for (int x = 0; x < W; ++x) wall[x] = wall[(H - 1) * W + x] = 1;
  for (int y = 0; y < H; ++y) wall[y * W] = wall[y * W + W - 1] = 1;
  for (int y = 0; y < H; ++y)
    for (int x : {10, 20, 30})
      if (y % 10 != 5) wall[y * W + x] = 1;
  for (int x = 0; x < W; ++x)
    if (x % 10 != 5) wall[15 * W + x] = 1;
  // Pillars of 2 x 2 tiles in each quarter of every room.
  for (int ry = 0; ry < 2; ++ry)
    for (int rx = 0; rx < 4; ++rx)
      for (int p = 0; p < 4; ++p) {
        const int px = rx * 10 + 2 + (p % 2) * 5, py = ry * 15 + 3 + (p / 2) * 7;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) wall[(py + dy) * W + px + dx] = 1;
      }
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (!wall[y * W + x]) continue;
      auto open = [&](int cx, int cy) { return cx >= 0 && cy >= 0 && cx < W && cy < H && !wall[cy * W + cx]; };
      bool any = open(x, y - 1) || open(x + 1, y) || open(x, y + 1) || open(x - 1, y);
      if (!any) continue;
      const auto o = lr.addOccluder(x * 16, y * 16);
      edges += open(x, y - 1) && lr.addOccluderEdge(o, 0, 0, 16, 0);
      edges += open(x + 1, y) && lr.addOccluderEdge(o, 16, 0, 16, 16);
      edges += open(x, y + 1) && lr.addOccluderEdge(o, 16, 16, 0, 16);
      edges += open(x - 1, y) && lr.addOccluderEdge(o, 0, 16, 0, 0);
    }
  for (int i = 0; i < (desks ? 40 : 0); ++i) {
    const auto o = lr.addOccluder(40 + (i % 8) * 72, 40 + (i / 8) * 84);
    lr.addOccluderEdge(o, 0, 0, 24, 0);
    lr.addOccluderEdge(o, 24, 0, 24, 12);
    lr.addOccluderEdge(o, 24, 12, 0, 12);
    lr.addOccluderEdge(o, 0, 12, 0, 0);
    edges += 4;
  }
  return edges;
}

void BM_DungeonLights(benchmark::State& state) {
  Scene& sc = scene();
  if (!sc.ok) {
    state.SkipWithError(sc.why.c_str());
    return;
  }
  const bool allMove = state.range(0) != 0;
  fw::lights::LightRenderer bulb(fw::make_colour_rgb(200, 200, 200)), over(fw::make_colour_rgb(100, 100, 100));
  const int rawEdges = buildFloor(bulb);
  std::vector<fw::lights::LightId> lights;
  std::vector<double> baseX, baseY;
  for (int i = 0; i < 64; ++i) {
    const double x = 24 + (i % 8) * 76, y = 28 + (i / 8) * 56;
    const auto l = bulb.addLight(sc.glowBig, 0, x, y);
    bulb.setLightScale(l, i == 0 ? 0.5 : 0.25);
    bulb.setLightAlpha(l, i == 0 ? 0.3 : 0.5);
    lights.push_back(l);
    baseX.push_back(x);
    baseY.push_back(y);
    const auto o = over.addOverlay(sc.glowBig, 0, x, y);
    over.setOverlayScale(o, i == 0 ? 0.5 : 0.25);
    over.setOverlayAlpha(o, 0.5);
  }
  double lit = 0, unlit = 0, lightCpu = 0, geometry = 0;
  long n = 0;
  int calls = 0;
  for (auto _ : state) {
    const double t = n * 0.02;
    const double vx = 160 + 150 * std::sin(t), vy = 150 + 140 * std::sin(t * 0.7);
    for (std::size_t i = 0; i < lights.size(); ++i)
      if (i == 0 || allMove)
        bulb.setLightPosition(lights[i], baseX[i] + 6 * std::sin(t * 3 + i), baseY[i] + 6 * std::cos(t * 2 + i));
    for (int pass = 0; pass < 2; ++pass) {
      const auto t0 = Clock::now();
      sc.renderer->beginFrame();
      fw::camera_apply({vx, vy, 320, 180, 0});
      drawWorld(sc, vx, vy);
      if (pass == 0) {
        sc.renderer->flush();
        const auto l0 = Clock::now();
        const int before = sc.renderer->stats().drawCalls;
        bulb.update(vx, vy, 320, 180);
        bulb.draw(vx, vy, 320, 180);
        over.update(vx, vy, 320, 180);
        over.draw(vx, vy, 320, 180);
        calls = sc.renderer->stats().drawCalls - before;
        lightCpu += msSince(l0);
        geometry += bulb.stats().geometryMs + over.stats().geometryMs;
      }
      present(sc);
      (pass == 0 ? lit : unlit) += msSince(t0);
    }
    ++n;
  }
  state.counters["lit_ms"] = lit / n;
  state.counters["unlit_ms"] = unlit / n;
  state.counters["ratio"] = lit / unlit;
  state.counters["light_cpu_ms"] = lightCpu / n;
  state.counters["geometry_ms"] = geometry / n;
  state.counters["light_draw_calls"] = calls;
  state.counters["edges_given"] = rawEdges;
  state.counters["edges"] = static_cast<double>(bulb.edgeIndex().size());
  state.counters["lights_drawn"] = bulb.stats().lightsDrawn;
}
BENCHMARK(BM_DungeonLights)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Thirty pieces of the game's furniture kinds in turn, spread over the rooms of the floor.
int addFurniture(fw::lights::LightRenderer& lr) {
  int edges = 0;
  const auto& shapes = fw::game::furnitureShapes();
  for (int i = 0; i < 30; ++i) {
    const fw::game::FurnitureShape& s = shapes[static_cast<std::size_t>(i) % shapes.size()];
    const double x = 56 + (i % 6) * 96, y = 72 + (i / 6) * 88;
    const fw::game::FurnitureOccluder o = fw::game::furniture_occluder(s, x, y, x, y - 28, x + 32, y);
    const auto id = lr.addOccluder(o.x, o.y);
    for (std::size_t k = 0; k < o.points.size(); ++k) {
      const auto& a = o.points[k];
      const auto& b = o.points[(k + 1) % o.points.size()];
      edges += lr.addOccluderEdge(id, a.x, a.y, b.x, b.y);
    }
  }
  return edges;
}

void BM_DungeonFurnitureShadows(benchmark::State& state) {
  Scene& sc = scene();
  if (!sc.ok) {
    state.SkipWithError(sc.why.c_str());
    return;
  }
  fw::lights::LightRenderer walls(fw::make_colour_rgb(200, 200, 200)), furnished(fw::make_colour_rgb(200, 200, 200));
  const int wallEdges = buildFloor(walls, false);
  buildFloor(furnished, false);
  const int pieceEdges = wallEdges + addFurniture(furnished);
  std::vector<fw::lights::LightId> lights[2];
  fw::lights::LightRenderer* both[2] = {&walls, &furnished};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 64; ++i) {
      const auto l = both[r]->addLight(sc.glowBig, 0, 24 + (i % 8) * 76, 28 + (i / 8) * 56);
      both[r]->setLightScale(l, i == 0 ? 0.5 : 0.25);
      both[r]->setLightAlpha(l, 0.5);
      lights[r].push_back(l);
    }
  double ms[2] = {0, 0};
  long n = 0;
  for (auto _ : state) {
    const double t = n * 0.02;
    const double vx = 160 + 150 * std::sin(t), vy = 150 + 140 * std::sin(t * 0.7);
    for (int r = 0; r < 2; ++r) {
      both[r]->setLightPosition(lights[r][0], 24 + 6 * std::sin(t * 3), 28 + 6 * std::cos(t * 2));
      sc.renderer->beginFrame();
      fw::camera_apply({vx, vy, 320, 180, 0});
      drawWorld(sc, vx, vy);
      sc.renderer->flush();
      const auto l0 = Clock::now();
      both[r]->update(vx, vy, 320, 180);
      both[r]->draw(vx, vy, 320, 180);
      sc.renderer->flush();
      ms[r] += msSince(l0);
      present(sc);
    }
    ++n;
  }
  state.counters["walls_ms"] = ms[0] / n;
  state.counters["furnished_ms"] = ms[1] / n;
  state.counters["ratio"] = ms[0] > 0 ? ms[1] / ms[0] : 0;
  state.counters["edges_walls"] = wallEdges;
  state.counters["edges_furnished"] = pieceEdges;
}
BENCHMARK(BM_DungeonFurnitureShadows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
