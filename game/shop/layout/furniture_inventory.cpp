/*
 * Reads and changes the count kept per furniture id inside a record that the caller owns. The
 * three changing functions refuse a stock that is no record before touching it, then start from
 * what inventory_count gives, so an absent or unusable count begins at 0.
 */
#include "game/shop/layout/furniture_inventory.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"

namespace fw::game {

namespace {

bool isStock(const Value& stock, std::string_view what) {
  if (stock.isRecord()) return true;
  log::debugf("furniture stock: not a record ({}); {} changes nothing", Value::kindName(stock.kind()), what);
  return false;
}

}  // namespace

// Asking about a stock that is no record gives 0 without a debug line; only the changing functions
// report it.
double inventory_count(const Value& stock, std::string_view id) {
  if (!stock.isRecord()) return 0;
  const Value* v = stock.rec().find(id);
  if (!v) return 0;
  if (!v->isReal() || !std::isfinite(v->real())) {
    log::debugf("furniture stock: the count of {} is no number; read as 0", id);
    return 0;
  }
  return v->real();
}

void inventory_add(Value& stock, const DataTable& table, std::string_view id, double amount) {
  if (!isStock(stock, "adding")) return;
  const Value cap = LocalData_get_real(table, Value(id), Value("MaxStack"));
  if (!cap.isNumber()) {
    log::debugf("Customization_furniture.csv: {} has no number in MaxStack; nothing added", id);
    return;
  }
  // With 4 held, 3 added and a cap of 5, min(7, 5) stores 5.
  stock.rec().set(id, std::min(inventory_count(stock, id) + amount, cap.real()));
}

void inventory_return(Value& stock, std::string_view id, double amount) {
  if (!isStock(stock, "returning")) return;
  stock.rec().set(id, inventory_count(stock, id) + amount);
}

void inventory_delete(Value& stock, std::string_view id, double amount) {
  if (!isStock(stock, "taking")) return;
  // Taking 1 from 1 leaves 0, which removes the id instead of storing an empty count.
  const double left = inventory_count(stock, id) - amount;
  if (left > 0) stock.rec().set(id, left);
  else stock.rec().remove(id);
}

}  // namespace fw::game
