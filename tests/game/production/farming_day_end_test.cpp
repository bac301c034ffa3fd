// The farming day end over many nights: crops age only on watered cells, watered soil
// dries nine nights in ten unless a retaining fertiliser keeps it, empty tilled soil falls
// back one night in twenty and loses its fertiliser, and a plot not in use is left alone.
#include <gtest/gtest.h>

#include "game/core/game/random_streams.hpp"
#include "tests/game/production/farm_fixture.hpp"

namespace {

namespace g = fw::game;
using ftest::FarmWorld;
using S = g::SoilState;

TEST_F(FarmWorld, TheNightsDrawsDryDecayAndAgeTheRightCells) {
  constexpr int kNights = 4000;
  struct Tally {
    int dried = 0, decayed = 0, aged = 0;
  };
  // One tally for each kind of cell, summed over the nights and compared with the expected chances
  // at the end.
  Tally plain, kept, neverDry, withCrop, tilledCrop, bare;
  // Age 0 at the start of each night means daysOld is 1 after a night of growth and 0 otherwise,
  // so adding it up counts the nights on which the crop grew.
  const g::CropRecord crop{40, 328, "Crop_short", 0, false};
  const g::SoilPlot lockedBefore = [&] {
    g::SoilPlot p = g::SoilPlot::fresh(5, 5);
    // A watered cell with a crop would soon dry or age if the day end touched soil_1, so a plot
    // equal to this copy after 4000 nights shows that it was left alone.
    p.columns[0][0] = {S::Watered, crop, ""};
    return p;
  }();
  plot("soil_1") = lockedBefore;
  for (int night = 0; night < kNights; ++night) {
    // The cells are laid again every night, so each night is a separate trial from the same start.
    cell(0, 0) = {S::Watered, std::nullopt, ""};
    cell(1, 0) = {S::Watered, std::nullopt, "Fert_keep"};
    cell(2, 0) = {S::Watered, std::nullopt, "Fert_dry"};
    cell(3, 0) = {S::Watered, crop, ""};
    cell(4, 0) = {S::Tilled, crop, "Fert_keep"};
    cell(5, 0) = {S::Tilled, std::nullopt, "Fert_keep"};
    g::farming_datEnd();
    plain.dried += cell(0, 0).soil == S::Tilled;
    kept.dried += cell(1, 0).soil == S::Tilled;
    EXPECT_EQ(cell(1, 0).fertiliser, "Fert_keep") << "drying keeps the fertiliser";
    neverDry.dried += cell(2, 0).soil == S::Tilled;
    withCrop.aged += cell(3, 0).crop->daysOld;
    withCrop.dried += cell(3, 0).soil == S::Tilled;
    tilledCrop.aged += cell(4, 0).crop->daysOld;
    tilledCrop.decayed += cell(4, 0).soil == S::Untilled;
    if (cell(5, 0).soil == S::Untilled) {
      ++bare.decayed;
      EXPECT_TRUE(cell(5, 0).fertiliser.empty());
    }
    EXPECT_EQ(cell(6, 0), g::SoilCell{}) << "untilled soil stays as it is";
  }
  const auto share = [](int n) { return static_cast<double>(n) / kNights; };
  // Over 4000 nights a 90 per cent chance has a standard error of about 0.005, so 0.02 leaves room
  // for chance.
  EXPECT_NEAR(share(plain.dried), 0.90, 0.02);
  EXPECT_NEAR(share(kept.dried), 0.50, 0.03);  // 90 - 40
  // The fertiliser's 90 is taken off the 90 per cent chance, leaving 0, so the count can be exact.
  EXPECT_EQ(neverDry.dried, 0);
  EXPECT_EQ(withCrop.aged, kNights) << "a crop on watered soil ages every night";
  EXPECT_NEAR(share(withCrop.dried), 0.90, 0.02);
  EXPECT_EQ(tilledCrop.aged, 0) << "a crop on dry soil does not grow";
  EXPECT_EQ(tilledCrop.decayed, 0) << "soil under a crop never falls back";
  EXPECT_NEAR(share(bare.decayed), 0.05, 0.012);
  EXPECT_EQ(plot("soil_1"), lockedBefore) << "the plot not in use";
}

TEST_F(FarmWorld, TheDayEndDrawsFromTheProductionStream) {
  const auto night = [&](bool otherDraws) {
    // Both runs reseed and lay their 15 cells themselves, so it does not matter which of the two
    // calls in the comparison runs first.
    fw::randomStreams().reseed(7);
    if (otherDraws) g::rng(g::Stream::Combat).irandom(99);  // another system's draw shifts nothing
    for (int c = 0; c < 15; ++c) cell(c, 0) = {S::Watered, std::nullopt, ""};
    g::farming_datEnd();
    std::vector<int> states;
    for (int c = 0; c < 15; ++c) states.push_back(static_cast<int>(cell(c, 0).soil));
    return states;
  };
  EXPECT_EQ(night(true), night(false));
}

}  // namespace
