#pragma once
// obj_player: the town player. It walks in eight directions, rolls, reaches the world
// entities near it (the nearest interactive one is selected, shows its key hint and runs its
// interaction on Interact) and, with nothing in reach, uses the item in hand. One instance
// exists at a time; the game manager makes it, and it lives across room changes keeping its
// state, facing, collision layer and fields.
//
// Everything it does is one named-state machine that the rest of the game drives:
//   idle (first)    stands; walking input turns it to run
//   run             walks at 1 pixel per frame unit, straight or diagonal
//   roll            26 steps of 2 pixels of budget along the facing, input ignored
//   lock            does nothing (wipes, dialogue boxes, cutscenes, the shop's stations)
//   beveragesShop   walks in the shop: no roll, no item use
//   delivery        on the delivery vehicle (its behaviour comes with the vehicle)
//   useTools        a tool's two-part swing, acting on the farm cell in front at its middle
//                   (the rod goes on to fishing_charging at once)
//   fishing_charging, fishing_throwing, fishing_waiting, fishing_beatFishing, fishing_lifting
//                   the rod's cast: charge, throw, wait for a bite, strike into beat
//                   fishing, reel in (player_fishing.cpp)
//   fishing_idle    walks with the rod out; nothing enters it
// Triggers: to_run idle->run; to_idle run, delivery->idle; roll_to_idle roll->idle;
// to_roll idle, run->roll; to_lock and to_delivery from every state.
// Owners hold it still with lock(owner) / release(owner) (core's town_player.hpp): it stays
// in "lock" until the last owner lets go, then takes the state it had before the first lock,
// whichever order the owners release in.
//
// One step (player_states.cpp): nothing while the game is paused; else the input record,
// "to_roll" when Roll is pressed, the state's step, the plant point. End step (also while
// paused): depth = -(y * layer_index + 1), so on the footbridge layer it draws over the
// scenery around it. Room start: the travel target's place and facing, the same-numbered
// collision layer of the new room (the ground's when the room has no such layer), the camera
// anchor, the guide arrow. Draw: its sprite and frame at (drawX, drawY), then the state's draw.
//
// Files: obj_player.cpp (fields, machine, events, room start), player_states.cpp (walking,
// rolling, sprites), player_reach.cpp (the reach probe and the item in hand),
// player_tools.cpp (the tool swing, the plant point and the farming frame),
// player_fishing.cpp (the rod's states and their drawing).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/object.hpp"
#include "engine/state/typed_state_machine.hpp"
#include "game/core/entity/par_entity.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/silhouettes.hpp"
#include "game/town/collision/collision_layers.hpp"
#include "game/town/player/player_input.hpp"

namespace fw::game {

class obj_player : public par_entity, public TownPlayer, public LayeredWalker, public SilhouetteOccludee {
  FW_OBJECT(obj_player, par_entity)
 public:
  enum class State {
    idle, run, roll, lock, beveragesShop, delivery, useTools,
    fishing_idle, fishing_charging, fishing_throwing, fishing_waiting, fishing_beatFishing, fishing_lifting
  };
  enum class Trigger { to_run, to_idle, roll_to_idle, to_roll, to_lock, to_delivery };
  static constexpr std::array<std::string_view, 13> kStateNames{
      "idle",         "run",              "roll",             "lock",
      "beveragesShop", "delivery",        "useTools",         "fishing_idle",
      "fishing_charging", "fishing_throwing", "fishing_waiting", "fishing_beatFishing",
      "fishing_lifting"};
  static constexpr std::array<std::string_view, 6> kTriggerNames{"to_run",  "to_idle", "roll_to_idle",
                                                                 "to_roll", "to_lock", "to_delivery"};
  static constexpr double kRollBudget = 52;  // pixels of a roll's budget, 2 per step
  static constexpr double kReach = 10;       // radius of the reach probe
  static constexpr const char* kFootsteps[4] = {"sfx_player_footstep_1", "sfx_player_footstep_2",
                                                "sfx_player_footstep_3", "sfx_player_footstep_4"};

  obj_player();
  void create() override;
  void step() override;
  void endStep() override;
  void draw() override;
  void roomStart() override;
  const StateMachine* stateMachine() const override { return &StateMachine_.machine(); }

  // --- the state machine, as others drive it ---------------------------------------------
  bool is(State s) const { return StateMachine_.is(s); }
  std::optional<State> state() const { return StateMachine_.current(); }
  std::string_view stateName() const { return StateMachine_.machine().current(); }
  std::string_view previousStateName() const { return StateMachine_.machine().previous(); }
  // A change from outside (exits before a trip, the shop, the tools): takes effect at once.
  void setState(State s) { StateMachine_.change(s); }
  bool fire(Trigger t) { return StateMachine_.trigger(t); }
  // Names from data (quest actions, cutscene tables): unknown names are a debug line.
  bool setStateNamed(std::string_view name) { return StateMachine_.changeNamed(name); }
  bool triggerNamed(std::string_view name) { return StateMachine_.triggerNamed(name); }

  // TownPlayer: held still by owners (wipes, dialogue boxes, cutscenes).
  void lock(InstanceId owner) override;
  void release(InstanceId owner) override;
  bool locked() const override { return !lockOwners_.empty(); }
  double drawnX() const override { return drawX; }
  double drawnY() const override { return drawY; }

  // LayeredWalker: the footbridge triggers switch the collision layer.
  int layerNumber() const override { return static_cast<int>(layer_index); }
  void changeLayer(int n) override;
  collision::Box walkerBox() const override;

  // --- methods of the text ---------------------------------------------------------------
  void get_speed_move();
  void get_speed_roll();
  // Moves by the velocity against tiles and solid entities, then eases the drawn position
  // (0.3 of the way per step while walking input is held, else whole pixels).
  bool move_collision();
  void roll_step();
  // The reach probe over the instances of `parent` (par_entity on foot); true when an
  // entity's interaction ran this step.
  bool interact_check(int parent);
  // With nothing in reach: the item in hand, under its conditions (idle and run only).
  bool use_item_in_hand();
  void init_sprite(std::initializer_list<std::string_view> names);
  int get_sprite() const;
  // The silhouette pass's picture of the player: its sprite and frame at the drawn position,
  // in the flat silhouette colour.
  void drawMySilhouette() const override;
  // The rod, line, float and charge bar of the fishing states (also ends a cast or a lift
  // on the draw in which the float arrives).
  void draw_fishing();
  // 1 when the "Waters" layer has a tile under the float, else 0.
  int check_waters() const;
  // The farm cell's frame at the plant point, while the item in hand works on cells.
  void draw_farming() const;
  // The facing's row at the cast, as the rod's drawing reads it: 0 right, 1 up, 2 left,
  // 3 down (4 counts as right).
  int castRow() const;

  PlayerInput input;  // this step's verbs

  FW_FIELD(double, moveSpeed, 0);   // speed of the state: idle 0, run 1, roll 2, shop 1
  FW_FIELD(double, hSpeed, 0);      // this step's velocity, pixels per frame unit
  FW_FIELD(double, vSpeed, 0);
  FW_FIELD(double, vSpeed_ramp, 0);  // the part a ramp added this step
  FW_FIELD(double, drawX, 0);       // drawn position: trails x, y while walking
  FW_FIELD(double, drawY, 0);
  FW_FIELD(double, direction, 270);  // facing, degrees (0 right, 90 up, 180 left, 270 down)
  FW_FIELD(double, localImage, 0);  // frame position inside the facing's row
  FW_FIELD(double, bottomDev, 8);   // height of the reach probe's centre above the feet
  FW_FIELD(double, remainderRollDistance, kRollBudget);
  FW_FIELD(InstanceId, lastCheck, kNoInstance);    // entity selected at the last probe
  FW_FIELD(InstanceId, dialogueCheck, kNoInstance);  // last entity selected; kept when none is
  FW_FIELD(double, fishingDir, -4);
  FW_FIELD(double, plant_x, -1);  // the farm cell in front, while the item in hand needs one
  FW_FIELD(double, plant_y, -1);
  FW_FIELD(double, layer_index, 1);  // collision layer number: 1 ground, 2 footbridge
  FW_FIELD(int, collisionMap, -1);   // that layer's id in the current room, -1 none
  FW_FIELD(Value, toolKey, Value(-1));    // the tool in use: "hoe", "waterCan", "axe", "fishingRod"
  FW_FIELD(Value, toolLevel, Value(-1));  // its level as text, part of the swing sheets' names
  FW_FIELD(bool, complete, false);        // the swing's action is done

  // --- the fishing rod (units: pixels, frame units, degrees) ------------------------------
  FW_FIELD(double, charge, 0);  // strength of the cast, 0..1
  FW_FIELD(double, chargeTime, 60);
  FW_FIELD(double, chargeSpd, 1.0 / 60);  // per frame unit; the sign turns at 0 and 1
  FW_FIELD(double, rodAngle, 0);          // drawn back from the cast's pose
  FW_FIELD(double, rodAngleMax, 30);
  FW_FIELD(double, rodSpd, 5);            // negative draws back, positive swings forward
  FW_FIELD(int, watersMap, -1);           // the room's "Waters" tile layer, -1 none
  FW_FIELD(double, waters, 0);            // 1 when the float lies on water
  FW_FIELD(double, fishSprite, -4);       // the catch's sprite, -4 none
  FW_FIELD(double, progress, 0);          // of the cast's or the lift's flight, 0..1
  FW_FIELD(double, flyTime, 20);
  FW_FIELD(double, floatDis, 10);
  FW_FIELD(double, floatHei, 25);
  FW_FIELD(double, floatWid, 3);
  FW_FIELD(double, jumpHei, 40);
  FW_FIELD(double, disAdd, 6);
  FW_FIELD(double, angleStart, 0);  // the line's heading at the rod's tip
  FW_FIELD(double, angleEnd, 0);
  FW_FIELD(double, angleMax, 180);
  FW_FIELD(double, angleMin, -90);
  FW_FIELD(double, angleCur, 0);
  FW_FIELD(double, liftForce, 0);
  FW_FIELD(double, floatX, 0);  // the float, room pixels
  FW_FIELD(double, floatY, 0);
  FW_FIELD(double, startX, 0);  // where the lift starts
  FW_FIELD(double, startY, 0);
  FW_FIELD(double, floatImaInd, 0);  // the bobbing counter, -3..4
  FW_FIELD(double, floatImaSpd, 0.05);
  FW_FIELD(double, floatShake, 1);   // a biting float's jitter
  FW_FIELD(double, swingAngle, 0);   // the slack line's sway
  FW_FIELD(double, swingAngleM, 0);
  FW_FIELD(double, swingSpd, 0.02);
  FW_FIELD(bool, sw_sign, false);
  FW_FIELD(double, waitTime, 3);  // seconds to the next bite, or of the bite left
  FW_FIELD(double, waitTimeMin, 3);
  FW_FIELD(double, waitTimeMax, 6);
  FW_FIELD(double, runawayTime, 2);
  FW_FIELD(bool, isBiting, false);
  FW_FIELD(InstanceId, beatFishing, kNoInstance);  // the running beat-fishing game
  // Worked out by the walking step.
  FW_FIELD(double, horizontal, 0);  // right - left
  FW_FIELD(double, vertical, 0);    // down - up
  FW_FIELD(double, InputDirection, 0);  // a multiple of 45
  FW_FIELD(double, InputMagnitude, 0);  // 1 with walking input, else 0
  // The sweep's probe edges (move_collision.hpp).
  FW_FIELD(double, yStart, 0);
  FW_FIELD(double, yEnd, 0);
  FW_FIELD(double, xLine, 0);
  // The delivery vehicle's boost energy (meaningful only in "delivery").
  FW_FIELD(double, accEnergy, 100);
  FW_FIELD(double, accEnergyMax, 100);
  FW_FIELD(double, sfx_roll, -4);  // the roll sound last started (a voice), -4 none

  std::map<std::string, int, std::less<>> sprites;  // state name -> sprite

 private:
  void addStates();
  // Entering idle or run (or the shop's look): the sprite, restarted when it changes, and
  // one sprite step.
  void showSprite(int sprite);
  void walkStep();
  void rollEnter();
  void footstep();
  void shopStep();
  void updatePlantPoint();
  void placeCameraAnchor();
  void fetchCollisionLayer();
  void fetchWatersLayer();
  // Tools and fishing (player_tools.cpp, player_fishing.cpp).
  void addToolStates();
  void addFishingStates();
  void toolsEnter();
  void toolsStep();
  void toolAction();
  void chargingEnter();
  void chargingStep();
  void throwingEnter();
  void waitingEnter();
  void waitingStep();
  void bobAndSway();
  void strikeEnter();
  void strikeStep();
  void liftingEnter();
  void liftingLeave();
  void fishingIdleEnter();
  void fishingIdleStep();
  // Where the float is drawn this draw, and the line's start angle; lands or ends the
  // flight when it arrives.
  void drawRod() const;
  void drawPlayerAgain() const;

  KeptSpriteName firstHalf_, secondHalf_;  // the swing's two sheets, found by the tool's name
  int swingSecond_ = -4;                   // the second half of the swing under way
  int watersLayer_ = -1;                   // "Waters" of the current room, fetched on room start
  TypedStateMachine<State, Trigger> StateMachine_{kStateNames, kTriggerNames};
  std::vector<InstanceId> lockOwners_;
  std::optional<State> stateBeforeLock_;  // none: "idle" at the last release
};

}  // namespace fw::game
