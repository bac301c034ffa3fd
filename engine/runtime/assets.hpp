#pragma once
// AssetRegistry: sprites, sounds, rooms, timelines, fonts and shaders by name and index,
// filled at start-up (the sprite manifest, the sound manifest, the room list) so that data
// cells and scripts can name them. An unknown name is a debug line and -4, never a crash.
// Objects have their own registry (object.hpp); find() looks there too for kind Object.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fw {

enum class AssetKind { Object, Sprite, Sound, Room, Timeline, Font, Shader, Path };

// What the runtime and collision need of a sprite (the pixels live in the drawing layer).
struct SpriteMeta {
  std::string name;
  int width = 0, height = 0;
  int frames = 1;
  double xorigin = 0, yorigin = 0;
  // Bounding box in sprite pixels, inclusive edges.
  int bboxLeft = 0, bboxTop = 0, bboxRight = 0, bboxBottom = 0;
  double fps = 0;          // frames per second at image speed 1
  bool precise = false;    // collision by opaque pixels instead of the box
};

class AssetRegistry {
 public:
  // Adds (or replaces, by name) an asset and answers its index.
  int add(AssetKind kind, std::string name);
  int addSprite(SpriteMeta meta);

  // -4 and a debug line for an unknown name; findQuiet writes nothing.
  int find(AssetKind kind, std::string_view name) const;
  int findQuiet(AssetKind kind, std::string_view name) const;
  // The first kind that has the name (objects, sprites, sounds, rooms ...), or -4.
  int findAny(std::string_view name, AssetKind* kindOut = nullptr) const;

  const std::string& name(AssetKind kind, int index) const;  // "" when out of range
  int count(AssetKind kind) const;
  bool exists(AssetKind kind, int index) const { return index >= 0 && index < count(kind); }

  const SpriteMeta* sprite(int index) const;
  // Counts as a change of the sprite: edit through the pointer at once, never keep it.
  SpriteMeta* spriteMut(int index);

  // Grows with every change to the sprite table (add, addSprite, spriteMut, reset), so
  // whoever keeps facts taken from it (the collision index) knows when to take them again.
  std::uint64_t spriteVersion() const { return spriteVersion_; }
  // Grows whenever a name gains or loses its index (a new name of any kind, reset): an index
  // kept by name (named.hpp) is good while this stays.
  std::uint64_t namesVersion() const { return namesVersion_; }

  // Drops every asset but the objects (tests start from a clean set).
  void reset();

 private:
  struct Table {
    std::vector<std::string> names;
    std::unordered_map<std::string, int> byName;
  };
  Table& table(AssetKind k) { return tables_[static_cast<int>(k)]; }
  const Table& table(AssetKind k) const { return tables_[static_cast<int>(k)]; }
  Table tables_[8];
  std::vector<SpriteMeta> sprites_;
  std::uint64_t namesVersion_ = 1;
  std::uint64_t spriteVersion_ = 0;
};

AssetRegistry& assets();

}  // namespace fw
