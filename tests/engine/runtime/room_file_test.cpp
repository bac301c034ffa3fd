#include <gtest/gtest.h>

#include "engine/runtime/room.hpp"

namespace {
const char* kMap = R"({
  "width": 4, "height": 3, "tilewidth": 16, "tileheight": 16,
  "properties": [{"name": "view_w", "type": "float", "value": 320},
                 {"name": "colour", "type": "color", "value": "#ffff0000"}],
  "tilesets": [{"firstgid": 1, "name": "spr_tiles", "columns": 8}],
  "layers": [
    {"type": "tilelayer", "name": "Collision", "width": 4, "height": 3,
     "data": [0,1,0,0, 0,0,3,0, 0,0,0,2147483650]},
    {"type": "imagelayer", "name": "Sky", "image": "../assets/spr_sky.png", "repeatx": true,
     "properties": [{"name": "depth", "type": "int", "value": 900}]},
    {"type": "objectgroup", "name": "Instances", "objects": [
       {"id": 1, "type": "obj_roomchage", "x": 32, "y": 48,
        "properties": [{"name": "target_room", "type": "string", "value": "room_b"},
                       {"name": "timeSlot_end", "type": "int", "value": 19}]},
       {"id": 2, "name": "obj_sign", "x": 1, "y": 2}]}
  ]})";
}

TEST(RoomFile, ReadsLayersInstancesAndProperties) {
  fw::RoomDef d;
  std::string err;
  ASSERT_TRUE(fw::parseTiledRoom(kMap, "room_t", d, &err)) << err;
  EXPECT_EQ(d.width, 64);
  EXPECT_EQ(d.height, 48);
  EXPECT_EQ(d.colour, 255);  // red, in the low byte
  ASSERT_EQ(d.layers.size(), 3u);
  const fw::LayerDef& tiles = d.layers[0];
  EXPECT_EQ(tiles.tileset, "spr_tiles");
  EXPECT_EQ(tiles.cells[1], 0);    // gid 1 is the tileset's empty tile 0
  EXPECT_EQ(tiles.cells[6], 2);
  EXPECT_EQ(tiles.cells[11], 1);   // flip flags masked off
  EXPECT_EQ(tiles.depth, 200);     // default depths: top layer 0, each lower +100
  EXPECT_EQ(d.layers[1].depth, 900);
  EXPECT_EQ(d.layers[1].image, "spr_sky");
  EXPECT_TRUE(d.layers[1].htiled);
  EXPECT_EQ(d.layers[2].depth, 0);
  ASSERT_EQ(d.instances.size(), 2u);
  EXPECT_EQ(d.instances[0].object, "obj_roomchage");
  EXPECT_EQ(d.instances[0].values.get("target_room").str(), "room_b");
  EXPECT_EQ(d.instances[0].values.get("timeSlot_end").real(), 19);
  EXPECT_EQ(d.instances[1].object, "obj_sign");
  EXPECT_EQ(d.instances[1].layer, "Instances");
}

TEST(RoomFile, BadInputIsAnErrorNotACrash) {
  const char* bad[] = {"", "{", "[]", R"({"layers": 5})", R"({"width": "x"})"};
  for (const char* text : bad) {
    fw::RoomDef d;
    std::string err;
    bool ok = fw::parseTiledRoom(text, "room_bad", d, &err);
    if (!ok) {
      EXPECT_FALSE(err.empty()) << text;
    }
  }
  std::vector<std::string> list;
  EXPECT_FALSE(fw::parseRoomList("{\"rooms\": 3}", list, nullptr));
  EXPECT_TRUE(fw::parseRoomList(R"({"rooms": ["room_title", "room_parent"]})", list, nullptr));
  EXPECT_EQ(list.size(), 2u);
}
