// Renderer: surfaces (off-screen targets), the target stack, view projections, read-back.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw::gfx {

// A new colour buffer starts fully transparent. It is cleared through its framebuffer rather
// than filled from a buffer of zeros in memory: a full-screen surface is megabytes that would
// be allocated, zeroed and copied at every start for nothing.
void Renderer::clearNewBuffer() {
  // The scissor box limits glClear as well, so one left on by a clipped draw would leave the rest
  // of the new buffer with undefined pixels.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Fills `s` and marks it alive only when the framebuffer is complete; on failure it is left
// without GL objects. The target stack must not be empty, since the framebuffer binding is moved
// here and then put back to the top target.
bool Renderer::makeSurfaceGl(Surface& s, int w, int h) {
  s.texture = createTexture(w, h, nullptr);
  if (s.texture < 0) return false;
  glGenFramebuffers(1, &s.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                         textures_[static_cast<std::size_t>(s.texture)].gl, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) clearNewBuffer();
  // Put back on both paths, and before the drop below, so the half-made framebuffer is no longer
  // bound when it is deleted.
  bindTarget(targets_.back());
  if (!ok) {
    dropSurfaceGl(s);
    return false;
  }
  s.w = w;
  s.h = h;
  s.alive = true;
  s.serial = nextSurfaceSerial_++;
  return true;
}

// Also takes a half-made surface, as each handle is tested on its own. The slot goes back to its
// defaults (not alive, serial 0) but stays in its vector, so the ids of other surfaces do not
// shift.
void Renderer::dropSurfaceGl(Surface& s) {
  if (s.fbo) glDeleteFramebuffers(1, &s.fbo);
  if (s.texture >= 0) freeTexture(s.texture);
  s = Surface{};
}

int Renderer::createSurface(int w, int h) {
  if (w <= 0 || h <= 0) {
    log::debugf("surface of {}x{} not made", w, h);
    return -1;
  }
  flush();
  Surface s;
  if (!makeSurfaceGl(s, w, h)) {
    log::debugf("surface of {}x{} could not be made", w, h);
    return -1;
  }
  // The first dead slot is reused, except the application surface's: with slot 0 its own and dead,
  // and slot 1 dead, the new surface gets id 1. Otherwise appSurface_ would come to name another
  // owner's surface.
  for (std::size_t i = 0; i < surfaces_.size(); ++i)
    if (!surfaces_[i].alive && static_cast<int>(i) != appSurface_) {
      surfaces_[i] = s;
      return static_cast<int>(i);
    }
  surfaces_.push_back(s);
  return static_cast<int>(surfaces_.size()) - 1;
}

bool Renderer::surfaceExists(int id) const {
  return id >= 0 && id < static_cast<int>(surfaces_.size()) && surfaces_[static_cast<std::size_t>(id)].alive;
}

// Refused for a surface anywhere on the stack, not just on top: popTarget would later bind its
// framebuffer again.
void Renderer::freeSurface(int id) {
  if (!surfaceExists(id)) return;
  for (const Target& t : targets_)
    if (t.surface == id) {
      log::debugf("surface {} freed while it is a draw target; ignored", id);
      return;
    }
  flush();
  dropSurfaceGl(surfaces_[static_cast<std::size_t>(id)]);
}

bool Renderer::resizeSurface(int id, int w, int h) {
  if (!surfaceExists(id) || w <= 0 || h <= 0) return false;
  Surface& s = surfaces_[static_cast<std::size_t>(id)];
  // The same size keeps the pixels and the serial.
  if (s.w == w && s.h == h) return true;
  for (const Target& t : targets_)
    if (t.surface == id) {
      log::debugf("surface {} resized while it is a draw target; ignored", id);
      return false;
    }
  flush();
  // The contents go: a resized surface starts transparent, as a new one does.
  Surface fresh;
  // Made before the old one is dropped, so a failure leaves the old surface and its pixels as they
  // were.
  if (!makeSurfaceGl(fresh, w, h)) return false;
  dropSurfaceGl(s);
  // The id stays, but the serial and the texture id are new, so a TextureRef taken before the
  // resize no longer names this surface.
  s = fresh;
  return true;
}

int Renderer::surfaceWidth(int id) const { return surfaceExists(id) ? surfaces_[static_cast<std::size_t>(id)].w : 0; }
int Renderer::surfaceHeight(int id) const {
  return surfaceExists(id) ? surfaces_[static_cast<std::size_t>(id)].h : 0;
}

std::uint64_t Renderer::surfaceSerial(int id) const {
  return surfaceExists(id) ? surfaces_[static_cast<std::size_t>(id)].serial : 0;
}

TextureRef Renderer::surfaceTexture(int id) const {
  if (!surfaceExists(id)) return {};
  return textureRef(surfaces_[static_cast<std::size_t>(id)].texture);
}

void Renderer::loseSurfaces() {
  flush();
  // Only the bottom target stays, and it is bound before any framebuffer is deleted. The headless
  // window buffer is not in surfaces_ and so survives.
  targets_.resize(1);
  bindTarget(targets_[0]);
  for (Surface& s : surfaces_)
    if (s.alive) dropSurfaceGl(s);
}

void Renderer::setApplicationSurfaceSize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  appW_ = w;
  appH_ = h;
  if (surfaceExists(appSurface_)) resizeSurface(appSurface_, w, h);
}

// Gives the target a view of one world unit per pixel with its origin at (0, 0): a 320x180 surface
// shows the world rectangle 0, 0, 320, 180.
void Renderer::resetTargetView(Target& t) {
  if (t.surface >= 0) {
    t.width = surfaces_[static_cast<std::size_t>(t.surface)].w;
    t.height = surfaces_[static_cast<std::size_t>(t.surface)].h;
  } else {
    t.width = window_.width();
    t.height = window_.height();
  }
  t.vx = t.vy = 0;
  t.vw = t.width;
  t.vh = t.height;
  t.vangle = 0;
  t.projection = orthoProjection(0, 0, t.width, t.height, 0, t.surface < 0);
  // Numbers come from one counter shared by all targets, so two different projections never carry
  // the same revision.
  t.revision = ++projectionRevision_;
}

GLuint Renderer::windowFramebuffer() {
  if (!window_.headless()) return 0;
  const int w = window_.width(), h = window_.height();
  // A change of window size remakes the buffer, which drops the frame drawn so far. The new
  // framebuffer is left bound, so callers bind the one they want afterwards.
  if (!windowBuffer_.alive || windowBuffer_.w != w || windowBuffer_.h != h) {
    if (windowBuffer_.alive) dropSurfaceGl(windowBuffer_);
    // Made without binding a target in between: makeSurfaceGl binds the current target
    // afterwards, which would come back here.
    windowBuffer_.texture = createTexture(w, h, nullptr);
    glGenFramebuffers(1, &windowBuffer_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, windowBuffer_.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           textures_[static_cast<std::size_t>(windowBuffer_.texture)].gl, 0);
    clearNewBuffer();
    windowBuffer_.w = w;
    windowBuffer_.h = h;
    windowBuffer_.alive = true;
  }
  return windowBuffer_.fbo;
}

void Renderer::bindTarget(const Target& t) {
  glBindFramebuffer(GL_FRAMEBUFFER, t.surface >= 0 ? surfaces_[static_cast<std::size_t>(t.surface)].fbo : windowFramebuffer());
  glViewport(0, 0, t.width, t.height);
}

// On false nothing was pushed, so a popTarget to match it would take off an earlier target.
bool Renderer::pushTarget(int surface) {
  if (!surfaceExists(surface)) {
    log::debugf("surface {} does not exist; target not set", surface);
    return false;
  }
  // Quads still in the batch belong to the old target and would otherwise be drawn into the new
  // one.
  flush();
  Target t;
  t.surface = surface;
  resetTargetView(t);
  targets_.push_back(t);
  bindTarget(targets_.back());
  return true;
}

bool Renderer::popTarget() {
  if (targets_.size() <= 1) {
    log::debug("surface_reset_target with no surface target set");
    return false;
  }
  flush();
  targets_.pop_back();
  // The window may have been resized while a surface was the target.
  if (targets_.back().surface < 0 &&
      (targets_.back().width != window_.width() || targets_.back().height != window_.height())) {
    // Copied because the reset overwrites the view. If a 1280x720 window showing 0, 0, 1280, 720
    // has grown to 1920x1080, the same world rectangle then fills the larger viewport.
    const Target keep = targets_.back();
    resetTargetView(targets_.back());
    setView(keep.vx, keep.vy, keep.vw, keep.vh, keep.vangle);
  }
  // Every shader re-reads the projection of the target it now draws to.
  targets_.back().revision = ++projectionRevision_;
  bindTarget(targets_.back());
  return true;
}

int Renderer::currentTarget() const { return targets_.back().surface; }

void Renderer::setView(double x, double y, double w, double h, double angle) {
  // The batch holds world positions, so what is already in it must be drawn under the old
  // projection.
  flush();
  Target& t = targets_.back();
  t.vx = x;
  t.vy = y;
  t.vw = w;
  t.vh = h;
  t.vangle = angle;
  t.projection = orthoProjection(x, y, w, h, angle, t.surface < 0);
  t.revision = ++projectionRevision_;
}

Rect Renderer::view() const {
  const Target& t = targets_.back();
  return Rect{t.vx, t.vy, t.vw, t.vh};
}

double Renderer::viewAngle() const { return targets_.back().vangle; }

void Renderer::clear(Colour c, double a) {
  // Earlier draws must land before the clear, or they would appear on top of it.
  flush();
  if (!rasterise_) return;
  const Rgba p = rgbaOf(c, a);
  glClearColor(p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

Image Renderer::readTarget() {
  flush();
  const Target& t = targets_.back();
  Image img(t.width, t.height);
  // A row of four-byte pixels is a multiple of 4 bytes at any width (3 pixels make 12), so GL's
  // default pack alignment adds no padding.
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  // The window's rows come bottom-up; surfaces are kept top-down already.
  return t.surface < 0 ? img.flippedVertically() : img;
}

Image Renderer::readWindow() {
  flush();
  const int w = window_.width(), h = window_.height();
  Image img(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  // Later batches draw into whatever is bound, so the current target has to come back after the
  // read.
  bindTarget(targets_.back());
  return img.flippedVertically();
}

Image Renderer::readSurface(int id) {
  if (!surfaceExists(id)) return {};
  // Brings in draws still waiting in the batch when this surface is the current target.
  flush();
  const Surface& s = surfaces_[static_cast<std::size_t>(id)];
  Image img(s.w, s.h);
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glReadPixels(0, 0, s.w, s.h, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  bindTarget(targets_.back());
  return img;
}

}  // namespace fw::gfx
