/*
 * Hosts the light maps laid over the dungeon view. Each host builds its renderer at creation,
 * refreshes and draws it at every draw, and destroys it at clean-up; others reach it through the
 * two lookup functions.
 */
#include "game/core/lighting/obj_bulb.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

namespace {
constexpr int kMapW = 320, kMapH = 180;  // the base view, whatever the camera's zoom
}

void obj_bulb::makeRenderer(int grey) {
  renderer_ = std::make_unique<lights::LightRenderer>(make_colour_rgb(grey, grey, grey));
  renderer_->setHardShadows(true);
  renderer_->setSmoothing(false);
}

void obj_bulb::create() { makeRenderer(kAmbientGrey); }
// obj_bulb::create is not called, because inside it kAmbientGrey means the base's 200, not the 100
// used here.
void obj_bulb_over::create() {
  depth = -9000;
  makeRenderer(kAmbientGrey);
}

void obj_bulb::cleanUp() { renderer_.reset(); }

void obj_bulb::draw() {
  if (!renderer_) return;
  renderer_->update(coreGlobal._cam_X, coreGlobal._cam_Y, kMapW, kMapH);
  // Without a camera the map is laid at the stored corner in its own size, 320 x 180.
  const Camera* cam = coreGlobal.vorn_cam >= 0 ? runtime().camera(coreGlobal.vorn_cam) : nullptr;
  if (cam)
    renderer_->draw(cam->x, cam->y, cam->w, cam->h);
  else
    renderer_->draw(coreGlobal._cam_X, coreGlobal._cam_Y, kMapW, kMapH);
}

lights::LightRenderer* bulbRenderer(Runtime& rt) {
  // The plain host only: obj_bulb_over derives from it but is looked for on its own.
  lights::LightRenderer* found = nullptr;
  rt.with(obj_bulb::objectIndex(), [&](Instance& in) {
    if (!found && in.object_index() == obj_bulb::objectIndex()) found = static_cast<obj_bulb&>(in).renderer();
  });
  // The host owns the renderer and frees it at clean-up, so ask again rather than keep this
  // pointer.
  return found;
}

lights::LightRenderer* bulbOverRenderer(Runtime& rt) {
  auto* host = rt.first<obj_bulb_over>();
  return host ? host->renderer() : nullptr;
}

}  // namespace fw::game
