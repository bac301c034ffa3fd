#include "engine/runtime/room.hpp"

#include <nlohmann/json.hpp>

namespace fw {

namespace {
using nlohmann::json;

Value propValue(const json& p) {
  const json& v = p.contains("value") ? p["value"] : json();
  if (v.is_boolean()) return Value(v.get<bool>());
  if (v.is_number()) return Value(v.get<double>());
  if (v.is_string()) {
    // Tiled stores colours as "#AARRGGBB" text; our colours are integers.
    if (p.value("type", "") == "color") {
      std::string s = v.get<std::string>();
      if (s.size() == 9 && s[0] == '#') {
        unsigned long argb = std::stoul(s.substr(3), nullptr, 16);
        unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        return Value(static_cast<double>(r | (g << 8) | (b << 16)));
      }
    }
    return Value(v.get<std::string>());
  }
  return {};
}

Value readProps(const json& j) {
  Value rec = Value::record();
  if (j.contains("properties") && j["properties"].is_array())
    for (const json& p : j["properties"])
      if (p.is_object() && p.contains("name") && p["name"].is_string())
        rec.rec().set(p["name"].get<std::string>(), propValue(p));
  return rec;
}

double num(const Value& rec, const char* key, double dflt) {
  Value v = rec.get(key);
  return v.isNumber() ? v.real() : dflt;
}

struct Tileset {
  int firstgid;
  std::string name;
  int columns;
};

std::string stem(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string f = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = f.find_last_of('.');
  return dot == std::string::npos ? f : f.substr(0, dot);
}

void readLayer(const json& L, std::vector<Tileset>& tilesets, RoomDef& out, std::vector<bool>& hasDepth) {
  std::string type = L.value("type", "");
  LayerDef d;
  d.name = L.value("name", "");
  d.visible = L.value("visible", true);
  d.properties = readProps(L);
  hasDepth.push_back(d.properties.get("depth").isNumber());
  d.depth = num(d.properties, "depth", 0);
  if (type == "tilelayer") {
    d.type = LayerType::Tiles;
    d.cols = L.value("width", 0);
    d.rows = L.value("height", 0);
    if (L.contains("data") && L["data"].is_array()) {
      const Tileset* ts = nullptr;
      for (const json& c : L["data"]) {
        unsigned long gid = c.is_number() ? c.get<unsigned long>() & 0x0FFFFFFFul : 0;
        int cell = 0;
        if (gid != 0) {
          const Tileset* best = nullptr;
          for (const Tileset& t : tilesets)
            if (static_cast<unsigned long>(t.firstgid) <= gid && (!best || t.firstgid > best->firstgid)) best = &t;
          if (best) {
            cell = static_cast<int>(gid) - best->firstgid;
            if (!ts) ts = best;
          }
        }
        d.cells.push_back(cell);
      }
      if (ts) {
        d.tileset = ts->name;
        d.tilesetColumns = ts->columns;
      }
    }
    d.cells.resize(static_cast<std::size_t>(d.cols) * static_cast<std::size_t>(d.rows), 0);
    if (d.properties.get("tileset").isString()) d.tileset = d.properties.get("tileset").str();
  } else if (type == "imagelayer") {
    d.type = LayerType::Image;
    d.image = stem(L.value("image", ""));
    if (d.properties.get("sprite").isString()) d.image = d.properties.get("sprite").str();
    d.xoffset = L.value("offsetx", 0.0);
    d.yoffset = L.value("offsety", 0.0);
    d.htiled = L.value("repeatx", false);
    d.vtiled = L.value("repeaty", false);
    d.hspeed = num(d.properties, "hspeed", 0);
    d.vspeed = num(d.properties, "vspeed", 0);
  } else if (type == "objectgroup") {
    d.type = LayerType::Instances;
    if (L.contains("objects") && L["objects"].is_array())
      for (const json& o : L["objects"]) {
        PlacedInstance p;
        p.object = o.value("type", "");
        if (p.object.empty()) p.object = o.value("class", "");
        if (p.object.empty()) p.object = o.value("name", "");
        p.layer = d.name;
        p.x = o.value("x", 0.0);
        p.y = o.value("y", 0.0);
        p.values = readProps(o);
        // A rectangle object's size in Tiled (areas such as exits) reaches the instance as
        // the creation values "width" and "height"; points (size 0) and a custom property
        // of the same name leave them alone.
        for (const char* key : {"width", "height"})
          if (o.contains(key) && o[key].is_number() && o[key].get<double>() > 0 && !p.values.rec().has(key))
            p.values.rec().set(key, o[key].get<double>());
        out.instances.push_back(std::move(p));
      }
  } else if (type == "group") {
    if (L.contains("layers") && L["layers"].is_array())
      for (const json& sub : L["layers"]) readLayer(sub, tilesets, out, hasDepth);
    return;
  } else {
    hasDepth.pop_back();
    return;
  }
  out.layers.push_back(std::move(d));
}
}  // namespace

bool parseTiledRoom(std::string_view text, std::string roomName, RoomDef& out, std::string* error) {
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  try {
    out = RoomDef{};
    out.name = std::move(roomName);
    int tw = j.value("tilewidth", 16), th = j.value("tileheight", 16);
    out.width = j.value("width", 20) * tw;
    out.height = j.value("height", 12) * th;
    out.properties = readProps(j);
    out.persistent = out.properties.get("persistent").truthy();
    out.colour = static_cast<int>(num(out.properties, "colour", 0));
    ViewDef& v = out.view0;
    Value en = out.properties.get("view_enabled");
    v.enabled = en.isUndefined() ? true : en.truthy();
    v.x = num(out.properties, "view_x", 0);
    v.y = num(out.properties, "view_y", 0);
    v.w = num(out.properties, "view_w", 320);
    v.h = num(out.properties, "view_h", 180);
    v.portX = num(out.properties, "port_x", 0);
    v.portY = num(out.properties, "port_y", 0);
    v.portW = num(out.properties, "port_w", v.w);
    v.portH = num(out.properties, "port_h", v.h);

    std::vector<Tileset> tilesets;
    if (j.contains("tilesets") && j["tilesets"].is_array())
      for (const json& t : j["tilesets"]) {
        Tileset ts{t.value("firstgid", 1), t.value("name", ""), t.value("columns", 0)};
        if (ts.name.empty() && t.contains("source") && t["source"].is_string()) ts.name = stem(t["source"].get<std::string>());
        tilesets.push_back(ts);
      }
    std::vector<bool> hasDepth;
    if (j.contains("layers") && j["layers"].is_array())
      for (const json& L : j["layers"]) readLayer(L, tilesets, out, hasDepth);
    // Default depths: the top layer (last in the file) at 0, each lower one 100 deeper.
    const std::size_t n = out.layers.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!hasDepth[i]) out.layers[i].depth = static_cast<double>((n - 1 - i) * 100);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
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
