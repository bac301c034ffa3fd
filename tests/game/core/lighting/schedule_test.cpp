// The time-of-day schedules as tables: the outdoor tint, halo and lamp glows; the indoor
// tint and the daylight patches.
#include <gtest/gtest.h>

#include "game/core/lighting/schedule.hpp"

namespace fw::game {
namespace {

constexpr double h(double hours) { return hours * 3600; }

// One moment of the outdoor schedule with the values expected then. The lamps value is the glow
// for a full strength of 0.5, which the test passes in.
struct OutdoorCase {
  const char* at;
  double t;
  Colour colour;
  double darkness, halo, lamps;
};

class OutdoorSchedule : public ::testing::TestWithParam<OutdoorCase> {};

TEST_P(OutdoorSchedule, TintHaloAndLamps) {
  const OutdoorCase& c = GetParam();
  const Tint tint = outdoorTintAt(c.t);
  EXPECT_EQ(tint.colour, c.colour) << c.at;
  EXPECT_NEAR(tint.darkness, c.darkness, 1e-9) << c.at;
  EXPECT_NEAR(haloStrengthAt(c.t), c.halo, 1e-9) << c.at;
  EXPECT_NEAR(lampGlowAt(c.t, 0.5), c.lamps, 1e-9) << c.at;
}

// The evening blends from the first colour at 19:00 to the second at 20:00, and the night then
// holds the second.
const Colour kNight1 = make_colour_rgb(35, 18, 57), kNight2 = make_colour_rgb(0, 0, 30);

// At 19:05 a twelfth of the evening hour has passed: darkness is 0.42 + 0.23 / 12 and the halo
// 0.75 / 12 = 0.0625, while the lamps reach full strength by 19:10. Hours after midnight count on
// past 24, so 25:00 keeps halo and lamps lit; 05:00 has the same night tint but neither. Cases are
// named by index because test names cannot hold the colons and spaces of the labels.
INSTANTIATE_TEST_SUITE_P(
    Times, OutdoorSchedule,
    ::testing::Values(OutdoorCase{"06:00", h(6), kLampOrange, 0.1, 0, 0},
                      OutdoorCase{"07:30", h(7.5), c_white, 0, 0, 0},
                      OutdoorCase{"12:30", h(12.5), c_white, 0, 0, 0},
                      OutdoorCase{"16:00", h(16), kLampOrange, 0.2, 0, 0},
                      OutdoorCase{"17:30", h(17.5), kLampOrange, 0.2, 0, 0},
                      OutdoorCase{"19:00", h(19), kNight1, 0.42, 0, 0},
                      OutdoorCase{"19:05", h(19) + 300, merge_colour(kNight1, kNight2, 300.0 / 3600),
                                  0.42 + 0.23 * 300 / 3600, 0.0625, 0.25},
                      OutdoorCase{"19:10", h(19) + 600, merge_colour(kNight1, kNight2, 600.0 / 3600),
                                  0.42 + 0.23 * 600 / 3600, 0.125, 0.5},
                      OutdoorCase{"20:00", h(20), kNight2, 0.65, 0.75, 0.5},
                      OutdoorCase{"01:00 (25:00)", h(25), kNight2, 0.65, 0.75, 0.5},
                      OutdoorCase{"05:00, before the day", h(5), kNight2, 0.65, 0, 0}),
    [](const auto& info) { return "at" + std::to_string(info.index); });

// Compares the tint a millisecond before each edge with the tint on it. 06:00 is not in the list
// because the tint does step there, from the night's 0.65 to the morning's 0.1.
TEST(OutdoorSchedule, NeighbouringWindowsMeetWithoutAJump) {
  for (double edge : {h(9), h(16), h(19), h(20)}) {
    const Tint before = outdoorTintAt(edge - 0.001), at = outdoorTintAt(edge);
    EXPECT_NEAR(before.darkness, at.darkness, 1e-5) << edge;
    EXPECT_EQ(before.colour, at.colour) << edge;
  }
}

// Each edge belongs to the window it opens. One second before 06:00 is still night, and one second
// before 09:00 is still morning.
TEST(OutdoorSchedule, WindowsIncludeTheirStartAndExcludeTheirEnd) {
  EXPECT_EQ(dayWindowAt(h(6)), DayWindow::Morning);
  EXPECT_EQ(dayWindowAt(h(9) - 1), DayWindow::Morning);
  EXPECT_EQ(dayWindowAt(h(9)), DayWindow::Daytime);
  EXPECT_EQ(dayWindowAt(h(16)), DayWindow::Dusk);
  EXPECT_EQ(dayWindowAt(h(19)), DayWindow::Evening);
  EXPECT_EQ(dayWindowAt(h(20)), DayWindow::Night);
  EXPECT_EQ(dayWindowAt(h(6) - 1), DayWindow::Night);
}

// 21:00 lies past the evening blend, so the second pair of keys shows unmixed and the replaced
// values must come back exactly.
TEST(OutdoorSchedule, TheNightKeysComeFromTheLightingsOwnValues) {
  NightKeys k;
  k.night2 = c_red;
  k.darkness2 = 0.9;
  EXPECT_EQ(outdoorTintAt(h(21), k).colour, c_red);
  EXPECT_DOUBLE_EQ(outdoorTintAt(h(21), k).darkness, 0.9);
}

// The patch values describe the daylight thrown by a window, which has a schedule apart from the
// room's own tint.
struct IndoorCase {
  const char* at;
  double t;
  Colour colour;
  double darkness;
  Colour patchColour;
  double patchDarkness;
  double lamps;
};

class IndoorSchedule : public ::testing::TestWithParam<IndoorCase> {};

// Indoors the lamp glow is asked for with a full strength of 0.8 instead of the 0.5 used outdoors;
// the ten-minute rise from 19:00 is the same.
TEST_P(IndoorSchedule, RoomPatchAndLamps) {
  const IndoorCase& c = GetParam();
  const Tint room = indoorTintAt(c.t), patch = projectionTintAt(c.t);
  EXPECT_EQ(room.colour, c.colour) << c.at;
  EXPECT_NEAR(room.darkness, c.darkness, 1e-9) << c.at;
  EXPECT_EQ(patch.colour, c.patchColour) << c.at;
  EXPECT_NEAR(patch.darkness, c.patchDarkness, 1e-9) << c.at;
  EXPECT_NEAR(lampGlowAt(c.t, 0.8), c.lamps, 1e-9) << c.at;
}

// At 08:00 the patch colour is exactly halfway between two keys. From 19:00 the colours stand
// still and only the darkness climbs: at 19:05 the room is at 0.42 + 0.14 / 12 and the patch at
// 0.33 + 0.08 / 12. They end at 0.56 and 0.41, which the 23:00 case shows are held into the night.
INSTANTIATE_TEST_SUITE_P(
    Times, IndoorSchedule,
    ::testing::Values(
        IndoorCase{"06:00", h(6), make_colour_rgb(0, 0, 30), 0.3, make_colour_rgb(65, 84, 89), 0.2, 0},
        IndoorCase{"08:00", h(8), make_colour_rgb(64, 64, 64), 0.215,
                   merge_colour(make_colour_rgb(1, 87, 124), make_colour_rgb(251, 255, 174), 0.5), 0.245, 0},
        IndoorCase{"11:00", h(11), c_black, 0, make_colour_rgb(251, 255, 177), 0.1, 0},
        IndoorCase{"12:00", h(12), make_colour_rgb(242, 163, 84), 0.2, c_black, 0, 0},
        IndoorCase{"19:05", h(19) + 300, make_colour_rgb(0, 2, 37), 0.42 + 0.14 * 300 / 3600,
                   make_colour_rgb(35, 29, 63), 0.33 + 0.08 * 300 / 3600, 0.4},
        IndoorCase{"19:10", h(19) + 600, make_colour_rgb(0, 2, 37), 0.42 + 0.14 * 600 / 3600,
                   make_colour_rgb(35, 29, 63), 0.33 + 0.08 * 600 / 3600, 0.8},
        IndoorCase{"23:00, the last keys held", h(23), make_colour_rgb(0, 2, 37), 0.56,
                   make_colour_rgb(35, 29, 63), 0.41, 0.8}),
    [](const auto& info) { return "at" + std::to_string(info.index); });

}  // namespace
}  // namespace fw::game
