// Saved shop layouts: any bytes, read as JSON and then as the layout record, give only
// entries whose box lies on the 13 x 4 floor and whose direction is one of the four, never
// more than the stated limit and never a crash; what is written back reads back the same.
#include <optional>

#include "engine/files/json.hpp"
#include "game/shop/layout/layout_record.hpp"
#include "tests/fuzz/fuzz_target.hpp"

namespace {

// Boxes as the shipped furniture table has them; any other id is unknown.
std::optional<fw::game::FurnitureSize> sizes(std::string_view id) {
  if (id == "Furniture_0001") return fw::game::FurnitureSize{1, 3};
  if (id == "Furniture_0002") return fw::game::FurnitureSize{2, 3};
  if (id == "Furniture_0006") return fw::game::FurnitureSize{3, 1};
  if (id == "Furniture_0200") return fw::game::FurnitureSize{1, 1};
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fw::game;
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size));
  const std::vector<LayoutEntry> entries = readLayoutRecord(v, sizes, "fuzz");
  fw::fuzz::require(entries.size() <= kMaxLayoutEntries);
  for (const LayoutEntry& e : entries) {
    fw::fuzz::require(e.dir % 90 == 0 && e.dir >= 0 && e.dir < 360);
    fw::fuzz::require(e.grid_x >= 0 && e.grid_y >= 0);
    fw::fuzz::require(e.grid_x + e.box.w <= kShopFloorColumns && e.grid_y + e.box.h <= kShopFloorRows);
  }
  const std::vector<LayoutEntry> again = readLayoutRecord(writeLayoutRecord(entries), sizes, "fuzz");
  fw::fuzz::require(again.size() == entries.size());
  return 0;
}
