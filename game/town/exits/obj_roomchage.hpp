#pragma once
// Room exits: areas at doorways, streets and stairs that send the town player through the
// wipe to another room while it stands in them (the wipe places it on arrival).
//
//   obj_roomchage         open while timeSlot_start x 3600 <= GameTime <= timeSlot_end x 3600
//                         (both ends included; the default 0 .. 26 never closes). Each step:
//                         the player in the area, the hour inside the window, no wipe
//                         running: then the targets (the facing the player has now) and a wipe.
//   obj_roomchage_myroom  the house's exits: no hours; shut while the player rides the
//                         delivery vehicle (state "delivery")
//   obj_roomchage_old     the older exit that reacts while it touches the player: inside its
//                         window (default 0 .. 24, shut from midnight) it writes the targets
//                         every step, also while a wipe already runs, and makes a wipe only
//                         when none runs. Writing over a running wipe's targets can turn a
//                         trip elsewhere, so no room places it; it stays for data that names it.
//
// Outside its hours, or while a wipe runs, an exit does nothing at all: no sound, no message.
#include "engine/runtime/object.hpp"
#include "game/town/exits/exit_area.hpp"

namespace fw::game {

class obj_roomchage : public ExitArea {
  FW_OBJECT(obj_roomchage, ExitArea)
 public:
  void step() override;

  FW_FIELD(double, timeSlot_start, 0);  // opening hours, whole or fractional hours of the day
  FW_FIELD(double, timeSlot_end, 26);

  // Whether the clock is inside the opening window now.
  bool open() const;
};

class obj_roomchage_myroom : public ExitArea {
  FW_OBJECT(obj_roomchage_myroom, ExitArea)
 public:
  void step() override;
};

class obj_roomchage_old : public ExitArea {
  FW_OBJECT(obj_roomchage_old, ExitArea)
 public:
  void step() override;

  FW_FIELD(double, timeSlot_start, 0);
  FW_FIELD(double, timeSlot_end, 24);

  bool open() const;
};

// Whether GameTime lies inside start x 3600 .. end x 3600, both ends included.
bool insideHours(double start, double end);

}  // namespace fw::game
