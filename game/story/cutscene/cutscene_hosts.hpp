#pragma once
// The hosts of the cutscene rooms, one placed in each, and the two placed objects that start
// or release cutscenes.
//
// A host, on creation: the clock stopped and the menu keys off (obj_game.pauseable); the
// layer "ChineseOnly" hidden where the room shows the scene in every language. On its first
// step: the town player and (indoors) the day-night light put away, the HUD and its task bar
// hidden, and a runner started on the loaded chain's first step. At room end it gives all of
// that back and drops that step, so the next cutscene room plays the next one.
//
//   obj_trainStation_cutScenes     hides "ChineseOnly"
//   obj_busStation_cutScenes       hides "ChineseOnly"; keeps the player (it walks to the bus)
//                                  and the task bar; drops its step only when its runner got
//                                  its signal, so leaving before the bus comes plays the step
//                                  again on the next visit
//   obj_businessRegion_cutScenes
//   obj_beveragesShop_cutScenes    first lays out the shop's furniture at (16 + x, 112 + y) and
//                                  holds the view at (8, 8); puts the light away; at room end
//                                  after an evening tutorial (guideUI_offWork) the townsfolk
//                                  take their evening tables
//   obj_livingRoom_cutScenes       puts the light away; upstairs it hides "ChineseOnly", and on
//                                  day 0 its room end ends the day (dayEnd)
//
// A host that finds no step loaded (a plain exit led the player in) starts no runner, says so
// in a debug line and sends the player back to where it arrived in the room it came from.
//
// obj_roomchage_cutscene: an exit without hours that loads the chain `index` of the group
// `key` and travels to target_room with the arrival point (0, 0) (the host hides the player).
// obj_cutscene_trigger: the area the bus-stop step waits for: the first step the town player
// stands in it at the start of its animation cycle (localImage 0), it sets the trigger of
// every runner and removes itself.
#include <functional>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/town/exits/exit_area.hpp"

namespace fw::game {

class par_cutscene_host : public Instance {
  FW_OBJECT(par_cutscene_host, Instance)
 public:
  void create() override;
  void step() override;
  void roomEnd() override;
  void draw() override {}

  FW_FIELD(bool, init, false);
  FW_FIELD(InstanceId, cutscene);  // the runner it started

 protected:
  virtual bool hidesChineseOnly() const { return true; }
  virtual bool hidesPlayer() const { return true; }
  virtual bool hidesLight() const { return false; }
  virtual bool hidesTaskbar() const { return true; }
  // Whether the room's end consumes the step it played.
  virtual bool dropsStep() const { return true; }
  virtual void beforeCreate() {}
  virtual void afterRoomEnd() {}
};

class obj_trainStation_cutScenes : public par_cutscene_host {
  FW_OBJECT(obj_trainStation_cutScenes, par_cutscene_host)
};

class obj_busStation_cutScenes : public par_cutscene_host {
  FW_OBJECT(obj_busStation_cutScenes, par_cutscene_host)

 protected:
  bool hidesPlayer() const override { return false; }
  bool hidesTaskbar() const override { return false; }
  bool dropsStep() const override;
};

class obj_businessRegion_cutScenes : public par_cutscene_host {
  FW_OBJECT(obj_businessRegion_cutScenes, par_cutscene_host)

 protected:
  bool hidesChineseOnly() const override { return false; }
};

class obj_beveragesShop_cutScenes : public par_cutscene_host {
  FW_OBJECT(obj_beveragesShop_cutScenes, par_cutscene_host)

 protected:
  bool hidesChineseOnly() const override { return false; }
  bool hidesLight() const override { return true; }
  void beforeCreate() override;
  void afterRoomEnd() override;
};

class obj_livingRoom_cutScenes : public par_cutscene_host {
  FW_OBJECT(obj_livingRoom_cutScenes, par_cutscene_host)

 protected:
  bool hidesChineseOnly() const override;
  bool hidesLight() const override { return true; }
  void afterRoomEnd() override;
};

class obj_roomchage_cutscene : public ExitArea {
  FW_OBJECT(obj_roomchage_cutscene, ExitArea)
 public:
  void step() override;

  FW_FIELD(std::string, key, "0");    // the cutscene group
  FW_FIELD(std::string, index, "0");  // the chain
};

class obj_cutscene_trigger : public Instance {
  FW_OBJECT(obj_cutscene_trigger, Instance)
 public:
  void step() override;
  void draw() override {}

  FW_FIELD(double, width, 16);  // the area from (x, y), room pixels
  FW_FIELD(double, height, 16);
};

// Lays the saved shop layout out in the current room at (16 + x, 112 + y) of each entry and
// answers how many pieces it made: the shop fills it when it registers (the furniture is
// its object). Empty: the shop's cutscene room stays without furniture.
std::function<int()>& cutsceneShopFurniture();

// Where the player arrived in the room before the current one (kept by the story's room
// start): the way back for a host with nothing to play.
struct ArrivalRecord {
  int room = -4;
  double x = 0, y = 0, direction = 270;
};
void noteRoomArrival(Runtime& r);
const ArrivalRecord& previousArrival();

}  // namespace fw::game
