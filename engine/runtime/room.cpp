#include "engine/runtime/room.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"

namespace fw {

namespace {
using nlohmann::json;

// Reading a map that may be damaged or hostile. Every value is checked for its kind and, for
// a number that sizes something or becomes an integer, against a stated range before any
// cast or allocation. A value that fails gets one debug line naming the room and the place
// in the file ("layers[2].width") and the default; an entry that cannot be used (a layer, an
// object) is left out. Groups are walked with an explicit stack, so any nesting is safe.
//
// Sections: limits · RoomReader (checked values, properties, one layer, the layer walk).

// ---- limits: far above any room of the game, far below what would exhaust memory ----
constexpr int kMaxMapTiles = 1000;        // map width or height, in tiles
constexpr int kMaxTileSize = 256;         // tilewidth / tileheight, in pixels
constexpr int kMaxLayerSide = 1000;       // a tile layer's columns or rows
constexpr std::size_t kMaxLayers = 1000;  // layers in a room (inside groups too)
constexpr std::size_t kMaxTilesets = 1000;
constexpr std::size_t kMaxInstances = 100000;
constexpr std::size_t kMaxPathPoints = 10000;
constexpr double kMaxGid = 4294967295.0;  // gids are 32-bit, the top bits flip flags
constexpr unsigned long kGidMask = 0x0FFFFFFFul;
constexpr int kMaxColour = 0xFFFFFF;
// Positions, offsets, view rectangles and depths: within this many pixels (or depth units)
// of 0, so that whatever later turns them into integers stays in range.
constexpr double kMaxCoordinate = 1e7;
constexpr double kMaxSpeed = 1e4;  // image layer drift, pixels per step

struct Tileset {
  unsigned long firstgid;
  std::string name;
  int columns;
};

// A JSON value as quoted in a debug line: short, whatever it holds.
std::string excerptOf(const json& v) {
  std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// A room refused as a whole (its tile layers over the cell budget): parseTiledRoom's error.
struct RoomRefused {
  std::string why;
};

// ---- reading the text ----
// The map is parsed by a SAX handler into a document whose tile data is compact: a list
// under the key "data" becomes a binary value holding one 32-bit cell per entry (the gid with
// its flip flags masked off, or kBadCell for an entry that is no tile id), its subtype the
// index of that list's CellList. Everything else is an ordinary value. Counts are checked
// as the text is read, so a file stating millions of values stops at the limit, not after
// its whole document is built.
constexpr std::uint32_t kBadCell = 0xFFFFFFFFu;

struct CellList {
  std::vector<std::uint32_t> cells;
  std::size_t bad = 0, firstBad = 0;
  std::string firstBadText;  // the first bad entry as the file writes it (short)
};

class RoomSax {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  RoomSax(json& root, std::vector<CellList>& lists) : root_(root), lists_(lists) {}

  bool null() { return scalar(json(nullptr)); }
  bool boolean(bool b) { return scalar(json(b)); }
  bool number_integer(number_integer_t n) { return scalar(json(n)); }
  bool number_unsigned(number_unsigned_t n) { return scalar(json(n)); }
  bool number_float(number_float_t d, const string_t&) { return scalar(json(d)); }
  bool string(string_t& t) { return scalar(json(std::move(t))); }
  bool binary(binary_t&) { return scalar(json(nullptr)); }

  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    if (error_.empty()) error_ = ex.what();
    return false;
  }

  const std::string& error() const { return error_; }
  bool refused() const { return refused_; }
  // Tilesets past kMaxTilesets: counted, never built.
  std::size_t tilesetsLeftOut() const { return tilesetsLeftOut_; }

 private:
  // A tileset past the limit is skipped as it is read, so a file listing thousands costs
  // only their text.
  bool pastTheTilesets() {
    if (stack_.empty() || stack_.back() != tilesets_ || tilesets_->size() < kMaxTilesets) return false;
    ++tilesetsLeftOut_;
    return true;
  }

  bool scalar(json v) {
    if (skipped_ > 0) return true;
    if (inCells()) return cell(v);
    if (pastTheTilesets()) return true;
    return value(std::move(v));
  }

  bool inCells() const { return cellList_ >= 0 && skip_ == 0; }

  bool refuse(std::string why) {
    error_ = std::move(why);
    refused_ = true;
    return false;
  }

  // One entry of a tile data list.
  bool cell(const json& v) {
    CellList& list = lists_[static_cast<std::size_t>(cellList_)];
    if (++cells_ > kMaxRoomCells)
      return refuse(fmt::format("more than {} tile cells in its data; the room is refused", kMaxRoomCells));
    const double g = v.is_number() ? v.get<double>() : -1;
    if (g >= 0 && g <= kMaxGid && g == std::floor(g)) {
      list.cells.push_back(static_cast<std::uint32_t>(static_cast<unsigned long>(g) & kGidMask));
    } else {
      if (list.bad++ == 0) {
        list.firstBad = list.cells.size();
        list.firstBadText = excerptOf(v);
      }
      list.cells.push_back(kBadCell);
    }
    return true;
  }

  // Where the next value goes: the root, the open array, or the open object under key_.
  json* place(json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.get_ref<json::array_t&>().push_back(std::move(v));
      return &parent.get_ref<json::array_t&>().back();
    }
    json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }

  bool value(json v) {
    if (++values_ > kMaxRoomValues)
      return refuse(fmt::format("more than {} values besides its tile data; the room is refused", kMaxRoomValues));
    place(std::move(v));
    return true;
  }

  bool open(bool array) {
    if (skipped_ > 0 || (cellList_ < 0 && pastTheTilesets())) {
      ++skipped_;
      return true;
    }
    if (cellList_ >= 0) {
      // A list or record inside tile data: one bad cell, its insides skipped.
      if (skip_ == 0 && !cell(array ? json::array() : json::object())) return false;
      ++skip_;
      return true;
    }
    if (stack_.size() >= kMaxRoomNesting)
      return refuse(fmt::format("nested deeper than {} levels; the room is refused", kMaxRoomNesting));
    if (array && !stack_.empty() && stack_.back()->is_object() && key_ == "data") {
      if (++values_ > kMaxRoomValues)
        return refuse(fmt::format("more than {} values besides its tile data; the room is refused", kMaxRoomValues));
      cellList_ = static_cast<int>(lists_.size());
      lists_.emplace_back();
      place(json::binary({}, static_cast<std::uint64_t>(cellList_)));
      return true;
    }
    if (++values_ > kMaxRoomValues)
      return refuse(fmt::format("more than {} values besides its tile data; the room is refused", kMaxRoomValues));
    const bool tilesets = array && stack_.size() == 1 && key_ == "tilesets";
    stack_.push_back(place(array ? json::array() : json::object()));
    if (tilesets) tilesets_ = stack_.back();
    return true;
  }

  bool close() {
    if (skipped_ > 0) {
      --skipped_;
      return true;
    }
    if (cellList_ >= 0) {
      if (skip_ > 0) --skip_;
      else {
        lists_[static_cast<std::size_t>(cellList_)].cells.shrink_to_fit();
        cellList_ = -1;
      }
      return true;
    }
    stack_.pop_back();
    return true;
  }

  json& root_;
  std::vector<CellList>& lists_;
  std::vector<json*> stack_;  // the containers still open
  std::string key_;
  int cellList_ = -1;        // the tile data list being read, -1 none
  int skip_ = 0;             // containers open inside it
  int skipped_ = 0;          // containers open inside a tileset past the limit
  json* tilesets_ = nullptr;  // the map's list of tilesets, once it is open
  std::size_t tilesetsLeftOut_ = 0;
  std::size_t cells_ = 0, values_ = 0;
  std::string error_;
  bool refused_ = false;
};

std::string stem(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string f = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = f.find_last_of('.');
  return dot == std::string::npos ? f : f.substr(0, dot);
}

std::string at(const std::string& place, const char* key) { return place.empty() ? key : place + "." + key; }
std::string at(const std::string& place, std::size_t index) { return place + "[" + std::to_string(index) + "]"; }

class RoomReader {
 public:
  RoomReader(std::string_view room, RoomDef& out, const std::vector<CellList>& cellLists, std::size_t tilesetsLeftOut)
      : room_(room), out_(out), cellLists_(cellLists), tilesetsLeftOut_(tilesetsLeftOut) {}

  void warn(const std::string& place, std::string_view what) const {
    log::debugf("room {}: {}: {}", room_, place, what);
  }

  // ---- checked values ----
  // Each answers the default when the key is absent, and also (after a debug line) when its
  // value has the wrong kind or lies outside [lo, hi].
  double real(const json& o, const char* key, double dflt, const std::string& place,
              double limit = kMaxCoordinate) const {
    auto it = o.find(key);
    if (it == o.end()) return dflt;
    const double d = it->is_number() ? it->get<double>() : std::nan("");
    if (!(std::fabs(d) <= limit)) {
      warn(at(place, key), fmt::format("{} is not a number from -{} to {}; {} used", excerpt(*it), limit, limit, dflt));
      return dflt;
    }
    return d;
  }
  int integer(const json& o, const char* key, int dflt, int lo, int hi, const std::string& place) const {
    auto it = o.find(key);
    if (it == o.end()) return dflt;
    const double d = it->is_number() ? it->get<double>() : std::nan("");
    if (!(d >= lo && d <= hi) || d != std::floor(d)) {
      warn(at(place, key), fmt::format("{} is not a whole number from {} to {}; {} used", excerpt(*it), lo, hi, dflt));
      return dflt;
    }
    return static_cast<int>(d);
  }
  bool flag(const json& o, const char* key, bool dflt, const std::string& place) const {
    auto it = o.find(key);
    if (it == o.end()) return dflt;
    if (!it->is_boolean()) {
      warn(at(place, key), fmt::format("{} is not true or false; {} used", excerpt(*it), dflt));
      return dflt;
    }
    return it->get<bool>();
  }
  std::string text(const json& o, const char* key, const std::string& place) const {
    auto it = o.find(key);
    if (it == o.end()) return {};
    if (!it->is_string()) {
      warn(at(place, key), fmt::format("{} is not a text; \"\" used", excerpt(*it)));
      return {};
    }
    return it->get<std::string>();
  }
  // A JSON value as quoted in a debug line: short, whatever it holds.
  static std::string excerpt(const json& v) { return excerptOf(v); }

  // ---- properties ----
  Value propValue(const json& p, const std::string& place) const {
    auto it = p.find("value");
    if (it == p.end()) return {};
    const json& v = *it;
    if (v.is_boolean()) return Value(v.get<bool>());
    if (v.is_number()) return Value(v.get<double>());
    if (v.is_string()) {
      std::string s = v.get<std::string>();
      // Tiled stores colours as "#AARRGGBB" text; our colours are integers, red in the low byte.
      if (text(p, "type", place) == "color") {
        unsigned long argb = 0;
        const char* b = s.data() + 3;
        const char* e = s.data() + s.size();
        if (s.size() == 9 && s[0] == '#' && std::from_chars(b, e, argb, 16).ptr == e) {
          unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, bl = argb & 0xFF;
          return Value(static_cast<double>(r | (g << 8) | (bl << 16)));
        }
        warn(at(place, "value"), fmt::format("\"{}\" is not a colour #AARRGGBB; left out", s));
        return {};
      }
      return Value(std::move(s));
    }
    return {};
  }

  Value readProps(const json& j, const std::string& place) const {
    Value rec = Value::record();
    auto it = j.find("properties");
    if (it == j.end()) return rec;
    if (!it->is_array()) {
      warn(at(place, "properties"), "not a list; no properties read");
      return rec;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& p = (*it)[i];
      const std::string pp = at(at(place, "properties"), i);
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        warn(pp, "a property without a name; left out");
        continue;
      }
      rec.rec().set(p["name"].get<std::string>(), propValue(p, pp));
    }
    return rec;
  }

  // A number property (a layer's depth, a view's size); the default when absent, and also
  // (after a debug line) when not a number within +-limit.
  double number(const Value& rec, const char* key, double dflt, const std::string& place,
                double limit = kMaxCoordinate) const {
    Value v = rec.get(key);
    if (v.isUndefined()) return dflt;
    if (!v.isNumber() || !(std::fabs(v.real()) <= limit)) {
      warn(at(place, key), fmt::format("{} is not a number from -{} to {}; {} used", v.debugString(), limit, limit, dflt));
      return dflt;
    }
    return v.real();
  }

  // ---- the map ----
  void readMap(const json& j) {
    const int tw = integer(j, "tilewidth", 16, 1, kMaxTileSize, "");
    const int th = integer(j, "tileheight", 16, 1, kMaxTileSize, "");
    out_.width = integer(j, "width", 20, 1, kMaxMapTiles, "") * tw;
    out_.height = integer(j, "height", 12, 1, kMaxMapTiles, "") * th;
    out_.properties = readProps(j, "");
    const std::string mp = "properties";
    out_.persistent = out_.properties.get("persistent").truthy();
    const double colour = number(out_.properties, "colour", 0, mp, kMaxColour);
    if (colour >= 0 && colour <= kMaxColour && colour == std::floor(colour)) {
      out_.colour = static_cast<int>(colour);
    } else {
      warn(at(mp, "colour"), fmt::format("{} is not a colour; 0 used", colour));
      out_.colour = 0;
    }
    ViewDef& v = out_.view0;
    Value en = out_.properties.get("view_enabled");
    v.enabled = en.isUndefined() ? true : en.truthy();
    v.x = number(out_.properties, "view_x", 0, mp);
    v.y = number(out_.properties, "view_y", 0, mp);
    v.w = number(out_.properties, "view_w", 320, mp);
    v.h = number(out_.properties, "view_h", 180, mp);
    v.portX = number(out_.properties, "port_x", 0, mp);
    v.portY = number(out_.properties, "port_y", 0, mp);
    v.portW = number(out_.properties, "port_w", v.w, mp);
    v.portH = number(out_.properties, "port_h", v.h, mp);
    readTilesets(j);
    readLayers(j);
  }

  void readTilesets(const json& j) {
    auto it = j.find("tilesets");
    if (it == j.end()) return;
    if (!it->is_array()) return warn("tilesets", "not a list; no tilesets read");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& t = (*it)[i];
      const std::string place = at(std::string("tilesets"), i);
      if (!t.is_object()) {
        warn(place, "not a tileset; left out");
        continue;
      }
      const auto firstgid = static_cast<unsigned long>(integer(t, "firstgid", 1, 1, static_cast<int>(kGidMask), place));
      Tileset ts{firstgid, text(t, "name", place), integer(t, "columns", 0, 0, 1 << 20, place)};
      if (ts.name.empty()) ts.name = stem(text(t, "source", place));
      tilesets_.push_back(ts);
    }
    if (tilesetsLeftOut_ > 0)
      warn(at(std::string("tilesets"), kMaxTilesets),
           fmt::format("more than {} tilesets; the {} more are left out", kMaxTilesets, tilesetsLeftOut_));
    // By first id, for the binary search of each cell's tileset; of two with the same first
    // id the earlier in the file stays.
    std::stable_sort(tilesets_.begin(), tilesets_.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstgid < b.firstgid; });
    tilesets_.erase(std::unique(tilesets_.begin(), tilesets_.end(),
                                [](const Tileset& a, const Tileset& b) { return a.firstgid == b.firstgid; }),
                    tilesets_.end());
  }

  // The tileset a gid belongs to: the one with the largest first id not above it.
  const Tileset* tilesetOf(unsigned long gid) const {
    auto it = std::upper_bound(tilesets_.begin(), tilesets_.end(), gid,
                               [](unsigned long g, const Tileset& t) { return g < t.firstgid; });
    return it == tilesets_.begin() ? nullptr : &*std::prev(it);
  }

  // ---- one layer ----
  void readTiles(const json& L, LayerDef& d, const std::string& place) {
    d.type = LayerType::Tiles;
    d.cols = integer(L, "width", 0, 0, kMaxLayerSide, place);
    d.rows = integer(L, "height", 0, 0, kMaxLayerSide, place);
    // The room's cells are budgeted as a whole, before any layer's are allocated.
    const std::size_t size = static_cast<std::size_t>(d.cols) * static_cast<std::size_t>(d.rows);
    cellsAllocated_ += size;
    if (cellsAllocated_ > kMaxRoomCells)
      throw RoomRefused{fmt::format("{}: a {}x{} layer brings the tile layers to {} cells, over the budget of {} "
                                    "cells a room; the room is refused",
                                    place, d.cols, d.rows, cellsAllocated_, kMaxRoomCells)};
    d.cells.assign(size, 0);
    auto data = L.find("data");
    const bool list = data != L.end() && data->is_binary() && data->get_binary().has_subtype() &&
                      data->get_binary().subtype() < cellLists_.size();
    if (data != L.end() && !list) warn(at(place, "data"), "not a list of tile ids; the layer is empty");
    if (list) {
      const CellList& cells = cellLists_[static_cast<std::size_t>(data->get_binary().subtype())];
      if (cells.cells.size() != d.cells.size())
        warn(at(place, "data"), fmt::format("{} cells for a {}x{} layer; the rest are empty", cells.cells.size(), d.cols, d.rows));
      const Tileset* ts = nullptr;
      const std::size_t n = std::min(cells.cells.size(), d.cells.size());
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t gid = cells.cells[i];
        if (gid == 0 || gid == kBadCell) continue;
        const Tileset* best = tilesetOf(gid);
        if (!best) continue;
        d.cells[i] = static_cast<int>(gid - best->firstgid);
        if (!ts) ts = best;
      }
      if (cells.bad > 0)
        warn(at(at(place, "data"), cells.firstBad),
             fmt::format("{} is not a tile id; {} such cells left empty", cells.firstBadText, cells.bad));
      if (ts) {
        d.tileset = ts->name;
        d.tilesetColumns = ts->columns;
      }
    }
    if (d.properties.get("tileset").isString()) d.tileset = d.properties.get("tileset").str();
  }

  void readImage(const json& L, LayerDef& d, const std::string& place) const {
    d.type = LayerType::Image;
    d.image = stem(text(L, "image", place));
    if (d.properties.get("sprite").isString()) d.image = d.properties.get("sprite").str();
    d.xoffset = real(L, "offsetx", 0.0, place);
    d.yoffset = real(L, "offsety", 0.0, place);
    d.htiled = flag(L, "repeatx", false, place);
    d.vtiled = flag(L, "repeaty", false, place);
    d.hspeed = number(d.properties, "hspeed", 0, at(place, "properties"), kMaxSpeed);
    d.vspeed = number(d.properties, "vspeed", 0, at(place, "properties"), kMaxSpeed);
  }

  void readObjects(const json& L, const LayerDef& d, const std::string& place) {
    auto objects = L.find("objects");
    if (objects == L.end()) return;
    if (!objects->is_array()) return warn(at(place, "objects"), "not a list; no objects read");
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const json& o = (*objects)[i];
      const std::string op = at(at(place, "objects"), i);
      if (!o.is_object()) {
        warn(op, "not an object; left out");
        continue;
      }
      if (out_.instances.size() >= kMaxInstances) {
        warn(op, fmt::format("more than {} objects in the room; the rest are left out", kMaxInstances));
        return;
      }
      if (o.contains("polyline")) {
        readPath(o, d, op);
        continue;
      }
      PlacedInstance p;
      p.object = text(o, "type", op);
      if (p.object.empty()) p.object = text(o, "class", op);
      if (p.object.empty()) p.object = text(o, "name", op);
      p.layer = d.name;
      p.x = real(o, "x", 0.0, op);
      p.y = real(o, "y", 0.0, op);
      p.values = readProps(o, op);
      // A rectangle object's size in Tiled (areas such as exits) reaches the instance as
      // the creation values "width" and "height"; points (size 0) and a custom property
      // of the same name leave them alone.
      for (const char* key : {"width", "height"}) {
        const double size = real(o, key, 0.0, op);
        if (size > 0 && !p.values.rec().has(key)) p.values.rec().set(key, size);
      }
      out_.instances.push_back(std::move(p));
    }
  }

  // An authored path: a polyline with a "number"; one without a usable number or points is
  // left out with a debug line.
  void readPath(const json& o, const LayerDef& d, const std::string& op) {
    const Value props = readProps(o, op);
    const Value num = props.get("number");
    if (!num.isNumber() || num.real() < 0 || num.real() > 1e6 || num.real() != std::floor(num.real()))
      return warn(at(op, "number"), "a path needs a whole number from 0; path left out");
    const json& line = o["polyline"];
    if (!line.is_array() || line.empty() || line.size() > kMaxPathPoints)
      return warn(at(op, "polyline"), fmt::format("not a list of 1 to {} points; path left out", kMaxPathPoints));
    PathDef path;
    path.number = static_cast<int>(num.real());
    path.name = text(o, "name", op);
    path.layer = d.name;
    const double ox = real(o, "x", 0.0, op), oy = real(o, "y", 0.0, op);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const std::string pp = at(at(op, "polyline"), i);
      if (!line[i].is_object()) return warn(pp, "not a point; path left out");
      path.points.push_back({ox + real(line[i], "x", 0.0, pp), oy + real(line[i], "y", 0.0, pp), 100});
    }
    const Value speeds = props.get("speeds");
    if (speeds.isString()) {
      std::size_t i = 0, start = 0;
      const std::string& s = speeds.str();
      while (start <= s.size() && i < path.points.size()) {
        std::size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        const std::string cell = s.substr(start, end - start);
        char* stop = nullptr;
        const double v = std::strtod(cell.c_str(), &stop);
        if (!cell.empty() && stop && *stop == 0 && v >= 0 && v <= 1000)
          path.points[i].speed = v;
        else if (!cell.empty())
          warn(at(op, "speeds"), fmt::format("\"{}\" is not a per-cent speed from 0 to 1000; 100 used", cell));
        ++i;
        start = end + 1;
      }
    }
    out_.paths.push_back(std::move(path));
  }

  // ---- the layer walk ----
  // Layers in file order, the insides of a group where the group stands. A layer without a
  // "depth" of its own takes its nearest group's; without either it gets a default depth
  // once all layers are known. A group adds no layer of its own.
  void readLayers(const json& j) {
    auto top = j.find("layers");
    if (top == j.end()) return;
    if (!top->is_array()) return warn("layers", "not a list; no layers read");
    struct Open {
      const json* layers;
      std::size_t next;
      std::optional<double> depth;  // the group's, for layers without one
      std::string place;
    };
    std::vector<Open> open{{&*top, 0, std::nullopt, "layers"}};
    std::vector<bool> hasDepth;
    while (!open.empty()) {
      Open& group = open.back();
      if (group.next >= group.layers->size()) {
        open.pop_back();
        continue;
      }
      const json& L = (*group.layers)[group.next];
      const std::string place = at(group.place, group.next);
      const std::optional<double> inherited = group.depth;  // `group` dies with a push
      ++group.next;
      if (!L.is_object()) {
        warn(place, "not a layer; left out");
        continue;
      }
      if (out_.layers.size() >= kMaxLayers) {
        warn(place, fmt::format("more than {} layers; the rest are left out", kMaxLayers));
        break;
      }
      LayerDef d;
      d.name = text(L, "name", place);
      d.visible = flag(L, "visible", true, place);
      d.properties = readProps(L, place);
      std::optional<double> depth = inherited;
      if (!d.properties.get("depth").isUndefined())
        depth = number(d.properties, "depth", inherited.value_or(0), at(place, "properties"));
      const std::string type = text(L, "type", place);
      if (type == "group") {
        auto inner = L.find("layers");
        // Places name every group on the way down, up to a length; deeper ones by their depth
        // (building each from the last would cost time quadratic in the nesting).
        const std::string inside =
            place.size() < 160 ? at(place, "layers") : fmt::format("(a group {} deep).layers", open.size());
        if (inner != L.end() && inner->is_array()) open.push_back({&*inner, 0, depth, inside});
        else if (inner != L.end()) warn(at(place, "layers"), "not a list; the group is empty");
        continue;
      }
      if (type == "tilelayer") readTiles(L, d, place);
      else if (type == "imagelayer") readImage(L, d, place);
      else if (type == "objectgroup") d.type = LayerType::Instances, readObjects(L, d, place);
      else {
        warn(at(place, "type"), fmt::format("unknown layer type \"{}\"; left out", type));
        continue;
      }
      d.depth = depth.value_or(0);
      hasDepth.push_back(depth.has_value());
      out_.layers.push_back(std::move(d));
    }
    // Default depths: the top layer (last in the file) at 0, each lower one 100 deeper.
    const std::size_t n = out_.layers.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!hasDepth[i]) out_.layers[i].depth = static_cast<double>((n - 1 - i) * 100);
  }

 private:
  std::string room_;
  RoomDef& out_;
  const std::vector<CellList>& cellLists_;
  std::vector<Tileset> tilesets_;  // by first id
  std::size_t cellsAllocated_ = 0;
  std::size_t tilesetsLeftOut_;
};

}  // namespace

bool parseTiledRoom(std::string_view text, std::string roomName, RoomDef& out, std::string* error) {
  const log::FileLines lines(fmt::format("room {}", roomName));
  try {
    json j;
    std::vector<CellList> cellLists;
    RoomSax sax(j, cellLists);
    const bool parsed = json::sax_parse(text.begin(), text.end(), &sax);
    if (!parsed || !j.is_object()) {
      if (error) *error = sax.refused() ? sax.error() : "not a JSON object";
      return false;
    }
    out = RoomDef{};
    out.name = std::move(roomName);
    RoomReader(out.name, out, cellLists, sax.tilesetsLeftOut()).readMap(j);
  } catch (const RoomRefused& r) {
    out = RoomDef{};
    if (error) *error = r.why;
    return false;
  } catch (const std::exception& e) {  // memory; every value is checked before use
    if (error) *error = e.what();
    return false;
  }
  return true;
}

bool loadTiledRoom(const std::filesystem::path& file, std::string roomName, RoomDef& out, std::string* error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    if (error) *error = "file missing (" + file.generic_string() + ")";
    return false;
  }
  if (size > kMaxRoomFileBytes) {
    if (error) *error = fmt::format("the file is too large: {} bytes, over the limit of {}", size, kMaxRoomFileBytes);
    return false;
  }
  std::string why;
  const auto text = files::readText(file, &why);
  if (!text) {
    if (error) *error = why;
    return false;
  }
  return parseTiledRoom(*text, std::move(roomName), out, error);
}

bool parseRoomList(std::string_view text, std::vector<std::string>& out, std::string* error) {
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("rooms") || !j["rooms"].is_array()) {
    if (error) *error = "expected {\"rooms\": [...]}";
    return false;
  }
  out.clear();
  for (const json& r : j["rooms"])
    if (r.is_string()) out.push_back(r.get<std::string>());
  return true;
}

}  // namespace fw
