/*
 * Reads room files from a source tree and turns them into lists of image references or into
 * pictures. listedRooms gives the room names; roomImages walks the raw JSON of each to collect the
 * paths it names, while loadRoom parses one into a RoomDef. That RoomDef and a SpriteSet go to
 * renderRoom, which sorts layers and instances by depth and paints them from back to front through
 * drawPart and blend. Problems with files are reported through the optional error arguments, and
 * roomImages carries on with the next room after one.
 */
#include "room_art.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fw::content {

namespace {
using nlohmann::json;

// Returns false and leaves out untouched when the file cannot be opened; an empty file is a
// success with empty text.
bool readText(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// The folder is cut off before the dot is searched for, so a dot in a folder name is not taken for
// the extension: "../a.b/tree.v2.png" gives "tree.v2".
std::string stem(const std::string& path) {
  std::size_t slash = path.find_last_of("/\\");
  std::string f = slash == std::string::npos ? path : path.substr(slash + 1);
  std::size_t dot = f.find_last_of('.');
  return dot == std::string::npos ? f : f.substr(0, dot);
}

void collectImageLayers(const json& layers, const std::string& room, const std::string& root,
                        std::vector<RoomImageRef>& out) {
  for (const json& L : layers) {
    if (L.value("type", "") == "imagelayer" && L.contains("image") && L["image"].is_string()) {
      std::string p = L["image"].get<std::string>();
      out.push_back({room, p, root + "/rooms/" + p, stem(p), 0, 0});
    }
    // Group layers hold their own "layers" array, so images nested at any depth are found.
    if (L.contains("layers") && L["layers"].is_array()) collectImageLayers(L["layers"], room, root, out);
  }
}

// Source-over blending of one pixel.
void blend(Image& dst, int x, int y, Rgba s) {
  if (s.a == 0 || !dst.inBounds(x, y)) return;
  if (s.a == 255) {
    dst.set(x, y, s);
    return;
  }
  Rgba d = dst.at(x, y);
  // Integer mix that treats the destination as opaque, which holds because renderRoom starts from
  // an opaque background. With s.a = 128, 200 over 100 gives (25600 + 12700) / 255 = 150.
  auto mix = [&](int a, int b) { return static_cast<std::uint8_t>((a * s.a + b * (255 - s.a)) / 255); };
  dst.set(x, y, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255});
}

// Parts may hang over the picture's edge, since blend drops pixels outside dst.
void drawPart(Image& dst, const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) blend(dst, dx + i, dy + j, src.at(sx + i, sy + j));
}
}  // namespace

std::vector<std::string> listedRooms(const std::string& root, std::vector<std::string>* errors) {
  std::string text, err;
  std::vector<std::string> names;
  // Only a failure of the list itself is reported here; the rooms it names are not opened. An
  // empty err stands for a file that could not be read.
  if (!readText(root + "/rooms/rooms.json", text) || !parseRoomList(text, names, &err))
    if (errors) errors->push_back("rooms/rooms.json: " + (err.empty() ? std::string("unreadable") : err));
  return names;
}

bool loadRoom(const std::string& root, const std::string& name, RoomDef& out, std::string* error) {
  std::string text;
  if (!readText(root + "/rooms/" + name + ".json", text)) {
    if (error) *error = "no file";
    return false;
  }
  return parseTiledRoom(text, name, out, error);
}

std::vector<RoomImageRef> roomImages(const std::string& root, std::vector<std::string>* errors) {
  std::vector<RoomImageRef> out;
  for (const std::string& room : listedRooms(root, errors)) {
    std::string text;
    if (!readText(root + "/rooms/" + room + ".json", text)) {
      if (errors) errors->push_back(room + ": no file");
      continue;
    }
    // The last argument turns exceptions off, so broken text comes back as a discarded value and
    // costs only this room.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      if (errors) errors->push_back(room + ": not JSON");
      continue;
    }
    if (j.contains("tilesets"))
      for (const json& t : j["tilesets"]) {
        std::string p = t.value("image", "");
        if (p.empty()) {
          if (errors) errors->push_back(room + ": tileset " + t.value("name", "?") + " names no image");
          continue;
        }
        // The tileset's own name is taken as the sprite name, with the file name as the fallback.
        // A missing size stays 0, which marks it as not declared.
        out.push_back({room, p, root + "/rooms/" + p, t.value("name", stem(p)), t.value("imagewidth", 0),
                       t.value("imageheight", 0)});
      }
    if (j.contains("layers")) collectImageLayers(j["layers"], room, root, out);
  }
  return out;
}

Image spriteStrip(const SpriteInfo& s) {
  Image out(s.width * s.frameCount(), s.height);
  // Three frames 16 wide make a strip 48 wide, with the last frame at x = 32.
  for (int f = 0; f < s.frameCount(); ++f) out.blit(s.frames[static_cast<std::size_t>(f)], f * s.width, 0);
  return out;
}

std::string pictureSprite(const std::string& object) {
  return "spr_" + (object.rfind("obj_", 0) == 0 ? object.substr(4) : object);
}

Image renderRoom(const RoomDef& room, const SpriteSet& set, int x0, int y0, int w, int h) {
  Image img(w, h, {30, 24, 34, 255});
  // Exactly one of layer and inst is set, and the drawing loop branches on it. Both point into
  // room, so nothing is copied.
  struct Item {
    double depth;
    int order;
    const LayerDef* layer;
    const PlacedInstance* inst;
  };
  std::vector<Item> items;
  int order = 0;
  for (const LayerDef& l : room.layers)
    if (l.visible && l.type != LayerType::Instances) items.push_back({l.depth, order++, &l, nullptr});
  for (const PlacedInstance& p : room.instances) {
    const LayerDef* l = nullptr;
    // If two layers share the name, the last one counts; an instance whose layer is not found
    // sorts from depth 0.
    for (const LayerDef& d : room.layers)
      if (d.name == p.layer) l = &d;
    // Walkers and props sort by their feet, as the game's depth rule does, above their layer.
    double depth = (l ? l->depth : 0) - 0.001 * (p.y + 1);
    // On a layer of depth 100, an instance at y = 99 gets 99.9 and one at y = 199 gets 99.8. The
    // lower one on screen is therefore drawn later and covers the other.
    items.push_back({depth, order++, nullptr, &p});
  }
  // Greater depth is drawn first. Being stable, the sort keeps items of equal depth in the order
  // they were added: layers in room order, then instances.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& it : items) {
    if (it.layer && it.layer->type == LayerType::Tiles) {
      const LayerDef& d = *it.layer;
      int sheet = set.findQuiet(d.tileset);
      const SpriteInfo* s = set.get(sheet);
      if (!s) continue;
      // Without a declared column count it is worked out from the sheet, such as 128 / 16 = 8. The
      // inner max guards the division here, and the outer one the % and / by cols below. With 8
      // columns, tile 10 is cut from column 2, row 1.
      const int cols = std::max(1, d.tilesetColumns > 0 ? d.tilesetColumns : s->width / std::max(1, d.cellW));
      for (int cy = 0; cy < d.rows; ++cy)
        for (int cx = 0; cx < d.cols; ++cx) {
          int t = d.cells[static_cast<std::size_t>(cy * d.cols + cx)];
          // 0 marks an empty cell, so the sheet's first tile is never drawn.
          if (t == 0) continue;
          drawPart(img, s->frames[0], (t % cols) * d.cellW, (t / cols) * d.cellH, d.cellW, d.cellH,
                   cx * d.cellW - x0, cy * d.cellH - y0);
        }
    } else if (it.layer) {
      const SpriteInfo* s = set.get(set.findQuiet(it.layer->image));
      if (!s) continue;
      const int sx = static_cast<int>(it.layer->xoffset), sy = static_cast<int>(it.layer->yoffset);
      const int step = std::max(1, s->width);
      // A tiled image starts at the last copy beginning at or before x0: with sx = 10, step = 64
      // and x0 = 200 that is 10 + 2 * 64 = 138. floor rather than truncation keeps this right when
      // x0 is left of sx: x0 = 0 gives -54, not 10, which would leave a gap.
      int px = it.layer->htiled ? sx + static_cast<int>(std::floor(static_cast<double>(x0 - sx) / step)) * step : sx;
      // The body runs once before the test, so an image that is not tiled is still drawn a single
      // time.
      do {
        drawPart(img, s->frames[0], 0, 0, s->width, s->height, px - x0, sy - y0);
        px += step;
      } while (it.layer->htiled && px < x0 + w);
    } else {
      // The sprite is placed so that its origin lands on the instance's position. Objects without
      // a sprite of the matching name are left out of the picture.
      const SpriteInfo* s = set.get(set.findQuiet(pictureSprite(it.inst->object)));
      if (!s) continue;
      drawPart(img, s->frames[0], 0, 0, s->width, s->height,
               static_cast<int>(std::floor(it.inst->x - s->xorigin)) - x0,
               static_cast<int>(std::floor(it.inst->y - s->yorigin)) - y0);
    }
  }
  return img;
}

}  // namespace fw::content
