/*
 * Paints a floor plan into tile grids and derives the gates and wall occluders from it. buildFloor
 * fixes the order: rooms are painted first, because lengthenHallway measures against their ground
 * tiles; a hallway is then lengthened, painted up to its new ends and given its gates there;
 * occluders come last, once the hallways have finished removing and adding collision. Results
 * gather in a FloorBuild, but the plan changes too, as hallway ends move and its grid gains marks.
 * Hallways are handled in plan order, and where two overlap the later one overwrites the earlier
 * one's wall tiles.
 */
#include "game/dungeon/world/generator/floor_build.hpp"

namespace fw::game::dungeon {

FloorTiles::FloorTiles(int w, int h) : blocked(w, h, 0) {
  for (Grid<int>& g : layers) g = Grid<int>(w, h, 0);
}

namespace {

bool inside(const PlannedRoom& r, int x, int y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// Needs a prefab on every room, with cells for the room's whole rectangle, since a cell is looked
// up by its offset from the room's top-left corner.
void paintRooms(const FloorPlan& plan, FloorBuild& b, const BuildRules& rules) {
  FloorTiles& t = b.tiles;
  for (std::size_t i = 0; i < plan.rooms.size(); ++i) {
    const PlannedRoom& r = plan.rooms[i];
    for (int x = r.x1; x <= r.x2; ++x)
      for (int y = r.y1; y <= r.y2; ++y) {
        const PrefabCell& c = r.prefab->cells.at(x - r.x1, y - r.y1);
        t[kLayerGround].set(x, y, c.ground);
        // Reads back the ground tile just written, so the mask covers cells with ground and skips
        // holes; hallway floors add their own mask in Painter::floor.
        if (rules.antiSilhouette && t[kLayerGround].get(x, y, 0) != 0) t[kLayerAntiSilhouette].set(x, y, 1);
        t[kLayerIce].set(x, y, c.ice);
        t[kLayerAboveWall].set(x, y, c.aboveWall);
        t[kLayerBelowWall].set(x, y, c.belowWall);
        t[kLayerCarpet].set(x, y, c.carpet);
        if (rules.lightAndWindow) {
          t[kLayerImpulseLight].set(x, y, c.impulseLight);
          t[kLayerWindow].set(x, y, c.window);
        }
        t[kLayerCollision].set(x, y, c.collision);
        if (c.belowWall == 1) t.blocked.set(x, y, 1);
        t[kLayerHollowCollision].set(x, y, c.hollowCollision);
        // Only the value 1 blocks the path grid. Another non-zero collision tile leaves the cell
        // open to paths, yet wallOccluders still makes an occluder of it.
        if (c.collision == 1) t.blocked.set(x, y, 1);
        // The room's index in the plan travels with the object. A cell at (3, 2) gives the pixel
        // position (48, 32).
        if (!c.object.empty()) b.objects.push_back({c.object, double(kCell * x), double(kCell * y), static_cast<int>(i)});
      }
  }
}

// Walks from (x, y) by (dx, dy) while the cell lies in `room` and has no ground; answers how
// many cells it walked, marking each as hallway in the plan's grid.
int walkToGround(FloorPlan& plan, const Grid<int>& ground, const PlannedRoom* room, int x, int y, int dx, int dy,
                 int cap) {
  int n = 0;
  if (!room) return 0;
  // The walk stops at the first ground tile, at the room's edge, or after `cap` cells when cap is
  // positive. The default 1 makes cells outside the grid read as ground, so it stops there as
  // well.
  while ((cap <= 0 || n < cap) && inside(*room, x, y) && ground.get(x, y, 1) == 0) {
    plan.grid.set(x, y, kHallwayMark);
    ++n;
    x += dx;
    y += dy;
  }
  return n;
}

// Finds which of the hallway's two rooms holds the cell just beyond one of its ends. Null means
// neither does, and walkToGround then answers 0, leaving that end where it is.
const PlannedRoom* roomAt(const FloorPlan& plan, const PlannedHallway& h, int x, int y) {
  for (int idx : {h.startRoom, h.endRoom})
    if (idx >= 0 && inside(plan.rooms[static_cast<std::size_t>(idx)], x, y))
      return &plan.rooms[static_cast<std::size_t>(idx)];
  return nullptr;
}

// A hallway reaches into its two rooms only: a room whose door cells lack ground for its
// whole width would otherwise let the walk run on across the floor.
}  // namespace

void lengthenHallway(FloorPlan& plan, const Grid<int>& t, PlannedHallway& h, int cap) {
  int j1 = 0, j2 = 0;
  if (h.dir == kWest || h.dir == kEast) {
    const PlannedRoom* left = roomAt(plan, h, h.x1 - 1, h.y1);
    const PlannedRoom* right = roomAt(plan, h, h.x2 + 1, h.y1);
    for (int y = h.y1; y <= h.y2; ++y) {
      // Rows are walked separately from the old end, and the longest walk moves the end for all of
      // them: if three rows walk 1, 3 and 0 cells west, x1 drops by 3. h.x1 and h.x2 must
      // therefore stay unchanged until the loop is done.
      j1 = std::max(j1, walkToGround(plan, t, left, h.x1 - 1, y, -1, 0, cap));
      j2 = std::max(j2, walkToGround(plan, t, right, h.x2 + 1, y, 1, 0, cap));
    }
    h.x1 -= j1;
    h.x2 += j2;
  } else {
    const PlannedRoom* top = roomAt(plan, h, h.x1, h.y1 - 1);
    const PlannedRoom* bottom = roomAt(plan, h, h.x1, h.y2 + 1);
    for (int x = h.x1; x <= h.x2; ++x) {
      j1 = std::max(j1, walkToGround(plan, t, top, x, h.y1 - 1, 0, -1, cap));
      j2 = std::max(j2, walkToGround(plan, t, bottom, x, h.y2 + 1, 0, 1, cap));
    }
    h.y1 -= j1;
    h.y2 += j2;
  }
}

namespace {

struct Painter {
  FloorTiles& t;
  const BuildRules& rules;

  void wallTile(FloorLayer l, int x, int y, int tile) {
    t[l].set(x, y, tile);
    if (rules.lightAndWindow) t[kLayerImpulseLight].set(x, y, 1);
  }
  void clearLight(int x, int y) {
    if (rules.lightAndWindow) t[kLayerImpulseLight].set(x, y, 0);
  }
  // A hallway floor cell where no room's ground lies.
  void floor(int x, int y) {
    if (t[kLayerGround].get(x, y, 1) != 0) return;
    t[rules.hallwayOnGround ? kLayerGround : kLayerGroundHallway].set(x, y, 2);
    if (rules.antiSilhouette) t[kLayerAntiSilhouette].set(x, y, 1);
  }
};

// Clears the hallway's rectangle with a rim around it and draws the walls in the same sweep. With
// x1 = 10, x2 = 14, y1 = 20 and y2 = 22 the floor fills rows 20 to 22, the wall top lies on row
// 18, its face on row 19 and the bottom edge on row 23. Columns 11 to 13 take the straight pieces,
// columns 10 and 14 the corners, and columns 9 and 15 are just cleared.
void paintHorizontal(Painter& p, const PlannedHallway& h) {
  FloorTiles& t = p.t;
  const int x1 = h.x1, x2 = h.x2, y1 = h.y1, y2 = h.y2;
  for (int x = x1 - 1; x <= x2 + 1; ++x)
    for (int y = y1 - 2; y <= y2 + 1; ++y) {
      const bool floorCell = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      if (floorCell) p.floor(x, y);
      // A cell is cleared before its own wall tile is set further down, so the room's old wall
      // goes and the new piece stays. Swapping the two would erase the hallway's walls.
      t[kLayerAboveWall].set(x, y, 0);
      t[kLayerBelowWall].set(x, y, 0);
      p.clearLight(x, y);
      if (y >= y1 && y <= y2) {
        // This reaches one column past both ends, so a room's wall collision does not close the
        // passage there.
        t[kLayerCollision].set(x, y, 0);
        t[kLayerHollowCollision].set(x, y, 0);
      }
      const bool inner = x > x1 && x < x2;
      if (inner && y == y1 - 2) t[kLayerAboveWall].set(x, y, 4);
      if (inner && y == y1 - 1) p.wallTile(kLayerAboveWall, x, y, 20);
      if (inner && y == y2 + 1) p.wallTile(kLayerBelowWall, x, y, 49);
      for (int end = 0; end < 2; ++end) {
        if (x != (end == 0 ? x1 : x2)) continue;
        if (y == y1 - 2) p.wallTile(kLayerBelowWall, x, y, end == 0 ? 68 : 69);
        if (y == y1 - 1) p.wallTile(kLayerAboveWall, x, y, end == 0 ? 84 : 85);
        if (y == y2 + 1) p.wallTile(kLayerBelowWall, x, y, end == 0 ? 52 : 53);
      }
      if (x >= x1 && x <= x2 && (y == y1 - 2 || y == y1 - 1 || y == y2 + 1)) t[kLayerCollision].set(x, y, 1);
    }
}

void paintVertical(Painter& p, const PlannedHallway& h) {
  FloorTiles& t = p.t;
  const int x1 = h.x1, x2 = h.x2, y1 = h.y1, y2 = h.y2;
  for (int y = y1 - 1; y <= y2 + 1; ++y)
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      // The floor runs one row past y2 here, unlike in paintHorizontal, where it ends with the
      // hallway's rectangle.
      const bool floorCell = x >= x1 && x <= x2 && y >= y1 && y <= y2 + 1;
      if (floorCell) p.floor(x, y);
      t[kLayerAboveWall].set(x, y, 0);
      t[kLayerBelowWall].set(x, y, 0);
      p.clearLight(x, y);
      if (x >= x1 && x <= x2) {
        t[kLayerCollision].set(x, y, 0);
        t[kLayerHollowCollision].set(x, y, 0);
      }
      const bool inner = y > y1 && y < y2;
      if (x == x1 - 1 && inner) p.wallTile(kLayerBelowWall, x, y, 50);
      if (x == x2 + 1 && inner) p.wallTile(kLayerBelowWall, x, y, 51);
      if (x == x2 + 1) {
        if (y == y1) p.wallTile(kLayerBelowWall, x, y, 52);
        // In a hallway of three or more rows, row y2 - 1 has just received the straight side piece
        // 51, and this corner replaces it. The corner checks must stay below the straight ones.
        if (y == y2 - 1) p.wallTile(kLayerBelowWall, x, y, 68);
        if (y == y2) p.wallTile(kLayerAboveWall, x, y, 84);
      }
      if (x == x1 - 1) {
        if (y == y1) p.wallTile(kLayerBelowWall, x, y, 53);
        if (y == y2 - 1) p.wallTile(kLayerBelowWall, x, y, 69);
        if (y == y2) p.wallTile(kLayerAboveWall, x, y, 85);
      }
      if ((x == x1 - 1 || x == x2 + 1) && y >= y1 && y <= y2) t[kLayerCollision].set(x, y, 1);
    }
}

// The pixel position falls on a cell corner, so the divisions are exact. Turned 90 at (160, 192),
// the gate covers column 10, rows 9 to 11; turned -90 at (176, 128), it covers column 10, rows 8
// to 10.
GatePlacement gateAt(double px, double py, double angle, int gateDir, int room, int hallway) {
  GatePlacement g{px, py, angle, gateDir, room, hallway};
  const int cx = static_cast<int>(px) / kCell, cy = static_cast<int>(py) / kCell;
  // 48 x 16 from the top-left; turned 90 it stands up from its origin, turned -90 it hangs
  // down and to the left of it.
  if (angle == 90) g.cellX0 = cx, g.cellX1 = cx, g.cellY0 = cy - 3, g.cellY1 = cy - 1;
  else if (angle == -90) g.cellX0 = cx - 1, g.cellX1 = cx - 1, g.cellY0 = cy, g.cellY1 = cy + 2;
  else g.cellX0 = cx, g.cellX1 = cx + 2, g.cellY0 = cy, g.cellY1 = cy;
  return g;
}

void placeGates(FloorBuild& b, const PlannedHallway& h, int index) {
  const double X1 = kCell * h.x1, X2 = kCell * h.x2, Y1 = kCell * h.y1, Y2 = kCell * h.y2;
  // A gate turned -90 covers the column left of its origin, so the west one starts at the right
  // edge of column x1. One turned 90 rises from its origin, so the east one starts at the bottom
  // edge of row y2.
  const double westEnd = kCell * (h.x1 + 1), southEdge = kCell * (h.y2 + 1);
  switch (h.dir) {
    case kWest:
      b.gates.push_back(gateAt(X2, southEdge, 90, kWest, h.startRoom, index));
      b.gates.push_back(gateAt(westEnd, Y1, -90, kEast, h.endRoom, index));
      break;
    case kEast:
      b.gates.push_back(gateAt(westEnd, Y1, -90, kEast, h.startRoom, index));
      b.gates.push_back(gateAt(X2, southEdge, 90, kWest, h.endRoom, index));
      break;
    case kNorth:
      b.gates.push_back(gateAt(X1, Y2, 0, kNorth, h.startRoom, index));
      b.gates.push_back(gateAt(X1, Y1, 0, kSouth, h.endRoom, index));
      break;
    default:
      b.gates.push_back(gateAt(X1, Y1, 0, kSouth, h.startRoom, index));
      b.gates.push_back(gateAt(X1, Y2, 0, kNorth, h.endRoom, index));
      break;
  }
  // Every case above adds two gates, the start room's first, so the last two entries belong to
  // this hallway. Their cells are closed in the path grid.
  for (std::size_t i = b.gates.size() - 2; i < b.gates.size(); ++i)
    for (int x = b.gates[i].cellX0; x <= b.gates[i].cellX1; ++x)
      for (int y = b.gates[i].cellY0; y <= b.gates[i].cellY1; ++y) b.tiles.blocked.set(x, y, 1);
}

}  // namespace

std::vector<WallOccluder> wallOccluders(const Grid<int>& c) {
  std::vector<WallOccluder> out;
  for (int i = 0; i < c.width(); ++i)
    for (int j = 0; j < c.height(); ++j) {
      if (c.at(i, j) == 0) continue;
      WallOccluder o{double(kCell * i), double(kCell * j), {}};
      // Neighbours outside the grid read as 0, so collision on the border still gets its outer
      // edges. A lone cell gets four edges; two cells side by side get three each, without the
      // side they share.
      if (c.get(i, j - 1, 0) == 0) o.edges.push_back({0, 0, 16, 0});
      if (c.get(i + 1, j, 0) == 0) o.edges.push_back({16, 0, 16, 16});
      if (c.get(i, j + 1, 0) == 0) o.edges.push_back({16, 16, 0, 16});
      if (c.get(i - 1, j, 0) == 0) o.edges.push_back({0, 16, 0, 0});
      out.push_back(std::move(o));
    }
  return out;
}

FloorBuild buildFloor(FloorPlan& plan, const BuildRules& rules) {
  FloorBuild b;
  b.tiles = FloorTiles(plan.grid.width(), plan.grid.height());
  paintRooms(plan, b, rules);
  Painter painter{b.tiles, rules};
  for (std::size_t i = 0; i < plan.hallways.size(); ++i) {
    PlannedHallway& h = plan.hallways[i];
    lengthenHallway(plan, b.tiles[kLayerGround], h, rules.lengthenCap);
    if (h.dir == kWest || h.dir == kEast)
      paintHorizontal(painter, h);
    else
      paintVertical(painter, h);
    placeGates(b, h, static_cast<int>(i));
  }
  b.occluders = wallOccluders(b.tiles[kLayerCollision]);
  return b;
}

}  // namespace fw::game::dungeon
