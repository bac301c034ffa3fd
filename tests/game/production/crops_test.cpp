// Crops: planting takes a seed only where a crop can stand, a speed fertiliser shortens the
// stages, crops ripen on watered days, a harvest needs room in the backpack, and a
// regrowing crop ripens again.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "game/production/farming/crop_plant.hpp"
#include "game/core/contracts/services.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/items/item_slots.hpp"
#include "tests/game/production/farm_fixture.hpp"

namespace {

namespace g = fw::game;
using ftest::FarmWorld;
using ftest::px;
using S = g::SoilState;

// The new total is 40 per cent of the old, rounded down, and the last stage takes what the rounded
// earlier ones leave. For {6, 6, 6}, 18 days become 7: 2.4 rounds to 2 twice and 3 are left. No
// stage falls below one day, so {1, 1} stays as it is although its share is under one day.
TEST(SpeedFertiliser, ShortensTheStagesToTheirShareOfFortyPerCent) {
  struct Case {
    std::vector<int> stages, shortened;
  } const cases[] = {
      {{2, 3, 5}, {1, 1, 2}},
      {{6, 6, 6}, {2, 2, 3}},
      {{9, 1}, {3, 1}},           // 3.6 rounds to 4, the last falls to 0, is raised, and the first gives a day back
      {{5, 5, 1, 1}, {2, 1, 1, 1}},  // one day more than the new total of 4
      {{1, 1}, {1, 1}},
      {{10}, {4}},
  };
  for (const Case& c : cases) EXPECT_EQ(g::speedFertilised(c.stages), c.shortened) << ::testing::PrintToString(c.stages);
}

class Crops : public FarmWorld {
 protected:
  void SetUp() override {
    // The base set-up comes first because it replaces the backpack with empty slots and would wipe
    // out the seeds added below.
    FarmWorld::SetUp();
    g::uiGlobal.PlayerBackpack[2] = {"Items_2001", 3};
  }
  // Plants on the soil_0 cell (3, 2), room tile (5, 22), from slot 2.
  void plant(const char* crop) { g::crop_plant(px(5), px(22), crop, 2); }
  int seeds() { return g::uiGlobal.PlayerBackpack[2].count; }
  // One night's growth without the day end's drying: the watered cell ages its crop.
  void wateredNight() {
    // Ages the record in the soil cell, not the crop on show. The new age becomes visible when
    // reenter makes the crops again, so a pointer taken from crops() before this call must not be
    // used after it. The cell must hold a crop.
    ++cell(3, 2).crop->daysOld;
    reenter();
  }
};

TEST_F(Crops, PlantingTakesASeedOnlyWhereACropCanStand) {
  // Each try has one thing wrong, and the seed count shows whether a seed was spent: untilled
  // soil, then a crop without stages, then a good planting from 3 to 2, then an occupied cell.
  plant("Crop_short");
  EXPECT_EQ(seeds(), 3) << "untilled soil";
  g::soil_tilling(px(5), px(22));
  plant("Crop_none");
  EXPECT_EQ(seeds(), 3) << "a row with no stages";
  EXPECT_FALSE(cell(3, 2).crop);
  plant("Crop_short");
  EXPECT_EQ(seeds(), 2);
  ASSERT_TRUE(cell(3, 2).crop);
  // A new record holds the pixel centre (88, 360), the crop's ID, age 0 and false for not yet
  // harvested.
  EXPECT_EQ(*cell(3, 2).crop, (g::CropRecord{px(5), px(22), "Crop_short", 0, false}));
  plant("Crop_short");
  EXPECT_EQ(seeds(), 2) << "a crop stands there";
  ASSERT_EQ(crops().size(), 1u);
  EXPECT_FALSE(crops()[0]->InteractiveEvent);
  // The neighbouring cell is tilled and free, so the empty slot is the only reason left for
  // planting nothing.
  g::uiGlobal.PlayerBackpack[4] = {};
  g::soil_tilling(px(6), px(22));
  g::crop_plant(px(6), px(22), "Crop_short", 4);
  EXPECT_FALSE(cell(4, 2).crop) << "an empty slot plants nothing";
}

// The item bar's "plant" use: the seed goes into the cell in front of the town player.
TEST_F(Crops, TheItemBarPlantsInTheCellInFrontOfThePlayer) {
  g::soil_tilling(px(5), px(22));
  auto* player = rt.create<g::obj_player>(px(5) - 8, px(22) + 4, "Instances");
  ASSERT_NE(player, nullptr);
  player->direction = 0;  // facing right: the cell ahead is (5, 22)
  g::uiGlobal.itemBar_withGrid = true;
  g::uiGlobal.itemBarSelectedIndex = 2;
  // The frame has to run before useItem. That call is given just the crop's ID, so the target cell
  // comes from the player's plant_x and plant_y, which are checked after this frame, and the seed
  // from the selected slot 2.
  rt.runFrame();
  EXPECT_EQ(player->plant_x, px(5));
  EXPECT_EQ(player->plant_y, px(22));
  const fw::Value args[] = {fw::Value("Crop_short")};
  EXPECT_TRUE(g::useItem("plant", args));
  ASSERT_TRUE(cell(3, 2).crop);
  EXPECT_EQ(cell(3, 2).crop->id, "Crop_short");
  EXPECT_EQ(seeds(), 2);
}

TEST_F(Crops, ACropRipensOnWateredDaysOnly) {
  cell(3, 2) = {S::Watered, g::CropRecord{px(5), px(22), "Crop_short", 0, false}, ""};
  reenter();
  struct Step {
    int stage;
    bool ripe;
  } const days[] = {{0, false}, {1, false}, {1, false}, {2, true}};
  // Crop_short has stages of 1 and 2 days, so ages 0, 1, 2 and 3 give stages 0, 1, 1 and 2, and it
  // is ripe at 3. Day 0 is checked as planted, before any night.
  for (std::size_t day = 0; day < std::size(days); ++day) {
    SCOPED_TRACE(day);
    if (day > 0) wateredNight();
    // The list is fetched again on each turn because wateredNight leaves the room and makes new
    // crop objects.
    ASSERT_EQ(crops().size(), 1u);
    g::obj_crops& crop = *crops()[0];
    EXPECT_EQ(crop.growthStage, days[day].stage);
    EXPECT_EQ(crop.fullyGrown, days[day].ripe);
    EXPECT_EQ(crop.InteractiveEvent, days[day].ripe);
    rt.runFrame();
    EXPECT_EQ(crop.depth, days[day].stage == 0 ? 1 : -g::bboxBottom(crop)) << "a seedling lies under everything";
  }
}

TEST_F(Crops, ASpeedFertiliserUnderTheCropShortensItAfreshEachTime) {
  cell(3, 2) = {S::Tilled, g::CropRecord{px(5), px(22), "Crop_long", 3, false}, "Fert_speed"};
  reenter();
  ASSERT_EQ(crops().size(), 1u);
  // The table's 2, 3, 5 come to 10 days, cut to 4 as 1, 1, 2. At age 3 the first two stages are
  // over and the last is running, hence stage 2 and not yet ripe.
  EXPECT_EQ(crops()[0]->growthStageDuration, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(crops()[0]->totalDuration, 4);
  EXPECT_EQ(crops()[0]->growthStage, 2);
  // Another entry has to start from the table's stages again, not from the list already shortened.
  reenter();
  EXPECT_EQ(crops()[0]->growthStageDuration, (std::vector<int>{1, 1, 2})) << "never shortened twice";
}

TEST_F(Crops, AHarvestGivesOneProduceAndTheCropGoes) {
  // Age 3 equals the crop's total of 1 + 2 days, so it is ripe as soon as the room is entered.
  cell(3, 2) = {S::Tilled, g::CropRecord{px(5), px(22), "Crop_short", 3, false}, "Fert_keep"};
  reenter();
  ASSERT_EQ(crops().size(), 1u);
  crops()[0]->interactive_event();
  rt.runFrame();
  EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, "Items_0120"), 1);
  EXPECT_TRUE(crops().empty());
  EXPECT_FALSE(cell(3, 2).crop);
  EXPECT_EQ(cell(3, 2).soil, S::Tilled) << "the soil keeps its state";
  EXPECT_EQ(cell(3, 2).fertiliser, "Fert_keep");
}

TEST_F(Crops, AHarvestWithoutRoomInTheBackpackLeavesEverythingAsItWas) {
  // Every slot holds 99 taro, a different item from the Items_0120 that this crop yields, so there
  // is neither a free slot nor a stack to add to.
  for (g::ItemSlot& s : g::uiGlobal.PlayerBackpack) s = {"Items_0540", 99};
  cell(3, 2) = {S::Tilled, g::CropRecord{px(5), px(22), "Crop_short", 3, false}, ""};
  reenter();
  // A full copy, so the comparison would also catch a harvest that changed some slot before giving
  // up.
  const g::ItemSlots before = g::uiGlobal.PlayerBackpack;
  crops()[0]->interactive_event();
  rt.runFrame();
  EXPECT_EQ(g::uiGlobal.PlayerBackpack, before);
  ASSERT_EQ(crops().size(), 1u);
  EXPECT_TRUE(crops()[0]->fullyGrown);
  EXPECT_TRUE(cell(3, 2).crop);
}

TEST_F(Crops, ARegrowingCropRipensAgainAfterItsDays) {
  cell(3, 2) = {S::Watered, g::CropRecord{px(5), px(22), "Crop_regrow", 3, false}, ""};
  reenter();
  g::obj_crops* crop = crops()[0];
  ASSERT_TRUE(crop->fullyGrown);
  // Harvesting changes the crop and its record in the same call, with no frame between. The age
  // was 3 already, so setting it back to the total shows only at the second harvest, where it
  // drops from 6 to 3.
  crop->interactive_event();
  EXPECT_TRUE(crop->hasHarvested);
  EXPECT_EQ(crop->daysOld, 3);
  EXPECT_FALSE(crop->fullyGrown);
  EXPECT_EQ(*cell(3, 2).crop, (g::CropRecord{px(5), px(22), "Crop_regrow", 3, true}));
  // Ripe again at the total of 3 days plus 3 to regrow, so at age 6: the three nights bring ages
  // 4, 5 and 6.
  for (int night = 1; night <= 3; ++night) {
    SCOPED_TRACE(night);
    wateredNight();
    ASSERT_EQ(crops().size(), 1u);
    EXPECT_TRUE(crops()[0]->hasHarvested) << "kept in the record";
    EXPECT_EQ(crops()[0]->fullyGrown, night == 3);
  }
  crops()[0]->interactive_event();
  EXPECT_EQ(cell(3, 2).crop->daysOld, 3) << "each harvest sets the age back to the total";
  EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, "Items_0120"), 2);
}

TEST_F(Crops, ASavedCropOfARowWithoutStagesKeepsItsRecordButShowsNothing) {
  const g::CropRecord record{px(5), px(22), "Crop_none", 2, false};
  cell(3, 2) = {S::Tilled, record, ""};
  fw::log::LogCapture log;
  reenter();
  EXPECT_TRUE(crops().empty());
  // The record must survive unchanged even though no crop object is made from it, or entering the
  // room would erase saved data.
  EXPECT_EQ(*cell(3, 2).crop, record);
  EXPECT_EQ(log.count("Crop_none"), 1);
}

TEST_F(Crops, TheDeveloperKeyGAgesTheCropsOnShowButNotTheirRecords) {
  cell(3, 2) = {S::Watered, g::CropRecord{px(5), px(22), "Crop_short", 0, false}, ""};
  reenter();
  fw::input::Devices devices;
  // The current devices are a pointer to a local object, so it is set back to null below before
  // that object goes out of scope.
  fw::input::Devices::setCurrent(&devices);
  // One press takes two frames, key down and then key up. Without the release the next call would
  // find the key still held and not newly pressed.
  auto pressG = [&] {
    devices.beginFrame();
    devices.keyboard().keyDown(fw::input::vk::letter('G'));
    rt.runFrame();
    devices.beginFrame();
    devices.keyboard().keyUp(fw::input::vk::letter('G'));
    rt.runFrame();
  };
  pressG();
  EXPECT_EQ(crops()[0]->daysOld, 0) << "only while the developer shortcuts are on";
  g::coreGlobal.Shortcut = true;
  // Three presses bring the age to 3, the full 1 + 2 days; the press made before Shortcut was set
  // must not count.
  for (int i = 0; i < 3; ++i) pressG();
  fw::input::Devices::setCurrent(nullptr);
  EXPECT_EQ(crops()[0]->daysOld, 3);
  EXPECT_TRUE(crops()[0]->fullyGrown);
  // Making the crop again from this record would show a seedling, since the key aged just the
  // object in the room.
  EXPECT_EQ(cell(3, 2).crop->daysOld, 0);
}

}  // namespace
