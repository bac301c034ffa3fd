#pragma once
// The furniture the player owns but has not put on the shop floor: a record of furniture id
// to count (uiGlobal.inventory_furniture, saved as "inventory_furniture"). An id with no
// pieces is absent; a count is stored only above 0, except that adding to a row whose
// "MaxStack" is 0 stores 0.
//
//   inventory_count    the stored count, 0 when absent
//   inventory_add      min(count + amount, the row's "MaxStack"): buying adds through it
//   inventory_return   count + amount, never capped: a piece lifted off the floor goes back
//                      to stock whole, even when buying had already filled the stack
//   inventory_delete   count - amount when above 0, else the id removed
//
// A stock that is not a record, or a stored count that is no finite number, is a debug line;
// such a count reads as 0 and is overwritten by the next add. A row without a numeric
// "MaxStack" adds nothing (one debug line).
#include <string_view>

#include "engine/core/value.hpp"
#include "game/core/persistence/local_data.hpp"

namespace fw::game {

double inventory_count(const Value& stock, std::string_view id);
void inventory_add(Value& stock, const DataTable& table, std::string_view id, double amount);
void inventory_return(Value& stock, std::string_view id, double amount);
void inventory_delete(Value& stock, std::string_view id, double amount);

}  // namespace fw::game
