#pragma once
// Indexes of assets and objects named in code, found once and kept.
//
// A step or draw event that draws "spr_gate_open" or asks whether an "obj_textbox" exists
// names it through one of these instead of searching the registry every frame:
//
//   draw_sprite(keptSprite<"spr_miniMap_bg">(), 0, x, y);
//   if (rt().exists(keptObject<"obj_textbox">())) ...
//
// Each name in the code is its own kept index (a static of its instantiation). The search
// runs on the first use and again only when the registry's names changed (an asset added
// or the asset set reset, as tests do; an object type once known keeps its index for the
// life of the process, so only an unknown object is searched for again, once per new type).
// The search is a cache fill, not a look-up of the frame, so the meter of by-name look-ups
// (engine/core/by_name.hpp) does not count it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/by_name.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/object.hpp"

namespace fw {

// A name written in the code, as a template argument.
template <std::size_t N>
struct CodeName {
  char text[N]{};
  constexpr CodeName(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit on purpose
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// An asset's index by name, kept while the registry's names stay as they were.
class KeptAsset {
 public:
  constexpr KeptAsset() = default;
  constexpr KeptAsset(AssetKind kind, std::string_view name) : kind_(kind), name_(name) {}
  int get() const {
    const std::uint64_t v = assets().namesVersion();
    if (v != version_) {
      const byname::Allowed fill;
      index_ = assets().findQuiet(kind_, name_);
      version_ = v;
    }
    return index_;
  }

 private:
  AssetKind kind_ = AssetKind::Sprite;
  std::string_view name_;
  mutable int index_ = noone;
  mutable std::uint64_t version_ = 0;
};

// An object's index by name (-4 while no type of that name is registered).
class KeptObject {
 public:
  constexpr KeptObject() = default;
  constexpr explicit KeptObject(std::string_view name) : name_(name) {}
  int get() const {
    if (index_ == noone && objects().size() != typesSeen_) {
      const byname::Allowed fill;
      index_ = objects().findQuiet(name_);
      typesSeen_ = objects().size();
    }
    return index_;
  }

 private:
  std::string_view name_;
  mutable int index_ = noone;
  mutable std::size_t typesSeen_ = 0;
};

// A sprite whose name is held at run time (a drink's picture taken from a table when a screen
// opens): the index is kept with the name it was found for, and searched for again only when
// that name or the registry's names change. Comparing the name held with the one kept walks
// the string but asks no registry.
class KeptSpriteName {
 public:
  int get(std::string_view name) const {
    const std::uint64_t v = assets().namesVersion();
    if (v != version_ || name != name_) {
      const byname::Allowed fill;
      name_.assign(name);
      index_ = name_.empty() ? noone : assets().findQuiet(AssetKind::Sprite, name_);
      version_ = v;
    }
    return index_;
  }

 private:
  mutable std::string name_;
  mutable int index_ = noone;
  mutable std::uint64_t version_ = 0;
};

// A name the code picks at run time from its own literals (a table of glyphs, an icon by a
// room's state): kept by the literal's address, so each literal is searched for once (and
// again after the names change). Only text of static storage (a literal, a constant table),
// never a string's buffer: the address is the key.
int keptSpriteAt(const char* literal);
int keptObjectAt(const char* literal);

template <AssetKind K, CodeName Name>
int keptAsset() {
  static const KeptAsset kept(K, Name.view());
  return kept.get();
}
template <CodeName Name>
int keptSprite() {
  return keptAsset<AssetKind::Sprite, Name>();
}
template <CodeName Name>
int keptFont() {
  return keptAsset<AssetKind::Font, Name>();
}
template <CodeName Name>
int keptObject() {
  static const KeptObject kept(Name.view());
  return kept.get();
}

}  // namespace fw
