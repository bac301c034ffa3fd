#pragma once
// Room definitions and their file form.
//
// Rooms are Tiled JSON maps (rooms/<name>.json; rooms/rooms.json lists them in game order):
//  - map size (width x height in tiles of tilewidth x tileheight) gives the room size; map
//    custom properties: "persistent" (bool), "view_enabled" (bool, default true),
//    "view_x", "view_y", "view_w", "view_h" (camera rectangle, default 0, 0, 320, 180),
//    "port_x", "port_y", "port_w", "port_h" (view port, default the camera size),
//    "colour" (background colour, red in the low byte);
//  - tile layers of 16-pixel cells: the cell value is the tile's index in its tileset
//    (gid - firstgid; 0 is the tileset's empty tile, as is gid 0); the tileset's name is
//    the sprite sheet that draws it;
//  - object layers are instance layers: each object is a placed instance whose "type" (or
//    "class") names the object (else its "name"); custom properties are creation values,
//    applied after the object's defaults and before its create event;
//  - a polyline object on an object layer is an authored path, not an instance: its custom
//    "number" (whole, >= 0) numbers it within the room (its object name, when it has one,
//    names it as well), its points are room pixels (the
//    object's x, y plus each point's offset), and an optional custom "speeds" text of
//    comma-separated per-cent factors gives each point's speed (100 where it says none);
//  - image layers: "image" names a sprite (file name without extension), offsetx/offsety,
//    repeatx/repeaty, custom "hspeed"/"vspeed";
//  - every layer may carry a custom "depth"; a layer inside a group without one takes the
//    nearest group's; without either, the last layer in the file (drawn on top in Tiled)
//    gets depth 0 and each layer below it 100 more. Groups add no layer of their own.
// Placed instances are created in file order, layer by layer from the first.
//
// A damaged map still loads: a value of the wrong kind or outside its limit (map side 1000
// tiles, tile 256 pixels, tile layer side 1000 cells, 1000 layers, 1000 tilesets, 100000
// objects, tile ids 32-bit whole numbers) is reported as one debug line naming the room and
// the place in the file ("room room_x: layers[2].width: ...") and replaced by its default; a
// layer, tileset or object that cannot be used is left out.
//
// A map too big as a whole is refused, never half read: a file over kMaxRoomFileBytes (before
// it is read), one whose text holds more than kMaxRoomCells tile cells, kMaxRoomValues other
// values or nests deeper than kMaxRoomNesting (all counted while it is parsed, so reading
// stops there), and one whose tile layers' sizes add up to more than kMaxRoomCells (before
// any is allocated). Tile data is kept at 4 bytes a cell while parsing and each cell's
// tileset found by binary search, so a room costs time in proportion to its cells whatever
// its tileset count, and the parse peaks at some 24 times the file's size (a value outside
// tile data costs about 100 bytes for the 5 or more it takes in the text).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw {

// The largest shipped map is about 1 MB with some 520,000 cells over all its tile layers.
inline constexpr std::size_t kMaxRoomFileBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxRoomCells = 4'000'000;   // over all tile layers of a room
inline constexpr std::size_t kMaxRoomValues = 1'000'000;  // every other value of the file
inline constexpr std::size_t kMaxRoomNesting = 65536;     // open lists and records (groups nest)

enum class LayerType { Instances, Tiles, Image };

struct LayerDef {
  LayerType type = LayerType::Instances;
  std::string name;
  double depth = 0;
  bool visible = true;
  // Tiles
  int cellW = 16, cellH = 16;
  int cols = 0, rows = 0;
  std::vector<int> cells;  // row-major, cols x rows
  std::string tileset;     // sprite sheet name
  int tilesetColumns = 0;
  // Image
  std::string image;
  double xoffset = 0, yoffset = 0;
  bool htiled = false, vtiled = false;
  double hspeed = 0, vspeed = 0;
  Value properties;  // every custom property, as a record
};

struct PlacedInstance {
  std::string object;
  std::string layer;
  double x = 0, y = 0;
  Value values;  // creation values (a record)
};

// An authored path of a room (see the file form above).
struct PathDef {
  struct Point {
    double x = 0, y = 0;
    double speed = 100;  // per cent of a walker's speed at this point
  };
  int number = -1;
  std::string name;  // the path object's name in the file ("" when it has none)
  std::string layer;
  std::vector<Point> points;
};

struct ViewDef {
  bool enabled = true;
  double x = 0, y = 0, w = 320, h = 180;
  double portX = 0, portY = 0, portW = 320, portH = 180;
};

struct RoomDef {
  std::string name;
  int width = 320, height = 180;
  bool persistent = false;
  int colour = 0;
  std::vector<LayerDef> layers;
  std::vector<PlacedInstance> instances;
  std::vector<PathDef> paths;  // in file order
  ViewDef view0;
  Value properties;  // map custom properties
  bool unreadable = false;  // its file could not be read: the room is never entered
};

// Parses a Tiled JSON map. Answers false (and fills *error) only for text that is not a JSON
// object; never throws.
bool parseTiledRoom(std::string_view jsonText, std::string roomName, RoomDef& out, std::string* error);
// Reads and parses a map file (refused unread past kMaxRoomFileBytes: "too large", with the
// size and the limit).
bool loadTiledRoom(const std::filesystem::path& file, std::string roomName, RoomDef& out, std::string* error);
// Parses the room list file: {"rooms": ["room_title", ...]}. Never throws.
bool parseRoomList(std::string_view jsonText, std::vector<std::string>& out, std::string* error);

}  // namespace fw
