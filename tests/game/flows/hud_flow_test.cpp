// The HUD in the real game: after Continue the player's room has the HUD, the money counter,
// the six item-bar buttons in place and the guide arrow pointing at the day's and the
// evening's targets; the clock shows tens of minutes; the item bar shows outdoors only.
#include "flow_fixture.hpp"

#include <cmath>
#include <string>

#include "engine/sprites/image.hpp"

using flows::GameRun;

namespace {

// Continue from the title, then Interact until the morning's dialogue has closed.
std::string continueToMyRoom() {
  std::string s = "10 key press right\n12 key press right\n14 key press f\n";
  for (int f = 100; f <= 300; f += 20) s += std::to_string(f) + " key press f\n";
  return s;
}

fw::Value only(const fw::Value& dump, const char* object) {
  auto all = flows::instancesOf(dump, object);
  EXPECT_EQ(all.size(), 1u) << object;
  return all.empty() ? fw::Value() : all[0];
}

// Whether the arrow stands beside the player pointing at (tx, ty): it sits 10 pixels from
// the point 8 above the player's drawn position, along the angle towards the target.
void expectArrowTowards(const fw::Value& dump, double tx, double ty) {
  const fw::Value player = only(dump, "obj_player"), arrow = only(dump, "obj_arrow_global");
  const double px = player.get("x").real(), py = player.get("y").real();
  const double ax = arrow.get("x").real() - px, ay = (py - 8) - arrow.get("y").real();
  const double dx = tx - px, dy = py - ty;
  EXPECT_NEAR(std::hypot(ax, ay), 10, 1e-6);
  EXPECT_NEAR(ax * dy - ay * dx, 0, 1e-6) << "the arrow lies on the line to the target";
  EXPECT_GT(ax * dx + ay * dy, 0) << "and points towards it";
}

fw::Image picture(const std::filesystem::path& p) {
  fw::Image img;
  std::string err;
  EXPECT_TRUE(fw::loadPng(p.string(), img, &err)) << err;
  return img;
}

bool sameRegion(const fw::Image& a, const fw::Image& b, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const fw::Rgba p = a.at(x, y), q = b.at(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
    }
  return true;
}

bool isColour(const fw::Image& img, int x, int y, int r, int g, int b) {
  const fw::Rgba p = img.at(x, y);
  return p.r == r && p.g == g && p.b == b;
}

TEST(HudFlow, TheHudInThePlayersRoomAndOutdoors) {
  GameRun run("hud");
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set Shortcut true\n"
                    "+1 key press t\n",
                    80, {}),
            0);
  const std::string script = continueToMyRoom() +
                             "330 set GameTime 21600\n332 set GameTime 22020\n334 set GameTime 22200\n"
                             "340 set GameTime 66600\n350 room room_neighborhood\n";
  auto shot = [&](int f) { return run.dir() / ("hud_" + std::to_string(f) + ".png"); };
  std::vector<std::string> shots;
  for (int f : {330, 332, 334, 380}) shots.push_back("--screenshot " + std::to_string(f) + ":" + shot(f).string());
  ASSERT_EQ(run.run(script, 380, {336, 345, 380}, shots), 0);

  const fw::Value room = run.dump(336);
  ASSERT_EQ(room.get("room").str(), "room_myroom");
  EXPECT_TRUE(flows::instancesOf(room, "obj_textbox").empty());
  const fw::Value hud = only(room, "obj_HUD");
  EXPECT_EQ(hud.get("depth").real(), -70000);
  EXPECT_EQ(only(room, "oNumroll").get("depth").real(), -70000);
  const auto buttons = flows::instancesOf(room, "obj_button_itemBar");
  ASSERT_EQ(buttons.size(), 6u);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].get("x").real(), 398 + 84.0 * static_cast<double>(i));
    EXPECT_EQ(buttons[i].get("y").real(), 644);
  }
  expectArrowTowards(room, 158, 164);
  expectArrowTowards(run.dump(345), 112, 125);
  EXPECT_EQ(run.dump(380).get("room").str(), "room_neighborhood");
  EXPECT_EQ(flows::instancesOf(run.dump(380), "obj_HUD").size(), 1u) << "the HUD lives across rooms";

  const fw::Image six = picture(shot(330)), sixSeven = picture(shot(332)), sixTen = picture(shot(334));
  const fw::Image outdoors = picture(shot(380));
  // The time "HH:M0" at (920, 80), 32 pixels high: 06:07 still reads 06:00, 06:10 does not.
  EXPECT_TRUE(sameRegion(six, sixSeven, 920, 80, 90, 32));
  EXPECT_FALSE(sameRegion(six, sixTen, 920, 80, 90, 32));
  // The health bar's red at (120, 78) in the room; the selected slot's gold rim at
  // (403, 677) only outdoors, where the item bar shows.
  EXPECT_TRUE(isColour(six, 120, 78, 0xe8, 0x57, 0x4a));
  EXPECT_FALSE(isColour(six, 403, 677, 0xff, 0xd8, 0x66));
  EXPECT_TRUE(isColour(outdoors, 403, 677, 0xff, 0xd8, 0x66));
}

}  // namespace
