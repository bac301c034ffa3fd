/*
 * Keeps one translation table for the whole process, filled from a CSV grid and read through
 * loc(). Load it before looking up texts; a failed load clears the table, so no rows of an earlier
 * load linger.
 */
#include "game/core/language/localisation.hpp"

#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/files/paths.hpp"

namespace fw::game {

LocalisationTable& localisation() {
  static LocalisationTable t;
  return t;
}

bool loadLocalisationTable() {
  auto path = files::gameDataPath("language_test.csv");
  auto grid = path ? files::readCsv(*path) : std::nullopt;
  if (!grid) {
    log::debug("localisation: cannot read language_test.csv");
    localisation().clear();
    return false;
  }
  localisation().load(*grid);
  return true;
}

std::string loc(std::string_view key) { return localisation().text(key); }

std::string loc(std::string_view key, std::initializer_list<std::string> args) {
  std::vector<std::string> a(args);
  return localisation().text(key, a);
}

}  // namespace fw::game
