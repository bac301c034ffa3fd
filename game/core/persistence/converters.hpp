#pragma once
// Conversions between the game's typed containers and the arrays and records that save
// documents and data files hold. Containers are new; the elements are shared, not deep
// copied (a record inside an array stays the same record).
#include <string>
#include <vector>

#include "engine/core/grid.hpp"
#include "engine/core/value.hpp"

namespace fw::game {

using ValueList = std::vector<Value>;

Value ds_list_to_array(const ValueList& list);
// The texts of an array (each element as text); empty when `array` is not an array.
std::vector<std::string> textList(const Value& array);
// An array of the texts.
Value textArray(const std::vector<std::string>& texts);
// An empty list when `array` is not an array.
ValueList array_to_ds_list(const Value& array);
Value ds_map_to_struct(const Record& map);
// An empty map when `record` is not a record.
Record struct_to_ds_map(const Value& record);
// From an array of columns: width = number of columns, height = the longest column (at
// least 1), cell (i, j) = element j of column i, 0 below the end of a shorter column. An
// element that is not itself an array counts as an empty column.
Grid<Value> array2D_to_ds_grid(const Value& columns);

}  // namespace fw::game
