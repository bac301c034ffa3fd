// The town's rooms loaded by the real runtime with the game's objects: objects still to be
// written are skipped with a debug line and the rest of the room loads; exits into rooms
// that do not exist yet stay shut, the others open.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/exits/obj_roomchage.hpp"
#include "room_art.hpp"
#include "tests/support/game_world.hpp"

namespace fw::content {
namespace {

class TownRooms : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* src = std::getenv("FW_SOURCE_DIR");
    root = src ? src : ".";
    files::setGameRoot(root);
    test::startGameModules();
    Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    for (const std::string& name : listedRooms(root, nullptr)) {
      RoomDef def;
      std::string err;
      ASSERT_TRUE(loadRoom(root, name, def, &err)) << name << ": " << err;
      rt.addRoom(std::move(def));
    }
  }
  void TearDown() override {
    rt.game_end();
    rt.endFrame();
    Runtime::setCurrent(nullptr);
    game::resetGlobals();
  }
  // Stands the player at (x, y) in the room and runs a few frames.
  bool wipeStartsFrom(double x, double y) {
    game::obj_player* p = rt.first<game::obj_player>();
    if (!p) p = rt.create<game::obj_player>(x, y, "Instances");
    p->x = x;
    p->y = y;
    for (int i = 0; i < 3; ++i) rt.runFrame();
    return rt.exists<game::obj_transition>();
  }
  std::string root;
  Runtime rt;
};

TEST_F(TownRooms, UnknownObjectsAreSkippedWithADebugLineAndTheRestLoads) {
  log::LogCapture log;
  ASSERT_TRUE(rt.start(rt.findRoom("room_neighborhood")));
  rt.runFrame();
  // Every exit names a room of the list, the shop's layout room too; the two fruit trees are
  // the gathering's.
  EXPECT_FALSE(log.contains("room_beveragesShop_0_layout"));
  EXPECT_FALSE(log.contains("unknown object \"obj_resourcesPoint_appalTree\""));
  EXPECT_EQ(rt.count(objects().find("obj_resourcesPoint_appalTree")), 2);
  // Every plain exit of the room is there, those into later rooms included.
  EXPECT_EQ(rt.count<game::obj_roomchage>(), 10);
}

struct ExitCase {
  const char* room;
  double x, y;
  bool opens;
};

class TownExits : public TownRooms, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(TownExits, AnExitOpensOnlyIntoARoomThatExists) {
  const ExitCase c = GetParam();
  ASSERT_TRUE(rt.start(rt.findRoom(c.room)));
  rt.runFrame();
  EXPECT_FALSE(wipeStartsFrom(c.x - 40, c.y - 40)) << "nothing happens away from the exits";
  EXPECT_EQ(wipeStartsFrom(c.x, c.y), c.opens);
}

INSTANTIATE_TEST_SUITE_P(Rooms, TownExits,
                         ::testing::Values(ExitCase{"room_neighborhood", 552, 412, true},   // the house door
                                           ExitCase{"room_neighborhood", 168, 460, true},   // the cake shop
                                           ExitCase{"room_neighborhood", 8, 24, true},      // the shop's back gate (its back room)
                                           ExitCase{"room_businessRegion", 568, 428, false},  // the tea shop: shut until the manager opens it
                                           ExitCase{"room_businessRegion", 392, 424, true},   // the bun shop
                                           ExitCase{"room_myroom", 40, 52, true},
                                           ExitCase{"room_trainstation", 472, 120, true}));  // to the bus stop

}  // namespace
}  // namespace fw::content
