#pragma once
// The part every room exit shares: where it leads, the rectangle the player steps into, and
// the trip it starts. The exits themselves (obj_roomchage.hpp) decide when they fire.
//
//   target_room   a room index or a room name; resolved once at creation. An exit whose room
//                 does not exist (yet) stays shut and says so in one debug line.
//   target_x, y   the arrival point in the target room's pixels
//   width, height the area from (x, y), room pixels: a room-placed exit takes the size of its
//                 Tiled rectangle, 16 x 16 when it is a point
//
// The town player is found through core's contract (town_player.hpp): its box is the mask's
// box, the 16 x 16 pixels around its position when it has no mask.
#include <string_view>

#include "engine/collision/geometry.hpp"
#include "engine/core/value.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class ExitArea : public Instance {
  FW_BASE(ExitArea, Instance)
 public:
  void create() override;

  FW_FIELD(Value, target_room, Value(-1));  // a room index or a room name; -1: none
  FW_FIELD(double, target_x, 0);
  FW_FIELD(double, target_y, 0);
  FW_FIELD(double, width, 16);
  FW_FIELD(double, height, 16);

  // The area in room pixels, edges included.
  collision::Box area() const;
  // The room it leads to, -4 when there is none.
  int room() const { return room_; }

 protected:
  // The first town player of the room whose box meets the area, nullptr when none does.
  Instance* playerInside() const;
  // Writes the travel request: the target room and point, the facing the player has now.
  void writeTargets(Instance& player) const;

 private:
  int room_ = -4;
};

// The town player's box: its mask's box, else the 16 x 16 pixels around its position.
collision::Box townPlayerBox(const Instance& player);
// The player's facing in degrees (its "direction" value), 270 when it has none.
double townPlayerFacing(Instance& player);
// The name of the player's state machine's current state, "" without one.
std::string_view townPlayerState(const Instance& player);

}  // namespace fw::game
