/*
 * Plans an older-style dungeon floor by random growth on a cell grid, then turns the plan into
 * tile layers, gates, objects and a path grid. planOldFloor() runs OldPass objects one after
 * another; each starts from an empty grid but draws from the same Random, so the order of the
 * draws decides the floor. Within a pass a candidate room is written to the grid only after its
 * tests. buildOldFloor() expects such a plan: it copies the rooms' prefab cells first, paints the
 * hallways over them, and blocks the collision cells last.
 */
#include "game/dungeon/world/generator/old_floor.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game::dungeon {

namespace {

class OldPass {
 public:
  OldPass(const PrefabLibrary& lib, int w, int h, Random& rnd, bool hasBoss, OldRules rules)
      : lib_(lib), W_(w), H_(h), rnd_(rnd), hasBoss_(hasBoss), rules_(rules) {
    plan_.grid = Grid<std::uint8_t>(w, h, 0);
  }

  // Ends after kIterationMax failed attempts in a row, since an added room sets the count back to
  // 0. The branching draw follows failed and successful attempts alike, and also the first room.
  void run() {
    int iterations = 0;
    while (iterations < kIterationMax) {
      if (plan_.rooms.empty()) {
        if (!placeFirst()) return;
      } else {
        if (grow()) iterations = -1;  // the rise below leaves it at 0
        ++iterations;
      }
      if (rnd_.random(4) < 1) {
        current_ = reselect();
        if (current_ == kNoRoom) return;  // every room is full
      }
    }
  }

  bool hasDepth5() const { return hasDepth5_; }
  FloorPlan take() { return std::move(plan_); }

 private:
  // A room of the type its depth gives, with a prefab of that type `w` cells wide; no
  // prefab when the type has none that wide.
  PlannedRoom makeRoom(int parent, int w) {
    PlannedRoom r;
    if (parent != kNoRoom) {
      r.depth = plan_.rooms[static_cast<std::size_t>(parent)].depth + 1;
      r.neighbors.push_back(parent);
    }
    // The parent already stands in neighbors and counts: a room one step above the last depth has
    // a limit of 2 and so space for one child, while the limit of 1 at the last depth leaves none.
    r.neighborMax = r.depth == kMaxLevelDepth ? 1 : r.depth == kMaxLevelDepth - 1 ? 2 : 4;
    r.type = r.depth == 1 ? "start" : r.depth == kMaxLevelDepth ? (hasBoss_ ? "boss" : "finish") : "normal";
    const std::vector<const Prefab*> pool = lib_.pool(r.type, w);
    if (!pool.empty()) r.prefab = pool[static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(pool.size()) - 1))];
    r.width = w;
    r.height = oldRoomHeight(w);
    r.mapState = r.type == "start" ? kMapCurrent : kMapUnseen;
    return r;
  }

  bool placeFirst() {
    PlannedRoom r = makeRoom(kNoRoom, kRoomSmall);
    // buildOldFloor() reads r.height rows from the prefab, so a shorter one cannot be used; of a
    // taller one only the top rows are read. For a width of 16 the height is (16 * 9 + 15) / 16 =
    // 9.
    if (!r.prefab || r.prefab->height < r.height) {
      log::debugf("dungeon floor (older prefabs): no \"start\" prefab {} cells wide and {} high; no floor",
                  kRoomSmall, r.height);
      return false;
    }
    if (rules_ == OldRules::Old2) {
      r.x1 = (W_ - r.width) / 2 + 1;
      r.y1 = (H_ - r.height) / 2 + 1;
    } else {
      r.x1 = static_cast<int>(rnd_.irandom_range(1, W_ - r.width));
      r.y1 = static_cast<int>(rnd_.irandom_range(1, H_ - r.height));
    }
    r.x2 = r.x1 + r.width - 1;
    r.y2 = r.y1 + r.height - 1;
    r.mapX = r.mapY = 5;
    record(std::move(r), kNoRoom);
    current_ = 0;
    return true;
  }

  // Tests the whole rectangle, not only its border. The area of skip is left out, because a
  // hallway's ring must overlap the parent it starts from; with roomsOnly, marks outside the range
  // of room depths do not count.
  bool ringHolds(int x1, int y1, int x2, int y2, const PlannedRoom* skip, bool roomsOnly) const {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) {
        if (skip && x >= skip->x1 && x <= skip->x2 && y >= skip->y1 && y <= skip->y2) continue;
        const int m = plan_.grid.get(x, y, 0);
        if (roomsOnly ? (m >= 1 && m <= kMaxLevelDepth) : m != 0) return true;
      }
    return false;
  }

  // One attempt from the current room; true when a room was added.
  bool grow() {
    const int parent = current_;
    const PlannedRoom& p = plan_.rooms[static_cast<std::size_t>(parent)];
    int w = rnd_.irandom(1) == 0 ? kRoomSmall : kRoomMedium;
    if (rules_ == OldRules::Old2 && p.depth == kMaxLevelDepth - 1) w = hasBoss_ ? kRoomMedium : kRoomSmall;
    // A copy, since the loop erases each side it tries. A side listed twice in exitDir has twice
    // the chance; an empty list fails the attempt.
    std::vector<int> sides = rules_ == OldRules::Old2 ? p.prefab->exitDir : std::vector<int>{0, 1, 2, 3};
    while (!sides.empty()) {
      const auto pick = static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(sides.size()) - 1));
      const int d = sides[pick];
      sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(pick));
      const int L = static_cast<int>(rnd_.irandom_range(kOldHallwayMin, kOldHallwayMax)), B = kHallwayWidth;
      const PlannedRoom& par = plan_.rooms[static_cast<std::size_t>(parent)];
      // A room at the last depth can come only from a parent one step above, so stopping those
      // parents once hasDepth5_ is set keeps a pass to one such room. Moving this check above the
      // draws would change the floors a random sequence gives.
      if (par.depth == kMaxLevelDepth || (par.depth == kMaxLevelDepth - 1 && hasDepth5_)) return false;
      // A new prefab is drawn for each side tried. An unsuitable prefab ends the attempt, while a
      // missing offset or an unsuitable position only moves on to another side.
      PlannedRoom c = makeRoom(parent, w);
      if (!c.prefab || c.prefab->height < c.height) return false;  // no prefab of that size: the attempt fails
      if (rules_ == OldRules::Old2 && !c.prefab->canEnterFrom(d)) return false;
      const auto& pOffs = par.prefab->sideOffsets(d);
      const auto& cOffs = c.prefab->sideOffsets(oppositeSide(d));
      if (pOffs.empty() || cOffs.empty()) continue;
      const int oP = rnd_.choose(pOffs), oC = rnd_.choose(cOffs);
      const HallwayCells hw = besideThroughSide(par, c, d, oP, oC, L, B);
      // x1 may run from 1 to W_ - 3 - width: on a grid 100 cells wide a 16-cell room starts at 81
      // at the latest and ends at 96. This also keeps the ring tested next inside the grid.
      if (c.x1 <= 0 || c.x1 >= W_ - 2 - c.width || c.y1 <= 0 || c.y1 >= H_ - 2 - c.height) continue;
      // The ring adds one cell on each side, so a new room keeps an empty cell between itself and
      // earlier rooms and hallways.
      if (ringHolds(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1, nullptr, false)) continue;
      if (ringHolds(hw.x1 - 1, hw.y1 - 1, hw.x2 + 1, hw.y2 + 1, &par, true)) continue;
      if (rules_ == OldRules::Old2) {
        bool clash = false;
        for (const PlannedRoom& r : plan_.rooms) clash = clash || (r.mapX == c.mapX && r.mapY == c.mapY);
        if (clash) continue;
      }
      const int depth = c.depth;
      const int index = record(std::move(c), parent);
      PlannedHallway h{hw.x1, hw.y1, hw.x2, hw.y2, hw.x2 - hw.x1 + 1, hw.y2 - hw.y1 + 1, d, parent, index};
      for (int x = h.x1; x <= h.x2; ++x)
        for (int y = h.y1; y <= h.y2; ++y) plan_.grid.set(x, y, kHallwayMark);
      plan_.hallways.push_back(h);
      if (depth == kMaxLevelDepth) hasDepth5_ = true;
      // Looked up again because record() appended to plan_.rooms, which may have moved its
      // elements and left p and par dangling.
      PlannedRoom& pr = plan_.rooms[static_cast<std::size_t>(parent)];
      (d == kWest ? pr.westHallway : d == kEast ? pr.eastHallway : d == kNorth ? pr.northHallway : pr.southHallway) = true;
      current_ = index;  // the new room grows next
      return true;
    }
    return false;
  }

  int record(PlannedRoom r, int parent) {
    const int index = static_cast<int>(plan_.rooms.size());
    for (int x = r.x1; x <= r.x2; ++x)
      for (int y = r.y1; y <= r.y2; ++y) plan_.grid.set(x, y, static_cast<std::uint8_t>(r.depth));
    plan_.rooms.push_back(std::move(r));
    if (parent != kNoRoom) plan_.rooms[static_cast<std::size_t>(parent)].neighbors.push_back(index);
    return index;
  }

  // Draws without replacement until a room is not full, so each room with space is equally likely.
  // grow() does not test for a full parent itself and relies on this choice.
  int reselect() {
    std::vector<int> left(plan_.rooms.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
    while (!left.empty()) {
      const auto pick = static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(left.size()) - 1));
      if (!plan_.rooms[static_cast<std::size_t>(left[pick])].full()) return left[pick];
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return kNoRoom;
  }

  const PrefabLibrary& lib_;
  int W_, H_;
  // Shared with the caller and the other passes, which is why a repeated pass can turn out
  // differently.
  Random& rnd_;
  bool hasBoss_;
  OldRules rules_;
  FloorPlan plan_;
  bool hasDepth5_ = false;
  int current_ = kNoRoom;
};

}  // namespace

FloorPlan planOldFloor(const PrefabLibrary& lib, int gridW, int gridH, Random& random, bool hasBoss, OldRules rules,
                       int passCap) {
  FloorPlan plan;
  const int passes = rules == OldRules::Old ? 1 : passCap;
  for (int pass = 1; pass <= passes; ++pass) {
    OldPass p(lib, gridW, gridH, random, hasBoss, rules);
    p.run();
    const bool done = p.hasDepth5();
    plan = p.take();
    plan.passes = pass;
    plan.accepted = done || rules == OldRules::Old;
    if (plan.accepted) break;
    if (pass == passes)
      log::debugf("dungeon floor (older prefabs): no pass reached depth 5 in {} passes; keeping the last one", passes);
  }
  if (!plan.rooms.empty())
    for (int n : plan.rooms.front().neighbors) {
      PlannedRoom& r = plan.rooms[static_cast<std::size_t>(n)];
      if (r.mapState == kMapUnseen) r.mapState = kMapDiscovered;
    }
  return plan;
}

namespace {

struct OldPainter {
  OldFloorBuild& b;
  Grid<int>& operator[](OldLayer l) { return b.layers[static_cast<std::size_t>(l)]; }
  // The older set's tiles of the first and third layers.
  void tiles(int x, int y, int t1, int t3) {
    (*this)[kOldTest1].set(x, y, t1);
    (*this)[kOldTest3].set(x, y, t3);
  }
  void open(int x, int y) {
    (*this)[kOldCollision].set(x, y, 0);
    (*this)[kOldHollowCollision].set(x, y, 0);
  }
  // Lays tile 101 only where the floor layer holds 0, so a lengthened hallway does not cover floor
  // the prefab already has.
  void floor(int x, int y) {
    if ((*this)[kOldTest2].get(x, y, 1) == 0) (*this)[kOldTest2].set(x, y, 101);
  }
  void solid(int x, int y) { (*this)[kOldCollision].set(x, y, 1); }
};

// Works column by column, including one column past each end, where the opening is framed. With y1
// = 20 and y2 = 22 an inner column gets wall tiles at 18, 19 and 22, open cells at 20 to 22, and
// collision at 19 and 23.
void paintOldHorizontal(OldPainter& p, const PlannedHallway& h) {
  const int x1 = h.x1, x2 = h.x2, y1 = h.y1, y2 = h.y2;
  for (int x = x1 - 1; x <= x2 + 1; ++x) {
    const bool inner = x >= x1 && x <= x2;
    const bool left = x == x1 - 1;
    if (inner) p.tiles(x, y1 - 2, 146, 0);
    else p.tiles(x, y1 - 2, 0, left ? 172 : 173);
    if (inner) {
      p.tiles(x, y1 - 1, 170, 0);
      p.solid(x, y1 - 1);
    } else {
      p.tiles(x, y1 - 1, left ? 196 : 197, 0);
    }
    for (int y = y1; y < y2; ++y) {
      if (inner) p.floor(x, y);
      p.tiles(x, y, 0, 0);
      p.open(x, y);
    }
    if (inner) {
      p.floor(x, y2);
      p.tiles(x, y2, 146, 146);
      p.solid(x, y2 + 1);
    } else {
      p.tiles(x, y2, 0, left ? 148 : 149);
    }
    p.open(x, y2);
  }
}

// Opens the whole area with its one-cell border first and then closes the side columns from y1 to
// y2; in the other order the walls would be erased. The rows just past both ends stay open.
void paintOldVertical(OldPainter& p, const PlannedHallway& h) {
  const int x1 = h.x1, x2 = h.x2, y1 = h.y1, y2 = h.y2;
  for (int x = x1 - 1; x <= x2 + 1; ++x)
    for (int y = y1 - 1; y <= y2 + 1; ++y) p.open(x, y);
  p.tiles(x1, y1 - 1, 0, 149);
  p.tiles(x1 + 1, y1 - 1, 0, 0);
  p.tiles(x2, y1 - 1, 0, 148);
  for (int y = y1; y <= y2; ++y) {
    p.solid(x1 - 1, y);
    p.solid(x2 + 1, y);
    for (int x = x1; x <= x2; ++x) p.floor(x, y);
    const bool last = y == y2;
    p.tiles(x1, y, last ? 197 : 0, last ? 0 : 173);
    p.tiles(x1 + 1, y, 0, 0);
    p.tiles(x2, y, last ? 196 : 0, last ? 0 : 172);
  }
  for (int x = x1; x <= x2; ++x) p.tiles(x, y2 + 1, 0, 0);
}

// The cells a 48 x 16 gate covers, turned by its angle and mirrored by its scales about its
// origin (its top-left corner).
OldGate oldGate(double px, double py, double angle, double xs, double ys, int gateDir, int room, int hallway) {
  OldGate g;
  g.x = px, g.y = py, g.angle = angle, g.gateDir = gateDir, g.room = room, g.hallway = hallway;
  g.xscale = xs, g.yscale = ys;
  // Rounding makes the sine and cosine of quarter turns exact, so that no tiny remainder pushes
  // floor() or ceil() below into a neighbouring cell. Only multiples of 90 degrees fit this.
  const double a = angle * M_PI / 180.0, ca = std::round(std::cos(a)), sa = std::round(std::sin(a));
  // An angle of 90 with scales 1 and -1 spans x from -16 to 0 and y from -48 to 0, so that gate
  // lies left of and above its origin.
  double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
  for (double lx : {0.0, 48.0 * xs})
    for (double ly : {0.0, 16.0 * ys}) {
      // Counter-clockwise on a screen whose y grows downward.
      const double rx = lx * ca + ly * sa, ry = -lx * sa + ly * ca;
      lo[0] = std::min(lo[0], rx), hi[0] = std::max(hi[0], rx);
      lo[1] = std::min(lo[1], ry), hi[1] = std::max(hi[1], ry);
    }
  g.cellX0 = static_cast<int>(std::floor((px + lo[0]) / kCell));
  g.cellX1 = static_cast<int>(std::ceil((px + hi[0]) / kCell)) - 1;
  g.cellY0 = static_cast<int>(std::floor((py + lo[1]) / kCell));
  g.cellY1 = static_cast<int>(std::ceil((py + hi[1]) / kCell)) - 1;
  return g;
}

void placeOldGates(OldFloorBuild& b, const PlannedHallway& h, int index) {
  const double X1 = kCell * h.x1, Y1 = kCell * h.y1, X2e = kCell * (h.x2 + 1), Y2e = kCell * (h.y2 + 1),
               Y2 = kCell * h.y2;
  switch (h.dir) {
    case kWest:
      b.gates.push_back(oldGate(X2e, Y2e, 90, 1, -1, kWest, h.startRoom, index));
      b.gates.push_back(oldGate(X1, Y1, -90, 1, -1, kEast, h.endRoom, index));
      break;
    case kEast:
      b.gates.push_back(oldGate(X1, Y1, -90, 1, -1, kEast, h.startRoom, index));
      b.gates.push_back(oldGate(X2e, Y2e, 90, 1, -1, kWest, h.endRoom, index));
      break;
    case kNorth:
      b.gates.push_back(oldGate(X2e, Y2, 0, -1, 1, kNorth, h.startRoom, index));
      b.gates.push_back(oldGate(X1, Y1, 0, 1, 1, kSouth, h.endRoom, index));
      break;
    default:
      b.gates.push_back(oldGate(X1, Y1, 0, 1, 1, kSouth, h.startRoom, index));
      b.gates.push_back(oldGate(X2e, Y2, 0, -1, 1, kNorth, h.endRoom, index));
      break;
  }
}

}  // namespace

OldFloorBuild buildOldFloor(FloorPlan& plan, OldRules rules) {
  OldFloorBuild b;
  const int W = plan.grid.width(), H = plan.grid.height();
  for (Grid<int>& g : b.layers) g = Grid<int>(W, H, 0);
  b.blocked = Grid<std::uint8_t>(W, H, 0);
  OldPainter p{b};
  for (std::size_t i = 0; i < plan.rooms.size(); ++i) {
    // r.prefab is used without a test, which holds for plans from planOldFloor(): it records a
    // room only with a prefab of its width and sufficient height.
    const PlannedRoom& r = plan.rooms[i];
    for (int x = r.x1; x <= r.x2; ++x)
      for (int y = r.y1; y <= r.y2; ++y) {
        const PrefabCell& c = r.prefab->cells.at(x - r.x1, y - r.y1);
        p[kOldTest1].set(x, y, c.test1);
        p[kOldTest2].set(x, y, c.ground);
        p[kOldTest3].set(x, y, c.test3);
        if (rules == OldRules::Old2) p[kOldIce].set(x, y, c.ice);
        p[kOldCollision].set(x, y, c.collision);
        p[kOldHollowCollision].set(x, y, c.hollowCollision);
        if (!c.object.empty()) b.objects.push_back({c.object, double(kCell * x), double(kCell * y), static_cast<int>(i)});
      }
  }
  for (std::size_t i = 0; i < plan.hallways.size(); ++i) {
    PlannedHallway& h = plan.hallways[i];
    // Changes the hallway in the plan itself, so plan cannot be const. The rooms' floor tiles must
    // be in place before this, and painting and gates must come after it because they use the new
    // ends.
    lengthenHallway(plan, p[kOldTest2], h, kRoomBig);
    if (h.dir == kWest || h.dir == kEast)
      paintOldHorizontal(p, h);
    else
      paintOldVertical(p, h);
    placeOldGates(b, h, static_cast<int>(i));
    // The painter has opened the hallway's cells, so collision alone would not block the gates.
    // The last two entries are this hallway's, and the loop at the end clears nothing.
    if (rules == OldRules::Old2)
      for (std::size_t gi = b.gates.size() - 2; gi < b.gates.size(); ++gi)
        for (int x = b.gates[gi].cellX0; x <= b.gates[gi].cellX1; ++x)
          for (int y = b.gates[gi].cellY0; y <= b.gates[gi].cellY1; ++y) b.blocked.set(x, y, 1);
  }
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y)
      if (p[kOldCollision].at(x, y) != 0 || p[kOldHollowCollision].at(x, y) != 0) b.blocked.set(x, y, 1);
  return b;
}

}  // namespace fw::game::dungeon
