#pragma once
// Room exits: areas that send the town player through the wipe to another room while it
// stands in them.
//
//   obj_roomchage          an exit with opening hours: it acts while
//                          timeSlot_start × 3600 ≤ coreGlobal.GameTime ≤ timeSlot_end × 3600
//   obj_roomchage_myroom   the exits of the player's house: no hours, but nothing happens
//                          while the player is on its delivery run ("delivery")
//
// Each step, while the town player's box overlaps the exit's area and no wipe runs, the
// exit sets the travel target from its own values (the facing from the player) and starts
// the wipe. The area is the exit's position and its width × height (a room-placed exit
// takes the size of its Tiled object, 16 × 16 when it has none). target_room names a room
// by index or by name; an exit whose room does not exist does nothing (one debug line when
// it is created).
#include "engine/collision/geometry.hpp"
#include "engine/core/value.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

class obj_player;

class obj_roomchage : public Instance {
  FW_OBJECT(obj_roomchage, Instance)
 public:
  void create() override;
  void step() override;

  FW_FIELD(Value, target_room, Value(-1));  // a room index or a room name; -1: none
  FW_FIELD(double, target_x, 0);
  FW_FIELD(double, target_y, 0);
  FW_FIELD(double, timeSlot_start, 0);  // opening hours, whole or fractional hours
  FW_FIELD(double, timeSlot_end, 26);
  FW_FIELD(double, width, 16);  // the area, room pixels
  FW_FIELD(double, height, 16);

  // The area in room pixels, edges included.
  collision::Box area() const;

 protected:
  // Whether the exit lets this player through now.
  virtual bool opensFor(const obj_player& player) const;

 private:
  int room_ = -4;  // target_room resolved at creation
};

class obj_roomchage_myroom : public obj_roomchage {
  FW_OBJECT(obj_roomchage_myroom, obj_roomchage)

 protected:
  bool opensFor(const obj_player& player) const override;
};

// The town player's box: its sprite's box when it has a sprite, else the 16 × 16 pixels
// around its position.
collision::Box townPlayerBox(const Instance& player);

}  // namespace fw::game
