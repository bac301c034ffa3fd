/*
 * Turns a row of the ingredient table into a drop that is collected only when the backpack has
 * space for it. The row is read by init_function, during create if the id came with the creation,
 * otherwise when the creator calls it. The base's dropStep then moves the drop and calls
 * contact_event on touch, and that answer decides whether the drop goes or stays.
 */
#include "game/dungeon/world/run/obj_item_ingredient.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// A value that is not a string comes back as an empty string, so callers need only test for empty.
std::string cell(const Value& row, const char* column) {
  const Value v = LocalData_get_string(coreGlobal.Localdata_BeveragesShop_Ingredient, row, Value(column));
  return v.isString() ? v.str() : std::string();
}

// An empty name skips the lookup and gives -1, which callers treat like a sprite that was not
// found.
int spriteQuiet(const std::string& name) { return name.empty() ? -1 : assets().findQuiet(AssetKind::Sprite, name); }

}  // namespace

void obj_item_ingredient::create() {
  image_xscale = image_yscale = 0.75;
  shadowScale = 0.75;
  par_item_drop::create();
  // ingredientID starts as the number -1, so being a string shows that the creator supplied a row
  // id. Otherwise the drop waits for a later init_function call, and with itemID still empty
  // fits() stays false.
  if (ingredientID.isString()) init_function();  // given as a creation value
}

bool obj_item_ingredient::init_function() {
  const std::string row = ingredientID.isString() ? ingredientID.str() : std::string();
  // The row is checked before its columns are read. On failure the drop is already destroyed when
  // false comes back, so the caller must not go on using it.
  if (row.empty() || LocalData_find_id(coreGlobal.Localdata_BeveragesShop_Ingredient, Value(row)) < 0) {
    log::debugf("obj_item_ingredient: no ingredient row \"{}\"; no drop", row);
    runtime().destroy(id(), false);
    return false;
  }
  itemID = cell(ingredientID, "ItemID");
  const std::string dropped = cell(ingredientID, "DroppedSprite");
  int picture = spriteQuiet(dropped);
  if (picture < 0) {
    log::debugf("obj_item_ingredient: {}: no sprite \"{}\" (DroppedSprite); the icon stands in", row, dropped);
    picture = spriteQuiet(cell(ingredientID, "Sprite_Icon"));
  }
  if (itemID.empty() || picture < 0) {
    log::debugf("obj_item_ingredient: {}: {}; no drop", row, itemID.empty() ? "no ItemID" : "no picture at all");
    runtime().destroy(id(), false);
    return false;
  }
  sprite_index = mask_index = picture;
  // The base's create picked its frame before this picture was known, so the frame is chosen again
  // here. With 4 frames the argument is 3, the last index.
  if (const SpriteMeta* m = assets().sprite(picture); m && m->frames > 1)
    image_index = static_cast<double>(rng(Stream::Combat).irandom(m->frames - 1));
  return true;
}

void obj_item_ingredient::step() {
  if (coreGlobal.gamePause) {
    game_pause(*this);  // the animation holds
    return;
  }
  // false means that dropStep has destroyed this drop, so nothing more may be done with it.
  if (!dropStep()) return;
  game_pause(*this);
}

bool obj_item_ingredient::fits() const { return !itemID.empty() && itemCapacity(uiGlobal.PlayerBackpack, itemID) >= 1; }

void obj_item_ingredient::attract_condition() {
  // An ingredient the backpack cannot take is left lying; one on its way stops where it is.
  attract = fits();
}

bool obj_item_ingredient::contact_event() {
  // Space is tested again at the touch, since the backpack may have filled while the drop was
  // flying. Returning false tells dropStep to keep the drop, and clearing attract ends its flight.
  if (!fits()) {
    attract = false;
    return false;
  }
  addItem(uiGlobal.PlayerBackpack, itemID, 1);
  show_text_notification(loc("notic_obtained") + " " + loc(cell(ingredientID, "Name")) + " \u00d7 1", 0, 0.5, 25, 10,
                         5);
  dungeonGlobal.dungeonGetIngredients.push_back(ingredientID.str());
  return true;
}

// The sound belongs to the destruction, which dropStep asks for once contact_event has returned
// true.
void obj_item_ingredient::destroyEvent() { play_sfx_layered(keptSound<"sfx_pickUp_souls">()); }

InstanceId create_item_ingredient(double x, double y, std::string_view ingredientId) {
  Runtime& r = rt();
  Record values;
  values.set("ingredientID", std::string(ingredientId));
  const InstanceId id = r.instance_create_layer(x, y, "Instances", obj_item_ingredient::objectIndex(), &values);
  // Creation may already have removed the drop because of a bad row, so the id is looked up again
  // before it is handed out.
  auto* drop = r.get<obj_item_ingredient>(id);
  return drop && drop->alive() ? id : kNoInstance;
}

}  // namespace fw::game
