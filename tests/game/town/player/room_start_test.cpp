// The player's room start and drawing order: the travel target's place and facing, the
// same-numbered collision layer of the new room (the ground's where the room has no bridge
// layer), the guide arrow; depth -(y * layer + 1) every end step, paused or not.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "player_world.hpp"

namespace g = fw::game;

namespace {

class RoomStart : public fw::test::PlayerWorld {
 protected:
  // Two rooms: one with both layers, one with only the ground's.
  void SetUp() override {
    PlayerWorld::SetUp();
    fw::RoomDef both = fw::test::testRoom("room_bridge", 320, 192);
    both.layers.push_back(fw::test::tileLayer("Collision_1", {"#..."}));
    both.layers.push_back(fw::test::tileLayer("Collision_2", {".#.."}));
    rt.addRoom(both);
    fw::RoomDef ground = fw::test::testRoom("room_ground", 320, 192);
    ground.layers.push_back(fw::test::tileLayer("Tiles_Ground", {"...."}));
    ground.layers.push_back(fw::test::tileLayer("Collision_1", {"..#."}));
    rt.addRoom(ground);
    ASSERT_TRUE(rt.start(rt.findRoom("room_bridge")));
    player = rt.create<g::obj_player>(50, 60, "Instances");
  }
  void travelTo(const char* room, double x, double y, double dir) {
    g::coreGlobal.target_room = rt.findRoom(room);
    g::coreGlobal.target_x = x;
    g::coreGlobal.target_y = y;
    g::coreGlobal.target_direction = dir;
    rt.room_goto(g::coreGlobal.target_room);
    frame();
  }
};

TEST_F(RoomStart, ArrivalTakesTheTargetAndTheSameNumberedLayer) {
  player->changeLayer(2);
  travelTo("room_bridge", 144, 120, 180);  // the same room again: its layers come anew
  EXPECT_EQ(player->x, 144);
  EXPECT_EQ(player->y, 120);
  EXPECT_EQ(player->direction, 180);
  EXPECT_EQ(player->layer_index, 2) << "a room change keeps the layer number";
  EXPECT_EQ(player->collisionMap, rt.layer_get_id("Collision_2"));
}

// A room without "Collision_2" entered on layer 2 would leave the player with no walls at
// all and drawing over everything: it walks on the ground's layer there instead.
TEST_F(RoomStart, ARoomWithoutTheBridgeLayerPutsThePlayerOnTheGround) {
  player->changeLayer(2);
  fw::log::LogCapture log;
  travelTo("room_ground", 40, 50, 270);
  EXPECT_EQ(player->layer_index, 1);
  EXPECT_EQ(player->collisionMap, rt.layer_get_id("Collision_1"));
  EXPECT_GE(player->collisionMap, 0);
  EXPECT_TRUE(log.contains("room_ground: no Collision_2; the player walks on Collision_1"));
  rt.runFrame();
  EXPECT_EQ(player->depth, -(player->y * 1 + 1));
}

TEST_F(RoomStart, WithoutATargetThePlayerKeepsItsPlace) {
  g::coreGlobal.target_room = -1;
  rt.room_goto(rt.findRoom("room_ground"));
  frame();
  EXPECT_EQ(player->x, 50);
  EXPECT_EQ(player->y, 60);
  EXPECT_EQ(player->collisionMap, rt.layer_get_id("Collision_1")) << "the new room's layer all the same";
}

TEST_F(RoomStart, ADepthByTheFeetAndTheLayerAlsoWhilePaused) {
  frame();
  EXPECT_EQ(player->depth, -(60 * 1 + 1));
  player->changeLayer(2);
  g::coreGlobal.gamePause = true;
  player->y = 70;
  rt.runFrame();
  EXPECT_EQ(player->depth, -(70 * 2 + 1)) << "on the footbridge it draws over the scenery";
  g::coreGlobal.gamePause = false;
}

// The guide arrow is made once, at the player, when the room has none.
TEST_F(RoomStart, TheGuideArrowIsMadeWhenNoneExists) {
  const int arrow = fw::objects().find("obj_arrow_global");
  travelTo("room_ground", 40, 50, 270);
  ASSERT_EQ(rt.count(arrow), 1);
  EXPECT_EQ(rt.find(rt.instance_find(arrow))->x, 40);
  rt.room_goto(rt.findRoom("room_bridge"));
  frame();
  EXPECT_EQ(rt.count(arrow), 1);
}

TEST_F(RoomStart, WhilePausedTheStepDoesNothing) {
  g::coreGlobal.gamePause = true;
  frames(5, {fw::test::vk::Right, fw::test::vk::Space});
  EXPECT_EQ(player->stateName(), "idle");
  EXPECT_EQ(player->x, 50);
  g::coreGlobal.gamePause = false;
}

}  // namespace
