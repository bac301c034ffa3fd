#pragma once
// Data tables: read-only grids of texts loaded once at start-up from the CSV files under
// data/. Row 0 holds the column keys, column 0 the row ids; cells stay texts until a caller
// reads one as a number.
//
// The lookups never throw: a bad argument writes its debug line and answers undefined
// (the position lookups answer -1). Every lookup scans the table; nothing is cached, as
// the tables are small.
//
//   LocalData_load            file -> table (empty pointer when the file is missing)
//   LocalData_get_string      cell by row id/number and column key/number
//   LocalData_get_real        the same cell as a finite number
//   LocalData_string_to_array list cell "a:b,c|d" -> nested arrays of texts
//   LocalData_find_id/_key    row / column position of an id / key
//   string_to_array           the one-separator splitter under the list cells
#include <memory>
#include <string_view>

#include "engine/core/value.hpp"
#include "engine/files/csv.hpp"

namespace fw::game {

using DataTable = std::shared_ptr<const files::CsvTable>;

DataTable LocalData_load(std::string_view fileName);

// `row`: a row number (0 or more) or a row id searched from row 1 down; `column`: a
// column number or a column key searched from column 1 on. Text or undefined.
Value LocalData_get_string(const DataTable& table, const Value& row, const Value& column);
// The cell as a number when it holds a digit and reads as one finite number as a whole;
// undefined otherwise.
Value LocalData_get_real(const DataTable& table, const Value& row, const Value& column);
// Splits on "|", then ":", then ","; an array of texts (nested), an empty array when the
// text holds no separator, undefined when `cell` is not a text.
Value LocalData_string_to_array(const Value& cell);
// The first row (header included) whose column 0 is `id`, or -1.
int LocalData_find_id(const DataTable& table, const Value& id);
// The first column (column 0 included) whose row-0 cell is `key`, or -1.
int LocalData_find_key(const DataTable& table, const Value& key);

// Cuts `text` at each separator; the rest after the last one is a piece only when not
// empty: "a,,b" -> a, "", b; ",a" -> "", a; "a," -> a; "," -> "".
Value string_to_array(std::string_view text, std::string_view separator);

}  // namespace fw::game
