#pragma once
// A town world for the clock and townsfolk tests: the game's modules, a save document, input
// devices, the town's rooms (empty, each with an instance layer) and, on request, the
// planner. Paths are added to a room before the run starts (addPath).
#include <memory>
#include <string>
#include <vector>

#include "engine/input/devices.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/town/npc/obj_time_and_NPCBehaviorPlanning.hpp"
#include "tests/support/game_world.hpp"

namespace fw::test {

class TownsfolkWorld : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    input::Devices::setCurrent(&devices);
    save = std::make_shared<game::SaveFile>("townsfolk_test");
    game::coreGlobal.Save = save;
  }
  void TearDown() override {
    input::Devices::setCurrent(nullptr);
    GameWorld::TearDown();
  }

  // The rooms the tables name, and room_parent first (the planner's home).
  void addTownRooms() {
    for (const char* n : {"room_parent", "room_Dungeon", "room_myroom", "room_livingroom_2F", "room_livingroom_1F",
                          "room_neighborhood", "room_businessRegion", "room_friedSkewersShop", "room_cakeShop",
                          "room_gameCenter", "room_beveragesShop_0_preparation"}) {
      RoomDef d = testRoom(n, 800, 700);
      for (const PathDef& p : pending_)
        if (p.layer == n) d.paths.push_back(p);
      rt.addRoom(d);
    }
  }
  // A straight authored path of a room (before addTownRooms).
  void addPath(const std::string& room, int number, std::vector<PathDef::Point> points) {
    PathDef p;
    p.number = number;
    p.layer = room;  // the room it goes to, here
    p.points = std::move(points);
    pending_.push_back(p);
  }
  game::obj_time_and_NPCBehaviorPlanning* startPlanner(const char* room = "room_parent") {
    rt.start(this->room(room));
    return rt.create<game::obj_time_and_NPCBehaviorPlanning>(0, 0);
  }
  // One frame of input, then the whole frame.
  void frame(int holdKey = 0) {
    devices.beginFrame();
    if (holdKey) devices.keyDown(holdKey);
    rt.runFrame();
  }
  void goTo(const char* name) {
    rt.room_goto(room(name));
    rt.runFrame();
  }

  input::Devices devices;
  std::shared_ptr<game::SaveFile> save;
  std::vector<PathDef> pending_;
};

}  // namespace fw::test
