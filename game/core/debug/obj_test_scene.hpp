#pragma once
// obj_test_scene: a showcase of the drawing platform, shown by the start-up title until the
// real title screen exists and used by the drawing checks: tiles, an animated character,
// the outline shader on a selected prop, a surface drawn into and shown, and rich text in
// Chinese and English with animated tags in a wrapped box.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_test_scene : public Instance {
  FW_OBJECT(obj_test_scene, Instance)
 public:
  void create() override;
  void step() override;
  void draw() override;
  void drawGui() override;
  void cleanUp() override;

 private:
  void paintSurface();
  int surface_ = -1;
  double t_ = 0;
};

}  // namespace fw::game
