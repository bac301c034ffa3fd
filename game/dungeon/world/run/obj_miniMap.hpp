#pragma once
// obj_miniMap: the floor as a grid of room icons in the top-right corner of the interface.
//
//   interface draw   the map drawing (a 330 x 330 surface, 10 x 10 cells of 33 pixels; made
//                    again whenever it is lost) is redrawn from the floor's rooms: the exit
//                    and boss rooms always, any other room once discovered (discovered,
//                    visited or current), with the stub of the hallway to its parent; the
//                    view glides 30 % of the way to the target each frame (per frame, not
//                    scaled by the frame time); a 165-pixel window of the drawing around it
//                    is shown at (930, 0) at 10/11 scale, under the frame sprite
// The gates set the target on each room entered.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_miniMap : public Instance {
  FW_OBJECT(obj_miniMap, Instance)
 public:
  static constexpr double kCellSize = 33;
  static constexpr int kSurfaceSide = 330;

  FW_FIELD(double, cell_size, kCellSize);
  FW_FIELD(double, size, 0.5);  // the window is size x 330 pixels of the drawing
  FW_FIELD(double, targetX, 165);
  FW_FIELD(double, targetY, 165);
  FW_FIELD(double, drawX, 165);
  FW_FIELD(double, drawY, 165);
  FW_FIELD(int, surf, -1);

  void draw() override {}
  void drawGui() override;
  void cleanUp() override;

  // One frame's easing toward the target (also done by drawGui).
  void ease();
  // Redraws the map drawing into the surface (made first when lost).
  void redraw();
};

}  // namespace fw::game
