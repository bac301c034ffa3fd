#pragma once
// The light-and-shadow hosts of the dungeon. Each owns one LightRenderer (engine/lights),
// made at its creation and freed at its clean-up; every draw it brings the light map up to
// date for the 320 x 180 world rectangle at the camera's corner (whatever the zoom) and lays
// it over the camera's view, stretched to the view's size.
//
//   obj_bulb        ambient grey 200, hard shadows, no smoothing; drawn at its layer's depth.
//                   Walls, props and fixtures make their static occluders and shadowed
//                   lights on it.
//   obj_bulb_over   ambient grey 100, hard shadows, no smoothing; depth -9000. Overlay
//                   lights (no shadows) go on it.
//
// For hosts (the dungeon's props, fixtures and player): find the room's host with
// bulbRenderer() / bulbOverRenderer(), keep the handles that its add* calls answer, and
// remove them in your own clean-up:
//
//   if (auto* r = bulbRenderer(runtime())) {
//     occ_ = r->addOccluder(x, y);
//     r->addOccluderEdge(occ_, 0, 0, 16, 0);        // relative to the occluder's position
//     light_ = r->addLight(sprite_find("spr_glow_big"), 0, x, y - 4);
//     r->setLightScale(light_, 0.5);
//     r->setLightAlpha(light_, 0.3);
//   }
//   ... cleanUp(): if (auto* r = bulbRenderer(runtime())) { r->removeOccluder(occ_); r->removeLight(light_); }
//
// Occluders are static: register them while the room is being made, before the hosts first
// draw (they are indexed then, and again only after a change).
#include <memory>

#include "engine/lights/light_renderer.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_bulb : public Instance {
  FW_OBJECT(obj_bulb, Instance)
 public:
  static constexpr int kAmbientGrey = 200;
  void create() override;
  void cleanUp() override;
  void draw() override;
  lights::LightRenderer* renderer() { return renderer_.get(); }

 protected:
  void makeRenderer(int grey);
  std::unique_ptr<lights::LightRenderer> renderer_;
};

class obj_bulb_over : public obj_bulb {
  FW_OBJECT(obj_bulb_over, obj_bulb)
 public:
  static constexpr int kAmbientGrey = 100;
  void create() override;
};

// The renderer of the room's first obj_bulb (obj_bulb_over for the second), nullptr when
// the room has no such host.
lights::LightRenderer* bulbRenderer(Runtime& rt);
lights::LightRenderer* bulbOverRenderer(Runtime& rt);

}  // namespace fw::game
