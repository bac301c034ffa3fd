#pragma once
// Turns an accepted floor plan into what room_Dungeon shows and walks on, as plain data the
// generator object then writes into the room (obj_randomDungeon.cpp):
//
//   rooms      every prefab cell into the tile layers (room by room, column by column, top
//              to bottom); the path cells its below-wall or collision value 1 blocks; the
//              object it names, in that order
//   hallways   lengthened from each end into its two rooms up to their ground (the farthest
//              row or column sets the new end for the whole hallway), painted with the wall
//              tiles of the office set, and given two gates, one in each room's wall
//   occluders  one per "Collision" cell, with an edge (clockwise) on each side that faces
//              a cell without collision
//
// Tile indices of the office set (spr_tiles_dungeon) the hallways use: floor 2, wall top 4,
// wall face 20, bottom edge 49, sides 50 and 51, corners 52/53, 68/69 and 84/85.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/grid.hpp"
#include "game/dungeon/world/generator/floor_plan.hpp"

namespace fw::game::dungeon {

enum FloorLayer : int {
  kLayerGround,
  kLayerGroundHallway,
  kLayerIce,
  kLayerAboveWall,
  kLayerBelowWall,
  kLayerCollision,
  kLayerHollowCollision,
  kLayerCarpet,
  kLayerImpulseLight,
  kLayerWindow,
  kLayerAntiSilhouette,
  kFloorLayers
};

// The room's tile layers by FloorLayer, as room_Dungeon names them.
inline constexpr const char* kFloorLayerNames[kFloorLayers] = {
    "Tiles_Ground", "Tiles_Ground_Hallway", "Ice",          "Tiles_AboveWall", "Tiles_BelowWall",  "Collision",
    "HollowCollision", "Tiles_Carpet",     "ImpulseLight", "Tiles_Window",    "AntiSilhouette"};

inline constexpr int kCell = 16;  // pixels

struct FloorTiles {
  std::array<Grid<int>, kFloorLayers> layers;
  Grid<std::uint8_t> blocked;  // the path grid: 1 where walkers may not plan through

  FloorTiles() = default;
  FloorTiles(int w, int h);
  Grid<int>& operator[](FloorLayer l) { return layers[static_cast<std::size_t>(l)]; }
  const Grid<int>& operator[](FloorLayer l) const { return layers[static_cast<std::size_t>(l)]; }
};

// An object a prefab cell names, at the cell's top-left pixel.
struct CellObject {
  std::string name;
  double x = 0, y = 0;
  int room = kNoRoom;
};

// A gate: 48 x 16 pixels with its origin at the top-left, turned by `angle` degrees
// (counter-clockwise), standing in the wall `gateDir` (0 north, 1 west, 2 south, 3 east)
// of room `room`, across hallway `hallway`.
struct GatePlacement {
  double x = 0, y = 0, angle = 0;
  int gateDir = 0;
  int room = kNoRoom;
  int hallway = 0;
  int cellX0 = 0, cellY0 = 0, cellX1 = 0, cellY1 = 0;  // the three cells it covers, inclusive
};

struct OccluderEdge {
  double x1, y1, x2, y2;  // relative to the occluder
  friend bool operator==(const OccluderEdge&, const OccluderEdge&) = default;
};

struct WallOccluder {
  double x = 0, y = 0;  // pixels: the cell's top-left
  std::vector<OccluderEdge> edges;
};

struct FloorBuild {
  FloorTiles tiles;
  std::vector<CellObject> objects;
  std::vector<GatePlacement> gates;
  std::vector<WallOccluder> occluders;
};

// What the earlier generators leave out or do otherwise.
struct BuildRules {
  bool lightAndWindow = true;   // the cells' impulse-light and window tiles, and the hallways' light marks
  bool antiSilhouette = true;   // the floor mask under every floor
  bool hallwayOnGround = false; // hallway floors go onto "Tiles_Ground" itself
  int lengthenCap = 0;          // cells a hallway may reach into a room at each end (0: no cap)
};

// Builds the plan's floor; lengthens the plan's hallways in place and marks the cells they
// gain in its grid.
FloorBuild buildFloor(FloorPlan& plan, const BuildRules& rules = {});

// Lengthens a hallway from each end into its two rooms while the floor layer has no tile
// there (the farthest row or column sets the new end for the whole hallway), at most `cap`
// cells (0: no cap); marks the cells it gains in the plan's grid.
void lengthenHallway(FloorPlan& plan, const Grid<int>& floor, PlannedHallway& h, int cap);

// The occluders of a collision layer (exposed for the tests).
std::vector<WallOccluder> wallOccluders(const Grid<int>& collision);

}  // namespace fw::game::dungeon
