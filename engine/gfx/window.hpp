#pragma once
// Window: the SDL2 window with its OpenGL 3.3 core context.
//
// Headless runs use the same code on SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen,
// EGL underneath): rendering and read-back work with no display and no X server. That driver
// has no real display, so the display size comes from setDisplaySize() (the runner's
// --display flag) and full screen is emulated by sizing the window to the display.
#include <memory>
#include <string>

struct SDL_Window;

namespace fw::gfx {

struct WindowConfig {
  std::string title = "Fizzlewick";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;   // tests and tools render without showing a window
  int antialias = 0;     // multisample count of the window's framebuffer (0 or 2, 4, 8)
};

class Window {
 public:
  // nullptr, with the reason in `error`, when SDL video or the GL context cannot start.
  static std::unique_ptr<Window> create(const WindowConfig& config, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable area in pixels.
  int width() const;
  int height() const;
  void setSize(int w, int h);
  void centre();
  int x() const;
  int y() const;

  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }

  void setVsync(bool on);
  bool vsync() const { return vsync_; }
  // Multisampling is fixed when the window is made; a new value is kept for the next window.
  void setAntialias(int samples) { antialias_ = samples; }
  int antialias() const { return antialias_; }

  // The display's size: the override when one is set, else the desktop mode of the display
  // the window is on.
  int displayWidth() const;
  int displayHeight() const;
  // Sets (w, h > 0) or clears (0, 0) the display size override.
  void setDisplaySize(int w, int h);

  bool headless() const { return headless_; }
  void setTitle(const std::string& title);
  void swap();
  SDL_Window* sdl() const { return window_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false, vsync_ = true, headless_ = false;
  int antialias_ = 0;
  int displayW_ = 0, displayH_ = 0;   // override
  int windowedW_ = 0, windowedH_ = 0; // size to return to when full screen ends (headless)
};

}  // namespace fw::gfx
