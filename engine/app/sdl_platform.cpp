#include "engine/app/sdl_platform.hpp"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "engine/audio/sound_bank.hpp"
#include "engine/cache/cache.hpp"
#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/sprites/sprite_cache.hpp"
#include "engine/sprites/sprite_set.hpp"
#include "engine/textdraw/textdraw.hpp"

namespace fw::app {

namespace {
SdlPlatform* g_current = nullptr;
// What a headless run reports as its display when --display does not say (the offscreen
// driver's own mode is an arbitrary 1024 x 768): the interface's own 1280 x 720, four times
// the world view, so a default headless frame is the game's layout pixel for pixel.
constexpr int kHeadlessDisplayW = 1280, kHeadlessDisplayH = 720;
}  // namespace

SdlPlatform::SdlPlatform() = default;
SdlPlatform::~SdlPlatform() { shutdown(); }

SdlPlatform* SdlPlatform::current() { return g_current; }

bool SdlPlatform::startWindowed() const { return app_ && app_->options().windowed; }

bool SdlPlatform::init(App& app) {
  InputPlatform::init(app);
  const Options& o = app.options();
  // Built assets (linked shaders among them, for the renderer made below) are kept in the
  // per-user cache folder between runs.
  if (cache::root().empty()) cache::setRoot(cache::defaultRoot());
  if (o.headless) {
    // No display and no sound card needed: offscreen GL through EGL, OpenAL's null device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::debugf("SDL could not start: {}", SDL_GetError());
  } else {
    sdlStarted_ = true;
  }

  gfx::WindowConfig cfg;
  cfg.hidden = o.headless;
  cfg.vsync = !o.headless;
  std::string err;
  if (sdlStarted_) window_ = gfx::Window::create(cfg, &err);
  if (!window_) {
    log::debugf("no window: {} (the game runs without drawing)", err);
  } else {
    if (o.displayW > 0) {
      window_->setDisplaySize(o.displayW, o.displayH);
    } else if (o.headless) {
      window_->setDisplaySize(kHeadlessDisplayW, kHeadlessDisplayH);
    }
    renderer_ = gfx::Renderer::create(*window_, sprites(), &err);
    if (!renderer_) log::debugf("no renderer: {} (the game runs without drawing)", err);
    // --no-draw keeps the renderer (every query, surface and size answers as when drawing)
    // and only stops it from rasterising.
    if (renderer_ && o.noDraw) renderer_->setRasterise(false);
    textdraw_attach(renderer_.get());
  }
  if (!o.headless) devices_.openGamepads();

  audio::Mixer::Options mo;
  mixer_ = std::make_unique<audio::Mixer>(mo);
  audio::Mixer::setCurrent(mixer_.get());

  Runtime& rt = app.runtime();
  rt.drawSelfHook = [this](Instance& in) { drawInstanceSprite(in); };
  rt.drawLayerHook = [this](const Layer& l) { drawLayer(l); };
  rt.drawLayerRunHook = [this](std::span<const Layer* const> run) { drawLayerRun(run); };
  g_current = this;
  return true;
}

void SdlPlatform::loadAssets(App&) {
  if (auto manifest = files::gamePath("assets/sprites/manifest.json")) {
    // The frames' pixels stay in the cache until their atlas page is painted (the shared
    // pages usually come painted from there too): a start holds none of them.
    int problems = loadManifestCached(sprites(), manifest->string(), {.framesOnFile = true});
    if (problems > 0) log::debugf("sprites: {} problems in the manifest", problems);
  }
  // The runtime sees the same sprites under the same indexes.
  for (int i = 0; i < sprites().count(); ++i) {
    const SpriteInfo* s = sprites().get(i);
    SpriteMeta m;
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
    m.precise = s->mask == MaskKind::Precise;
    assets().addSprite(m);
  }
  if (auto dir = files::gamePath("assets/sounds")) {
    audio::SoundBank bank = audio::loadSoundBank(*dir, {.useCache = true, .streamMusic = true, .deferEffects = true});
    mixer_->addSounds(bank);
    for (const audio::SoundAsset& s : bank.sounds) assets().add(AssetKind::Sound, s.name);
  }
}

void SdlPlatform::setGuiSize(int w, int h) {
  guiW_ = std::max(1, w);
  guiH_ = std::max(1, h);
}

void SdlPlatform::updatePointerTransform() {
  if (!window_) return;
  gfx::Rect area = gfx::letterbox(guiW_, guiH_, window_->width(), window_->height());
  devices_.setWindowSize(window_->width(), window_->height());
  devices_.setGuiSize(guiW_, guiH_);
  devices_.setWindowToGui(area.x, area.y, area.w > 0 ? guiW_ / area.w : 1.0);
}

bool SdlPlatform::beginFrame() {
  InputPlatform::beginFrame();
  if (!sdlStarted_) return true;
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (devices_.handleSdlEvent(e)) continue;
    if (e.type == SDL_QUIT) open = false;
  }
  updatePointerTransform();
  return open;
}

void SdlPlatform::beginWorldDraw() {
  if (!renderer_) return;
  drawing_ = true;
  renderer_->beginFrame();
  Runtime& rt = app_->runtime();
  const View& v0 = rt.view(0);
  if (const Camera* cam = rt.camera(v0.camera); cam && v0.enabled) {
    camera_apply(ViewCamera{cam->x, cam->y, cam->w, cam->h, cam->angle});
  } else {
    camera_apply(ViewCamera{0, 0, static_cast<double>(rt.room_width()), static_cast<double>(rt.room_height()), 0});
  }
  const RoomDef* def = rt.roomDef(rt.room());
  draw_clear(static_cast<Colour>(def ? def->colour : clearColour_));
}

void SdlPlatform::beginGuiDraw() {
  if (!renderer_) return;
  renderer_->beginInterface(guiW_, guiH_);
}

void SdlPlatform::endDraw() {
  if (renderer_) renderer_->flush();
}

bool SdlPlatform::screenshot(const std::string& pngPath) {
  return renderer_ && renderer_->rasterise() && screen_save(pngPath);
}

void SdlPlatform::finish() {
  if (renderer_) renderer_->finish();
}

void SdlPlatform::present() {
  if (renderer_ && drawing_) renderer_->endFrame();
  drawing_ = false;
  textdraw_tick();
  if (mixer_) mixer_->update();
}

void SdlPlatform::shutdown() {
  if (g_current == this) g_current = nullptr;
  textdraw_attach(nullptr);
  if (app_) {
    app_->runtime().drawSelfHook = nullptr;
    app_->runtime().drawLayerHook = nullptr;
    app_->runtime().drawLayerRunHook = nullptr;
  }
  if (audio::Mixer::currentPtr() == mixer_.get()) audio::Mixer::setCurrent(nullptr);
  // Closing the sound device waits for its mixing thread to wake from its period (about
  // 12 ms of sleep) and needs nothing of the window: it runs beside the GL teardown.
  std::thread soundClose;
  if (audio::Mixer* closing = mixer_.release()) {
    try {
      soundClose = std::thread([closing] { delete closing; });
    } catch (const std::system_error&) {
      delete closing;  // no thread to spare: closed here
    }
  }
  renderer_.reset();
  window_.reset();
  if (soundClose.joinable()) soundClose.join();
  devices_.closeGamepads();
  if (sdlStarted_) {
    SDL_Quit();
    sdlStarted_ = false;
  }
}

void SdlPlatform::drawInstanceSprite(Instance& in) {
  draw_sprite_ext(in.sprite_index, in.image_index, in.x, in.y, in.image_xscale, in.image_yscale, in.image_angle,
                  static_cast<Colour>(in.image_blend), in.image_alpha);
}

void SdlPlatform::drawLayerRun(std::span<const Layer* const> run) {
  if (!renderer_ || !renderer_->occlusion() || run.size() < 2) {
    for (const Layer* l : run) drawLayer(*l);
    return;
  }
  // First what each image layer after the first would surely paint over (a probe draws
  // nothing: the renderer only records the covers), then each layer drawn without what the
  // layers after it cover. Nothing runs between the probe and the drawing, so every layer is
  // drawn where it was probed.
  const std::size_t n = run.size();
  runCovers_.clear();
  runCoverStart_.assign(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    runCoverStart_[i] = runCovers_.size();
    if (i == 0 || run[i]->def.type != LayerType::Image) continue;
    renderer_->beginCoverProbe();
    drawLayer(*run[i]);
    renderer_->endCoverProbe(runCovers_);
  }
  runCoverStart_[n] = runCovers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t from = runCoverStart_[i + 1];
    renderer_->setCovered(std::span<const gfx::PixelRect>(runCovers_).subspan(from));
    drawLayer(*run[i]);
  }
  renderer_->setCovered({});
}

void SdlPlatform::drawLayer(const Layer& l) {
  const LayerDef& d = l.def;
  if (d.type == LayerType::Tiles) {
    int sheet = assets().findQuiet(AssetKind::Sprite, d.tileset);
    if (sheet < 0) return;
    const int cols = std::max(1, d.tilesetColumns > 0 ? d.tilesetColumns : sprite_get_width(sheet) / std::max(1, d.cellW));
    // Only the cells the current view can show: a large room (the dungeon floor is 208 x 208 cells
    // on eleven layers) would otherwise queue every cell each frame. A turned view is covered by
    // the square around its circle; one cell of margin keeps partly visible edge cells.
    int cx0 = 0, cy0 = 0, cx1 = d.cols, cy1 = d.rows;
    if (renderer_ && d.cellW > 0 && d.cellH > 0) {
      const gfx::Rect v = renderer_->view();
      double x0 = v.x, y0 = v.y, x1 = v.x + v.w, y1 = v.y + v.h;
      if (renderer_->viewAngle() != 0) {
        const double cxm = (x0 + x1) / 2, cym = (y0 + y1) / 2, r = std::hypot(v.w, v.h) / 2;
        x0 = cxm - r, x1 = cxm + r, y0 = cym - r, y1 = cym + r;
      }
      auto cell = [](double p, int size, int lo, int hi) {
        const double c = std::floor(p / size);
        return c < lo ? lo : c > hi ? hi : static_cast<int>(c);
      };
      cx0 = cell(x0, d.cellW, 0, d.cols);
      cy0 = cell(y0, d.cellH, 0, d.rows);
      cx1 = cell(x1, d.cellW, -1, d.cols - 1) + 1;
      cy1 = cell(y1, d.cellH, -1, d.rows - 1) + 1;
      cx0 = std::max(0, cx0 - 1), cy0 = std::max(0, cy0 - 1);
      cx1 = std::min(d.cols, cx1 + 1), cy1 = std::min(d.rows, cy1 + 1);
    }
    for (int cy = cy0; cy < cy1; ++cy)
      for (int cx = cx0; cx < cx1; ++cx) {
        int t = d.cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(d.cols) + static_cast<std::size_t>(cx)];
        if (t == 0) continue;  // the tileset's empty tile
        draw_sprite_part(sheet, 0, (t % cols) * d.cellW, (t / cols) * d.cellH, d.cellW, d.cellH, cx * d.cellW,
                         cy * d.cellH);
      }
  } else if (d.type == LayerType::Image) {
    int spr = assets().findQuiet(AssetKind::Sprite, d.image);
    if (spr < 0) return;
    if (d.htiled && d.vtiled) {
      draw_sprite_tiled(spr, 0, d.xoffset, d.yoffset);
    } else if (d.htiled || d.vtiled) {
      // Repeat along one axis only, over the part of the room the view shows.
      const double w = sprite_get_width(spr), h = sprite_get_height(spr);
      if (w <= 0 || h <= 0 || !renderer_) return;
      const gfx::Rect v = renderer_->view();
      const double step = d.htiled ? w : h;
      const double offset = d.htiled ? d.xoffset : d.yoffset;
      const double lo = d.htiled ? v.x : v.y, hi = lo + (d.htiled ? v.w : v.h);
      for (double p = offset + std::floor((lo - offset) / step) * step; p < hi; p += step)
        draw_sprite(spr, 0, d.htiled ? p : d.xoffset, d.htiled ? d.yoffset : p);
    } else {
      draw_sprite(spr, 0, d.xoffset, d.yoffset);
    }
  }
}

}  // namespace fw::app
