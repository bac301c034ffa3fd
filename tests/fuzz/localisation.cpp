// Localisation tables: a CSV grid read as languages, locales and keyed texts.
#include "engine/files/csv.hpp"
#include "engine/localisation/localisation.hpp"
#include "tests/fuzz/fuzz_target.hpp"

// Loads the input as a grid, then selects each language the table lists, which must succeed, and
// looks up first-column keys with two arguments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::files::CsvTable grid = fw::files::parseCsv(fw::fuzz::text(data, size), "fuzz.csv");
  fw::LocalisationTable table;
  table.load(grid);
  const std::string args[] = {"%s", "x"};
  for (const std::string& language : table.languages()) {
    fw::fuzz::require(table.setLanguage(language));
    (void)table.locales(language);
    for (int row = 0; row < grid.height() && row < 64; ++row) (void)table.text(grid.at(0, row), args);
  }
  // The result goes unchecked, because the input may itself name a language "none".
  table.setLanguage("none");
  (void)table.text("key");
  return 0;
}
