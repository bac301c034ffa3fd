// CSV tables (the data tables and the localisation source): any text gives a grid within
// the cell limit.
#include "engine/files/csv.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::files::CsvTable t = fw::files::parseCsv(fw::fuzz::text(data, size), "fuzz.csv");
  fw::fuzz::require(static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height()) <=
                    fw::files::kMaxCsvCells);
  fw::fuzz::require(t.height() == 0 || t.width() > 0);
  return 0;
}
