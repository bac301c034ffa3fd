/*
 * Grows a floor layout at random from prefabs and retries until an attempt meets the rules. A Pass
 * is one attempt: it puts the first room in the middle of the grid, then makes candidates for the
 * current room and tries its sides until one fits. Placed rooms and hallways are written to the
 * plan's grid, which later overlap tests read. planFloor runs fresh passes and keeps a fallback,
 * planFixedFloor drives the same placement from the list parseFixedLayout produces, and
 * furnishOffices can then swap prefabs of equal shape. The random draws come from the caller's
 * generator, so their number and order shape the floor.
 */
#include "game/dungeon/world/generator/floor_plan.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"

namespace fw::game::dungeon {

// Puts c across side d of p with the hallway between them. oP counts from the parent's corner to
// the hallway's first cell, oC from the child's corner to that same cell. Going west from p.x1 =
// 50, p.y1 = 40 with oP = 4, oC = 2, L = 6, B = 3 and a child 10 wide, the hallway covers x 44 to
// 49 and y 44 to 46, and the child covers x 34 to 43 from y 42.
HallwayCells besideThroughSide(const PlannedRoom& p, PlannedRoom& c, int d, int oP, int oC, int L, int B) {
  int hx1 = 0, hy1 = 0, hx2 = 0, hy2 = 0;
  const int w = c.width, h = c.height;
  // place() tries the same candidate on several sides, so the flag of an earlier try has to be
  // cleared.
  c.northHallway = c.westHallway = c.southHallway = c.eastHallway = false;
  switch (d) {
    case kWest:
      hy1 = p.y1 + oP, hy2 = hy1 + B - 1, hx2 = p.x1 - 1, hx1 = hx2 - L + 1;
      c.x1 = p.x1 - L - w, c.y1 = hy1 - oC, c.mapX = p.mapX - 1, c.mapY = p.mapY;
      // hallwayDir tells on which side of the child the hallway arrives, counted 0 east, 1 north,
      // 2 west, 3 south, which is not the numbering the gates use.
      c.eastHallway = true, c.hallwayDir = 0;
      break;
    case kEast:
      hy1 = p.y1 + oP, hy2 = hy1 + B - 1, hx1 = p.x2 + 1, hx2 = hx1 + L - 1;
      c.x1 = p.x2 + L + 1, c.y1 = hy1 - oC, c.mapX = p.mapX + 1, c.mapY = p.mapY;
      c.westHallway = true, c.hallwayDir = 2;
      break;
    case kNorth:
      hx1 = p.x1 + oP, hx2 = hx1 + B - 1, hy2 = p.y1 - 1, hy1 = hy2 - L + 1;
      c.y1 = p.y1 - L - h, c.x1 = hx1 - oC, c.mapX = p.mapX, c.mapY = p.mapY - 1;
      c.southHallway = true, c.hallwayDir = 3;
      break;
    default:  // south
      hx1 = p.x1 + oP, hx2 = hx1 + B - 1, hy1 = p.y2 + 1, hy2 = hy1 + L - 1;
      c.y1 = p.y2 + L + 1, c.x1 = hx1 - oC, c.mapX = p.mapX, c.mapY = p.mapY + 1;
      c.northHallway = true, c.hallwayDir = 1;
      break;
  }
  c.x2 = c.x1 + w - 1;
  c.y2 = c.y1 + h - 1;
  return {hx1, hy1, hx2, hy2};
}

namespace {

class Pass {
 public:
  // Library, level and random generator are held by reference and must outlive the pass.
  Pass(const PrefabLibrary& lib, const DungeonLevel& level, int w, int h, Random& rnd, bool hasBoss,
       PlanRules rules = PlanRules::Live)
      : lib_(lib), level_(level), W_(w), H_(h), rnd_(rnd), hasBoss_(hasBoss), rules_(rules) {
    plan_.grid = Grid<std::uint8_t>(w, h, 0);
    special_ = level.specialRooms;
    // The pass works on its own copy because entries are erased as rooms use them up. Padding it
    // to maxDepth lists keeps the index depth - 1 valid at every depth.
    special_.resize(static_cast<std::size_t>(level.maxDepth));
  }

  // Ends after kIterationMax failures in a row, since a success resets the count. place() moves
  // current_ to the new child, so the first rooms form one chain down to the deepest depth; after
  // that, growth jumps between random rooms that still have space.
  void run() {
    if (rules_ == PlanRules::Old3) return runOld3();
    int iterations = 0;
    while (iterations < kIterationMax) {
      if (plan_.rooms.empty()) {
        if (!placeFirstRoom()) return;  // no usable "start" prefab: nothing can grow
      } else {
        const int last = current_;
        PlannedRoom candidate = makeRoom(last);
        if (candidate.prefab && place(candidate, last)) {
          iterations = 0;
        } else {
          current_ = last;
          ++iterations;
        }
      }
      // A pending joint holds growth at the current room, so its rooms hang from one another in a
      // chain and a failed one is tried again at the same parent.
      if (hasMaxDepth_ && joint_.empty()) {
        current_ = reselect();
        if (current_ == kNoRoom) return;  // every room is full
      }
    }
  }

  // Five levels deep, no level data: each attempt grows a child of the current room and
  // hands the turn back to it; one in four attempts then moves to a random room not full.
  void runOld3() {
    int iterations = 0;
    while (iterations < kIterationMax) {
      if (plan_.rooms.empty()) {
        if (!placeFirstRoom()) return;
      } else {
        const int parent = current_;
        const int depth = plan_.rooms[static_cast<std::size_t>(parent)].depth;
        // Stops when the current room is at the deepest depth, or one above it while a deepest
        // room already exists.
        if (depth == kMaxLevelDepth || (depth == kMaxLevelDepth - 1 && hasMaxDepth_)) return;
        PlannedRoom candidate = makeRoom(parent);
        if (candidate.prefab && place(candidate, parent))
          iterations = 0;
        else
          ++iterations;
        // place() made the new child current on success; this undoes it, so the parent can branch
        // again.
        current_ = parent;
      }
      if (rnd_.random(4) < 1) {
        current_ = reselect();
        if (current_ == kNoRoom) return;  // every room is full
      }
    }
  }

  // Old3 asks just for a room at the deepest depth. The other rules also want the special rooms of
  // every depth placed and no joint half done, and Live limits the room count on top of that.
  bool acceptable() const {
    if (!hasMaxDepth_) return false;
    if (rules_ == PlanRules::Old3) return true;
    if (!joint_.empty()) return false;
    for (const auto& list : special_)
      if (!list.empty()) return false;
    return rules_ == PlanRules::Old4 || static_cast<int>(plan_.rooms.size()) <= level_.maxCount;
  }

  // Places one room of a fixed layout as the child of `parent` (none: the first room);
  // false when it found no place in kIterationMax tries, or the tries of this attempt are
  // already spent.
  bool placeFixed(const FixedRoom& room, int parent, int& iterations) {
    while (iterations < kIterationMax) {
      PlannedRoom r = makeFixedRoom(room, parent);
      // A name without a prefab fails at once, because further tries could not change the lookup.
      if (!r.prefab) return false;
      if (plan_.rooms.empty()) {
        placeAsFirst(std::move(r));
        return true;
      }
      if (place(r, parent)) {
        iterations = 0;
        return true;
      }
      ++iterations;
    }
    return false;
  }
  int roomCount() const { return static_cast<int>(plan_.rooms.size()); }
  bool reachedDeepest() const { return hasMaxDepth_; }
  FloorPlan take() { return std::move(plan_); }

 private:
  const Prefab* drawPrefab(const std::string& type) {
    const auto& pool = lib_.pool(type);
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(pool.size()) - 1))];
  }

  // The type rule: main chain by depth; branches take the depth's special rooms first; a
  // pending joint gives its next name.
  void chooseType(PlannedRoom& r) {
    std::string name;
    // Until the deepest room stands, depth alone decides: with maxDepth 5, depth 1 is "start",
    // depths 2 to 4 are "normal" and depth 5 is "boss" or "finish". Old3 keeps to this for the
    // whole pass.
    if (!hasMaxDepth_ || rules_ == PlanRules::Old3) {
      r.type = r.depth == 1 ? "start" : r.depth == level_.maxDepth ? (hasBoss_ ? "boss" : "finish") : "normal";
      return;
    }
    if (joint_.empty()) {
      auto& list = special_[static_cast<std::size_t>(r.depth - 1)];
      if (list.empty()) {
        r.type = "normal";
        return;
      }
      const auto pick = static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(list.size()) - 1));
      // A joint leaves the list here and lives on in joint_, whose names drop off one by one as
      // they are placed. A single entry stays listed until recordRoom places it, so a candidate
      // that finds no space does not use it up.
      if (list[pick].joint) {
        joint_ = list[pick].names;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(pick));
        name = joint_.front();
      } else {
        name = list[pick].names.front();
      }
    } else {
      name = joint_.front();
    }
    // A name such as "office_2" asks for that very prefab and gives the type "office"; a name
    // without "_" is a type, and its prefab is drawn from the pool.
    const auto bar = name.find('_');
    if (bar == std::string::npos) {
      r.type = name;
    } else {
      r.particularRoom = name;
      r.type = name.substr(0, bar);
    }
  }

  PlannedRoom makeRoom(int parent) {
    PlannedRoom r;
    if (parent != kNoRoom) {
      // The cap keeps depth - 1 inside special_ even when the parent is already at the deepest
      // depth.
      r.depth = std::min(plan_.rooms[static_cast<std::size_t>(parent)].depth + 1, level_.maxDepth);
      r.neighbors.push_back(parent);
    }
    // The parent is already among the neighbours and counts towards the limit. With maxDepth 5, a
    // room at depth 5 takes no child, one at depth 4 takes one, and shallower rooms have a limit
    // of 4.
    r.neighborMax = r.depth == level_.maxDepth ? 1 : r.depth == level_.maxDepth - 1 ? 2 : 4;
    chooseType(r);
    r.prefab = r.particularRoom.empty() ? drawPrefab(r.type) : lib_.find(r.particularRoom);
    if (r.prefab) {
      r.width = r.prefab->width;
      r.height = r.prefab->height;
    }
    r.mapState = r.type == "start" ? kMapCurrent : kMapUnseen;
    return r;
  }

  // A fixed layout's room: its depth grows without a cap, it may take four neighbours and
  // its type is its name's text before the first "_".
  PlannedRoom makeFixedRoom(const FixedRoom& room, int parent) {
    PlannedRoom r;
    if (parent != kNoRoom) {
      r.depth = plan_.rooms[static_cast<std::size_t>(parent)].depth + 1;
      r.neighbors.push_back(parent);
    }
    r.neighborMax = 4;
    r.prefab = lib_.find(room.name);
    if (r.prefab) {
      r.type = r.prefab->type;
      r.width = r.prefab->width;
      r.height = r.prefab->height;
    }
    r.mapState = r.type == "start" ? kMapCurrent : kMapUnseen;
    return r;
  }

  bool placeFirstRoom() {
    PlannedRoom r = makeRoom(kNoRoom);
    if (!r.prefab) {
      log::debugf("dungeon floor: no usable \"start\" prefab; the floor stays empty");
      return false;
    }
    placeAsFirst(std::move(r));
    return true;
  }

  // The first room stands in the middle of the grid, on map cell (5, 5), already cleared.
  void placeAsFirst(PlannedRoom r) {
    // Integer division: a room 11 wide in a grid of 100 gets x1 = 44 + 1 = 45 and x2 = 55.
    r.x1 = (W_ - r.width) / 2 + 1;
    r.y1 = (H_ - r.height) / 2 + 1;
    r.x2 = r.x1 + r.width - 1;
    r.y2 = r.y1 + r.height - 1;
    r.mapX = r.mapY = 5;
    r.roomState = kRoomCleared;
    recordRoom(std::move(r), kNoRoom);
    current_ = 0;
  }

  int at(int x, int y) const { return plan_.grid.get(x, y, 0); }

  // Tests an inclusive rectangle, which callers widen by one cell to keep a gap. roomsOnly looks
  // for room depths alone; otherwise hallway marks count too. Cells outside the grid read as free.
  bool anyInRing(int x1, int y1, int x2, int y2, const PlannedRoom* skip, bool roomsOnly) const {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) {
        if (skip && x >= skip->x1 && x <= skip->x2 && y >= skip->y1 && y <= skip->y2) continue;
        const int m = at(x, y);
        if (roomsOnly ? (m >= 1 && m <= kMaxLevelDepth) : m != 0) return true;
      }
    return false;
  }

  // Tries the parent's exit sides in random order, without repeats, and takes the first that
  // passes every test. A failed try still leaves its position in c, which the next side
  // overwrites; on success c is moved into the plan and must not be used again.
  bool place(PlannedRoom& c, int parentIndex) {
    const PlannedRoom& p = plan_.rooms[static_cast<std::size_t>(parentIndex)];
    std::vector<int> sides = p.prefab->exitDir;
    const int L = kHallwayLength, B = kHallwayWidth;
    while (!sides.empty()) {
      const auto pick = static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(sides.size()) - 1));
      const int d = sides[pick];
      sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(pick));
      const int opp = oppositeSide(d);
      if (!c.prefab->canEnterFrom(opp)) continue;
      const auto& pOffs = p.prefab->sideOffsets(d);
      const auto& cOffs = c.prefab->sideOffsets(opp);
      if (pOffs.empty() || cOffs.empty()) continue;
      // One pair of offsets is drawn for a side, so a false result does not prove that the room
      // cannot fit. Callers repeat with new draws for that reason.
      const int oP = rnd_.choose(pOffs), oC = rnd_.choose(cOffs);
      const HallwayCells hw = besideThroughSide(p, c, d, oP, oC, L, B);
      const int hx1 = hw.x1, hy1 = hw.y1, hx2 = hw.x2, hy2 = hw.y2;
      // Keeps free cells along the border: in a grid 100 wide, x1 is at least 1 and x2 at most 97.
      if (c.x1 <= 0 || c.x2 >= W_ - 2 || c.y1 <= 0 || c.y2 >= H_ - 2) continue;
      if (anyInRing(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1, nullptr, false)) continue;
      // The hallway has to touch its parent, so the parent's cells are skipped. Other hallways are
      // ignored here, while the room test above refuses to come next to one.
      if (anyInRing(hx1 - 1, hy1 - 1, hx2 + 1, hy2 + 1, &p, true)) continue;
      bool clash = false;
      // Two rooms can be clear of each other in the grid and still land on the same map cell,
      // because a step on the map is one cell whatever the room's size.
      for (const PlannedRoom& r : plan_.rooms) clash = clash || (r.mapX == c.mapX && r.mapY == c.mapY);
      if (clash) continue;
      // Once a deepest room exists, another one is refused, so a Live or Old4 plan has a single
      // room at that depth.
      if (hasMaxDepth_ && rules_ != PlanRules::Old3 && !fixed_ && c.depth >= level_.maxDepth) continue;
      const int depth = c.depth;
      current_ = recordRoom(std::move(c), parentIndex);
      recordHallway(hx1, hy1, hx2, hy2, d, parentIndex, current_);
      // Set after recordRoom, so the room that first reaches the deepest depth does not use up a
      // special entry.
      if (depth == level_.maxDepth) hasMaxDepth_ = true;
      // Looked up again because recordRoom appends to plan_.rooms, which can reallocate and leave
      // `p` dangling.
      PlannedRoom& parent = plan_.rooms[static_cast<std::size_t>(parentIndex)];
      (d == kWest ? parent.westHallway : d == kEast ? parent.eastHallway : d == kNorth ? parent.northHallway
                                                                                       : parent.southHallway) = true;
      return true;
    }
    return false;
  }

  int recordRoom(PlannedRoom r, int parent) {
    const int index = static_cast<int>(plan_.rooms.size());
    if (hasMaxDepth_ && rules_ != PlanRules::Old3 && !fixed_) {
      if (joint_.empty()) {
        auto& list = special_[static_cast<std::size_t>(r.depth - 1)];
        const std::string& key = r.particularRoom.empty() ? r.type : r.particularRoom;
        // Erases at most one matching entry, so a name listed twice at a depth needs two rooms.
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const SpecialEntry& e) { return !e.joint && e.names.front() == key; });
        if (it != list.end()) list.erase(it);
      } else {
        joint_.erase(joint_.begin());
      }
    }
    // The room's cells hold its depth, which has to be non-zero for anyInRing to see them as
    // taken.
    for (int x = r.x1; x <= r.x2; ++x)
      for (int y = r.y1; y <= r.y2; ++y) plan_.grid.set(x, y, static_cast<std::uint8_t>(r.depth));
    plan_.rooms.push_back(std::move(r));
    // The child already lists its parent from when it was made; this adds the other direction, so
    // neighbours are mutual.
    if (parent != kNoRoom) plan_.rooms[static_cast<std::size_t>(parent)].neighbors.push_back(index);
    return index;
  }

  void recordHallway(int x1, int y1, int x2, int y2, int dir, int start, int end) {
    PlannedHallway hw{x1, y1, x2, y2, x2 - x1 + 1, y2 - y1 + 1, dir, start, end};
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) plan_.grid.set(x, y, kHallwayMark);
    plan_.hallways.push_back(hw);
  }

  // A room drawn at random among those that may still take a child.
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
  const DungeonLevel& level_;
  int W_, H_;
  Random& rnd_;
  bool hasBoss_;
  PlanRules rules_;
  FloorPlan plan_;
  std::vector<std::vector<SpecialEntry>> special_;
  // Names of the joint still to be placed, the next one in front; empty when none is pending.
  std::vector<std::string> joint_;
  bool hasMaxDepth_ = false;  // the deepest depth is reached (Old3: a depth-5 room exists)
  int current_ = kNoRoom;

 public:
  // Has to be set before the first placeFixed call, because place and recordRoom read it.
  bool fixed_ = false;  // placing a fixed layout: no special rooms, no depth check
};

}  // namespace

namespace {

// The first room's neighbours show on the map from the start.
void markFirstNeighbours(FloorPlan& plan) {
  if (plan.rooms.empty()) return;
  for (int n : plan.rooms.front().neighbors) {
    PlannedRoom& r = plan.rooms[static_cast<std::size_t>(n)];
    if (r.mapState == kMapUnseen) r.mapState = kMapDiscovered;
    else if (r.mapState == kMapCurrent) r.mapState = kMapVisited;
  }
}

DungeonLevel fiveDeep() {
  DungeonLevel l;
  l.maxDepth = kMaxLevelDepth;
  l.specialRooms.resize(kMaxLevelDepth);
  return l;
}

}  // namespace

FloorPlan planFloor(const PrefabLibrary& lib, const DungeonLevel& levelIn, int gridW, int gridH, Random& random,
                    bool hasBoss, int passCap, PlanRules rules) {
  // Declared outside the loop because a Pass keeps a reference to its level.
  const DungeonLevel old3 = fiveDeep();
  const DungeonLevel& level = rules == PlanRules::Old3 ? old3 : levelIn;
  FloorPlan fallback;
  bool haveFallback = false;
  int ran = 0;
  for (int pass = 1; pass <= passCap; ++pass) {
    ran = pass;
    Pass p(lib, level, gridW, gridH, random, hasBoss, rules);
    p.run();
    const bool ok = p.acceptable();
    const bool deepest = p.reachedDeepest();
    FloorPlan plan = p.take();
    if (ok) {
      plan.accepted = true;
      fallback = std::move(plan);
      haveFallback = true;
      break;
    }
    // A pass that reached the deepest depth replaces the fallback, while one that fell short is
    // kept just when there is none yet. If passes 1 and 3 fall short and pass 2 gets there, the
    // plan of pass 2 is returned.
    if (deepest || !haveFallback) {
      fallback = std::move(plan);
      haveFallback = true;
    }
    if (pass == passCap)
      log::debugf("dungeon floor: no acceptable plan in {} passes; keeping the last one that reached depth {}",
                  passCap, level.maxDepth);
  }
  fallback.passes = ran;
  markFirstNeighbours(fallback);
  return fallback;
}

FixedLayout parseFixedLayout(const Value& tree, const PrefabLibrary& lib, std::string_view where) {
  FixedLayout out;
  constexpr int kDropped = -2;
  // Shared by all nesting levels and not restored when a nested tree ends. A second tree directly
  // after the first therefore hangs from the last name met inside the first.
  int lastName = kNoRoom;  // the name met most recently in walk order (kDropped: left out)
  // Walks one tree; `anchor` is the room its names hang from.
  auto walk = [&](auto& self, const Value& level, int anchor, const std::string& path) -> void {
    const Record& rec = level.rec();
    std::size_t n = 0;
    while (rec.has(fmt::format("room_{}", n))) ++n;
    if (rec.size() != n)
      log::debugf("{}: {} has members besides \"room_0\" .. \"room_{}\"; they are not read", where, path,
                  n == 0 ? 0 : n - 1);
    for (std::size_t i = 0; i < n; ++i) {
      const std::string key = fmt::format("room_{}", i);
      const std::string at = path + "." + key;
      const Value& m = rec.get(key);
      if (m.isString()) {
        const bool top = anchor == kNoRoom;
        if (top && !out.rooms.empty()) {
          log::debugf("{}: {} is a name after the first room at the top of the tree, with no room to hang from; "
                      "left out", where, at);
          lastName = kDropped;
          continue;
        }
        if (!lib.find(m.str())) {
          log::debugf("{}: {} names \"{}\", which is no room prefab; left out", where, at, m.str());
          // Marking the name as dropped makes a tree that follows it drop out too, instead of
          // hanging from an earlier room. At the top there is then no first room to build on, so
          // the walk ends.
          lastName = kDropped;
          if (top) return;
          continue;
        }
        const int depth = top ? 1 : out.rooms[static_cast<std::size_t>(anchor)].depth + 1;
        if (depth > kMaxLevelDepth) {
          log::debugf("{}: {} would stand at depth {}, deeper than {}; left out", where, at, depth, kMaxLevelDepth);
          lastName = kDropped;
          continue;
        }
        // The index is taken before the push, so it is the new room's own. Parents thus come
        // before their children in the list, as planFixedFloor needs.
        lastName = static_cast<int>(out.rooms.size());
        out.rooms.push_back({m.str(), top ? kNoRoom : anchor, depth});
      } else if (m.isRecord()) {
        if (lastName == kDropped || lastName == kNoRoom) {
          log::debugf("{}: {} hangs from a room that is not placed; left out", where, at);
          continue;
        }
        self(self, m, lastName, at);
      } else {
        log::debugf("{}: {} is neither a prefab name nor a tree of rooms; left out", where, at);
        if (anchor == kNoRoom && i == 0) return;
      }
    }
  };
  if (!tree.isRecord()) {
    log::debugf("{}: the fixed layout is not an object of \"room_0\", \"room_1\" ...", where);
    return out;
  }
  walk(walk, tree, kNoRoom, "tree");
  if (out.rooms.empty()) log::debugf("{}: the fixed layout has no first room (\"room_0\" a prefab name)", where);
  return out;
}

FloorPlan planFixedFloor(const PrefabLibrary& lib, const FixedLayout& layout, int gridW, int gridH, Random& random,
                         int attemptCap) {
  static const DungeonLevel kLevel = fiveDeep();
  FloorPlan plan;
  if (layout.rooms.empty()) return plan;
  for (int attempt = 1; attempt <= attemptCap; ++attempt) {
    Pass p(lib, kLevel, gridW, gridH, random, false);
    p.fixed_ = true;
    int iterations = 0;
    bool complete = true;
    // Room i of the layout is room i of the plan while every room before it was placed.
    for (const FixedRoom& room : layout.rooms)
      if (!p.placeFixed(room, room.parent, iterations)) complete = false;
    if (complete && p.roomCount() == static_cast<int>(layout.rooms.size())) {
      plan = p.take();
      plan.passes = attempt;
      plan.accepted = true;
      markFirstNeighbours(plan);
      return plan;
    }
  }
  log::debugf("dungeon floor: the fixed layout found no place for every room in {} attempts", attemptCap);
  plan.passes = attemptCap;
  // No partial attempt is kept, unlike in planFloor: after a failure the plan holds no rooms.
  return plan;
}

// Compares what placement depends on: size, sides and door offsets. Prefabs equal in these can be
// exchanged after planning without moving a room or hallway.
bool sameShape(const Prefab& a, const Prefab& b) {
  return a.width == b.width && a.height == b.height && a.enterDir == b.enterDir && a.exitDir == b.exitDir &&
         a.offsets == b.offsets;
}

// Belongs between planning and buildFloor, which reads the cells from r.prefab. A swapped room
// keeps its type "normal", and the return value counts the swaps.
int furnishOffices(FloorPlan& plan, const PrefabLibrary& lib, Random& random, double chance) {
  const auto& offices = lib.pool("office");
  if (offices.empty()) return 0;
  int swapped = 0;
  for (PlannedRoom& r : plan.rooms) {
    if (r.type != "normal" || !r.particularRoom.empty() || !r.prefab) continue;
    std::vector<const Prefab*> twins;
    for (const Prefab* o : offices)
      if (sameShape(*o, *r.prefab)) twins.push_back(o);
    if (twins.empty()) continue;
    // Both numbers are drawn for every room with a twin, so one room's outcome does not
    // move the next room's draws.
    const bool take = random.random(1.0) < chance;
    const auto pick = static_cast<std::size_t>(random.irandom(static_cast<long long>(twins.size()) - 1));
    if (!take) continue;
    r.prefab = twins[pick];
    ++swapped;
  }
  return swapped;
}

}  // namespace fw::game::dungeon
