// The title screen in the real game binary, driven by input scripts: at rest, with the
// settings window open, starting a new game, continuing a saved one, and the Android form
// with the privacy agreement first.
#include <set>
#include <string>
#include <vector>

#include "engine/files/paths.hpp"
#include "engine/sprites/image.hpp"
#include "flow_fixture.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/modules.hpp"

using flows::GameRun;

namespace {

// Keyboard: Right_Select is the right arrow, Interact is F.
constexpr const char* kOpenSettings =
    "10 key press right\n"  // Play
    "12 key press right\n"  // Help (Continue is dimmed without a save)
    "14 key press right\n"  // Settings
    "16 key press f\n";

// Distinct colours over a grid of the picture: a drawn title has many, a blank frame one.
std::size_t colours(const std::string& png) {
  fw::Image img;
  if (!fw::loadPng(png, img)) return 0;
  std::set<std::uint32_t> seen;
  for (int y = 0; y < img.height(); y += 9)
    for (int x = 0; x < img.width(); x += 9) {
      const fw::Rgba p = img.at(x, y);
      seen.insert(static_cast<std::uint32_t>(p.r) | (p.g << 8) | (p.b << 16));
    }
  return seen.size();
}

std::vector<long> everyFrame(long from, long to) {
  std::vector<long> f;
  for (long i = from; i <= to; ++i) f.push_back(i);
  return f;
}

// The rooms the run passed through, in order, from dumps taken every frame.
std::vector<std::string> roomsSeen(const GameRun& run, long from, long to) {
  std::vector<std::string> rooms;
  for (long f = from; f <= to; ++f) {
    const std::string room = run.dump(f).get("room").str();
    if (rooms.empty() || rooms.back() != room) rooms.push_back(room);
  }
  return rooms;
}

std::size_t countOf(const fw::Value& dump, const char* object) { return flows::instancesOf(dump, object).size(); }

std::size_t titleButtons(const fw::Value& dump) {
  std::size_t n = 0;
  for (const char* b : {"obj_button_play", "obj_button_continue", "obj_button_help", "obj_button_titleSettings",
                        "obj_button_quit", "obj_button_language"})
    n += countOf(dump, b);
  return n;
}

// A save a few days into the game, as the day-end save leaves it.
void writeSave(const GameRun& run) {
  fw::files::setStorageRoot(run.storage());
  fw::game::installGameModules();  // the save's keys are the modules' rows
  fw::game::SaveFile save("save");
  save.set("GameDays", 3.0);
  ASSERT_TRUE(save.save());
}

}  // namespace

TEST(TitleFlow, AtRestTheTitleShowsItsButtonsOverTheLandscape) {
  GameRun run("title_rest");
  const auto png = run.dir() / "title.png";
  ASSERT_EQ(run.run("", 61, {60}, {"--screenshot 60:" + png.string()}), 0);
  const fw::Value d = run.dump(60);
  EXPECT_EQ(d.get("room").str(), "room_title");
  EXPECT_EQ(titleButtons(d), 6u);
  EXPECT_EQ(countOf(d, "obj_button_website"), 1u);
  EXPECT_EQ(countOf(d, "obj_popupNotification_PrivacyAgreement"), 0u);
  EXPECT_EQ(countOf(d, "obj_virtualButton"), 0u) << "no touch controls on desktop";
  EXPECT_GT(colours(png.string()), 60u);
}

TEST(TitleFlow, TheSettingsWindowOpensOverTheTitle) {
  GameRun run("title_settings");
  const auto png = run.dir() / "settings.png";
  ASSERT_EQ(run.run(kOpenSettings, 61, {60}, {"--screenshot 60:" + png.string()}), 0);
  const fw::Value d = run.dump(60);
  EXPECT_EQ(countOf(d, "obj_title_settings"), 1u);
  EXPECT_EQ(countOf(d, "obj_button_settings"), 2u);
  EXPECT_EQ(countOf(d, "obj_button_settings_audio"), 3u);
  EXPECT_EQ(countOf(d, "obj_scrollable_bar_globalVolume"), 1u);
  EXPECT_GT(colours(png.string()), 40u);
  EXPECT_FALSE(std::filesystem::exists(run.storage() / "config.ssave")) << "written only when it closes";

  // Closing it with Escape writes the settings file.
  ASSERT_EQ(run.run(std::string(kOpenSettings) + "30 key press escape\n", 40, {40}), 0);
  EXPECT_EQ(countOf(run.dump(40), "obj_title_settings"), 0u);
  EXPECT_TRUE(std::filesystem::exists(run.storage() / "config.ssave"));
}

TEST(TitleFlow, PlayStartsANewGameThroughTheParentRoom) {
  GameRun run("title_play");
  // The wipe covers the screen in half a second; the parent room lasts one frame.
  ASSERT_EQ(run.run("10 key press right\n12 key press f\n", 81, everyFrame(30, 80)), 0);
  const auto rooms = roomsSeen(run, 30, 80);
  EXPECT_EQ(rooms, (std::vector<std::string>{"room_title", "room_parent", "room_opening"}));
  EXPECT_FALSE(std::filesystem::exists(run.storage() / "save.ssave")) << "a new game loads and writes nothing";
}

TEST(TitleFlow, ContinueWithASaveLandsInThePlayersRoom) {
  GameRun run("title_continue");
  writeSave(run);
  ASSERT_EQ(run.run("10 key press right\n12 key press right\n14 key press f\n", 81, everyFrame(30, 80)), 0);
  EXPECT_EQ(roomsSeen(run, 30, 80), (std::vector<std::string>{"room_title", "room_parent", "room_myroom"}));
  EXPECT_EQ(run.dump(80).get("globals").get("GameDays").real(), 3);
}

TEST(TitleFlow, OnAndroidThePrivacyAgreementComesFirst) {
  GameRun run("title_android");
  const auto png = run.dir() / "privacy.png";
  // The agreement opens at frame 30 and has slid in 18 frames later; Agree is a third of
  // the panel's width left of its centre, on the button row. Once it has gone, a tap on
  // Play (at 80 of the view's 320, on the sill) starts the game.
  const std::string script =
      "60 mouse move 373 502\n"
      "61 mouse click left\n"
      "140 touch down 0 320 632\n"
      "141 touch up 0\n";
  std::vector<long> dumps = {29, 31, 55, 130};
  for (long f : everyFrame(160, 200)) dumps.push_back(f);
  ASSERT_EQ(run.run(script, 201, dumps, {"--os android", "--screenshot 55:" + png.string()}), 0);
  EXPECT_GT(colours(png.string()), 40u);
  EXPECT_EQ(countOf(run.dump(29), "obj_popupNotification_PrivacyAgreement"), 0u);
  EXPECT_EQ(countOf(run.dump(31), "obj_popupNotification_PrivacyAgreement"), 1u);
  const fw::Value open = run.dump(55);
  EXPECT_EQ(titleButtons(open), 2u);
  EXPECT_EQ(countOf(open, "obj_button_play"), 1u);
  EXPECT_EQ(countOf(open, "obj_button_continue"), 1u);
  EXPECT_EQ(countOf(run.dump(130), "obj_popupNotification_PrivacyAgreement"), 0u) << "agreed and gone";
  EXPECT_EQ(roomsSeen(run, 160, 200), (std::vector<std::string>{"room_title", "room_parent", "room_opening"}));
  EXPECT_EQ(countOf(run.dump(200), "obj_virtualButton"), 1u) << "the touch controls' host lives on";
}
