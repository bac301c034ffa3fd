// A damaged town room still loads: an unknown class, a value of the wrong type, an exit to a
// room that does not exist and a missing layer each give one debug line, and everything else
// in the room is there and works.
#include "engine/core/log.hpp"
#include "game/town/props/room_controllers.hpp"
#include "game/town/props/scenery_props.hpp"
#include "tests/support/travel_world.hpp"

using namespace fw::game;

class DamagedRoom : public ttest::TravelWorld {};

TEST_F(DamagedRoom, LoadsWithADebugLineForEachFault) {
  const char* json = R"({"width": 20, "height": 12, "tilewidth": 16, "tileheight": 16, "layers": [
    {"type": "tilelayer", "name": "Tiles_1", "width": 20, "height": 12, "data": []},
    {"type": "objectgroup", "name": "Instances", "objects": [
      {"type": "obj_nothing_like_it", "x": 10, "y": 10, "point": true},
      {"type": "obj_flower_7", "x": 40, "y": 40, "point": true,
       "properties": [{"name": "Collider", "type": "string", "value": "very"}]},
      {"type": "obj_roomchage", "x": 100, "y": 100, "width": 16, "height": 16,
       "properties": [{"name": "target_room", "type": "string", "value": "room_not_built_yet"}]},
      {"type": "obj_roomchage", "x": 200, "y": 100, "width": 16, "height": 16,
       "properties": [{"name": "target_room", "type": "string", "value": "room_b"},
                      {"name": "timeSlot_end", "type": "string", "value": "late"}]},
      {"type": "obj_carpet", "x": 64, "y": 64, "point": true},
      {"type": "obj_neighborhood_controller", "x": 0, "y": 0, "point": true}]}]})";
  fw::RoomDef def;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(json, "room_damaged", def, &err)) << err;
  const int damaged = rt.addRoom(def);
  fw::log::LogCapture log;
  ASSERT_TRUE(rt.start(damaged));
  EXPECT_EQ(log.count("unknown object \"obj_nothing_like_it\""), 1);
  EXPECT_EQ(log.count("Collider"), 1);
  EXPECT_EQ(log.count("room_not_built_yet"), 1);
  EXPECT_EQ(log.count("timeSlot_end"), 1);
  EXPECT_EQ(log.count("no layer Tiles_Ground"), 1);
  EXPECT_EQ(log.count("no layer ChineseOnly"), 1);

  // The rest is there with its defaults where a value was refused.
  ASSERT_EQ(rt.count<obj_flower_7>(), 1);
  EXPECT_FALSE(rt.first<obj_flower_7>()->Collider);
  EXPECT_EQ(rt.count<obj_roomchage>(), 2);
  EXPECT_EQ(rt.count<obj_neighborhood_controller>(), 1);

  // The exit to the missing room stays shut; the other still opens, on its default hours.
  makePlayer(108, 108);
  frames(3);
  EXPECT_FALSE(rt.exists<obj_transition>());
  rt.first<obj_player>()->x = 208;
  frames(1);
  EXPECT_TRUE(rt.exists<obj_transition>());
  EXPECT_EQ(fw::game::coreGlobal.target_room, room("room_b"));
}
