#include "game/dungeon/world/generator/floor_plan.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"

namespace fw::game::dungeon {

namespace {

class Pass {
 public:
  Pass(const PrefabLibrary& lib, const DungeonLevel& level, int w, int h, Random& rnd, bool hasBoss)
      : lib_(lib), level_(level), W_(w), H_(h), rnd_(rnd), hasBoss_(hasBoss) {
    plan_.grid = Grid<std::uint8_t>(w, h, 0);
    special_ = level.specialRooms;
    special_.resize(static_cast<std::size_t>(level.maxDepth));
  }

  void run() {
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
      if (hasMaxDepth_ && joint_.empty()) {
        current_ = reselect();
        if (current_ == kNoRoom) return;  // every room is full
      }
    }
  }

  bool acceptable() const {
    if (!hasMaxDepth_ || !joint_.empty()) return false;
    for (const auto& list : special_)
      if (!list.empty()) return false;
    return static_cast<int>(plan_.rooms.size()) <= level_.maxCount;
  }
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
    if (!hasMaxDepth_) {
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
      r.depth = std::min(plan_.rooms[static_cast<std::size_t>(parent)].depth + 1, level_.maxDepth);
      r.neighbors.push_back(parent);
    }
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

  bool placeFirstRoom() {
    PlannedRoom r = makeRoom(kNoRoom);
    if (!r.prefab) {
      log::debugf("dungeon floor: no usable \"start\" prefab; the floor stays empty");
      return false;
    }
    r.x1 = (W_ - r.width) / 2 + 1;
    r.y1 = (H_ - r.height) / 2 + 1;
    r.x2 = r.x1 + r.width - 1;
    r.y2 = r.y1 + r.height - 1;
    r.mapX = r.mapY = 5;
    r.roomState = kRoomCleared;
    recordRoom(std::move(r), kNoRoom);
    current_ = 0;
    return true;
  }

  int at(int x, int y) const { return plan_.grid.get(x, y, 0); }

  bool anyInRing(int x1, int y1, int x2, int y2, const PlannedRoom* skip, bool roomsOnly) const {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y) {
        if (skip && x >= skip->x1 && x <= skip->x2 && y >= skip->y1 && y <= skip->y2) continue;
        const int m = at(x, y);
        if (roomsOnly ? (m >= 1 && m <= kMaxLevelDepth) : m != 0) return true;
      }
    return false;
  }

  bool place(PlannedRoom& c, int parentIndex) {
    const PlannedRoom& p = plan_.rooms[static_cast<std::size_t>(parentIndex)];
    std::vector<int> sides = p.prefab->exitDir;
    const int L = kHallwayLength, B = kHallwayWidth, w = c.width, h = c.height;
    while (!sides.empty()) {
      const auto pick = static_cast<std::size_t>(rnd_.irandom(static_cast<long long>(sides.size()) - 1));
      const int d = sides[pick];
      sides.erase(sides.begin() + static_cast<std::ptrdiff_t>(pick));
      const int opp = oppositeSide(d);
      if (!c.prefab->canEnterFrom(opp)) continue;
      const auto& pOffs = p.prefab->sideOffsets(d);
      const auto& cOffs = c.prefab->sideOffsets(opp);
      if (pOffs.empty() || cOffs.empty()) continue;
      const int oP = rnd_.choose(pOffs), oC = rnd_.choose(cOffs);
      int hx1 = 0, hy1 = 0, hx2 = 0, hy2 = 0;
      c.northHallway = c.westHallway = c.southHallway = c.eastHallway = false;
      switch (d) {
        case kWest:
          hy1 = p.y1 + oP, hy2 = hy1 + B - 1, hx2 = p.x1 - 1, hx1 = hx2 - L + 1;
          c.x1 = p.x1 - L - w, c.y1 = hy1 - oC, c.mapX = p.mapX - 1, c.mapY = p.mapY;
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
      if (c.x1 <= 0 || c.x2 >= W_ - 2 || c.y1 <= 0 || c.y2 >= H_ - 2) continue;
      if (anyInRing(c.x1 - 1, c.y1 - 1, c.x2 + 1, c.y2 + 1, nullptr, false)) continue;
      if (anyInRing(hx1 - 1, hy1 - 1, hx2 + 1, hy2 + 1, &p, true)) continue;
      bool clash = false;
      for (const PlannedRoom& r : plan_.rooms) clash = clash || (r.mapX == c.mapX && r.mapY == c.mapY);
      if (clash) continue;
      if (hasMaxDepth_ && c.depth >= level_.maxDepth) continue;
      const int depth = c.depth;
      current_ = recordRoom(std::move(c), parentIndex);
      recordHallway(hx1, hy1, hx2, hy2, d, parentIndex, current_);
      if (depth == level_.maxDepth) hasMaxDepth_ = true;
      PlannedRoom& parent = plan_.rooms[static_cast<std::size_t>(parentIndex)];
      (d == kWest ? parent.westHallway : d == kEast ? parent.eastHallway : d == kNorth ? parent.northHallway
                                                                                       : parent.southHallway) = true;
      return true;
    }
    return false;
  }

  int recordRoom(PlannedRoom r, int parent) {
    const int index = static_cast<int>(plan_.rooms.size());
    if (hasMaxDepth_) {
      if (joint_.empty()) {
        auto& list = special_[static_cast<std::size_t>(r.depth - 1)];
        const std::string& key = r.particularRoom.empty() ? r.type : r.particularRoom;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const SpecialEntry& e) { return !e.joint && e.names.front() == key; });
        if (it != list.end()) list.erase(it);
      } else {
        joint_.erase(joint_.begin());
      }
    }
    for (int x = r.x1; x <= r.x2; ++x)
      for (int y = r.y1; y <= r.y2; ++y) plan_.grid.set(x, y, static_cast<std::uint8_t>(r.depth));
    plan_.rooms.push_back(std::move(r));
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
  FloorPlan plan_;
  std::vector<std::vector<SpecialEntry>> special_;
  std::vector<std::string> joint_;
  bool hasMaxDepth_ = false;
  int current_ = kNoRoom;
};

}  // namespace

FloorPlan planFloor(const PrefabLibrary& lib, const DungeonLevel& level, int gridW, int gridH, Random& random,
                    bool hasBoss, int passCap) {
  FloorPlan fallback;
  bool haveFallback = false;
  int ran = 0;
  for (int pass = 1; pass <= passCap; ++pass) {
    ran = pass;
    Pass p(lib, level, gridW, gridH, random, hasBoss);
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
    if (deepest || !haveFallback) {
      fallback = std::move(plan);
      haveFallback = true;
    }
    if (pass == passCap)
      log::debugf("dungeon floor: no acceptable plan in {} passes; keeping the last one that reached depth {}",
                  passCap, level.maxDepth);
  }
  fallback.passes = ran;
  // The first room's neighbours show on the map from the start.
  if (!fallback.rooms.empty())
    for (int n : fallback.rooms.front().neighbors) {
      PlannedRoom& r = fallback.rooms[static_cast<std::size_t>(n)];
      if (r.mapState == kMapUnseen) r.mapState = kMapDiscovered;
      else if (r.mapState == kMapCurrent) r.mapState = kMapVisited;
    }
  return fallback;
}

}  // namespace fw::game::dungeon
