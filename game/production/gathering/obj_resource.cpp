/*
 * Keeps what lies in each room as plain data, so that it outlives the room's instances. Creation
 * reads the table into timers and positions; day ends count the timers down and lay new resources
 * into per-room maps; a room start turns that room's entries into instances. A refill therefore
 * changes data only and shows when the room next starts. Scattered entries stay in their map when
 * put down, whereas fallen fruit leaves its list at room start and is gathered again from the
 * instances at room end.
 */
#include "game/production/gathering/obj_resource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/production/gathering/resource_pickups.hpp"

namespace fw::game {

namespace {

// The CSVtest table's cell by row number and column key; "" when either is missing.
std::string cell(int row, std::string_view column) {
  const DataTable& t = coreGlobal.Localdata;
  if (!t) return {};
  static const std::string empty;
  // Row 0 holds the column keys and column 0 the row ids, so the search starts at column 1.
  for (int c = 1; c < t->width(); ++c)
    if (t->at(c, 0) == column) return t->get(c, row, empty);
  return {};
}

// A whole number written plainly ("12", "-3"); nothing otherwise.
std::optional<long> wholeNumber(const std::string& text) {
  // Nine characters at most keep the value within int, so callers can narrow it. "12a" gives
  // nothing, because parsing stops at the letter.
  if (text.empty() || text.size() > 9) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return std::nullopt;
  return v;
}

// Goes through nested arrays in order, so [["1","2"],["3","4"]] becomes 1, 2, 3, 4; a value that
// is neither string nor array is dropped.
void flatten(const Value& v, std::vector<std::string>& out) {
  if (v.isString()) out.push_back(v.str());
  if (v.isArray())
    for (const Value& e : v.arr()) flatten(e, out);
}

}  // namespace

obj_resource* resourceManager() {
  Runtime* r = Runtime::currentPtr();
  return r ? r->first<obj_resource>() : nullptr;
}

// Has the form of the keys resource_update writes: (12, 34.6) gives "12,34". Rounding down turns
// -0.5 into -1.
std::string positionKey(double x, double y) {
  return std::to_string(static_cast<long long>(std::floor(x))) + "," +
         std::to_string(static_cast<long long>(std::floor(y)));
}

int resourceSprite(const std::string& resourceId) {
  const Value name = LocalData_get_string(coreGlobal.Localdata, Value(resourceId), Value("sprite"));
  if (!name.isString() || name.str().empty()) {
    log::debugf("CSVtest.csv: resource row {} has no sprite", resourceId);
    return -1;
  }
  return sprite_find(name.str());
}

void obj_resource::create() {
  // The count includes this new instance, so more than one means a manager was already there.
  if (runtime().count<obj_resource>() > 1) {
    duplicate_ = true;
    instance_destroy();
    return;
  }
  // Must be set before resourcePositions_init, which keeps only rows whose area is in this list.
  unlockArea = {"0"};
  resourceTimer_init();
  resourcePositions_init();
  resourceScattered.clear();
  resourceScatteredCount.clear();
  resourceFixed.clear();
  resourcePointTimer.clear();
}

void obj_resource::resourceTimer_init() {
  resourceTimer.clear();
  const DataTable& t = coreGlobal.Localdata;
  if (!t) return;
  for (int row = 1; row < t->height(); ++row) {
    const std::string days = cell(row, "coutdown"), most = cell(row, "maxcount");
    if (days.empty() || most.empty()) continue;
    const std::string id = t->at(0, row);
    const std::optional<long> d = wholeNumber(days), m = wholeNumber(most);
    if (!d || !m || *m < 0) {
      log::debugf("CSVtest.csv: resource row {}: coutdown \"{}\" or maxcount \"{}\" is no whole number; left out", id,
                  days, most);
      continue;
    }
    if (cell(row, "sprite").empty()) {
      log::debugf("CSVtest.csv: resource row {} has no sprite; left out", id);
      continue;
    }
    resourceTimer.push_back({id, static_cast<int>(*d)});
  }
}

void obj_resource::resourcePositions_init() {
  resourcePositions.clear();
  const DataTable& t = coreGlobal.Localdata;
  if (!t) return;
  for (int row = 1; row < t->height(); ++row) {
    const std::string area = cell(row, "area");
    if (area.empty() || std::find(unlockArea.begin(), unlockArea.end(), area) == unlockArea.end()) continue;
    const std::string id = t->at(0, row), resource = cell(row, "resource"), room = cell(row, "room");
    // Several rows may add to one resource, so positions are appended to whatever earlier rows
    // gave it.
    std::vector<ResourcePosition>& into = resourcePositions[resource];
    // Pairs "x,y" split by "|" or ":"; read flat, two numbers a position.
    std::vector<std::string> parts;
    flatten(LocalData_string_to_array(Value(cell(row, "positions"))), parts);
    if (parts.size() % 2 != 0) log::debugf("CSVtest.csv: row {}: positions hold an odd number of values", id);
    // Of "16", "32", "48" the first two make a position and the lone third is passed over.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
      if (!wholeNumber(parts[i]) || !wholeNumber(parts[i + 1])) {
        log::debugf("CSVtest.csv: row {}: position \"{},{}\" is not two whole numbers; left out", id, parts[i],
                    parts[i + 1]);
        continue;
      }
      into.push_back({room, parts[i], parts[i + 1]});
    }
  }
}

void obj_resource::resourceTimer_update() {
  for (ResourceTimer& t : resourceTimer) {
    // With 3 days left, two calls only count down; the third refills and sets the table's value
    // again, even if no free position was found.
    if (--t.daysLeft > 0) continue;
    resource_update(t.id);
    const std::optional<long> d = wholeNumber(cell(LocalData_find_id(coreGlobal.Localdata, Value(t.id)), "coutdown"));
    t.daysLeft = d ? static_cast<int>(*d) : 0;
  }
  // Only the record goes here; a tree already standing keeps its own count until it is created
  // again.
  for (auto it = resourcePointTimer.begin(); it != resourcePointTimer.end();) {
    // A tree whose countdown runs out is full again when it is next made.
    if (--it->second.countdown <= 0)
      it = resourcePointTimer.erase(it);
    else
      ++it;
  }
}

void obj_resource::resource_update(const std::string& resourceId) {
  // The count covers all rooms together: with a maxcount of 5 and 3 out, two more are laid.
  int& out = resourceScatteredCount[resourceId];
  const std::optional<long> most =
      wholeNumber(cell(LocalData_find_id(coreGlobal.Localdata, Value(resourceId)), "maxcount"));
  if (!most) return;
  const std::vector<ResourcePosition>& places = resourcePositions[resourceId];
  Random& dice = rng(Stream::Production);
  while (out < *most) {
    // Looks for a free position before drawing, since the loop below draws until it hits one and
    // would not end if all were taken. An empty list also stops here. A position is taken
    // whichever resource lies on it.
    const bool anyFree = std::any_of(places.begin(), places.end(), [&](const ResourcePosition& p) {
      const auto room = resourceScattered.find(p.room);
      return room == resourceScattered.end() || !room->second.count(p.x + "," + p.y);
    });
    if (!anyFree) {
      log::debugf("resource {}: {} of {} out and no free position left", resourceId, out, *most);
      return;
    }
    const ResourcePosition* p = nullptr;
    do {
      p = &places[static_cast<std::size_t>(dice.irandom(static_cast<long long>(places.size()) - 1))];
    } while (resourceScattered[p->room].count(p->x + "," + p->y));
    resourceScattered[p->room][p->x + "," + p->y] = {std::stod(p->x), std::stod(p->y), resourceId};
    ++out;
  }
}

void obj_resource::roomStart() {
  Runtime& r = runtime();
  const std::string room = r.roomName();
  if (auto lying = resourceScattered.find(room); lying != resourceScattered.end())
    for (const auto& [key, s] : lying->second)
      if (auto* pick = r.create<obj_resource_scattered>(s.x, s.y, "Instances")) {
        pick->resourceID = s.id;
        pick->init_function();
      }
  if (auto fallen = resourceFixed.find(room); fallen != resourceFixed.end()) {
    for (const FallenFruit& f : fallen->second)
      if (auto* fruit = r.create<obj_resource_fixedPosition>(f.x, f.y, "Instances")) {
        fruit->resourceID = f.resourceID;
        fruit->init_function_onGround();
      }
    // roomEnd stores a list only when fruit is left, so a list kept here would put fruit down
    // again after all of it had been taken.
    resourceFixed.erase(fallen);
  }
}

void obj_resource::roomEnd() {
  std::vector<FallenFruit> fallen;
  runtime().each<obj_resource_fixedPosition>([&](obj_resource_fixedPosition& f) {
    fallen.push_back({f.x, f.yEnd, f.resourceID});  // one still falling lies where it would land
  });
  if (!fallen.empty()) resourceFixed[runtime().roomName()] = std::move(fallen);
}

void resourceTimer_update() {
  if (obj_resource* m = resourceManager()) m->resourceTimer_update();
}

}  // namespace fw::game
