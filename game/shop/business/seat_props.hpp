#pragma once
// The seats of the older shop rooms, as the older guests of room_beveragesShop use them.
//
//   obj_chair  a chair placed with `type` (the side it is reached from: 0 right, 1 top,
//              2 left, 3 bottom) and `dir` (the seated facing in quarter turns); it shows
//              frame `dir`, and in the two business rooms joins the day's SeatChairs
//   obj_desk   a desk marking a seat of the desks' seat record: `index` is the seat
//              number, the three points (seat, leaving, approach) are its own values. A
//              desk in a business room joins the record as it is made; one without all
//              its points, or with a number below 1 or taken already, is a debug line and
//              left out
#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

class obj_chair : public par_entity {
  FW_OBJECT(obj_chair, par_entity)
 public:
  obj_chair();
  void create() override;
  FW_FIELD(double, type, -1);
  FW_FIELD(double, dir, -1);
  // The point 8 pixels outside the bounding box on the side `type` names, in line with the
  // chair's position; false for a type outside 0..3.
  bool approachPoint(double& ax, double& ay) const;
};

class obj_desk : public par_entity {
  FW_OBJECT(obj_desk, par_entity)
 public:
  obj_desk();
  void create() override;
  void draw() override {}  // a marker: the furniture around it is what shows
  FW_FIELD(double, index, 0);
  // Unset points stay below zero: the room must give all six.
  FW_FIELD(double, seat_x, -1);
  FW_FIELD(double, seat_y, -1);
  FW_FIELD(double, leave_x, -1);
  FW_FIELD(double, leave_y, -1);
  FW_FIELD(double, approach_x, -1);
  FW_FIELD(double, approach_y, -1);
};

// room_beveragesShop or room_beveragesShop_0: where chairs and desks join the day's seats.
bool inBusinessSeatRoom();

}  // namespace fw::game
