#pragma once
// The office furniture of the night's rooms: solid pieces (par_solidWall) that cast shadows.
// Each piece, created, may take its own mask sprite ("spr_<name without obj_>_mask") and
// makes one static occluder on the room's shadow-casting light host: at a point relative to
// its origin, outlined by a closed chain of edges relative to that point (y grows downward),
// kept in `occluder` and taken out of the renderer at clean-up.
//
//   fixed outlines     the corner desks 1-8, the long desks 1, 2, 5, 6, 7, the desk 1, the
//                      small desks 2 and 3 and the conference table: a table of points
//                      (corner 6 and long 6 and 7 reach below and left of their point)
//   box-following      the long desk 4, the desk 3, the water dispenser and the flowerpot:
//                      a rectangle inside the bounding box (L, T, R, B), traced top edge left
//                      to right, right edge down, bottom edge right to left, left edge up
//   depth              the corner desks and the long desks 1, 2, 5, 6, 7 draw at -y (set at
//                      the end of each step); the others sort by their box's bottom as every
//                      entity does
//
// The conference table also puts its projector (obj_projector) on it, at (x + 47, y - 22).
// Pieces stand where the builder makes them and never move, so the occluders never move.
#include <vector>

#include "engine/lights/handles.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/props/par_solidWall.hpp"

namespace fw::game {

struct FurniturePoint {
  double x, y;
};

// How a piece makes its occluder.
struct FurnitureShape {
  const char* object;
  const char* mask;               // its own mask sprite, nullptr: its sprite's
  double ox, oy;                  // the occluder's point relative to the origin
  std::vector<FurniturePoint> outline;  // fixed outline, relative to the point (empty: box-following)
  double inset[4];                // box-following: L + a, T + b, R - c, B - d
  bool depthY;                    // depth -y every end step
};

// Every kind's shape, in the order of the kinds below.
const std::vector<FurnitureShape>& furnitureShapes();

// An occluder's edges, relative to its point: the outline's points in order and back to the
// first, or the box-following rectangle for a box (room pixels, inclusive).
struct FurnitureOccluder {
  double x, y;
  std::vector<FurniturePoint> points;  // in order; the last joins the first
};
FurnitureOccluder furniture_occluder(const FurnitureShape& s, double x, double y, double L, double T, double R,
                                     double B);

class FurniturePiece : public par_solidWall {
  FW_BASE(FurniturePiece, par_solidWall)
 public:
  lights::OccluderId occluder;
  void create() override;
  void cleanUp() override;
  void endStep() override;
  void step() override {}
  // Its row of furnitureShapes().
  virtual int kind() const = 0;
};

#define FW_FURNITURE(Name, Index)                        \
  class Name : public FurniturePiece {                   \
    FW_OBJECT(Name, FurniturePiece)                      \
   public:                                               \
    int kind() const override { return Index; }          \
  }

FW_FURNITURE(obj_desk_corner_1, 0);
FW_FURNITURE(obj_desk_corner_2, 1);
FW_FURNITURE(obj_desk_corner_3, 2);
FW_FURNITURE(obj_desk_corner_4, 3);
FW_FURNITURE(obj_desk_corner_5, 4);
FW_FURNITURE(obj_desk_corner_6, 5);
FW_FURNITURE(obj_desk_corner_7, 6);
FW_FURNITURE(obj_desk_corner_8, 7);
FW_FURNITURE(obj_desk_long_1, 8);
FW_FURNITURE(obj_desk_long_2, 9);
FW_FURNITURE(obj_desk_long_5, 10);
FW_FURNITURE(obj_desk_long_6, 11);
FW_FURNITURE(obj_desk_long_7, 12);
FW_FURNITURE(obj_desk_dungeon_1, 13);
FW_FURNITURE(obj_desk_small_2, 14);
FW_FURNITURE(obj_desk_small_3, 15);
FW_FURNITURE(obj_desk_long_4, 17);
FW_FURNITURE(obj_desk_dungeon_3, 18);
FW_FURNITURE(obj_waterDispenser_1, 19);
FW_FURNITURE(obj_flowerpot_1, 20);

class obj_conferenceTable : public FurniturePiece {
  FW_OBJECT(obj_conferenceTable, FurniturePiece)
 public:
  int kind() const override { return 16; }
  void create() override;
};

#undef FW_FURNITURE

// The projector standing on the conference table; it only shows itself, just in front of the
// table.
class obj_projector : public Instance {
  FW_OBJECT(obj_projector, Instance)
 public:
  void create() override;
  void endStep() override { depth = -(y + 22) - 1; }
};

// Registers every piece.
void registerFurnitureObjects();

}  // namespace fw::game
