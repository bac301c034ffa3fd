/*
 * Grows, draws and harvests crops described by rows of the farming table. init_function turns a
 * row into stage lengths, crop_get_growthStage turns daysOld into a stage and ripeness, and draw
 * and interactive_event act on those results. The CropRecord in the soil cell mirrors the
 * instance: a harvest updates or clears both, and createCropFromRecord rebuilds an instance from
 * the record.
 */
#include "game/production/farming/obj_crops.hpp"

#include <cmath>
#include <numeric>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/localisation.hpp"
#include "game/production/farming/soil_tools.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

Value cropCell(std::string_view row, const char* column) {
  return LocalData_get_string(coreGlobal.Localdata_Farming_Crops, Value(std::string(row)), Value(column));
}

// A cell that is not a string reads as empty text, so callers need only one test for a missing
// value.
std::string cropText(std::string_view row, const char* column) {
  const Value v = cropCell(row, column);
  return v.isString() ? v.str() : std::string();
}

// The list cell's elements, flattened (a cell of one stage reads "3," -> ["3"]).
void flatten(const Value& v, std::vector<std::string>& out) {
  if (v.isString()) out.push_back(v.str());
  if (v.isArray())
    for (const Value& e : v.arr()) flatten(e, out);
}

}  // namespace

std::optional<std::vector<int>> cropStages(std::string_view cropId) {
  const Value cell = cropCell(cropId, "GrowthStageDuration");
  if (!cell.isString()) return std::nullopt;
  std::vector<std::string> parts;
  flatten(LocalData_string_to_array(cell), parts);
  if (parts.empty()) return std::nullopt;
  std::vector<int> stages;
  for (const std::string& p : parts) {
    char* end = nullptr;
    const double d = std::strtod(p.c_str(), &end);
    // The whole text must be a whole number from 0 to 100000: "3" passes, while "3.5", "3d" and
    // "-1" do not, and one bad part rejects the row. The upper limit also keeps the cast to int in
    // range.
    if (p.empty() || *end != '\0' || !std::isfinite(d) || d < 0 || d > 100000 || d != std::floor(d))
      return std::nullopt;
    stages.push_back(static_cast<int>(d));
  }
  return stages;
}

// Cuts the total to 40 percent, rounded down but at least one day per stage, and shares it out in
// proportion. For {2, 3, 5} the total of 10 becomes 4; the shares 0.8 and 1.2 both round to 1, and
// the last stage takes the remaining 2, giving {1, 1, 2}.
std::vector<int> speedFertilised(const std::vector<int>& stages) {
  const int n = static_cast<int>(stages.size());
  if (n == 0) return stages;
  const long total = std::accumulate(stages.begin(), stages.end(), 0L);
  const long shortened = std::max<long>(n, static_cast<long>(std::floor(static_cast<double>(total) * 0.4)));
  std::vector<int> out(stages.size());
  long last = shortened;
  for (int i = 0; i + 1 < n; ++i) {
    // The stage's share of the new total, half days rounded up, never below one day.
    const double share = total > 0 ? static_cast<double>(stages[static_cast<std::size_t>(i)]) *
                                         static_cast<double>(shortened) / static_cast<double>(total)
                                   : 1;
    const long days = std::max(1L, static_cast<long>(std::floor(share + 0.5)));
    out[static_cast<std::size_t>(i)] = static_cast<int>(days);
    last -= days;
  }
  // Rounding up can leave the last stage nothing. For {5, 5, 1} the total becomes 4 and the first
  // two stages take 2 each; the last is then given 1, and the nearest earlier stage above one day
  // gives one up, for {2, 1, 1}.
  if (last < 1) {
    last = 1;
    for (int i = n - 2; i >= 0; --i)
      if (out[static_cast<std::size_t>(i)] > 1) {
        --out[static_cast<std::size_t>(i)];
        break;
      }
  }
  out.back() = static_cast<int>(last);
  return out;
}

std::string fertiliserType(std::string_view fertiliserId) {
  return fertiliserId.empty() ? std::string() : cropText(fertiliserId, "FertilizerType");
}

double fertiliserValue(std::string_view fertiliserId) {
  if (fertiliserId.empty()) return 0;
  const Value v =
      LocalData_get_real(coreGlobal.Localdata_Farming_Crops, Value(std::string(fertiliserId)), Value("FertilizerValue"));
  return v.isNumber() ? v.real() : 0;
}

void obj_crops::create() {
  par_entity::create();
  Collider = false;
  // Off until crop_get_growthStage finds the crop ripe.
  InteractiveEvent = false;
}

std::optional<SoilCellRef> obj_crops::cell() const {
  const auto plots = productionGlobal.Soil.find(runtime().roomName());
  if (plots == productionGlobal.Soil.end()) return std::nullopt;
  const auto rect = plots->second.find(soilKey);
  if (rect == plots->second.end()) return std::nullopt;
  // By its own plot: the crop finds its cell whether or not the plot is in use.
  std::optional<SoilCellRef> c = soilCellAt(runtime().roomName(), x, y, true);
  // The position alone could lead to another plot's cell; the key must match too, so that a
  // harvest does not change a record that is not this crop's.
  if (c && c->plotKey != soilKey) return std::nullopt;
  return c;
}

bool obj_crops::init_function() {
  std::optional<std::vector<int>> stages = cropStages(cropID);
  if (!stages) {
    log::debugf("Farming_Crops.csv: row {}: GrowthStageDuration reads as no stages; no crop grows from it", cropID);
    return false;
  }
  const int sprite = sprite_find(cropText(cropID, "Sprite"));
  sprite_index = sprite >= 0 ? sprite : -1;
  image_speed = 0;
  const Value re = LocalData_get_real(coreGlobal.Localdata_Farming_Crops, Value(cropID), Value("Re_MatureDuration"));
  // Clamped before the cast, as a double outside the range of int has no defined conversion.
  // Anything but a number gives 0, which means the crop is removed when harvested.
  re_matureDuration = re.isNumber() ? static_cast<int>(std::clamp(re.real(), -1e6, 1e6)) : 0;
  growthStageDuration = std::move(*stages);
  const std::optional<SoilCellRef> c = cell();
  if (c && fertiliserType(c->cell->fertiliser) == "speed") growthStageDuration = speedFertilised(growthStageDuration);
  // Summed after any shortening, because regrowth is counted from this total.
  totalDuration = std::accumulate(growthStageDuration.begin(), growthStageDuration.end(), 0);
  return true;
}

// Adds up the stage lengths and stops at the first sum the age has not reached. For {1, 1, 2}, day
// 0 is stage 0, day 1 is stage 1 and days 2 and 3 are stage 2; from day 4 the stage is 3 and the
// crop is ripe. A stage of zero days is passed over.
void obj_crops::crop_get_growthStage() {
  const int n = static_cast<int>(growthStageDuration.size());
  growthStage = n;
  fullyGrown = true;
  int end = 0;
  for (int i = 0; i < n; ++i) {
    end += growthStageDuration[static_cast<std::size_t>(i)];
    if (daysOld < end) {
      growthStage = i;
      fullyGrown = false;
      break;
    }
  }
  // After a first harvest ripeness waits for the regrowth: with a total of 4 and 3 days to regrow,
  // the crop is ripe again at day 7.
  if (re_matureDuration > 0 && hasHarvested) fullyGrown = daysOld >= totalDuration + re_matureDuration;
  InteractiveEvent = fullyGrown;
}

void obj_crops::endStep() { depth = growthStage == 0 ? 1 : -bboxBottom(*this); }

void obj_crops::draw() {
  if (sprite_index < 0) return;
  const int frames = sprite_get_number(sprite_index);
  double frame = growthStage;
  // The last two frames serve crops that have been harvested before: of six frames, 5 shows one
  // ripe again and 4 one still regrowing. The clamp below covers sprites with fewer frames.
  if (hasHarvested) frame = fullyGrown ? frames - 1 : frames - 2;
  draw_sprite(sprite_index, std::clamp(frame, 0.0, std::max(0.0, frames - 1.0)), x, y);
}

void obj_crops::interactive_event() {
  if (!fullyGrown) return;
  const std::string harvest = cropText(cropID, "Harvest");
  // Room for the item is checked before anything changes, so a full backpack leaves the crop ripe
  // on its cell.
  if (harvest.empty() || itemCapacity(uiGlobal.PlayerBackpack, harvest) <= 0) return;
  show_text_notification_backSprite(loc("notic_obtained") + " " + loc(cropText(cropID, "Name")),
                                    sprite_find(cropText(cropID, "NoticSprite")), 0, 0.75, 3);
  uiGlobal.display_keyNotic = false;
  addItem(uiGlobal.PlayerBackpack, harvest, 1);
  std::optional<SoilCellRef> c = cell();
  if (re_matureDuration > 0) {
    // It stays and ripens again re_matureDuration watered days from now.
    hasHarvested = true;
    // The age goes back to the total, so days spent standing ripe do not count toward the next
    // ripening. The record takes the same values, or a crop rebuilt from it would differ.
    daysOld = totalDuration;
    if (c && c->cell->crop) {
      c->cell->crop->hasHarvested = true;
      c->cell->crop->daysOld = totalDuration;
    }
    crop_get_growthStage();
    return;
  }
  // The record must go with the instance: left behind, it would keep crop_plant from using this
  // cell again.
  if (c) c->cell->crop.reset();
  instance_destroy();
}

void obj_crops::notic_button() { showInteractHint("notic_button_harvest"); }

// Reads the record without changing it. A row without stages or a failed creation gives a default
// InstanceId, and the planted crop's data stays as it was.
InstanceId createCropFromRecord(const CropRecord& record, const std::string& plotKey) {
  if (!cropStages(record.id)) {
    log::debugf("Farming_Crops.csv: row {}: GrowthStageDuration reads as no stages; the crop of plot {} at ({}, {}) "
                "is kept but not shown",
                record.id, plotKey, record.x, record.y);
    return InstanceId();
  }
  Runtime& r = rt();
  obj_crops* crop = r.create<obj_crops>(record.x, record.y, "Instances");
  if (!crop) return InstanceId();
  crop->cropID = record.id;
  crop->soilKey = plotKey;
  crop->hasHarvested = record.hasHarvested;
  if (!crop->init_function()) {
    r.destroy(crop->id());  // the record stays in its cell
    return InstanceId();
  }
  // The age comes after the row is read: init_function starts a crop at day 0.
  crop->daysOld = record.daysOld;
  // Comes last because ripeness, and with it InteractiveEvent, depends on the age, hasHarvested
  // and the stage lengths together.
  crop->crop_get_growthStage();
  return crop->id();
}

}  // namespace fw::game
