// A scripted headless run: the town player stands on an exit in one room, the wipe takes
// it to the exit's target in another, and the runner's dumps show each stage.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/app.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "tests/support/game_world.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/town/player/obj_player.hpp"

namespace {

// Tiled maps as the room files hold them: the player at (100, 100) and, under it, an exit
// to room_test_next that puts the player at (40, 56).
const char* kStartRoom = R"({"width": 20, "height": 12, "tilewidth": 16, "tileheight": 16, "layers": [
  {"type": "objectgroup", "name": "Instances", "objects": [
    {"type": "obj_roomchage", "x": 92, "y": 92, "width": 16, "height": 16, "properties": [
      {"name": "target_room", "type": "string", "value": "room_test_next"},
      {"name": "target_x", "type": "float", "value": 40},
      {"name": "target_y", "type": "float", "value": 56}]},
    {"type": "obj_player", "x": 100, "y": 100, "point": true}]}]})";
const char* kNextRoom = R"({"width": 20, "height": 12, "tilewidth": 16, "tileheight": 16, "layers": [
  {"type": "objectgroup", "name": "Instances", "objects": []}]})";

class TravelGame : public fw::app::Game {
 public:
  bool init(fw::app::App& app) override {
    fw::test::startGameModules();
    for (auto [name, json] : {std::pair{"room_test_start", kStartRoom}, std::pair{"room_test_next", kNextRoom}}) {
      fw::RoomDef def;
      std::string err;
      if (!fw::parseTiledRoom(json, name, def, &err)) return false;
      app.runtime().addRoom(def);
    }
    return true;
  }
  fw::VarRegistry& globals() override { return fw::game::globalRegistry(); }
};

nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

const nlohmann::json* find(const nlohmann::json& dump, const std::string& object) {
  for (const auto& in : dump["instances"])
    if (in["object"] == object) return &in;
  return nullptr;
}

}  // namespace

TEST(HeadlessTravel, ThroughAnExitToTheTargetOfAnotherRoom) {
  const auto dir = std::filesystem::temp_directory_path() / ("fw_travel_run_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The wipe starts on frame 1, covers by frame 31 (the room changes at its end) and is
  // gone by frame 61.
  const std::string during = "20:" + (dir / "during.json").string();
  const std::string arrived = "40:" + (dir / "arrived.json").string();
  const std::string after = "90:" + (dir / "after.json").string();
  const char* argv[] = {"fizzlewick", "--headless", "--fixed-step", "--frames", "90", "--dump", during.c_str(),
                        "--dump",     arrived.c_str(), "--dump", after.c_str(), "--quiet"};
  TravelGame game;
  fw::app::App app;
  ASSERT_EQ(app.run(12, argv, game), 0);

  const auto d1 = readJson(dir / "during.json");
  EXPECT_EQ(d1["room"], "room_test_start");
  ASSERT_TRUE(find(d1, "obj_transition"));
  EXPECT_EQ((*find(d1, "obj_player"))["state"], "lock");
  EXPECT_EQ(d1["globals"]["target_x"], 40);

  const auto d2 = readJson(dir / "arrived.json");
  EXPECT_EQ(d2["room"], "room_test_next");
  const auto* p2 = find(d2, "obj_player");
  ASSERT_TRUE(p2);
  EXPECT_EQ((*p2)["x"], 40);
  EXPECT_EQ((*p2)["y"], 56);
  EXPECT_EQ((*p2)["state"], "lock") << "still uncovering";

  const auto d3 = readJson(dir / "after.json");
  EXPECT_EQ(d3["room"], "room_test_next");
  EXPECT_FALSE(find(d3, "obj_transition"));
  EXPECT_FALSE(find(d3, "obj_roomchage")) << "the exit stayed in its room";
  const auto* p3 = find(d3, "obj_player");
  ASSERT_TRUE(p3);
  EXPECT_EQ((*p3)["x"], 40);
  EXPECT_EQ((*p3)["y"], 56);
  EXPECT_EQ((*p3)["state"], "idle");
  std::filesystem::remove_all(dir);
}
