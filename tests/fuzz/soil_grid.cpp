// Saved soil grids: any bytes, read as JSON, fitted to a plot of 15 x 9 cells and read at
// their own size, give a grid of the stated shape or nothing, never a crash; a grid read
// once goes through its saved form unchanged.
#include "engine/files/json.hpp"
#include "game/production/farming/soil.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size));
  if (const auto plot = fw::game::plotFromValue(v, "fuzz", 15, 9)) {
    fw::fuzz::require(plot->width() == 15 && plot->height() == 9);
    for (const auto& column : plot->columns) fw::fuzz::require(column.size() == 9);
    const auto again = fw::game::plotFromValue(fw::game::plotToValue(*plot), "fuzz", 15, 9);
    fw::fuzz::require(again && *again == *plot);
  }
  if (const auto own = fw::game::plotFromValue(v, "fuzz")) {
    fw::fuzz::require(static_cast<std::size_t>(own->width()) <= fw::game::kMaxSoilSide);
    fw::fuzz::require(static_cast<std::size_t>(own->height()) <= fw::game::kMaxSoilSide);
  }
  (void)fw::game::soilRoomsFromValue(v);
  return 0;
}
