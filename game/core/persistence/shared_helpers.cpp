/*
 * Reads data files, turns JSON text into records, searches arrays and rounds numbers, each helper
 * working on its own. Input that does not fit gives an empty text, an undefined Value or -1, which
 * callers must check for.
 */
#include "game/core/persistence/shared_helpers.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/json.hpp"
#include "engine/files/paths.hpp"

namespace fw::game {

// An empty file and an unreadable one both give the empty text, so a caller cannot tell them
// apart.
std::string readStringFromFile(std::string_view path) {
  auto file = files::gameDataPath(path);
  if (!file) return {};
  auto lines = files::readLines(*file);
  if (!lines) return {};
  std::string out;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    if (i > 0) out += '\n';
    out += (*lines)[i];
  }
  return out;
}

Value getMapFromJsonString(std::string_view text) {
  std::string error;
  Value v = files::parseJsonQuiet(text, &error);
  if (!error.empty()) {
    log::debugf("getMapFromJsonString: not JSON: {}", error);
    return {};
  }
  // Valid JSON such as a list or a number gets past the parser and is turned away here.
  if (!v.isRecord()) {
    log::debugf("getMapFromJsonString: the JSON is {}, not an object", v.isUndefined() ? "null" : Value::kindName(v.kind()));
    return {};
  }
  return v;
}

int array_find_pos(const Value& array, const Value& value) {
  if (!array.isArray()) return -1;
  const Array& a = array.arr();
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] == value) return static_cast<int>(i);
  return -1;
}

double keep_one_decimal_placeo(double x) {
  double whole = std::floor(x);
  if (x == whole) return x;
  // A fraction can round up to a full unit: 7.96 gives 7 + round(9.6) / 10 = 7 + 1 = 8.
  return whole + std::round((x - whole) * 10.0) / 10.0;
}

}  // namespace fw::game
