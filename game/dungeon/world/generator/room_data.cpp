/*
 * Reads a JSON document of room prefabs into a checked library, and one row of a level table into
 * the settings of a dungeon level. Each prefab's name, size, sides, offsets and cells are tested
 * in turn; a failed test logs the place and leaves out that prefab alone. Accepted prefabs are
 * stored by name and listed again by type. The library has to be filled first, because
 * readDungeonLevel() looks up the room names of the depth columns in it through parseDepthCell().
 * An unusable table value is replaced or dropped and the read goes on.
 */
#include "game/dungeon/world/generator/room_data.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.hpp"

namespace fw::game::dungeon {

namespace {

// The index is the side code that "enter_dir" and "exit_dir" use, so another order would read the
// offsets of the wrong side.
const char* const kSideNames[4] = {"north", "west", "south", "east"};

// A whole number within [lo, hi], else nothing.
std::optional<int> wholeIn(const Value& v, int lo, int hi) {
  if (!v.isNumber()) return std::nullopt;
  const double d = v.real();
  // The range is checked before the cast, so an infinite or huge number never reaches it; 12.0 is
  // read as 12, while 12.5 gives nothing.
  if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return std::nullopt;
  return static_cast<int>(d);
}

// A list of side codes or offsets; false (and the reason) on the first bad element.
bool wholeList(const Value& v, int lo, int hi, std::vector<int>& out) {
  // After a failure out may hold the elements before the bad one; readPrefab() then refuses the
  // whole prefab.
  out.clear();
  if (!v.isArray()) return false;
  if (v.arr().size() > 256) return false;
  for (const Value& e : v.arr()) {
    auto n = wholeIn(e, lo, hi);
    if (!n) return false;
    out.push_back(*n);
  }
  return true;
}

// The older file's seven values: test_1, test_2 (the floor), test_3, collision, hollow
// collision, the object, ice.
bool readOldCell(const Value& v, PrefabCell& c) {
  if (!v.isArray() || v.arr().size() != 7) return false;
  const Array& a = v.arr();
  // The order is the file's: index 1 goes to ground, index 3 to collision. Index 5 has no target
  // because it holds the object, which is handled before the pointer would be used.
  int* tiles[] = {&c.test1, &c.ground, &c.test3, &c.collision, &c.hollowCollision, nullptr, &c.ice};
  for (std::size_t i = 0; i < 7; ++i) {
    if (i == 5) {
      if (a[i].isString() && !a[i].str().empty())
        c.object = a[i].str();
      else if (!(a[i].isNumber() && a[i].real() == 0))
        return false;
      continue;
    }
    auto n = wholeIn(a[i], 0, kMaxTile);
    if (!n) return false;
    *tiles[i] = *n;
  }
  return true;
}

bool readCell(const Value& v, PrefabCell& c) {
  if (!v.isArray() || v.arr().size() != 10) return false;
  const Array& a = v.arr();
  // The object sits at index 6 in this format, so the null entry and the test for 6 below must
  // move together if the layout changes.
  int* tiles[] = {&c.ground, &c.ice, &c.aboveWall, &c.belowWall, &c.collision, &c.hollowCollision,
                  nullptr,   &c.carpet, &c.impulseLight, &c.window};
  for (std::size_t i = 0; i < 10; ++i) {
    if (i == 6) {
      if (a[i].isString() && !a[i].str().empty())
        c.object = a[i].str();
      else if (!(a[i].isNumber() && a[i].real() == 0))
        return false;
      continue;
    }
    auto n = wholeIn(a[i], 0, kMaxTile);
    if (!n) return false;
    *tiles[i] = *n;
  }
  return true;
}

// Reads one prefab; false with a debug line naming the place when it cannot be used.
bool readPrefab(std::string_view file, const std::string& type, const std::string& name, const Value& grid,
                const Value& date, Prefab& p, CellFormat format) {
  auto bad = [&](std::string_view what) {
    log::debugf("{}: prefab {} ({}): {}; left out of its pool", file, name, type, what);
    return false;
  };
  p.name = name;
  p.type = type;
  // The part before the first "_" must equal the type: "normal_12" fits "normal". A bare "normal"
  // would pass that comparison as well, hence the second test. A type that itself contains "_" can
  // never match.
  if (name.substr(0, name.find('_')) != type || name.find('_') == std::string::npos)
    return bad("its name does not start with its type and \"_\"");
  if (!date.isRecord()) return bad("no placement data under \"Date\"");
  auto w = wholeIn(date.get("width"), 1, kMaxPrefabSide);
  auto h = wholeIn(date.get("height"), 1, kMaxPrefabSide);
  if (!w || !h) return bad(fmt::format("\"width\" and \"height\" must be whole numbers 1..{}", kMaxPrefabSide));
  p.width = *w;
  p.height = *h;
  if (!wholeList(date.get("enter_dir"), 0, 3, p.enterDir)) return bad("\"enter_dir\" is not a list of side codes 0..3");
  if (!wholeList(date.get("exit_dir"), 0, 3, p.exitDir)) return bad("\"exit_dir\" is not a list of side codes 0..3");
  for (int side = 0; side < 4; ++side) {
    const bool named = std::count(p.enterDir.begin(), p.enterDir.end(), side) +
                           std::count(p.exitDir.begin(), p.exitDir.end(), side) > 0;
    // A hallway is three cells wide: its first row (column) leaves two more inside the side.
    const int along = (side == kWest || side == kEast) ? p.height : p.width;
    const Value offs = date.get(kSideNames[side]);
    std::vector<int>& out = p.offsets[static_cast<std::size_t>(side)];
    // A side that is neither named nor listed keeps an empty offset list. One with a list but no
    // name is still read, since OldRules::Old tries all four sides without asking for the
    // directions.
    if (offs.isUndefined() && !named) continue;
    // On a side of 9 cells the largest offset is 9 - 3 = 6, where the hallway covers 6, 7 and 8. A
    // side shorter than 3 admits only 0.
    if (!wholeList(offs, 0, std::max(0, along - 3), out))
      return bad(fmt::format("\"{}\" must list offsets 0..{}", kSideNames[side], std::max(0, along - 3)));
    if (named && out.empty()) return bad(fmt::format("side \"{}\" is named but has no offset", kSideNames[side]));
  }
  // The grid is stored by column, so grid[x][y] is a cell. Columns and cells beyond the stated
  // size are ignored.
  if (!grid.isArray() || grid.arr().size() < static_cast<std::size_t>(p.width))
    return bad(fmt::format("the grid has fewer than {} columns", p.width));
  p.cells = Grid<PrefabCell>(p.width, p.height);
  for (int x = 0; x < p.width; ++x) {
    const Value& col = grid.arr()[static_cast<std::size_t>(x)];
    if (!col.isArray() || col.arr().size() < static_cast<std::size_t>(p.height))
      return bad(fmt::format("column {} has fewer than {} cells", x, p.height));
    for (int y = 0; y < p.height; ++y)
      if (!(format == CellFormat::Ten ? readCell : readOldCell)(col.arr()[static_cast<std::size_t>(y)], p.cells.at(x, y)))
        return bad(fmt::format("cell ({}, {}) is not {} values (tiles 0..{}, an object name or 0)", x, y,
                               format == CellFormat::Ten ? "ten" : "seven", kMaxTile));
  }
  return true;
}

}  // namespace

bool Prefab::canEnterFrom(int side) const { return std::find(enterDir.begin(), enterDir.end(), side) != enterDir.end(); }

const Prefab* PrefabLibrary::find(std::string_view name) const {
  auto it = prefabs_.find(name);
  return it == prefabs_.end() ? nullptr : &it->second;
}

// An unknown type gives a shared empty list instead of a null, so callers can loop over it or test
// empty() directly.
const std::vector<const Prefab*>& PrefabLibrary::pool(std::string_view type) const {
  static const std::vector<const Prefab*> kNone;
  auto it = pools_.find(type);
  return it == pools_.end() ? kNone : it->second;
}

// Takes exact matches of the width only. The list is new on each call, but its pointers lead into
// the library, which must outlive them.
std::vector<const Prefab*> PrefabLibrary::pool(std::string_view type, int width) const {
  std::vector<const Prefab*> out;
  for (const Prefab* p : pool(type))
    if (p->width == width) out.push_back(p);
  return out;
}

PrefabLibrary parsePrefabLibrary(const Value& doc, std::string_view file, CellFormat format) {
  const log::FileLines lines{std::string(file)};
  PrefabLibrary lib;
  if (!doc.isRecord()) {
    log::debugf("{}: the room prefabs are not a JSON object; no dungeon floor can be built", file);
    return lib;
  }
  const Value date = doc.get("Date");
  if (!date.isRecord()) log::debugf("{}: no \"Date\" object; every prefab lacks its placement data", file);
  int read = 0;
  for (const auto& [type, members] : doc.rec()) {
    if (type == "Date") continue;
    // A member whose members are "room_0", "room_1" ... is a level's fixed layout.
    if (!members.isRecord()) {
      log::debugf("{}: member \"{}\" is not an object; ignored", file, type);
      continue;
    }
    // The key "room_0" alone decides. Such a member is kept whole in fixed_, and its rooms are
    // neither checked nor counted as prefabs here.
    if (members.rec().has("room_0")) {
      lib.fixed_.rec().set(type, members);
      continue;
    }
    for (const auto& [name, grid] : members.rec()) {
      // The limit counts accepted prefabs over all types. The break leaves only the current type,
      // so fixed layouts further on are still collected.
      if (read >= kMaxPrefabs) {
        log::debugf("{}: more than {} prefabs; the rest are not read", file, kMaxPrefabs);
        break;
      }
      if (lib.prefabs_.count(name)) {
        log::debugf("{}: prefab {} is listed twice; the second is ignored", file, name);
        continue;
      }
      Prefab p;
      if (!readPrefab(file, type, name, grid, date.isRecord() ? date.get(name) : Value(), p, format)) continue;
      ++read;
      auto [it, _] = lib.prefabs_.emplace(name, std::move(p));
      // The pools point at the entries in prefabs_, so that container must keep its elements in
      // place while more are added.
      lib.pools_[type].push_back(&it->second);
    }
  }
  return lib;
}

std::vector<SpecialEntry> parseDepthCell(std::string_view cell, const PrefabLibrary& lib, std::string_view where) {
  auto split = [](std::string_view text, char sep) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    // Empty parts between separators are kept: "a||b" gives "a", "" and "b", while "a|" gives just
    // "a" and an empty text gives nothing.
    while (at <= text.size()) {
      const std::size_t next = text.find(sep, at);
      if (next == std::string_view::npos) {
        if (at < text.size()) parts.emplace_back(text.substr(at));  // a separator at the end adds nothing
        break;
      }
      parts.emplace_back(text.substr(at, next - at));
      at = next + 1;
    }
    return parts;
  };
  auto known = [&](const std::string& n) {
    return n.find('_') == std::string::npos ? lib.hasType(n) : lib.find(n) != nullptr;
  };
  std::vector<SpecialEntry> out;
  // One bad name drops the entire entry, so a joint entry is kept whole or not at all.
  auto add = [&](SpecialEntry e) {
    for (const std::string& n : e.names) {
      if (n.empty()) {
        log::debugf("{}: an empty entry in \"{}\"; dropped", where, cell);
        return;
      }
      if (!known(n)) {
        log::debugf("{}: \"{}\" is neither a room type nor a prefab; dropped", where, n);
        return;
      }
    }
    out.push_back(std::move(e));
  };
  // With "|" each part is one entry, and names linked by ":" or "," inside it form a joint one:
  // "a:b|c" gives a and b jointly, then c. Without "|", "a:b,c" gives three separate entries.
  if (cell.find('|') != std::string_view::npos) {
    for (const std::string& part : split(cell, '|')) {
      const char sep = part.find(':') != std::string::npos ? ':' : (part.find(',') != std::string::npos ? ',' : 0);
      if (sep == 0) {
        add({{part}, false});
        continue;
      }
      SpecialEntry j{split(part, sep), true};
      if (j.names.size() < 2) j.joint = false;  // "a:" is one name
      add(std::move(j));
    }
    return out;
  }
  const char sep = cell.find(':') != std::string_view::npos ? ':' : (cell.find(',') != std::string_view::npos ? ',' : 0);
  if (sep == 0) {
    if (!cell.empty())
      log::debugf("{}: \"{}\" has no separator and so names no room (write \"{}|\")", where, cell, cell);
    return out;
  }
  for (const std::string& part : split(cell, sep))
    for (const std::string& name : split(part, ',')) add({{name}, false});
  return out;
}

DungeonLevel readDungeonLevel(const DataTable& table, std::string_view levelId, const PrefabLibrary& lib) {
  DungeonLevel level;
  const std::string where = fmt::format("CSVtest.csv row {}", levelId);
  if (!table || LocalData_find_id(table, Value(levelId)) < 0) {
    log::debugf("{}: no such row; a random floor of {} rooms deep", where, level.maxDepth);
    // Sized as for a row that exists, so specialRooms can be indexed by depth - 1 for each depth
    // up to maxDepth.
    level.specialRooms.resize(static_cast<std::size_t>(level.maxDepth));
    return level;
  }
  const Value row(levelId);
  const Value random = LocalData_get_real(table, row, Value("Random"));
  if (!random.isNumber())
    log::debugf("{}: \"Random\" is not a number; the floor is generated at random", where);
  else if (random.real() == 0)
    level.random = false;
  else if (random.real() != 1)
    log::debugf("{}: \"Random\" is {}, neither 0 (a fixed layout) nor 1; the floor is generated at random", where,
                random.real());
  const Value depth = LocalData_get_real(table, row, Value("maxDepth"));
  if (depth.isNumber()) {
    const double d = std::floor(depth.real());
    // Clamped before the cast. A depth of 3.7 becomes 3 without a log line, because the comparison
    // below uses the floored value; 1 is raised to 2 and logged.
    level.maxDepth = static_cast<int>(std::clamp(d, 2.0, static_cast<double>(kMaxLevelDepth)));
    if (d != level.maxDepth)
      log::debugf("{}: \"maxDepth\" {} is outside 2..{}; read as {}", where, depth.real(), kMaxLevelDepth, level.maxDepth);
  } else {
    log::debugf("{}: \"maxDepth\" is not a number; read as {}", where, level.maxDepth);
  }
  const Value count = LocalData_string_to_array(LocalData_get_string(table, row, Value("roomCount")));
  auto number = [](const Value& v) -> std::optional<double> {
    if (!v.isString()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(v.str().c_str(), &end);
    // The whole text must be a number: "12" passes, "12x" and an empty string do not.
    if (end == v.str().c_str() || *end != 0 || !std::isfinite(d)) return std::nullopt;
    return d;
  };
  if (count.isArray() && count.arr().size() >= 2 && number(count.arr()[0]) && number(count.arr()[1])) {
    level.minCount = static_cast<int>(std::clamp(*number(count.arr()[0]), 0.0, 1000.0));
    level.maxCount = static_cast<int>(std::clamp(*number(count.arr()[1]), 0.0, 1000.0));
  } else {
    log::debugf("{}: \"roomCount\" is not two numbers; no largest room count", where);
  }
  auto real = [&](const char* key) {
    const Value v = LocalData_get_real(table, row, Value(key));
    return v.isNumber() ? v.real() : 0.0;
  };
  level.easy = real("easy");
  level.normal = real("normal");
  level.hard = real("hard");
  level.specialRooms.resize(static_cast<std::size_t>(level.maxDepth));
  // Reads maxDepth columns from 24 on, but the number in the header decides the depth: "depth_3"
  // fills index 2 wherever it stands among them. A header with no number after the prefix reads as
  // 0 and is ignored.
  for (int c = 24; c < 24 + level.maxDepth; ++c) {
    const Value header = LocalData_get_string(table, Value(0), Value(c));
    int d = 0;
    if (header.isString() && header.str().rfind("depth_", 0) == 0) d = std::atoi(header.str().c_str() + 6);
    if (d < 1 || d > level.maxDepth) {
      log::debugf("{}: column {} is not a depth_1..depth_{} column; ignored", where, c, level.maxDepth);
      continue;
    }
    const Value cell = LocalData_get_string(table, row, Value(c));
    const std::string at = fmt::format("{} {}", where, header.str());
    auto entries = parseDepthCell(cell.isString() ? cell.str() : "", lib, at);
    // The entries are parsed before this check, so unknown names in the first and last depth are
    // logged too.
    if (!entries.empty() && (d == 1 || d == level.maxDepth)) {
      log::debugf("{}: special rooms can stand only at depths 2..{}; dropped", at, level.maxDepth - 1);
      entries.clear();
    }
    level.specialRooms[static_cast<std::size_t>(d - 1)] = std::move(entries);
  }
  return level;
}

}  // namespace fw::game::dungeon
