#include "game/core/display/display_backend.hpp"

#include "engine/app/sdl_platform.hpp"

namespace fw::game {

void VirtualDisplay::setWindowSize(PixelSize size) {
  if (size.w > 0 && size.h > 0) window_ = size;
}

void VirtualDisplay::reset(int antialias, bool vsync) {
  antialias_ = antialias;
  vsync_ = vsync;
}

namespace {

// The SDL platform's window and renderer. A run whose window could not be made (or a run
// without the SDL platform) gets a virtual 1920 x 1080 display, the size headless runs
// report by default, so the display logic and its globals stay the same.
class PlatformDisplay : public DisplayBackend {
 public:
  PixelSize display() const override {
    if (gfx::Window* w = win()) return {w->displayWidth(), w->displayHeight()};
    return fallback_.display();
  }
  PixelSize window() const override {
    if (gfx::Window* w = win()) return {w->width(), w->height()};
    return fallback_.window();
  }
  bool fullscreen() const override {
    if (gfx::Window* w = win()) return w->fullscreen();
    return fallback_.fullscreen();
  }
  void setFullscreen(bool on) override {
    if (gfx::Window* w = win()) w->setFullscreen(on);
    fallback_.setFullscreen(on);
  }
  void setWindowSize(PixelSize size) override {
    if (gfx::Window* w = win()) w->setSize(size.w, size.h);
    fallback_.setWindowSize(size);
  }
  void centreWindow() override {
    if (gfx::Window* w = win()) w->centre();
  }
  void reset(int antialias, bool vsync) override {
    if (gfx::Window* w = win()) {
      w->setAntialias(antialias);
      // Headless runs keep running free: no swap ever waits for a display there.
      w->setVsync(vsync && !w->headless());
    }
  }
  void setRenderSurfaceSize(PixelSize size) override {
    if (app::SdlPlatform* p = app::SdlPlatform::current(); p && p->renderer())
      p->renderer()->setApplicationSurfaceSize(size.w, size.h);
  }
  void setGuiSize(PixelSize size) override {
    if (app::SdlPlatform* p = app::SdlPlatform::current()) p->setGuiSize(size.w, size.h);
  }
  bool startWindowed() const override {
    app::SdlPlatform* p = app::SdlPlatform::current();
    return p && p->startWindowed();
  }

 private:
  static gfx::Window* win() {
    app::SdlPlatform* p = app::SdlPlatform::current();
    return p ? p->window() : nullptr;
  }
  VirtualDisplay fallback_;
};

PlatformDisplay& platformDisplay() {
  static PlatformDisplay d;
  return d;
}

DisplayBackend* g_installed = nullptr;

}  // namespace

DisplayBackend& DisplayBackend::current() { return g_installed ? *g_installed : platformDisplay(); }

void DisplayBackend::setCurrent(DisplayBackend* backend) { g_installed = backend; }

}  // namespace fw::game
