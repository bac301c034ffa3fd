// The places the data table gives scattered resources: each inside its room and on ground a
// player can walk to, so nothing is put down in a lake, a wall or outside the room.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/files/csv.hpp"
#include "tests/content/room_art.hpp"

namespace fw::content {
namespace {

std::string sourceRoot() {
  const char* s = std::getenv("FW_SOURCE_DIR");
  return s ? s : ".";
}

// The first Collision_1 tile layer decides, and any non-zero cell is solid. With 16-pixel cells,
// point (40, 20) falls in column 2, row 1. A point past the right or bottom of the grid counts as
// free, as does a room without that layer; the caller tests the room's bounds separately.
bool blocked(const RoomDef& room, int px, int py) {
  for (const LayerDef& l : room.layers) {
    if (l.type != LayerType::Tiles || l.name != "Collision_1") continue;
    const int cx = px / l.cellW, cy = py / l.cellH;
    return cx < l.cols && cy < l.rows && l.cells[static_cast<std::size_t>(cy * l.cols + cx)] != 0;
  }
  return false;
}

TEST(ResourcePositions, EveryPlaceLiesOnFreeGroundOfItsRoom) {
  const std::optional<files::CsvTable> t = files::readCsv(sourceRoot() + "/data/CSVtest.csv");
  ASSERT_TRUE(t);
  std::map<std::string, int> column;
  // Row 0 holds the headings, so columns are found by name and may be reordered in the table.
  for (int c = 0; c < t->width(); ++c) column[t->at(c, 0)] = c;
  std::map<std::string, RoomDef> rooms;
  int places = 0;
  for (int row = 1; row < t->height(); ++row) {
    const std::string room = t->at(column["room"], row), cell = t->at(column["positions"], row);
    if (room.empty()) continue;
    SCOPED_TRACE(room + " row " + t->at(0, row));
    // Several rows can name the same room; it is parsed once and kept for the later ones.
    if (!rooms.count(room)) {
      std::string err;
      ASSERT_TRUE(loadRoom(sourceRoot(), room, rooms[room], &err)) << err;
    }
    const RoomDef& r = rooms[room];
    std::size_t at = 0;
    while (at < cell.size()) {
      // Pairs are separated by either character. For "40,56|72,88" the first pass takes "40,56"
      // and moves to index 6; the second finds no separator, takes the rest and ends the loop.
      const std::size_t end = cell.find_first_of("|:", at);
      const std::string pair = cell.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? cell.size() : end + 1;
      if (pair.empty()) continue;
      const int x = std::atoi(pair.c_str()), y = std::atoi(pair.c_str() + pair.find(',') + 1);
      ++places;
      EXPECT_TRUE(x >= 0 && y >= 0 && x < r.width && y < r.height) << pair << " is outside the room";
      EXPECT_FALSE(blocked(r, x, y)) << pair << " is on a solid cell";
    }
  }
  // Without a minimum, a table with no positions would pass having checked nothing.
  EXPECT_GE(places, 15);
}

}  // namespace
}  // namespace fw::content
