#pragma once
// obj_crops: a crop standing on a farm cell. Walkers pass through it; the player's reach
// notices it only while it is ripe (InteractiveEvent follows fullyGrown).
//
// The cell's crop record (soil.hpp) is what lasts and is saved; this entity lives only while
// the farm room is shown and is made again from the record at every room start.
//
//   init_function        reads the crop's row: sprite, stage lengths (shortened by a speed
//                        fertiliser on its cell), regrowth days; refused for a row with no
//                        stages
//   crop_get_growthStage stage and ripeness from daysOld
//   interactive_event    the harvest: only with room in the backpack for the produce
//   notic_button         the "notic_button_harvest" key hint
//   draw                 frame = stage before the first harvest; after it the last frame
//                        while ripe, the one before it while growing again
//   end step             a seedling (stage 0) lies under everything at depth 1, the older
//                        stages sort by their feet
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/object.hpp"
#include "game/core/entity/par_entity.hpp"

namespace fw::game {

struct CropRecord;
struct SoilCellRef;

class obj_crops : public par_entity {
  FW_OBJECT(obj_crops, par_entity)
 public:
  obj_crops() { Collider = false; }
  FW_FIELD(std::string, cropID, "-1");   // row of the crop table
  FW_FIELD(int, daysOld, 0);             // days of growth
  FW_FIELD(int, growthStage, 0);         // 0..n; n: past the last stage
  FW_FIELD(int, totalDuration, 0);       // sum of the stage lengths
  FW_FIELD(bool, fullyGrown, false);     // harvestable
  FW_FIELD(int, re_matureDuration, 0);   // days to ripen again after a harvest; 0: no regrowth
  FW_FIELD(bool, hasHarvested, false);   // harvested at least once (regrowing crops)
  FW_FIELD(std::string, soilKey, "");    // the plot it stands in
  std::vector<int> growthStageDuration;  // days of each stage, after a speed fertiliser

  void create() override;
  void endStep() override;
  void draw() override;
  void interactive_event() override;
  void notic_button() override;

  // Reads the crop's row; false (with a debug line) when the row cannot grow a crop.
  bool init_function();
  void crop_get_growthStage();

 private:
  // The cell the crop stands on, found by its plot and its position.
  std::optional<SoilCellRef> cell() const;
};

// A crop row's stage lengths ("GrowthStageDuration"); nothing when the cell reads as no
// stages or holds something that is not a whole number of days from 0 up.
std::optional<std::vector<int>> cropStages(std::string_view cropId);
// A speed fertiliser's shortening: the new total max(n, floor(0.4 T)), each stage but the
// last its share of it rounded half up (at least 1 day), the last the rest; a last stage
// left below 1 day becomes 1 and the latest earlier stage longer than 1 day gives one back.
std::vector<int> speedFertilised(const std::vector<int>& stages);
// The fertiliser's kind ("speed", "retaining") and value from the crop table; "" and 0 for
// none or an unknown row.
std::string fertiliserType(std::string_view fertiliserId);
double fertiliserValue(std::string_view fertiliserId);

// Makes the crop of a cell's record in the current room (room start): nothing when its row
// cannot grow a crop (the record stays).
InstanceId createCropFromRecord(const CropRecord& record, const std::string& plotKey);

}  // namespace fw::game
