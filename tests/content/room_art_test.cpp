// The room files and the art they stand on: every image a room names exists and holds what
// the sprite sources build, and the town's exits lead to free spots of their rooms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "room_art.hpp"

namespace fw::content {
namespace {

std::string root() {
  const char* s = std::getenv("FW_SOURCE_DIR");
  return s ? s : ".";
}

class RoomArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_ = new SpriteSet();
    set_->loadManifest(root() + "/assets/sprites/manifest.json");
  }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }
  static SpriteSet* set_;
};
SpriteSet* RoomArt::set_ = nullptr;

// Tiled opens a room only when every image it names is there; the game draws the sprite of
// the same name. Both must show the same pixels, so the files are rebuilt by
// scripts/export_art.sh whenever a source changes.
TEST_F(RoomArt, EveryImageARoomNamesExistsAndMatchesItsSources) {
  std::vector<std::string> errors;
  auto refs = roomImages(root(), &errors);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_FALSE(refs.empty());
  std::map<std::string, bool> checked;
  for (const RoomImageRef& r : refs) {
    SCOPED_TRACE(r.room + ": " + r.path);
    EXPECT_EQ(r.path.rfind("../assets/", 0), 0u) << "images live under assets/";
    if (r.declaredW > 0) {
      // Tiled cuts the tiles by the size the room declares for the image.
      const SpriteInfo* sheet = set_->get(set_->findQuiet(r.sprite));
      ASSERT_NE(sheet, nullptr);
      EXPECT_EQ(r.declaredW, sheet->width);
      EXPECT_EQ(r.declaredH, sheet->height);
    }
    if (checked.count(r.file)) continue;
    checked[r.file] = true;
    const SpriteInfo* s = set_->get(set_->findQuiet(r.sprite));
    ASSERT_NE(s, nullptr) << "no sprite " << r.sprite;
    EXPECT_FALSE(s->placeholder) << s->source;
    Image file;
    std::string err;
    ASSERT_TRUE(loadPng(r.file, file, &err)) << err << " (run scripts/export_art.sh)";
    EXPECT_TRUE(file == spriteStrip(*s)) << r.file << " differs from its sources (run scripts/export_art.sh)";
  }
}

struct Area {
  double x0, y0, x1, y1;
  bool overlaps(const Area& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Area exitArea(const PlacedInstance& p) {
  const double w = p.values.get("width").isNumber() ? p.values.get("width").real() : 16;
  const double h = p.values.get("height").isNumber() ? p.values.get("height").real() : 16;
  return {p.x, p.y, p.x + w - 1, p.y + h - 1};
}

bool solidAt(const RoomDef& room, double px, double py) {
  for (const LayerDef& l : room.layers) {
    if (l.type != LayerType::Tiles || (l.name != "Collision_1" && l.name != "Collision")) continue;
    const int cx = static_cast<int>(px) / l.cellW, cy = static_cast<int>(py) / l.cellH;
    if (px < 0 || py < 0 || cx >= l.cols || cy >= l.rows) return false;
    return l.cells[static_cast<std::size_t>(cy * l.cols + cx)] != 0;
  }
  return false;
}

// Walking into an exit sends the player to its target point. That point must be inside the
// target room, on walkable ground and outside every exit there, or the player would be
// stuck or sent straight back.
TEST_F(RoomArt, EveryArrivalPointIsAFreeSpotOutsideEveryExit) {
  std::vector<std::string> errors;
  std::map<std::string, RoomDef> rooms;
  for (const std::string& name : listedRooms(root(), &errors)) {
    std::string err;
    if (!loadRoom(root(), name, rooms[name], &err)) ADD_FAILURE() << name << ": " << err;
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
  int arrivals = 0;
  for (const auto& [name, room] : rooms)
    for (const PlacedInstance& p : room.instances) {
      Value target = p.values.get("target_room");
      if (!target.isString()) continue;
      auto it = rooms.find(target.str());
      if (it == rooms.end()) continue;  // a room still to come: the exit stays shut
      const double x = p.values.get("target_x").real(), y = p.values.get("target_y").real();
      if ((x == 0 && y == 0) || (x == -1 && y == -1)) continue;  // placed by the story instead
      SCOPED_TRACE(name + " -> " + target.str() + " (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      ++arrivals;
      const RoomDef& to = it->second;
      const Area feet{x - 3.5, y - 7, x + 3.5, y};
      EXPECT_TRUE(feet.x0 >= 0 && feet.y0 >= 0 && feet.x1 < to.width && feet.y1 < to.height) << "outside the room";
      for (double px : {feet.x0, x, feet.x1})
        for (double py : {feet.y0, y}) EXPECT_FALSE(solidAt(to, px, py)) << "on a solid cell at " << px << ", " << py;
      for (const PlacedInstance& q : to.instances) {
        if (q.values.get("target_room").isString()) {
          EXPECT_FALSE(feet.overlaps(exitArea(q))) << "inside the exit at " << q.x << ", " << q.y;
        }
      }
    }
  EXPECT_GT(arrivals, 30);
}

// The town rooms are Tiled maps of one shape: ground and scenery layers, hidden collision,
// and one instance layer whose exits are rectangles naming their room.
TEST_F(RoomArt, TownRoomsHaveTheirLayersAndRectangleExits) {
  const char* town[] = {"room_myroom", "room_livingroom_2F", "room_livingroom_1F", "room_neighborhood",
                        "room_businessRegion", "room_lakeside", "room_resort", "room_bunShop", "room_postOffice",
                        "room_friedSkewersShop", "room_noodlesShop", "room_cakeShop", "room_gameCenter",
                        "room_trainstation", "room_busstation", "room_small"};
  for (const char* name : town) {
    SCOPED_TRACE(name);
    RoomDef room;
    std::string err;
    ASSERT_TRUE(loadRoom(root(), name, room, &err)) << err;
    std::map<std::string, const LayerDef*> layers;
    for (const LayerDef& l : room.layers) layers[l.name] = &l;
    ASSERT_TRUE(layers.count("Tiles_Ground") && layers.count("Collision_1") && layers.count("Instances"));
    EXPECT_TRUE(layers["Tiles_Ground"]->visible);
    EXPECT_FALSE(layers["Collision_1"]->visible);
    EXPECT_EQ(layers["Tiles_Ground"]->tileset, "spr_tiles_town");
    int exits = 0;
    for (const PlacedInstance& p : room.instances) {
      if (!p.values.get("target_room").isString()) continue;
      ++exits;
      EXPECT_GT(p.values.get("width").real(), 0) << p.object << " at " << p.x << ", " << p.y;
      EXPECT_GT(p.values.get("height").real(), 0) << p.object << " at " << p.x << ", " << p.y;
    }
    EXPECT_GE(exits, 1);
  }
}

}  // namespace
}  // namespace fw::content
