/*
 * Runs the grinder's queue in productionGlobal.grinding and moves items between the materials and
 * products stores. Adding takes material out and queues units, deleting puts it back, and
 * completing a unit stores its products. The queue and the processing timer under key 0 must stay
 * in step: a change of head goes through startHead, which starts a timer and then checks for room
 * in the products store. processingTableOf reads the recipe afresh from the CSV data each time.
 * Changes to the queue end with grinding_get_message, so an open panel follows.
 */
#include "game/production/processing/grinding.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/production/processing/processing_timers.hpp"
#include "game/production/production_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

constexpr const char* kKind = "grinding";

// The whole text has to be a number from 1 to 100000: "12" reads as 12, while "12x", "0" and ""
// give nothing. The upper limit also rejects the clamped value strtol returns on overflow and
// keeps the cast to int exact.
std::optional<int> wholeCount(const std::string& text) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 1 || v > 100000) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<ItemPair> pairCell(std::string_view table, const char* column) {
  const Value cell = LocalData_get_string(coreGlobal.Localdata, Value(std::string(table)), Value(column));
  if (!cell.isString()) {
    log::debugf("CSVtest.csv: row {}: no \"{}\"; the grinder leaves the table out", table, column);
    return std::nullopt;
  }
  std::optional<ItemPair> pair = firstItemPair(cell.str());
  if (!pair)
    log::debugf("CSVtest.csv: row {}, column {}: \"{}\" is no list of \"item,count|\" pairs; the grinder leaves the "
                "table out",
                table, column, cell.str());
  return pair;
}

std::optional<double> numberCell(std::string_view table, const char* column, double lo, double hi) {
  const Value v = LocalData_get_real(coreGlobal.Localdata, Value(std::string(table)), Value(column));
  // The isfinite test is needed beside the range, because NaN compares false with both limits and
  // would pass them.
  if (!v.isNumber() || !std::isfinite(v.real()) || v.real() < lo || v.real() > hi) {
    log::debugf("CSVtest.csv: row {}, column {}: not a number the grinder can use; the table is left out", table,
                column);
    return std::nullopt;
  }
  return v.real();
}

std::vector<GrindingEntry>& queue() { return productionGlobal.grinding; }

void startHead(double now) {
  // A head whose row does not read gets a timer of length 0.
  const std::optional<ProcessingTable> head = processingTableOf(queue().front().table);
  processingTimer_add(kKind, 0, head ? head->processingTime : 0, now);
  // The timer has to exist before this check, which may pause it at once when the products store
  // is full.
  grinding_check_products(now);
}

}  // namespace

std::optional<ItemPair> firstItemPair(std::string_view text) {
  const Value list = LocalData_string_to_array(Value(std::string(text)));
  if (!list.isArray() || list.arr().empty()) return std::nullopt;
  // Later pairs in the list are ignored: "a,2|b,1|" gives item a with count 2.
  const Value& first = list.arr().front();
  if (!first.isArray() || first.arr().size() < 2 || !first.at(0).isString() || !first.at(1).isString())
    return std::nullopt;
  if (first.at(0).str().empty()) return std::nullopt;
  const std::optional<int> count = wholeCount(first.at(1).str());
  if (!count) return std::nullopt;
  return ItemPair{first.at(0).str(), *count};
}

std::optional<ProcessingTable> processingTableOf(std::string_view id) {
  ProcessingTable t;
  t.id = std::string(id);
  const std::optional<ItemPair> raw = pairCell(id, "rawMaterial");
  if (!raw) return std::nullopt;
  const std::optional<ItemPair> made = pairCell(id, "processedMaterial");
  if (!made) return std::nullopt;
  // A unit longer than a year of game days is no unit.
  const std::optional<double> time = numberCell(id, "processingTime", 0, 3.2e7);
  if (!time) return std::nullopt;
  const std::optional<double> maxStack = numberCell(id, "maxStack", 0, 1e5);
  if (!maxStack) return std::nullopt;
  t.material = raw->id;
  t.n = raw->count;
  t.product = made->id;
  t.m = made->count;
  t.processingTime = *time;
  t.maxStack = static_cast<int>(*maxStack);
  return t;
}

void grinding_add(std::string_view table, int count) {
  const std::optional<ProcessingTable> t = processingTableOf(table);
  if (!t || count < 1) return;
  if (processing_capacity(kKind, table) < count) {
    log::debugf("grinding_add: {} x {} does not fit the queue", table, count);
    return;
  }
  // The material leaves the store first: units are queued only for material taken.
  ItemSlots& store = uiGlobal.warehouse_grinding_materials;
  // Multiplied as long long, since 100000 pieces times 100000 units is far beyond an int. Once the
  // product is known not to exceed the stock, it can be cast back.
  const long long pieces = static_cast<long long>(t->n) * count;
  if (pieces > itemCounts(store, t->material)) {
    log::debugf("grinding_add: {} x {} needs {} of {}; the store holds less", table, count, pieces, t->material);
    return;
  }
  deleteItem(store, t->material, static_cast<int>(pieces));
  if (queue().empty()) {
    queue().push_back({t->id, count});
    startHead(coreGlobal.GameTime);
  } else {
    bool added = false;
    // Units for a table already queued join its entry, which keeps one entry per table. If that is
    // the head, its timer stays as it is, because the timer covers a single unit and not the whole
    // entry.
    for (GrindingEntry& e : queue())
      if (e.table == t->id) {
        e.count += count;
        added = true;
        break;
      }
    if (!added) queue().push_back({t->id, count});
  }
  grinding_get_message();
}

void grinding_delete(int index) {
  if (index < 0 || index >= static_cast<int>(queue().size())) {
    log::debugf("序号不正确");
    return;
  }
  const GrindingEntry entry = queue()[static_cast<std::size_t>(index)];
  if (const std::optional<ProcessingTable> t = processingTableOf(entry.table)) {
    // Every unit left goes back, the one in progress too; a store that cannot take them
    // back keeps the entry, so nothing is lost.
    ItemSlots& store = uiGlobal.warehouse_grinding_materials;
    // The refund is checked as a whole before anything moves, so the store takes either all pieces
    // or none. With 2 pieces a unit and 5 units left, it needs room for 10.
    const long long pieces = static_cast<long long>(t->n) * entry.count;
    if (pieces > itemCapacity(store, t->material)) {
      log::debugf("grinding_delete: the materials store has no room for {} of {}; {} stays queued", pieces,
                  t->material, entry.table);
      return;
    }
    addItem(store, t->material, static_cast<int>(pieces));
  }
  // The timer belongs to the head, so cancelling a later entry leaves it running. For the head it
  // must go before startHead puts the next entry's timer under the same key.
  if (index == 0) processingTimer_delete(kKind, 0);
  queue().erase(queue().begin() + index);
  if (index == 0 && !queue().empty()) startHead(coreGlobal.GameTime);
  grinding_get_message();
}

void grinding_complete(double now) {
  if (queue().empty()) return;
  // This reference dies with the erase below, so the recipe is read and the products are stored
  // before it.
  GrindingEntry& head = queue().front();
  head.count -= 1;
  if (const std::optional<ProcessingTable> t = processingTableOf(head.table))
    addItem(uiGlobal.warehouse_grinding_products, t->product, t->m);
  if (head.count <= 0) queue().erase(queue().begin());
  // The next unit starts from `now`, not from the current clock: a unit that ended at 1000 but is
  // handled at 1010 is followed by one counted from 1000.
  if (!queue().empty()) startHead(now);
  grinding_get_message();
  log::debugf("生产完成");
}

void grinding_check_products() { grinding_check_products(coreGlobal.GameTime); }

void grinding_check_products(double now) {
  if (queue().empty()) return;
  const std::optional<ProcessingTable> t = processingTableOf(queue().front().table);
  if (!t) return;
  const int room = itemCapacity(uiGlobal.warehouse_grinding_products, t->product);
  // Room is needed for the full yield: with m = 3 and space for 2, the head pauses. Testing the
  // present state first means repeated calls neither pause nor resume twice.
  if (room >= t->m) {
    if (processing_is_pause(kKind, 0)) processing_repause(kKind, 0);
  } else if (!processing_is_pause(kKind, 0)) {
    processing_pause(kKind, 0, now);
  }
}

}  // namespace fw::game
