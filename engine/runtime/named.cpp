/*
 * Maps each literal's address to its own kept index, so a repeated call hashes a pointer, not
 * text.
 */
#include "engine/runtime/named.hpp"

#include <unordered_map>

namespace fw {

int keptSpriteAt(const char* literal) {
  if (!literal) return noone;
  static std::unordered_map<const char*, KeptAsset> kept;
  auto it = kept.find(literal);
  // Equal text at two addresses makes two entries; each views the literal without copying it.
  if (it == kept.end()) it = kept.emplace(literal, KeptAsset(AssetKind::Sprite, literal)).first;
  return it->second.get();
}

int keptObjectAt(const char* literal) {
  if (!literal) return noone;
  static std::unordered_map<const char*, KeptObject> kept;
  auto it = kept.find(literal);
  if (it == kept.end()) it = kept.emplace(literal, KeptObject(literal)).first;
  return it->second.get();
}

}  // namespace fw
