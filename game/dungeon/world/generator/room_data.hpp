#pragma once
// The dungeon's room prefabs and the level row, as typed records.
//
//   parsePrefabLibrary  the prefab document (data/DungeonRoomData.json, already read as a
//                       Value) -> every usable prefab, by name and by type
//   parseDepthCell      one "depth_N" cell of the level row -> its special rooms
//   readDungeonLevel    the level row of the settings table -> maxDepth, room counts, the
//                       special rooms per depth
//
// Positions count in cells of 16 x 16 pixels. Side codes: 0 north, 1 west, 2 south, 3 east.
//
// Limits of the prefab document (anything past them is a debug line naming the file, the
// prefab and the place; the prefab then leaves its type's pool, the rest still loads):
//   a prefab is 1..kMaxPrefabSide cells on each side; its grid is an array of at least
//   "width" columns of at least "height" cells; a cell is an array of exactly ten values,
//   tiles whole numbers 0..kMaxTile, the object a name or the number 0; every side named in
//   "enter_dir" or "exit_dir" has at least one offset, and an offset leaves room for the
//   three cells of a hallway along that side; at most kMaxPrefabs prefabs are read.
// Of the level row: "maxDepth" is 2..5 (outside, a debug line and the nearest of those);
// "roomCount" is two numbers; a depth cell names only known types and prefabs.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/core/value.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game::dungeon {

inline constexpr int kMaxPrefabSide = 64;
inline constexpr int kMaxTile = 4095;
inline constexpr int kMaxPrefabs = 1000;
// The floor grid marks a room cell with its depth (1..5) and a hallway with 6.
inline constexpr int kMaxLevelDepth = 5;

enum Side : int { kNorth = 0, kWest = 1, kSouth = 2, kEast = 3 };
constexpr int oppositeSide(int side) { return (side + 2) % 4; }

// One cell of a prefab: its ten values in the file's order, the object by name ("" none).
// A cell of the older prefab file (data/DungeonRoomData_old.json, read by the oldest floor
// generators) has seven values: the tiles of "Tiles_test_1", "Tiles_test_2" (the floor, kept
// in `ground`), "Tiles_test_3", "Collision", "HollowCollision", the object and "Ice"; the
// oldest generator of all reads the first six.
struct PrefabCell {
  int ground = 0, ice = 0, aboveWall = 0, belowWall = 0, collision = 0, hollowCollision = 0;
  std::string object;
  int carpet = 0, impulseLight = 0, window = 0;
  int test1 = 0, test3 = 0;  // the older file's first and third tile layers
};

enum class CellFormat { Ten, Seven };

struct Prefab {
  std::string name, type;  // type: the name's text before its first "_"
  int width = 0, height = 0;
  std::vector<int> enterDir, exitDir;       // side codes
  std::array<std::vector<int>, 4> offsets;  // by side code: rows (west, east) or columns (north, south)
  Grid<PrefabCell> cells;                   // width x height, (column, row)

  bool canEnterFrom(int side) const;
  const std::vector<int>& sideOffsets(int side) const { return offsets[static_cast<std::size_t>(side & 3)]; }
};

class PrefabLibrary {
 public:
  const Prefab* find(std::string_view name) const;
  // The usable prefabs of a type, in file order (none for an unknown type).
  const std::vector<const Prefab*>& pool(std::string_view type) const;
  // The prefabs of a type that are exactly `width` cells wide, in file order.
  std::vector<const Prefab*> pool(std::string_view type, int width) const;
  bool hasType(std::string_view type) const { return !pool(type).empty(); }
  std::size_t size() const { return prefabs_.size(); }
  // The level trees of fixed layouts (members that are neither a type nor "Date").
  const Value& fixedLayouts() const { return fixed_; }

 private:
  friend PrefabLibrary parsePrefabLibrary(const Value& doc, std::string_view file, CellFormat format);
  std::map<std::string, Prefab, std::less<>> prefabs_;
  std::map<std::string, std::vector<const Prefab*>, std::less<>> pools_;
  Value fixed_ = Value::record();
};

// Every problem found is one debug line; a document that is not an object gives an empty
// library (and its line). The older file (CellFormat::Seven) keeps the same limits, with
// cells of exactly seven values.
PrefabLibrary parsePrefabLibrary(const Value& doc, std::string_view file = "DungeonRoomData.json",
                                 CellFormat format = CellFormat::Ten);

// A special room wanted at a depth: one name (a type, or a prefab name with "_"), or a joint
// of names placed one after another, each the child of the one before.
struct SpecialEntry {
  std::vector<std::string> names;
  bool joint = false;
  friend bool operator==(const SpecialEntry&, const SpecialEntry&) = default;
};

// The list rule of a depth cell: with "|", entries between the bars (a trailing bar adds
// none), an entry with ":" (or else ",") a joint; without "|", plain entries separated by
// ":" or ","; no separator at all: nothing. Names the library does not know, and empty
// entries, are dropped with a debug line naming `where`.
std::vector<SpecialEntry> parseDepthCell(std::string_view cell, const PrefabLibrary& lib, std::string_view where);

struct DungeonLevel {
  bool random = true;  // "Random" 0: the level's fixed layout is played (PrefabLibrary::fixedLayouts)
  int maxDepth = 4;
  int minCount = 0, maxCount = 1000;
  double easy = 0, normal = 0, hard = 0;
  // Index d - 1: the special rooms wanted at depth d ("depth_d").
  std::vector<std::vector<SpecialEntry>> specialRooms;
};

// The row `levelId` of the settings table; the depth columns are the "maxDepth" columns from
// column 24 on, each matched to its depth by its "depth_N" header. Special rooms asked for
// at depth 1 or at the deepest depth can never be placed: dropped with a debug line.
DungeonLevel readDungeonLevel(const DataTable& table, std::string_view levelId, const PrefabLibrary& lib);

}  // namespace fw::game::dungeon
