#pragma once
// obj_gate: one end of a hallway, standing in the wall of the room it opens into (contRoom,
// gateDir 0 north, 1 west, 2 south, 3 east). 48 x 16 pixels, origin top-left, turned to lie
// across its hallway.
//
//   touch     the player's mask on a gate makes it the last gate touched (trigger), and no
//             other
//   passage   (not while paused) the last gate touched, not yet passed (isActi), sees the
//             player's feet cross to its room's side of it; then in order:
//               a room not yet fought with enemies wakes and shuts all its gates with one
//               door sound (an enemy-less room wakes and counts as cleared, but not in
//               the run's cleared-room count);
//               the room becomes the map's current room, its neighbours discovered and the
//               room left visited; the minimap glides to it (map_state_change);
//               this gate is the one passed; the control hints give way
//   animation a shutting or opening gate holds its frame while the game is paused and stops
//             on its last frame
//
// A shut gate is a solid wall (par_wall, Collider set): the player and every walker that
// stops at walls stop at it; open, it lets them through. It keeps the depth of its layer.
//
// Clearing: dungeonRoom_enemyGone (the enemies' bookkeeping calls it) opens the room's gates
// with one door sound once its last enemy is gone, and counts the room cleared.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/room_member.hpp"
#include "game/core/props/walls_and_props.hpp"

namespace fw::game {

struct DungeonRoom;

class obj_gate : public par_wall, public RoomMember {
  FW_OBJECT(obj_gate, par_wall)
 public:
  obj_gate() { Collider = false; }  // open until its room wakes; shut, it blocks walkers
  FW_FIELD(int, contRoom, -1);
  void joinRoom(int room) override { contRoom = room; }
  FW_FIELD(int, gateDir, 0);
  FW_FIELD(bool, trigger, false);   // the gate touched last
  FW_FIELD(bool, isActi, false);    // the gate the player last entered a room through
  bool animationDone = true;  // no shutting animation runs ("animationEnd" by name)
  FW_FIELD_AT(animationEnd, animationDone);

  void create() override;
  void step() override;
  void animationEnd() override;
  void endStep() override {}  // drawn at its layer's depth, not sorted by its feet

  // Moves the map's focus to this gate's room.
  void map_state_change();
  // Shuts or opens the gate, playing its animation from the first frame.
  void setShut(bool shut);

 private:
  bool animating_ = false;
  InstanceId player_;  // the dungeon player as last found (Runtime::firstKept)
};

// Removes an enemy from its room; the last one clears the room (see above).
void dungeonRoom_enemyGone(int room, InstanceId enemy);

}  // namespace fw::game
