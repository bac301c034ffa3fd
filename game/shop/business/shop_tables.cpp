/*
 * Answers the business day's questions about reputation, grades, recipes and ingredients by
 * reading table cells afresh on each call, so no copy of a row can go stale. Most lookups build or
 * receive a row key and pass through two cell readers that turn a missing or mistyped cell into a
 * debug line and a neutral value. The rest are small helpers that reach the running game's
 * objects, sounds and sprites and do nothing, or answer with nothing, when the game object, player
 * or picture is absent.
 */
#include "game/shop/business/shop_tables.hpp"

#include <cmath>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sfx.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/town/player/obj_player.hpp"

namespace fw::game {

namespace {

// A 0 from here can be a real table value or a missing cell; only the debug line tells them apart,
// so callers can't test the result for failure.
double realCell(const DataTable& t, std::string_view row, std::string_view column, std::string_view table) {
  const Value v = LocalData_get_real(t, Value(row), Value(column));
  if (!v.isNumber()) {
    log::debugf("{}: row {} has no number in \"{}\"", table, row, column);
    return 0;
  }
  return v.real();
}

std::string textCell(const DataTable& t, std::string_view row, std::string_view column, std::string_view table) {
  const Value v = LocalData_get_string(t, Value(row), Value(column));
  if (!v.isString()) {
    log::debugf("{}: no row {} with \"{}\"", table, row, column);
    return {};
  }
  return v.str();
}

constexpr std::string_view kReputation = "BeveragesShop_Reputation.csv";
constexpr std::string_view kMenu = "BeveragesShop_Menu.csv";
constexpr std::string_view kIngredient = "BeveragesShop_Ingredient.csv";

}  // namespace

ReputationRow reputationRow() {
  const DataTable& t = coreGlobal.Localdata_Reputation_BeveragesShop;
  const int level = static_cast<int>(shopGlobal.Reputation_level_beveragesShop);
  const std::string key = fmt::format("Reputation_{:04d}", std::max(0, level));
  ReputationRow r;
  // Checking the row first gives one debug line for a missing row instead of one for each of the
  // three cells.
  if (LocalData_find_id(t, Value(key)) < 0) {
    log::debugf("{}: no reputation row {}; no follow-ups, no seat extra", kReputation, key);
    return r;
  }
  r.twoCustomers = realCell(t, key, "TwoCustomers_Percentage", kReputation);
  r.takeSeatExtra = realCell(t, key, "TakeSeat_Extra", kReputation);
  r.speedAmount = realCell(t, key, "OrderFinishSpeed_Level_Amount", kReputation);
  return r;
}

// Zero-padded to four digits to match the table's ids: grade 3 gives
// "OrderFinishSpeed_Level_0003". The grade isn't range-checked; an unknown one simply finds no row
// in the readers.
std::string gradeRowKey(int grade) { return fmt::format("OrderFinishSpeed_Level_{:04d}", grade); }

// Index k holds the minimum of grade k, for grades 0 to 3 only. A missing cell leaves 0 at its
// index, and the order of the values is not checked.
std::array<double, 4> gradeMinimums() {
  std::array<double, 4> m{};
  for (int k = 0; k < 4; ++k)
    m[static_cast<std::size_t>(k)] =
        realCell(coreGlobal.Localdata_Reputation_BeveragesShop, gradeRowKey(k), "OrderFinishSpeed_Level_Min", kReputation);
  return m;
}

std::string gradeFeedback(int grade) {
  return textCell(coreGlobal.Localdata_Reputation_BeveragesShop, gradeRowKey(grade), "Feedback_Sprite", kReputation);
}

double gradeSatisfaction(int grade) {
  return realCell(coreGlobal.Localdata_Reputation_BeveragesShop, gradeRowKey(grade), "Satisfaction_Value", kReputation);
}

std::string recipePicture(std::string_view recipe) {
  return textCell(coreGlobal.Localdata_BeveragesShop_Menu, recipe, "Sprite", kMenu);
}

double recipePrice(std::string_view recipe) {
  return realCell(coreGlobal.Localdata_BeveragesShop_Menu, recipe, "Price", kMenu);
}

// Returns the ids in cell order with duplicates kept, so an ingredient listed twice appears twice.
// An empty result means no row, an unreadable list or a recipe without consumables.
std::vector<std::string> recipeConsumables(std::string_view recipe) {
  std::vector<std::string> out;
  const Value cell = LocalData_get_string(coreGlobal.Localdata_BeveragesShop_Menu, Value(recipe),
                                          Value("Ingredients_Consumables"));
  if (!cell.isString()) {
    log::debugf("{}: no row {} with consumables", kMenu, recipe);
    return out;
  }
  // A list cell: "|" between entries, each an ingredient id (nested when it holds ":" or ",").
  const Value list = LocalData_string_to_array(cell);
  if (!list.isArray()) return out;
  // Flattens nested lists depth first, dropping empty strings and values that are neither text nor
  // list: [a, [b, c]] becomes a, b, c. It is a std::function because the lambda has to call itself
  // by name.
  std::function<void(const Value&)> take = [&](const Value& v) {
    if (v.isString()) {
      if (!v.str().empty()) out.push_back(v.str());
    } else if (v.isArray()) {
      for (const Value& e : v.arr()) take(e);
    }
  };
  take(list);
  return out;
}

// The scan starts at row 1, so row 0 is never matched. The first match ends the search even when
// its id cell is not text, in which case the answer is "".
std::string recipeOfPicture(std::string_view picture) {
  const DataTable& t = coreGlobal.Localdata_BeveragesShop_Menu;
  if (!t) return {};
  for (int row = 1; row < t->height(); ++row) {
    const Value s = LocalData_get_string(t, Value(row), Value("Sprite"));
    if (s.isString() && s.str() == picture) {
      const Value id = LocalData_get_string(t, Value(row), Value(0));
      return id.isString() ? id.str() : std::string();
    }
  }
  return {};
}

std::string ingredientItem(std::string_view ingredient) {
  return textCell(coreGlobal.Localdata_BeveragesShop_Ingredient, ingredient, "ItemID", kIngredient);
}

std::string ingredientSprite(std::string_view ingredient) {
  return textCell(coreGlobal.Localdata_BeveragesShop_Ingredient, ingredient, "Sprite", kIngredient);
}

std::string ingredientIcon(std::string_view ingredient) {
  return textCell(coreGlobal.Localdata_BeveragesShop_Ingredient, ingredient, "Sprite_Icon", kIngredient);
}

void holdPauseable() {
  if (obj_game* g = rt().first<obj_game>()) g->pauseable = false;
}

// The permission isn't restored here: this only sets the game object's alarm 0 to three steps, and
// calling again before it fires restarts the count.
void rearmPauseable() {
  if (obj_game* g = rt().first<obj_game>()) g->alarm[0] = 3;
}

obj_player* townPlayer() { return rt().first<obj_player>(); }

// The sound is looked up through the pointer's address, so pass a string literal and not the
// buffer of a temporary string.
void playShopSound(const char* name) { play_sfx(keptSoundAt(name)); }

// An empty name means "no picture" and is answered without a debug line. Callers test for a
// negative result before drawing.
int spriteOf(const std::string& name) {
  if (name.empty()) return -4;
  const int s = assets().findQuiet(AssetKind::Sprite, name);
  if (s >= 0) return s;
  static std::set<std::string, std::less<>> reported;  // one line per missing picture
  if (reported.insert(name).second) log::debugf("shop: no sprite {}", name);
  return -4;
}

}  // namespace fw::game
