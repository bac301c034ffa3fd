#pragma once
// Small prefab documents for the floor tests: rectangular office rooms with a wall ring,
// ground inside, and one door offset per side.
#include <cstdlib>
#include <string>

#include "engine/core/value.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "game/dungeon/world/generator/room_data.hpp"

namespace fw::test {

// A prefab grid of w columns of h cells: collision 1 on the ring (the top two rows), ground 1
// inside; `object` at (cx, cy) when given.
inline Value boxPrefab(int w, int h, const std::string& object = "", int cx = -1, int cy = -1) {
  Value grid = Value::array();
  for (int x = 0; x < w; ++x) {
    Value col = Value::array();
    for (int y = 0; y < h; ++y) {
      const bool wall = x == 0 || x == w - 1 || y <= 1 || y == h - 1;
      Value cell = Value::array({wall ? 0 : 1, 0, y == 0 ? 4 : (y == 1 ? 20 : 0), 0, wall ? 1 : 0, 0,
                                 (x == cx && y == cy) ? Value(object) : Value(0), 0, 0, 0});
      col.arr().push_back(cell);
    }
    grid.arr().push_back(col);
  }
  return grid;
}

inline Value placement(int w, int h, Value enter = Value::array({0, 1, 2, 3}),
                       Value exit = Value::array({0, 1, 2, 3})) {
  Value d = Value::record();
  d.rec().set("width", w);
  d.rec().set("height", h);
  d.rec().set("enter_dir", enter);
  d.rec().set("exit_dir", exit);
  d.rec().set("west", Value::array({h / 2 - 1}));
  d.rec().set("east", Value::array({h / 2 - 1}));
  d.rec().set("north", Value::array({w / 2 - 1}));
  d.rec().set("south", Value::array({w / 2 - 1}));
  return d;
}

// A document with one 9 x 9 prefab for each of the types named.
inline Value smallDocument(std::initializer_list<const char*> types) {
  Value doc = Value::record();
  Value date = Value::record();
  for (const char* t : types) {
    Value pool = Value::record();
    const std::string name = std::string(t) + "_a";
    pool.rec().set(name, boxPrefab(9, 9));
    doc.rec().set(t, pool);
    date.rec().set(name, placement(9, 9));
  }
  doc.rec().set("Date", date);
  return doc;
}

inline std::string sourceFile(const std::string& rel) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  auto text = files::readText(std::string(src ? src : ".") + "/" + rel, nullptr);
  return text ? *text : std::string();
}

inline game::dungeon::PrefabLibrary shippedPrefabs() {
  return game::dungeon::parsePrefabLibrary(files::parseJson(sourceFile("data/DungeonRoomData.json")));
}

}  // namespace fw::test
