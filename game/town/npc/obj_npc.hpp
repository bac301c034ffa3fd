#pragma once
// obj_npc: the body of a scheduled townsperson in the room the player is in. Made by a
// schedule step or by the planner's room start from the record named by `key`, destroyed
// when the townsperson leaves the room or the player does (no body survives a room change).
// While it exists it runs the townsperson's schedule itself, after its state machine.
//
// States, in their order: "initial", "idle", "pathing", "waiting", "flee", "dialogue".
//   pathing   walks the record's path at 0.3 px per frame unit; stops when the player
//             stands in the way (the probe below) and goes to "waiting"
//   waiting   counts the time blocked: 360 frame units, then hurries off ("flee", mood 1);
//             blocked again in the same walk, 180 more (mood 2); angry, it just waits
//   flee      walks at 0.45 with a quicker step, past the player
//   dialogue  faces the player and opens the box at the node its mood picks; afterwards
//             the state it had (or "pathing", calmed, after an annoyed hurry)
// The walk's end (position 1) writes the path's last point into the record, ends the
// schedule step (the waiting npc_run_path) and goes to "idle".
//
// The named bodies (obj_npc_dianzhang, obj_npc_laoshu, obj_npc_rongyuan) add counter and
// leisure states; their rows follow the generic ones. obj_npc2 is a debug body.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/grid/path_follower.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/town/npc/npc_record.hpp"

namespace fw::game {

class obj_npc : public par_entity {
  FW_OBJECT(obj_npc, par_entity)
 public:
  obj_npc();
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  const StateMachine* stateMachine() const override { return &StateMachine_; }

  // The player's Interact on this body.
  void interactive_event() override;
  // Always the chat key hint ("notic_button_chat").
  void notic_button() override;

  FW_FIELD(std::string, key);  // the townsperson's name; "" until its maker sets it
  FW_FIELD(double, direction, 0);
  FW_FIELD(double, previousDir, 0);

  NPC* record() const;
  std::string_view stateName() const { return StateMachine_.current(); }
  // A state by name (the schedule's and the record's): unknown names are a debug line.
  bool changeState(std::string_view name);
  // Starts following `path` from its first point where it lies, stopping at its end; the
  // state sets the speed. Without a path the walk is over at once.
  void startPath(std::shared_ptr<const Path> path, double position = 0);
  PathFollower& follower() { return follower_; }
  const PathFollower& follower() const { return follower_; }
  // The blocked-path probe: whether the town player's box overlaps it.
  bool probeBlocked() const;
  // The probe's rectangle (x1, y1, x2, y2), for the debug body and tests.
  std::array<double, 4> probeRect() const;

  static constexpr double kWalkSpeed = 0.3, kFleeSpeed = 0.45;
  static constexpr double kPatience = 360, kSecondPatience = 180;

 protected:
  // Sets the record's sheet (localImage back to 0 when it changes), shows it, sets the frame.
  void showSheet(int sprite);
  void walkStep(double speed, double animation, bool probe);
  void finishWalk();
  // The generic dialogue: the node, then facing the player and the box.
  virtual void chooseTextNode();
  void openChat();
  void dialogueStep();
  // The counter states' shared mask while they last.
  void useCounterMask(bool on);
  // A counter or leisure state: takes `facing` (negative: keeps its own), shows the standing
  // sheet and animates; with `mask` the counter mask while it lasts; `startNode` (if any)
  // draws the state's start node on entering.
  void addPostState(const char* name, double facing, bool mask, std::function<std::string()> startNode);
  // A post state's Interact: the box at StartNode unless it is "empty".
  void openStartNode();

  StateMachine StateMachine_;
  PathFollower follower_;
  std::string stateBeforeChat_;
};

// Counter states with their start node drawn at random: obj_npc_laoshu ("cakeShop",
// "gameCenter") and obj_npc_rongyuan ("friedSkewersShop").
class obj_npc_laoshu : public obj_npc {
  FW_OBJECT(obj_npc_laoshu, obj_npc)
 public:
  obj_npc_laoshu();
  void endStep() override;
  void interactive_event() override;
};

class obj_npc_rongyuan : public obj_npc {
  FW_OBJECT(obj_npc_rongyuan, obj_npc)
 public:
  obj_npc_rongyuan();
  void endStep() override;
  void interactive_event() override;
};

// The shop manager: "beveragesShop" (her post in the preparation room, her start node by the
// guide's flags and the day) and "kitchen_idle"; her chats pick nodes by room and daytime.
class obj_npc_dianzhang : public obj_npc {
  FW_OBJECT(obj_npc_dianzhang, obj_npc)
 public:
  obj_npc_dianzhang();
  void endStep() override;
  void interactive_event() override;

 protected:
  void chooseTextNode() override;
};

// The start node the manager offers at her post, from the guide's flags and the day.
std::string managerPostNode();
// The node of a chat with the walking or resting manager: by the state before the chat, her
// room and the time of day (06:00 <= t < 18:30 is daytime); "" keeps the record's node.
std::string managerChatNode(std::string_view stateBefore, std::string_view room, double gameTime, int emotion);

// A debug body: runs its record's first step every frame (no states, no pause test) and draws
// the record's sprite with its probe as a filled rectangle.
class obj_npc2 : public obj_npc {
  FW_OBJECT(obj_npc2, obj_npc)
 public:
  void create() override;
  // Placed by a room without a record, it talks as a plain entity: its StartNode.
  void interactive_event() override;
  void notic_button() override;
  void step() override;
  void draw() override;
};

// Global flags of the guide and the shop, read by name (they belong to later modules).
bool globalFlag(std::string_view name);
void setGlobalFlag(std::string_view name, bool v);

}  // namespace fw::game
