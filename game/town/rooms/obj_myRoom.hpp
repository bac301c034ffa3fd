#pragma once
// The player's room and its two controllers (a room holds one of them):
//
//   obj_myroom_controller    the room the player walks about in. First step: the day-night
//                            light off. Every step while the game runs: the morning guides.
//                            Room end: the light back on; the camera handed back to the
//                            player's anchor ("SMOOTH_TO_TARGET") if something else had it.
//   obj_myRoom               the side view: the player figure is not walked. Left_Select and
//                            Right_Select step a selection through the room's world entities
//                            (the bed first, then the rest by ascending x; wrapping), Interact
//                            uses the selected one. The camera follows obj_cameraFollow_myroom.
//   obj_cameraFollow_myroom  the side view's camera anchor: 0.2 of the way to its target each
//                            step (unscaled), snapping within 0.5; targets (160, 90) in the
//                            middle of the list, (160, 260) at the bed, (280, 90) at the last.
//   obj_myRoom_deprecated    the old arrangement mode over a 3 x 3 grid of obj_cell markers;
//                            nothing places it
//
// obj_myRoom, step by step:
//   create       lists the entities (entityXList, entityMap), selects the first computer,
//                clears intState; camera "FOLLOW_TARGET" on the anchor (made when the room
//                has none); the menus' touch layout
//   first step   the town player and the day-night light off
//   step         paused: nothing. The morning guides; then, with no dialogue box, no wipe and
//                intState clear: the selection keys (hover sound), Interact (the door's sound
//                on the door, interactive or not), and the key hint of the selection (hidden
//                first, so an entity without one shows none)
//   room end     the player and the light back; the camera on the player's anchor; the
//                walking touch layout
#include <map>
#include <vector>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw {
class Runtime;
}

namespace fw::game {

class par_entity;

class obj_myroom_controller : public Instance {
  FW_OBJECT(obj_myroom_controller, Instance)
 public:
  void step() override;
  void roomEnd() override;
  void draw() override {}

 private:
  bool started_ = false;
};

class obj_cameraFollow_myroom : public Instance {
  FW_OBJECT(obj_cameraFollow_myroom, Instance)
 public:
  static constexpr double kFactor = 0.2;

  void create() override;
  void step() override;
  void draw() override {}
  // The target for a selection at `index` of a list of `count` entries.
  void retarget(int index, int count);

  FW_FIELD(double, xTo, 160);
  FW_FIELD(double, yTo, 90);
};

class obj_myRoom : public Instance {
  FW_OBJECT(obj_myRoom, Instance)
 public:
  void create() override;
  void step() override;
  void roomEnd() override;
  void draw() override {}

  // Sets select on the entity at the selected x and clears it on every other.
  void update_choice();
  // The entity selected now, nullptr when the list is empty.
  par_entity* selected() const;

  std::vector<double> entityXList;             // the bed's x first, then the rest ascending
  std::map<double, InstanceId> entityMap;      // x -> the first entity listed at that x
  FW_FIELD(int, curEntity, 0);                 // index into entityXList
  FW_FIELD(bool, intState, false);             // the selection holds still while set

 private:
  void moveSelection(int by);
  bool started_ = false;
};

class obj_cell : public Instance {
  FW_OBJECT(obj_cell, Instance)
 public:
  obj_cell();
  void step() override;
  void draw() override;

  FW_FIELD(int, index, 0);  // column index mod 3, row index div 3
};

class obj_myRoom_deprecated : public Instance {
  FW_OBJECT(obj_myRoom_deprecated, Instance)
 public:
  void step() override;
  void draw() override {}

  FW_FIELD(bool, arranging, false);  // the arrangement mode is on
  FW_FIELD(int, column, 0);
  FW_FIELD(int, row, 2);  // starts at column 0 of the bottom row
  int current() const { return row * 3 + column; }
};

// The town player put away (the side view) or back; nothing before the town registers it.
void setTownPlayersActive(Runtime& rt, bool on);
// Hands the camera back to the player's anchor (obj_cameraFollow_player), "SMOOTH_TO_TARGET".
void cameraBackToPlayer();

}  // namespace fw::game
