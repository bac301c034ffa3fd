/*
 * Loads CSV tables and answers lookups in them, then cuts list cells into nested arrays. A cell
 * lookup resolves its row and then its column to positions, and the number lookup builds on the
 * text one. The list functions share one splitter that handles a single separator at a time.
 * Nothing here changes a table after loading, so callers can share the pointer.
 */
#include "game/core/persistence/local_data.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/files/number_text.hpp"
#include "engine/files/paths.hpp"

namespace fw::game {

namespace {

// Debug lines of the lookups; data authors know them by these texts.
constexpr const char* kBadGrid = "_grid不是网格";
constexpr const char* kBadId = "_id提供不正确";
constexpr const char* kBadKey = "_key提供不正确";
constexpr const char* kIdKind = "_id不是实数或字符串";
constexpr const char* kKeyKind = "_key不是实数或字符串";
constexpr const char* kNotReal = "返回值不是实数";
constexpr const char* kNoSeparator = "未找到关键字";
constexpr const char* kBadArgument = "参数有误";
constexpr const char* kNotText = "参数不是字符串";

// Resolves a row or column argument to its position; -1 after writing the debug line.
// `search` scans for a text from position 1; `count` bounds a number.
template <typename Search>
int position(const Value& at, int count, Search search, const char* wrong, const char* wrongKind) {
  if (at.isReal()) {
    double d = at.real();
    // The range is checked before the cast, since converting NaN or a value too large for int is
    // undefined in C++. A fraction is cut: with a count of 5, 4.9 answers 4 while 5 is refused.
    if (!(d >= 0) || d >= count) {  // negative, NaN or past the table's end
      log::debug(wrong);
      return -1;
    }
    return static_cast<int>(d);
  }
  if (at.isString()) {
    int found = search(at.str());
    if (found < 0) log::debug(wrong);
    return found;
  }
  log::debug(wrongKind);
  return -1;
}

// Keeps texts such as "inf" or an empty cell from reaching the number parser.
bool hasDigit(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A piece without a comma stays a text instead of becoming an array of one: "5" stays "5", "5,6"
// becomes ["5", "6"]. Code that reads the result has to accept both shapes.
Value splitOnComma(const std::string& piece) {
  return piece.find(',') != std::string::npos ? string_to_array(piece, ",") : Value(piece);
}

// A ":" group whose fields may be "," lists.
Value splitGroup(const std::string& piece) {
  Value fields = string_to_array(piece, ":");
  for (Value& f : fields.arr()) f = splitOnComma(f.str());
  return fields;
}

}  // namespace

DataTable LocalData_load(std::string_view fileName) {
  auto path = files::gameDataPath(fileName);
  if (!path) return {};
  auto table = files::readCsv(*path);
  if (!table) {
    log::debugf("LocalData_load: cannot read data table {}", fileName);
    return {};
  }
  return std::make_shared<const files::CsvTable>(std::move(*table));
}

Value LocalData_get_string(const DataTable& table, const Value& row, const Value& column) {
  if (!table) {
    log::debug(kBadGrid);
    return {};
  }
  const files::CsvTable& t = *table;
  // The row comes first, so a bad row ends the lookup with one debug line and the column is not
  // looked at. The scan skips the header row, which the number 0 still reaches, and the first of
  // duplicate ids wins.
  int y = position(
      row, t.height(),
      [&](const std::string& id) {
        for (int r = 1; r < t.height(); ++r)
          if (t.at(0, r) == id) return r;
        return -1;
      },
      kBadId, kIdKind);
  if (y < 0) return {};
  int x = position(
      column, t.width(),
      [&](const std::string& key) {
        for (int c = 1; c < t.width(); ++c)
          if (t.at(c, 0) == key) return c;
        return -1;
      },
      kBadKey, kKeyKind);
  if (x < 0) return {};
  // Cells are addressed column first, then row.
  return Value(t.at(x, y));
}

Value LocalData_get_real(const DataTable& table, const Value& row, const Value& column) {
  Value cell = LocalData_get_string(table, row, column);
  if (cell.isUndefined()) return {};
  // Only cells with a digit are numbers at all; of those, only a whole finite number is
  // answered, so "Lv2" or "1e999" report instead of answering a wrong value.
  if (hasDigit(cell.str())) {
    if (auto d = files::parseNumber(cell.str())) return Value(*d);
  }
  // Reached both by a cell without a digit and by one that has digits but does not parse as a
  // whole.
  log::debug(kNotReal);
  return {};
}

Value string_to_array(std::string_view text, std::string_view separator) {
  Value out = Value::array();
  Array& pieces = out.arr();
  // An empty separator is found at position 0 every time and removes nothing, so the loop below
  // would never end. The whole text becomes the single piece instead.
  if (separator.empty()) {
    if (!text.empty()) pieces.emplace_back(text);
    return out;
  }
  std::size_t at;
  while ((at = text.find(separator)) != std::string_view::npos) {
    pieces.emplace_back(text.substr(0, at));
    // Only the view moves forward; the pieces already stored are unaffected.
    text.remove_prefix(at + separator.size());
  }
  if (!text.empty()) pieces.emplace_back(text);
  return out;
}

Value LocalData_string_to_array(const Value& cell) {
  if (!cell.isString()) {
    log::debug(kBadArgument);
    return {};
  }
  const std::string& s = cell.str();
  // The outermost separator present decides the nesting. "a:b,c|d" is cut into "a:b,c" and "d",
  // and the first of these becomes ["a", ["b", "c"]].
  if (s.find('|') != std::string::npos) {
    Value groups = string_to_array(s, "|");
    for (Value& g : groups.arr()) {
      const std::string piece = g.str();
      g = piece.find(':') != std::string::npos ? splitGroup(piece) : splitOnComma(piece);
    }
    return groups;
  }
  // Without a "|" there is no outer level: "a:b" gives ["a", "b"], while "a:b|" gives [["a",
  // "b"]].
  if (s.find(':') != std::string::npos) return splitGroup(s);
  if (s.find(',') != std::string::npos) return string_to_array(s, ",");
  // A lone entry such as "wood" ends here and is not returned as a piece, whereas "wood," gives
  // ["wood"].
  log::debug(kNoSeparator);
  return Value::array();
}

int LocalData_find_id(const DataTable& table, const Value& id) {
  if (!table) {
    log::debug(kBadGrid);
    return -1;
  }
  if (!id.isString()) {
    log::debug(kNotText);
    return -1;
  }
  // A miss writes no debug line, unlike a miss in LocalData_get_string.
  for (int r = 0; r < table->height(); ++r)
    if (table->at(0, r) == id.str()) return r;
  return -1;
}

int LocalData_find_key(const DataTable& table, const Value& key) {
  if (!table) {
    log::debug(kBadGrid);
    return -1;
  }
  if (!key.isString()) {
    log::debug(kNotText);
    return -1;
  }
  for (int c = 0; c < table->width(); ++c)
    if (table->at(c, 0) == key.str()) return c;
  return -1;
}

}  // namespace fw::game
