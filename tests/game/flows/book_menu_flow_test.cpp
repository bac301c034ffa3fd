// The book in the real game: after Continue, in the player's room, Escape opens the system
// page over the paused game and closes it again, B opens the backpack, the mouse and C
// split a stack and a click puts the half down, Escape waits while a stack is held, and
// the system page's restart brings back the title without touching the save.
#include "flow_fixture.hpp"

#include <filesystem>
#include <string>

#include "engine/sprites/image.hpp"

using flows::GameRun;

namespace {

// A save to continue from: the opening story's developer key ends day 0.
void makeSave(GameRun& run) {
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+1 set Shortcut true\n"
                    "+1 key press t\n",
                    80, {}),
            0);
  ASSERT_TRUE(std::filesystem::exists(run.storage() / "save.ssave"));
}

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

fw::Value slot(const fw::Value& dump, int i) { return dump.get("globals").get("PlayerBackpack").arr()[static_cast<std::size_t>(i)]; }

TEST(BookMenuFlow, PausesSplitsAStackAndRestartsWithoutSaving) {
  GameRun run("book");
  makeSave(run);
  const auto save = run.storage() / "save.ssave";
  const std::string before = flows::slurp(save);
  const auto stamp = std::filesystem::last_write_time(save);

  const std::string script = continueToMyRoom() +
                             "340 key press escape\n"  // the book at the system page
                             "420 key press escape\n"  // closed again
                             "480 key press b\n"       // the backpack page
                             "540 mouse move 516 296\n541 key press c\n"  // half of slot 10 into the hand
                             "545 key press escape\n"                    // nothing while it is held
                             "550 mouse move 588 296\n551 mouse click left\n"  // put down on slot 11
                             "560 key press escape\n620 key press escape\n"    // close, the system page
                             "680 key press f\n";                              // restart
  ASSERT_EQ(run.run(script, 760, {338, 395, 410, 470, 538, 548, 555, 699, 701}), 0);

  const fw::Value room = run.dump(338);
  ASSERT_EQ(room.get("room").str(), "room_myroom");
  EXPECT_TRUE(flows::instancesOf(room, "obj_textbox").empty());
  EXPECT_TRUE(flows::instancesOf(room, "obj_mainMenu").empty());

  // The system page: paused, the clock stopped, the HUD off, tabs and blocks in place.
  const fw::Value sys = run.dump(395), sysLater = run.dump(410);
  EXPECT_EQ(only(sys, "obj_mainMenu").get("state").str(), "1");
  EXPECT_EQ(only(sys, "obj_mainMenu").get("depth").real(), -110000);
  EXPECT_TRUE(sys.get("globals").get("gamePause").truthy());
  EXPECT_FALSE(sys.get("globals").get("timeFlow").truthy());
  EXPECT_FALSE(sys.get("globals").get("HUD").truthy());
  EXPECT_EQ(sys.get("globals").get("GameTime").real(), sysLater.get("globals").get("GameTime").real());
  const auto tabs = flows::instancesOf(sys, "obj_mainMenu_button_tag");
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].get("x").real(), 184);
  EXPECT_EQ(tabs[1].get("x").real(), 300);
  EXPECT_EQ(tabs[0].get("y").real(), 64);
  const auto blocks = flows::instancesOf(sys, "obj_mainMenu_backPack_block");
  ASSERT_EQ(blocks.size(), 30u);
  EXPECT_EQ(blocks[10].get("x").real(), 484);
  EXPECT_EQ(blocks[10].get("y").real(), 264);

  const fw::Value closed = run.dump(470);
  EXPECT_TRUE(flows::instancesOf(closed, "obj_mainMenu").empty());
  EXPECT_FALSE(closed.get("globals").get("gamePause").truthy());
  EXPECT_TRUE(closed.get("globals").get("timeFlow").truthy());
  EXPECT_TRUE(closed.get("globals").get("HUD").truthy());

  // The backpack: slot 10 holds the 5 pearls of a new game; C leaves 3 and holds 2.
  const fw::Value pack = run.dump(538);
  EXPECT_EQ(only(pack, "obj_mainMenu").get("state").str(), "0");
  EXPECT_EQ(slot(pack, 10).debugString(), "[\"Items_0100\",5]");
  const fw::Value holding = run.dump(548);
  EXPECT_EQ(slot(holding, 10).debugString(), "[\"Items_0100\",3]");
  EXPECT_EQ(flows::instancesOf(holding, "obj_mainMenu_backPack_block_hover").size(), 1u);
  EXPECT_EQ(only(holding, "obj_mainMenu").get("state").str(), "0") << "Escape waits while a stack is held";
  const fw::Value put = run.dump(555);
  EXPECT_EQ(slot(put, 11).debugString(), "[\"Items_0100\",2]");
  EXPECT_TRUE(flows::instancesOf(put, "obj_mainMenu_backPack_block_hover").empty());

  // Restart: the book waits 20 frames, then the title; the save is as it was.
  EXPECT_EQ(only(run.dump(699), "obj_mainMenu").get("state").str(), "1");
  EXPECT_EQ(run.dump(701).get("room").str(), "room_title");
  EXPECT_EQ(flows::slurp(save), before);
  EXPECT_EQ(std::filesystem::last_write_time(save), stamp);
}

TEST(BookMenuFlow, TheExitButtonEndsTheGameTwentyFramesAfterItsPress) {
  GameRun run("book_exit");
  makeSave(run);
  const auto save = run.storage() / "save.ssave";
  const std::string before = flows::slurp(save);
  // S moves the selection to the exit button, F presses it on frame 400.
  const std::string script = continueToMyRoom() + "340 key press escape\n395 key press s\n400 key press f\n";
  ASSERT_EQ(run.run(script, 460, {419, 425}), 0);
  EXPECT_EQ(only(run.dump(419), "obj_mainMenu").get("state").str(), "1");
  EXPECT_FALSE(std::filesystem::exists(run.dumpPath(425))) << "the game had ended";
  EXPECT_EQ(flows::slurp(save), before);
}

TEST(BookMenuFlow, APadMovesTheSelectionCarriesAStackAndBinsIt) {
  GameRun run("book_pad");
  makeSave(run);
  // Slot 7 holds 3 seeds of a new game (dumpable).
  auto pad = [](int f, const char* button) {
    return std::to_string(f) + " pad button 0 " + button + " down\n" + std::to_string(f + 1) + " pad button 0 " +
           button + " up\n";
  };
  const std::string script = continueToMyRoom() + "320 pad connect 0 xbox one\n340 key press b\n" +
                             pad(400, "dpright") + pad(404, "dpdown") +  // slot 7
                             pad(408, "b") +                              // picked up
                             pad(412, "dpup") + pad(416, "dpup") +        // row 0, then the bin
                             pad(420, "b");                               // thrown away
  ASSERT_EQ(run.run(script, 440, {398, 411, 419, 423, 440}), 0);
  EXPECT_EQ(run.dump(411).get("globals").get("input_source").str(), "gamepad");
  EXPECT_EQ(slot(run.dump(398), 7).debugString(), "[\"Items_2003\",3]");
  EXPECT_EQ(slot(run.dump(411), 7).debugString(), "-1");
  const auto held = flows::instancesOf(run.dump(419), "obj_mainMenu_backPack_block_hover");
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].get("depth").real(), -110002);
  EXPECT_TRUE(flows::instancesOf(run.dump(423), "obj_mainMenu_backPack_block_hover").empty()) << "binned";
  EXPECT_EQ(slot(run.dump(423), 7).debugString(), "-1");
  EXPECT_EQ(only(run.dump(440), "obj_mainMenu").get("state").str(), "0");
}

fw::Image picture(const std::filesystem::path& p) {
  fw::Image img;
  std::string err;
  EXPECT_TRUE(fw::loadPng(p.string(), img, &err)) << err;
  return img;
}

bool isColour(const fw::Image& img, int x, int y, int r, int g, int b) {
  const fw::Rgba p = img.at(x, y);
  return p.r == r && p.g == g && p.b == b;
}

// Pixels of a region that differ between two pictures.
int differing(const fw::Image& a, const fw::Image& b, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const fw::Rgba p = a.at(x, y), q = b.at(x, y);
      n += (p.r != q.r || p.g != q.g || p.b != q.b) ? 1 : 0;
    }
  return n;
}

TEST(BookMenuFlow, BothPagesAndATurnHalfWayAsTheyAreDrawn) {
  GameRun run("book_shots");
  makeSave(run);
  auto shot = [&](const char* name) { return run.dir() / (std::string("book_") + name + ".png"); };
  const std::string script = continueToMyRoom() + "340 key press escape\n400 key press q\n";
  ASSERT_EQ(run.run(script, 460, {},
                    {"--screenshot 395:" + shot("system").string(), "--screenshot 425:" + shot("turn").string(),
                     "--screenshot 460:" + shot("backpack").string()}),
            0);
  const fw::Image sys = picture(shot("system")), turn = picture(shot("turn")), pack = picture(shot("backpack"));
  // The ruled paper's cream on both open pages, left of the spine and right of it.
  for (const fw::Image* img : {&sys, &pack}) {
    EXPECT_TRUE(isColour(*img, 420, 150, 0xff, 0xf7, 0xe8));
    EXPECT_TRUE(isColour(*img, 860, 150, 0xff, 0xf7, 0xe8));
  }
  // Half way the leaf stands curled over the right-hand side: that side matches neither
  // open page there, while the left page's top already is the backpack's (its counts
  // only show once the page has settled).
  EXPECT_GT(differing(turn, sys, 640, 100, 200, 500), 5000);
  EXPECT_GT(differing(turn, pack, 640, 100, 200, 500), 5000);
  EXPECT_EQ(differing(turn, pack, 180, 120, 440, 55), 0);
  // The backpack page's bin (its red rim) and the system page's restart plate (blue).
  EXPECT_TRUE(isColour(pack, 558, 540, 0xa8, 0x32, 0x3e));
  EXPECT_FALSE(isColour(sys, 558, 540, 0xa8, 0x32, 0x3e));
}

}  // namespace
