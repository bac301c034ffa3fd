// Every room's edge is closed wherever no exit stands: each cell of the outermost row and
// column of every collision layer is solid, or lies under an exit's area. An open cell there
// lets a walker step off the map and out of the view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "room_art.hpp"

namespace fw::content {
namespace {

std::string sourceRoot() {
  const char* s = std::getenv("FW_SOURCE_DIR");
  return s ? s : ".";
}

struct Area {
  double left, top, right, bottom;  // room pixels, right and bottom excluded
};

// The areas of a room's exits (every object of the exit family with a target room).
std::vector<Area> exitAreas(const RoomDef& room) {
  std::vector<Area> out;
  for (const PlacedInstance& p : room.instances) {
    if (p.object.rfind("obj_roomchage", 0) != 0) continue;
    const double w = p.values.get("width").isNumber() ? p.values.get("width").real() : 16;
    const double h = p.values.get("height").isNumber() ? p.values.get("height").real() : 16;
    out.push_back({p.x, p.y, p.x + w, p.y + h});
  }
  return out;
}

// The open cells of a layer's outer ring that no exit covers, as "(col, row)".
std::vector<std::string> openEdgeCells(const LayerDef& l, const std::vector<Area>& exits) {
  std::vector<std::string> open;
  auto check = [&](int c, int r) {
    if (l.cells[static_cast<std::size_t>(r * l.cols + c)] != 0) return;
    const double x0 = c * l.cellW, y0 = r * l.cellH, x1 = x0 + l.cellW, y1 = y0 + l.cellH;
    for (const Area& a : exits)
      if (a.left < x1 && x0 < a.right && a.top < y1 && y0 < a.bottom) return;
    open.push_back("(" + std::to_string(c) + ", " + std::to_string(r) + ")");
  };
  for (int c = 0; c < l.cols; ++c) {
    check(c, 0);
    if (l.rows > 1) check(c, l.rows - 1);
  }
  for (int r = 1; r + 1 < l.rows; ++r) {
    check(0, r);
    if (l.cols > 1) check(l.cols - 1, r);
  }
  return open;
}

TEST(RoomEdges, EveryCollisionLayerIsClosedAtTheEdgeExceptUnderExits) {
  std::vector<std::string> errors;
  const std::vector<std::string> rooms = listedRooms(sourceRoot(), &errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  int layers = 0;
  for (const std::string& name : rooms) {
    RoomDef room;
    std::string err;
    ASSERT_TRUE(loadRoom(sourceRoot(), name, room, &err)) << name << ": " << err;
    const std::vector<Area> exits = exitAreas(room);
    for (const LayerDef& l : room.layers) {
      if (l.type != LayerType::Tiles || l.name.rfind("Collision_", 0) != 0) continue;
      ++layers;
      const std::vector<std::string> open = openEdgeCells(l, exits);
      std::string list;
      for (std::size_t i = 0; i < open.size() && i < 12; ++i) list += " " + open[i];
      EXPECT_TRUE(open.empty()) << name << " " << l.name << ": " << open.size() << " open edge cells:" << list;
    }
  }
  EXPECT_GE(layers, 20);
}

// The test itself on a small layer: an open cell is found, one under an exit is not.
TEST(RoomEdges, AnOpenCellIsFoundAndOneUnderAnExitIsNot) {
  LayerDef l;
  l.type = LayerType::Tiles;
  l.cols = 4;
  l.rows = 3;
  l.cellW = l.cellH = 16;
  l.cells = {1, 1, 1, 1,
             0, 0, 0, 1,
             1, 0, 1, 1};
  EXPECT_EQ(openEdgeCells(l, {}), (std::vector<std::string>{"(1, 2)", "(0, 1)"}));
  EXPECT_EQ(openEdgeCells(l, {{0, 16, 8, 32}}), (std::vector<std::string>{"(1, 2)"}));
}

}  // namespace
}  // namespace fw::content
