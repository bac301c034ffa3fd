/*
 * Looks up cells of the Items table by item id and turns them into a sprite index, localised text
 * or a yes/no answer. The text columns share one reader that logs a gap and returns "", and each
 * caller then picks its own fallback.
 */
#include "game/ui/menus/item_info.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

namespace {

Value cell(std::string_view id, const char* column) {
  return LocalData_get_string(coreGlobal.Localdata_Items, Value(std::string(id)), Value(column));
}

// A text cell, or "" (with a debug line) when the row or the cell is missing or empty.
std::string textCell(std::string_view id, const char* column) {
  const Value v = cell(id, column);
  if (!v.isString() || v.str().empty()) {
    log::debugf("Items.csv: item \"{}\" has no \"{}\"", id, column);
    return {};
  }
  return v.str();
}

}  // namespace

int itemSpriteOf(std::string_view id) {
  const std::string name = textCell(id, "Sprite");
  // No second log line here, as textCell has already reported the gap.
  if (name.empty()) return -4;
  const int s = assets().findQuiet(AssetKind::Sprite, name);
  if (s < 0) log::debugf("Items.csv: item \"{}\" names the sprite \"{}\", which does not exist", id, name);
  return s;
}

std::string itemNameOf(std::string_view id) {
  const std::string key = textCell(id, "Name");
  // An empty key is not passed to loc; the raw id still gives the player something to read.
  return key.empty() ? std::string(id) : loc(key);
}

std::string itemDescribeOf(std::string_view id) {
  const std::string key = textCell(id, "Description");
  return key.empty() ? std::string() : loc(key);
}

bool itemDumpableOf(std::string_view id) {
  const Value v = LocalData_get_real(coreGlobal.Localdata_Items, Value(std::string(id)), Value("Dumpable"));
  if (!v.isNumber()) {
    log::debugf("Items.csv: item \"{}\" has no number in \"Dumpable\"; it is kept", id);
    return false;
  }
  // Exactly 1 is required: 0, 2 or 0.5 all keep the item out of the bin.
  return v.real() == 1;
}

}  // namespace fw::game
