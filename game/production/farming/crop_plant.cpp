/*
 * Plants a seed by checking the slot, the cell and the crop row first, then making the crop,
 * writing its record into the cell and taking one item. The early returns come before the cell or
 * the backpack is changed, so a refused planting costs nothing.
 */
#include "game/production/farming/crop_plant.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/production/farming/obj_crops.hpp"
#include "game/production/farming/soil_tools.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

void crop_plant(double x, double y, std::string_view cropId, int slot) {
  ItemSlots& backpack = uiGlobal.PlayerBackpack;
  if (slot < 0 || slot >= static_cast<int>(backpack.size())) return;
  const ItemSlot& seed = backpack[static_cast<std::size_t>(slot)];
  if (seed.empty() || seed.count <= 0) return;
  Runtime& r = rt();
  const std::optional<SoilCellRef> c = soilCellAt(r.roomName(), x, y);
  if (!c || c->cell->soil == SoilState::Untilled || c->cell->crop) return;
  // A row that cannot grow refuses the seed before anything is made.
  if (!cropStages(cropId)) {
    log::debugf("Farming_Crops.csv: row {}: GrowthStageDuration reads as no stages; the seed is kept", cropId);
    return;
  }
  obj_crops* crop = r.create<obj_crops>(x, y, "Instances");
  if (!crop) return;
  crop->cropID = std::string(cropId);
  crop->soilKey = c->plotKey;
  // Needs cropID and soilKey in place: one selects the table row, the other leads to the cell's
  // fertiliser.
  crop->init_function();
  c->cell->crop = CropRecord{x, y, std::string(cropId), 0, false};
  // Taken last, once both the crop and its record exist.
  deleteItem_pos(backpack, slot, 1);
}

}  // namespace fw::game
