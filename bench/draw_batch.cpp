// draw_batch: 20,000 sprite draws a frame through the batcher, the game's whole frame path
// (world into the application surface, presented letterboxed, an interface layer over it).
// Reports time per frame and the counters draw_calls (goal: at most 8) and vertices.
// Headless: SDL_VIDEODRIVER=offscreen (set below when nothing else is chosen).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/random.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace {

struct Scene {
  std::unique_ptr<fw::gfx::Window> window;
  std::unique_ptr<fw::gfx::Renderer> renderer;
  std::vector<int> sprites;
  bool ok = false;
};

Scene& scene() {
  static Scene s = [] {
    Scene sc;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return sc;
    const char* src = std::getenv("FW_SOURCE_DIR");
    fw::sprites().loadManifest(std::string(src ? src : ".") + "/assets/sprites/manifest.json");
    fw::gfx::WindowConfig wc;
    wc.hidden = true;
    wc.vsync = false;
    sc.window = fw::gfx::Window::create(wc);
    if (!sc.window) return sc;
    sc.renderer = fw::gfx::Renderer::create(*sc.window, fw::sprites());
    if (!sc.renderer) return sc;
    // World-sized art only (characters, tiles, props, cursors): the interface glyphs are
    // drawn in the interface layer, not 20,000 times magnified in the world.
    for (int i = 0; i < fw::sprites().count(); ++i)
      if (fw::sprites().get(i)->width <= 32 && fw::sprites().get(i)->height <= 32) sc.sprites.push_back(i);
    sc.ok = true;
    return sc;
  }();
  return s;
}

// One frame: `count` sprites of mixed kinds, frames, scales and angles in the world, a few
// shapes, and an interface layer with glyphs and a panel.
void frame(Scene& sc, int count, fw::Random& rng) {
  auto& r = *sc.renderer;
  r.beginFrame();
  fw::camera_apply({0, 0, 320, 180, 0});
  const int n = static_cast<int>(sc.sprites.size());
  for (int i = 0; i < count; ++i) {
    const int spr = sc.sprites[static_cast<std::size_t>(i % n)];
    fw::draw_sprite_ext(spr, i & 3, rng.random(320), rng.random(180), (i & 1) ? 1 : -1, 1, (i % 7 == 0) ? 15 : 0,
                        fw::c_white, 1);
  }
  fw::draw_set_colour(fw::c_yellow);
  fw::draw_rectangle(10, 10, 60, 30, true);
  r.beginInterface(1280, 720);
  fw::draw_sprite_stretched(fw::sprite_find("spr_panel"), 0, 900, 500, 360, 200);
  for (int i = 0; i < 20; ++i) fw::draw_sprite_ext(fw::sprite_find("spr_vk_F"), 0, 60 + i * 50, 680, 0.6, 0.6, 0, fw::c_white, 1);
  r.endFrame();
}

void BM_SpriteFrame(benchmark::State& state) {
  Scene& sc = scene();
  if (!sc.ok) {
    state.SkipWithError("no GL context (SDL video or renderer failed)");
    return;
  }
  fw::Random rng(7);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    frame(sc, count, rng);
    glFinish();  // count the GPU's share (on llvmpipe, the rasteriser's CPU time)
  }
  state.counters["draw_calls"] = sc.renderer->lastFrame().drawCalls;
  state.counters["vertices"] = sc.renderer->lastFrame().vertices;
  state.counters["sprites"] = count;
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SpriteFrame)->Arg(20000)->Unit(benchmark::kMillisecond);

// The batcher alone: building 20,000 quads, no frame, nothing drawn until the end.
void BM_BatchBuild(benchmark::State& state) {
  Scene& sc = scene();
  if (!sc.ok) {
    state.SkipWithError("no GL context (SDL video or renderer failed)");
    return;
  }
  fw::Random rng(7);
  const int s = fw::surface_create(320, 180);
  fw::surface_set_target(s);
  const int n = static_cast<int>(sc.sprites.size());
  for (auto _ : state) {
    for (int i = 0; i < 20000; ++i)
      fw::draw_sprite(sc.sprites[static_cast<std::size_t>(i % n)], 0, rng.random(320), rng.random(180));
    sc.renderer->resetStats();
    sc.renderer->flush();
  }
  state.counters["draw_calls"] = sc.renderer->stats().drawCalls;
  fw::surface_reset_target();
  fw::surface_free(s);
  state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_BatchBuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
