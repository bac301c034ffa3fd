#pragma once
// DisplayBackend: what the camera needs of the window and the display, behind one small
// interface so that the display logic runs the same with a real window, offscreen, or with
// no video at all (and so tests can give it any display size).
//
//   PlatformDisplay  the SDL platform's window, renderer and interface layer (the default)
//   VirtualDisplay   a display that only remembers what it was told: the stand-in when the
//                    run has no window, and the display of the tests
//
// current() answers the backend installed with setCurrent(), else the platform's.
#include "game/core/display/display_metrics.hpp"

namespace fw::game {

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  virtual PixelSize display() const = 0;  // the display's size in pixels
  virtual PixelSize window() const = 0;   // the window's drawable size in pixels
  virtual bool fullscreen() const = 0;
  virtual void setFullscreen(bool on) = 0;
  // The size the window has while not full screen (a full-screen window keeps the display's).
  virtual void setWindowSize(PixelSize size) = 0;
  virtual void centreWindow() = 0;
  // Multisampling level and vertical sync of the display.
  virtual void reset(int antialias, bool vsync) = 0;
  // The surface the world is drawn into, in pixels.
  virtual void setRenderSurfaceSize(PixelSize size) = 0;
  // The interface layer's coordinate size.
  virtual void setGuiSize(PixelSize size) = 0;
  // The run was asked to start in a window whatever the settings say.
  virtual bool startWindowed() const { return false; }

  static DisplayBackend& current();
  // Installs a backend (nullptr: back to the platform's); the caller keeps it alive.
  static void setCurrent(DisplayBackend* backend);
};

class VirtualDisplay : public DisplayBackend {
 public:
  explicit VirtualDisplay(PixelSize display = {1920, 1080}) : display_(display) {}

  PixelSize display() const override { return display_; }
  PixelSize window() const override { return fullscreen_ ? display_ : window_; }
  bool fullscreen() const override { return fullscreen_; }
  void setFullscreen(bool on) override { fullscreen_ = on; }
  void setWindowSize(PixelSize size) override;
  void centreWindow() override { ++centred_; }
  void reset(int antialias, bool vsync) override;
  void setRenderSurfaceSize(PixelSize size) override { surface_ = size; }
  void setGuiSize(PixelSize size) override { gui_ = size; }
  bool startWindowed() const override { return startWindowed_; }

  // What it was told, for the run's own reading and for tests.
  PixelSize renderSurface() const { return surface_; }
  PixelSize gui() const { return gui_; }
  int timesCentred() const { return centred_; }
  int antialias() const { return antialias_; }
  bool vsync() const { return vsync_; }
  void setDisplay(PixelSize display) { display_ = display; }
  void setStartWindowed(bool on) { startWindowed_ = on; }

 private:
  PixelSize display_;
  PixelSize window_{1280, 720};
  PixelSize surface_{1280, 720};
  PixelSize gui_{1280, 720};
  bool fullscreen_ = false;
  bool startWindowed_ = false;
  bool vsync_ = false;
  int antialias_ = 0;
  int centred_ = 0;
};

}  // namespace fw::game
