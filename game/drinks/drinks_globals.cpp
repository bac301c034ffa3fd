/*
 * Holds the one DrinksGlobals object and turns its cup counts and grids into Values for scripts
 * and dumps. PartCounts is a list searched from the front, which keeps the order in which ids were
 * first set. bind lets scripts change the cup, the choices and the conditions, but only read the
 * grids.
 */
#include "game/drinks/drinks_globals.hpp"

namespace fw::game {

// bind gives out addresses inside this object, so a reset assigns new contents to it and the
// bindings stay valid.
DrinksGlobals drinksGlobal;

double PartCounts::count(std::string_view id) const {
  for (const auto& [k, n] : parts)
    if (k == id) return n;
  return 0;
}

// Replaces the count and does not add to it: setting 2 and then 3 leaves 3. An id already listed
// keeps its place.
void PartCounts::set(std::string_view id, double n) {
  for (auto& [k, c] : parts)
    if (k == id) {
      c = n;
      return;
    }
  parts.emplace_back(std::string(id), n);
}

Value PartCounts::toValue() const {
  Value r = Value::record();
  for (const auto& [k, n] : parts) r.rec().set(k, n);
  return r;
}

bool PartCounts::fromValue(const Value& v, PartCounts& out) {
  if (!v.isRecord()) return false;
  // Collected aside first, so a bad member halfway leaves the cup unchanged: a record with a: 1
  // and b: "x" is refused at b and a is not taken over.
  PartCounts read;
  for (const auto& [k, n] : v.rec()) {
    if (!n.isNumber()) return false;
    read.parts.emplace_back(k, n.real());
  }
  out = std::move(read);
  return true;
}

namespace {

// A grid as dumps show it: seven columns of four cells, each the occupant's id or 0.
Value gridValue(const std::vector<InstanceId>& g) {
  Value cols = Value::array();
  // 7 columns of 4 cells make 28. Any other size, such as the empty list outside the free room,
  // gives an empty array and keeps the indexing below in range.
  if (g.size() != 28) return cols;
  for (std::size_t x = 0; x < 7; ++x) {
    Value col = Value::array();
    // Cell (2, 3) is element 2 * 4 + 3 = 11.
    for (std::size_t y = 0; y < 4; ++y) col.arr().push_back(g[x * 4 + y].valid() ? g[x * 4 + y].real() : 0.0);
    cols.arr().push_back(col);
  }
  return cols;
}

}  // namespace

void DrinksGlobals::bind(VarRegistry& r) {
  r.bindCustom(
      "partCount", [this] { return partCount.toValue(); },
      [this](const Value& v) { return PartCounts::fromValue(v, partCount); });
  r.bind("selected", &selected);
  r.bind("selectedRecipe", &selectedRecipe);
  r.bind("bartendingComplete", &bartendingComplete);
  r.bindReadOnly("button_ingredient_free", [this] { return gridValue(button_ingredient_free); });
  r.bindReadOnly("button_block_free", [this] { return gridValue(button_block_free); });
  r.bind("bartending_free_allCondition", &bartending_free_allCondition);
  r.bind("bartending_free_condition", &bartending_free_condition);
  r.bind("bartending_free_condition_result", &bartending_free_condition_result);
}

}  // namespace fw::game
