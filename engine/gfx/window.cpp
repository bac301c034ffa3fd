#include "engine/gfx/window.hpp"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.hpp"
#include "engine/gfx/gl.hpp"

namespace fw::gfx {

std::unique_ptr<Window> Window::create(const WindowConfig& config, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why + ": " + SDL_GetError();
    return nullptr;
  };
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL video");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Drawing is 2D, in order: no depth or stencil buffer behind the window.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, config.antialias > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, config.antialias > 0 ? config.antialias : 0);

  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->headless_ = driver && std::strcmp(driver, "offscreen") == 0;
  w->antialias_ = config.antialias;

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
  // The offscreen driver's EGL surface keeps the size the window is made with, and the
  // renderer draws into a framebuffer of its own there: the window starts at one pixel, so
  // that surface takes no memory, and takes its real size once the context is made.
  w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w->headless_ ? 1 : config.width, w->headless_ ? 1 : config.height, flags);
  if (!w->window_) return fail("cannot make the window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail("cannot make an OpenGL 3.3 core context");
  SDL_GL_MakeCurrent(w->window_, w->context_);
  if (w->headless_) SDL_SetWindowSize(w->window_, config.width, config.height);
  w->windowedW_ = config.width;
  w->windowedH_ = config.height;
  w->setVsync(config.vsync);
  if (config.fullscreen) w->setFullscreen(true);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

int Window::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::setSize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  windowedW_ = w;
  windowedH_ = h;
  // A full-screen window keeps the display's size; the new size applies when it leaves.
  if (!fullscreen_) SDL_SetWindowSize(window_, w, h);
}

void Window::centre() {
  const int idx = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(idx), SDL_WINDOWPOS_CENTERED_DISPLAY(idx));
}

int Window::x() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return x;
}

int Window::y() const {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  return y;
}

void Window::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  if (headless_) {
    // The offscreen driver ignores full screen: stand in for it with a display-sized window.
    if (on) {
      windowedW_ = width();
      windowedH_ = height();
      SDL_SetWindowSize(window_, displayWidth(), displayHeight());
    } else {
      SDL_SetWindowSize(window_, windowedW_, windowedH_);
    }
    return;
  }
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    log::debugf("full screen {} failed: {}", on ? "on" : "off", SDL_GetError());
}

void Window::setVsync(bool on) {
  vsync_ = on;
  // Adaptive sync first where it exists, then plain; a driver without either runs free.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

int Window::displayWidth() const {
  if (displayW_ > 0) return displayW_;
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &m) == 0) return m.w;
  return width();
}

int Window::displayHeight() const {
  if (displayH_ > 0) return displayH_;
  SDL_DisplayMode m;
  if (SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &m) == 0) return m.h;
  return height();
}

void Window::setDisplaySize(int w, int h) {
  displayW_ = w > 0 && h > 0 ? w : 0;
  displayH_ = w > 0 && h > 0 ? h : 0;
  if (fullscreen_ && headless_) SDL_SetWindowSize(window_, displayWidth(), displayHeight());
}

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace fw::gfx
