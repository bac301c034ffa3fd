#pragma once
// obj_cursor: the interface pointer. It follows the mouse while the keyboard or the mouse
// is in use, is steered by the four cursor verbs on a gamepad, and stays put for touch
// (and before any input). Drawn in the interface, above the HUD; the system pointer is
// hidden while it exists and shown again in its clean-up, which runs however it goes
// (destroyed, a room change, a restart, the game's end).
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

struct PointerStep {
  double speed = 8;  // interface pixels per frame unit
  double delta = 1;  // the frame-time factor
  double guiW = 1280, guiH = 720;
};

// One begin step of the pointer at (x, y), by the layer's current source. A diagonal is
// as fast as a straight move; the pointer stays within 0 .. guiW and 0 .. guiH.
void stepPointer(double& x, double& y, const input::Verbs& verbs, const PointerStep& p);

class obj_cursor : public Instance {
  FW_OBJECT(obj_cursor, Instance)
 public:
  FW_FIELD(double, speed, 8);  // interface pixels per frame unit

  void create() override;
  void beginStep() override;
  void draw() override {}  // nothing in the world
  void drawGui() override;
  void cleanUp() override;
};

}  // namespace fw::game
