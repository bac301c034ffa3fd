#pragma once
// The furniture of the player's room, all world entities:
//
//   object           interactive  StartNode       key hint                       quest sign           depth
//   obj_door         yes          "empty"         "notic_button_interact"        06:00 .. < 18:30,    base
//                                                 always                         at (x, y - 135)
//   obj_bed          yes          "Guide_sleep"   "notic_button_interact" from   from 18:30, at       base
//                                                 18:30, none before             (x, box top + 32)
//   obj_myroom_bed   yes          "Guide_sleep"   "notic_button_interact" always as obj_bed           -y
//   obj_computer     no           "empty"         none                           base                 base
//   obj_poster       yes          "empty"         the base one                   base                 -y, -500
//                                                                                                     inspected
//
// The door sends the player to the landing (room_livingroom_2F at (244, 52), facing down) and
// shows frame 0 by day, frame 1 from 18:30. A bed opens its StartNode at any hour; what
// sleeping does is that dialogue's content. The door and the beds draw a white outline two
// pixels thick while selected.
//
// The poster zooms: Interact starts inspecting and holds the side-view room's selection
// (obj_myRoom's intState); while inspecting, a copy moves and grows from the poster (scale 1)
// to the middle of the camera's view (scale 3) over 30 frame units; Back puts it away and
// releases the selection.
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

// Draws the sprite with a white outline two pixels thick while selected.
class OutlinedFurniture : public par_entity {
  FW_BASE(OutlinedFurniture, par_entity)
 public:
  void draw() override;
};

class obj_door : public OutlinedFurniture {
  FW_OBJECT(obj_door, OutlinedFurniture)
 public:
  obj_door();
  void step() override;
  void interactive_event() override;
  void notic_button() override;
};

class obj_bed : public OutlinedFurniture {
  FW_OBJECT(obj_bed, OutlinedFurniture)
 public:
  obj_bed();
  void step() override;
  void interactive_event() override;
  void notic_button() override;
};

class obj_myroom_bed : public OutlinedFurniture {
  FW_OBJECT(obj_myroom_bed, OutlinedFurniture)
 public:
  obj_myroom_bed();
  void step() override;
  void endStep() override { depth = -y; }
  void interactive_event() override;
  void notic_button() override;
};

class obj_computer : public par_entity {
  FW_OBJECT(obj_computer, par_entity)
 public:
  obj_computer();
  void notic_button() override {}
};

class obj_poster : public par_entity {
  FW_OBJECT(obj_poster, par_entity)
 public:
  static constexpr double kZoomTime = 30;  // frame units
  static constexpr double kDepthInspected = -500;

  obj_poster();
  void create() override;
  void interactive_event() override;
  void endStep() override;
  void draw() override;

  FW_FIELD(bool, inspecting, false);
  FW_FIELD(double, progress, 0);  // 0 .. 1 of the zoom
  FW_FIELD(double, zoom_x, 0);    // where the copy is drawn now, and its scale
  FW_FIELD(double, zoom_y, 0);
  FW_FIELD(double, zoom_scale, 1);
  double startX = 0, startY = 0, targetX = 0, targetY = 0;
  double startScale = 1, targetScale = 3;

  // Back: stop inspecting, the copy back on the poster, the selection released.
  void putAway();
  // One draw's worth of zoom: progress up by the frame-time factor / 30, position and
  // scale from start to target by it.
  void advanceZoom();
};

// The time the bed's quest sign and hint appear, and the door's evening frame starts (18:30).
inline constexpr double kEvening = 66600;
inline constexpr double kMorning = 21600;

}  // namespace fw::game
