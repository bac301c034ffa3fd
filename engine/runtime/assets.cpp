/*
 * Turns asset names into indices and back, with one table per kind; requests for kind Object go to
 * the object registry instead. A sprite also has a record in sprites_, which runs parallel to the
 * sprite name table, so one index serves both. Indices are given out in rising order and hold
 * until reset().
 */
#include "engine/runtime/assets.hpp"

#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/ids.hpp"
#include "engine/runtime/object.hpp"

namespace fw {

namespace {
// name() answers by reference, so a miss needs a string that outlives the call.
const std::string kEmpty;
const char* kindName(AssetKind k) {
  switch (k) {
    case AssetKind::Object: return "object";
    case AssetKind::Sprite: return "sprite";
    case AssetKind::Sound: return "sound";
    case AssetKind::Room: return "room";
    case AssetKind::Timeline: return "timeline";
    case AssetKind::Font: return "font";
    case AssetKind::Shader: return "shader";
    case AssetKind::Path: return "path";
  }
  return "asset";
}
}  // namespace

int AssetRegistry::add(AssetKind kind, std::string name) {
  // An object is only looked up here, not added.
  if (kind == AssetKind::Object) return objects().findQuiet(name);
  Table& t = table(kind);
  auto it = t.byName.find(name);
  // A known name keeps its index and moves neither counter.
  if (it != t.byName.end()) return it->second;
  int idx = static_cast<int>(t.names.size());
  ++namesVersion_;
  // The map copies the name before the vector takes it by move; in the other order the key would
  // be a moved-from string.
  t.byName.emplace(name, idx);
  t.names.push_back(std::move(name));
  if (kind == AssetKind::Sprite) {
    ++spriteVersion_;
    // Growing may move the records, so a pointer from sprite() or spriteMut() must not be held
    // across an add.
    sprites_.resize(t.names.size());
    sprites_.back().name = t.names.back();
  }
  return idx;
}

int AssetRegistry::addSprite(SpriteMeta meta) {
  // add() gets its own copy of the name, so meta is still whole when it is moved in below. A
  // repeated name replaces the record at its old index.
  int idx = add(AssetKind::Sprite, meta.name);
  sprites_[static_cast<std::size_t>(idx)] = std::move(meta);
  ++spriteVersion_;
  return idx;
}

int AssetRegistry::findQuiet(AssetKind kind, std::string_view name) const {
  if (kind == AssetKind::Object) return objects().findQuiet(name);
  byname::note(kindName(kind), name);
  const Table& t = table(kind);
  auto it = t.byName.find(std::string(name));
  return it == t.byName.end() ? noone : it->second;
}

int AssetRegistry::find(AssetKind kind, std::string_view name) const {
  int i = findQuiet(kind, name);
  if (i == noone) log::debugf("unknown {} \"{}\"", kindName(kind), name);
  return i;
}

int AssetRegistry::findAny(std::string_view name, AssetKind* kindOut) const {
  // The bound must match the number of AssetKind values and of tables. Enum order decides: a name
  // held by both a sprite and a sound answers the sprite. On a miss kindOut is left untouched.
  for (int k = 0; k < 8; ++k) {
    int i = findQuiet(static_cast<AssetKind>(k), name);
    if (i != noone) {
      if (kindOut) *kindOut = static_cast<AssetKind>(k);
      return i;
    }
  }
  log::debugf("unknown asset \"{}\"", name);
  return noone;
}

const std::string& AssetRegistry::name(AssetKind kind, int index) const {
  if (kind == AssetKind::Object) {
    const ObjectType* t = objects().get(index);
    return t ? t->name : kEmpty;
  }
  const Table& t = table(kind);
  if (index < 0 || static_cast<std::size_t>(index) >= t.names.size()) return kEmpty;
  return t.names[static_cast<std::size_t>(index)];
}

int AssetRegistry::count(AssetKind kind) const {
  if (kind == AssetKind::Object) return static_cast<int>(objects().size());
  return static_cast<int>(table(kind).names.size());
}

const SpriteMeta* AssetRegistry::sprite(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= sprites_.size()) return nullptr;
  return &sprites_[static_cast<std::size_t>(index)];
}

SpriteMeta* AssetRegistry::spriteMut(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= sprites_.size()) return nullptr;
  ++spriteVersion_;
  return &sprites_[static_cast<std::size_t>(index)];
}

// Indices start again from 0, so an old one may come to name another asset. The counters go up
// rather than back to their first values, so a version kept from before cannot match.
void AssetRegistry::reset() {
  for (Table& t : tables_) {
    t.names.clear();
    t.byName.clear();
  }
  sprites_.clear();
  ++spriteVersion_;
  ++namesVersion_;
}

AssetRegistry& assets() {
  // Built on first call, so code run during static initialisation can use it in any order.
  static AssetRegistry r;
  return r;
}

}  // namespace fw
