#include "flow_fixture.hpp"

#include <cmath>

#include "engine/sprites/image.hpp"

using flows::GameRun;

namespace {

// The mean colour of a world rectangle in a 1280 x 720 screenshot of a 320 x 180 view whose
// corner is (camX, camY).
struct Mean {
  double r = 0, g = 0, b = 0;
  double light() const { return (r + g + b) / 3; }
  double warmth() const { return r - b; }
};

Mean mean(const fw::Image& img, double camX, double camY, double x0, double y0, double x1, double y1) {
  Mean m;
  int n = 0;
  for (double y = y0; y < y1; y += 1)
    for (double x = x0; x < x1; x += 1) {
      const fw::Rgba p = img.at(static_cast<int>((x - camX) * 4 + 2), static_cast<int>((y - camY) * 4 + 2));
      m.r += p.r;
      m.g += p.g;
      m.b += p.b;
      ++n;
    }
  if (n) m.r /= n, m.g /= n, m.b /= n;
  return m;
}

struct Shot {
  fw::Image img;
  double camX = 0, camY = 0, gameTime = 0, px = 0, py = 0;
  std::string room;
};

Shot shot(GameRun& run, long frame) {
  Shot s;
  std::string err;
  EXPECT_TRUE(fw::loadPng((run.dir() / ("shot_" + std::to_string(frame) + ".png")).string(), s.img, &err)) << err;
  const fw::Value d = run.dump(frame);
  s.room = d.get("room").str();
  s.camX = d.get("globals").get("_cam_X").real();
  s.camY = d.get("globals").get("_cam_Y").real();
  s.gameTime = d.get("globals").get("GameTime").real();
  auto p = flows::instancesOf(d, "obj_player");
  if (!p.empty()) s.px = p[0].get("x").real(), s.py = p[0].get("y").real();
  return s;
}

// A save of day 3 (a new game, the day-end key; the first two mornings open their guide),
// then Continue, and the clock set three times in the room the script takes the player to.
void play(GameRun& run, const std::string& afterArrival, const std::vector<long>& frames) {
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 2\n"
                    "+1 set Shortcut true\n+1 key press t\n",
                    80, {}),
            0);
  std::vector<std::string> extra;
  for (long f : frames) extra.push_back("--screenshot " + std::to_string(f) + ":" +
                                        (run.dir() / ("shot_" + std::to_string(f) + ".png")).string());
  ASSERT_EQ(run.run("10 key press right\n12 key press right\n14 key press f\nawait room room_myroom\n" + afterArrival,
                    frames.back() + 1, frames, extra),
            0);
}

}  // namespace

// The player's room by its own light: plain at 11:00, warm at 12:00, dark and blue at 20:00
// with the desk lamp's glow holding the light round it.
TEST(LightingFlow, ThePlayersRoomAtElevenNoonAndEight) {
  GameRun run("lighting_myroom");
  play(run, "+30 set GameTime 39600\n+60 set GameTime 43200\n+60 set GameTime 72000\n", {110, 170, 240});
  const Shot eleven = shot(run, 110), noon = shot(run, 170), night = shot(run, 240);
  ASSERT_EQ(eleven.room, "room_myroom");
  ASSERT_EQ(night.room, "room_myroom");
  EXPECT_NEAR(eleven.gameTime, 39600, 200);
  EXPECT_NEAR(noon.gameTime, 43200, 200);
  EXPECT_NEAR(night.gameTime, 72000, 200);
  auto floor = [](const Shot& s) { return mean(s.img, s.camX, s.camY, 225, 120, 250, 140); };
  auto lamp = [](const Shot& s) { return mean(s.img, s.camX, s.camY, 62, 44, 72, 56); };
  EXPECT_GT(floor(noon).warmth(), floor(eleven).warmth() + 5);
  EXPECT_LT(floor(night).light(), floor(eleven).light() * 0.75);
  EXPECT_LT(floor(night).warmth(), floor(eleven).warmth() - 10);
  // The glow keeps more of the day's light than the floor away from it.
  EXPECT_GT(lamp(night).light() / lamp(eleven).light(), floor(night).light() / floor(eleven).light() + 0.05);
}

// The neighbourhood under the town's light: the dawn's orange, the evening's purple, and at
// night the halo round the player.
TEST(LightingFlow, TheNeighbourhoodAtDawnDuskAndNight) {
  GameRun run("lighting_town");
  play(run,
       "+28 set target_x 400\n+1 set target_y 330\n+1 room room_neighborhood\nawait room room_neighborhood\n"
       "+2 set GameTime 21600\n+60 set GameTime 68700\n+60 set GameTime 72000\n",
       {120, 180, 250});
  const Shot dawn = shot(run, 120), dusk = shot(run, 180), night = shot(run, 250);
  ASSERT_EQ(dawn.room, "room_neighborhood");
  ASSERT_EQ(night.room, "room_neighborhood");
  EXPECT_NEAR(dawn.gameTime, 21600, 200);
  EXPECT_NEAR(dusk.gameTime, 68700, 200);
  // Two patches of the road the player stands on: beside the player, and well outside the
  // halo's reach.
  auto near = [](const Shot& s) { return mean(s.img, s.camX, s.camY, s.px + 12, s.py - 10, s.px + 20, s.py - 2); };
  auto far = [](const Shot& s) { return mean(s.img, s.camX, s.camY, s.px + 70, s.py - 10, s.px + 78, s.py - 2); };
  EXPECT_GT(far(dawn).warmth(), far(dusk).warmth() + 5);
  EXPECT_LT(far(night).light(), far(dawn).light() * 0.7);
  // The halo: by night the ground at the player's feet keeps far more light than ground
  // further off; by day both are lit alike.
  EXPECT_GT(near(night).light() / far(night).light(), 1.3 * near(dawn).light() / far(dawn).light());
}

// The overhang layer (the round trees' canopies, awnings, signs) is drawn over the walkers
// and under the town's light: by 22:00 a canopy is as dark as the ground beside it, not left
// at the noon's colours.
TEST(LightingFlow, TheTreeTopsDarkenWithTheTownAtNight) {
  GameRun run("lighting_overhangs");
  play(run,
       "+28 set target_x 400\n+1 set target_y 330\n+1 room room_neighborhood\nawait room room_neighborhood\n"
       "+2 set GameTime 43200\n+60 set GameTime 79200\n",
       {110, 180});
  const Shot noon = shot(run, 110), night = shot(run, 180);
  ASSERT_EQ(noon.room, "room_neighborhood");
  ASSERT_EQ(night.room, "room_neighborhood");
  // The canopy of the round tree whose top row stands at (304, 352) on Tiles_2, and the
  // grass left of its trunk, both well outside the halo round the player at (400, 330).
  auto canopy = [](const Shot& s) { return mean(s.img, s.camX, s.camY, 310, 355, 330, 366); };
  auto grass = [](const Shot& s) { return mean(s.img, s.camX, s.camY, 284, 372, 298, 384); };
  ASSERT_GT(canopy(noon).light(), 0);
  EXPECT_LT(canopy(night).light(), canopy(noon).light() * 0.6);
  EXPECT_NEAR(canopy(night).light() / canopy(noon).light(), grass(night).light() / grass(noon).light(), 0.12);
}
