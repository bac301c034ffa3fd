/*
 * Moves data between plain containers and Value, building a new container on each call. The
 * functions that take a Value check its kind before they touch its contents, so a wrong kind ends
 * in an empty or minimal result instead of a failed access.
 */
#include "game/core/persistence/converters.hpp"

#include <algorithm>

namespace fw::game {

Value ds_list_to_array(const ValueList& list) { return Value::arrayOf(list); }

ValueList array_to_ds_list(const Value& array) { return array.isArray() ? array.arr() : ValueList{}; }

Value ds_map_to_struct(const Record& map) {
  Value out = Value::record();
  for (const auto& [k, v] : map) out.rec().set(k, v);
  return out;
}

Record struct_to_ds_map(const Value& record) { return record.isRecord() ? record.rec() : Record{}; }

Grid<Value> array2D_to_ds_grid(const Value& columns) {
  const Array empty;
  const Array& cols = columns.isArray() ? columns.arr() : empty;
  // The columns [[1, 2, 3], [4]] give a grid 2 wide and 3 high whose cells (1, 1) and (1, 2) keep
  // the 0 fill.
  std::size_t height = 1;
  for (const Value& c : cols)
    if (c.isArray()) height = std::max(height, c.arr().size());
  Grid<Value> grid(static_cast<int>(cols.size()), static_cast<int>(height), Value(0));
  for (std::size_t i = 0; i < cols.size(); ++i) {
    if (!cols[i].isArray()) continue;
    const Array& col = cols[i].arr();
    for (std::size_t j = 0; j < col.size(); ++j) grid.at(static_cast<int>(i), static_cast<int>(j)) = col[j];
  }
  return grid;
}

std::vector<std::string> textList(const Value& array) {
  std::vector<std::string> out;
  if (array.isArray())
    for (const Value& v : array.arr()) out.push_back(v.str());
  return out;
}

Value textArray(const std::vector<std::string>& texts) {
  ValueList l(texts.begin(), texts.end());
  return ds_list_to_array(l);
}

}  // namespace fw::game
