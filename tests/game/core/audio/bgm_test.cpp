// The music controller: the track per room, switching through the two globals, mute, and
// the dungeon track object.
#include <optional>

#include "game/core/audio/sfx.hpp"
#include "music_fixture.hpp"
#include "game/core/globals.hpp"

using fw::game::bgm_change;
using fw::game::bgm_track_for_room;
using fw::game::coreGlobal;

using mtest::MusicWorld;

namespace {
constexpr int M = fw::input::vk::letter('M');
}

TEST(BgmRoomTracks, EachRoomNamesItsTrack) {
  struct Case {
    const char* room;
    double time;
    std::optional<std::string_view> track;
  };
  const Case cases[] = {
      {"room_title", 21600, "sfx_BGM_title"},
      {"room_opening", 21600, "sfx_BGM_opening"},
      {"room_myroom", 80000, "sfx_BGM_myRoom"},
      {"room_livingroom_1F", 21600, "sfx_BGM_livingroom"},
      {"room_livingroom_2F", 21600, "sfx_BGM_livingroom"},
      // The town turns to night at 19:00 sharp.
      {"room_huge", 68399.9, "sfx_BGM_townDaytime"},
      {"room_huge", 68400, "sfx_BGM_townNight"},
      {"room_businessRegion", 21600, "sfx_BGM_townDaytime"},
      {"room_neighborhood", 93600, "sfx_BGM_townNight"},
      {"room_beveragesShop", 21600, "sfx_BGM_beveragesShop"},
      {"room_beveragesShop_0", 21600, "sfx_BGM_beveragesShop"},
      {"room_beveragesShop_bartending", 21600, "sfx_BGM_beveragesShop"},
      {"room_beveragesShop_preparation", 21600, "sfx_BGM_beveragesShop"},
      {"room_beveragesShop_0_preparation", 21600, "sfx_BGM_beveragesShop"},
      {"room_beveragesShop_bartending_free", 21600, "sfx_BGM_cutScenrs_bartending_free"},
      {"room_Dungeon", 21600, ""},
      // Rooms the controller does not know keep the track that plays.
      {"room_lakeside", 80000, std::nullopt},
      {"room_resort", 21600, std::nullopt},
      {"room_postOffice", 21600, std::nullopt},
      {"room_parent", 21600, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(bgm_track_for_room(c.room, c.time), c.track) << c.room << " at " << c.time;
}

TEST_F(MusicWorld, RoomStartPicksTheTrackAndItLoopsFromTheNextStep) {
  startAtTitle();
  EXPECT_EQ(coreGlobal.currentBGM, sound("sfx_BGM_title"));
  EXPECT_EQ(coreGlobal.lastBGM, -4);
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_title"});

  go("room_myroom");
  EXPECT_EQ(coreGlobal.lastBGM, sound("sfx_BGM_title"));
  EXPECT_EQ(coreGlobal.currentBGM, sound("sfx_BGM_myRoom"));
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_myRoom"});
  // It loops: a minute-long track is still playing after two minutes.
  t += 120;
  frame();
  EXPECT_TRUE(playing("sfx_BGM_myRoom"));
}

TEST_F(MusicWorld, ATrackThatCarriesOnIntoTheNextRoomIsNotRestarted) {
  startAtTitle();
  go("room_neighborhood");
  frame();
  const fw::audio::VoiceId day = voiceOf("sfx_BGM_townDaytime");
  ASSERT_TRUE(day.valid()) << ::testing::PrintToString(playingNames());
  // The business region shares the town track; the lake side and the post office keep it.
  for (const char* room : {"room_businessRegion", "room_lakeside", "room_postOffice", "room_neighborhood"}) {
    go(room);
    frame();
    EXPECT_TRUE(mix.isPlaying(day)) << room;
    EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_townDaytime"}) << room;
  }
  EXPECT_GT(mix.position(day), 0.1);
}

TEST_F(MusicWorld, NightArrivesInTheSameRoomWithinOneStep) {
  startAtTitle();
  coreGlobal.GameTime = 68300;
  go("room_businessRegion");
  frame();
  ASSERT_TRUE(playing("sfx_BGM_townDaytime"));
  // The day planner's switch, also while the game is paused: music does not pause.
  coreGlobal.gamePause = true;
  coreGlobal.GameTime = 68400;
  bgm_change("sfx_BGM_townNight");
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_townNight"});
  EXPECT_LT(mix.position(voiceOf("sfx_BGM_townNight")), 0.02);  // from its beginning
}

// The day planner writes the globals every step, before or after the controller's step
// depending on which was created first; either way the track switches within one step
// and is not restarted by the planner's later writes.
class PlannerOrder : public MusicWorld, public ::testing::WithParamInterface<bool> {};

namespace {
class obj_test_planner : public fw::Instance {
  FW_OBJECT(obj_test_planner, Instance)
 public:
  obj_test_planner() { persistent = true; }
  void step() override {
    if (runtime().roomName() != "room_neighborhood") return;
    bgm_change(coreGlobal.GameTime >= 68400 ? "sfx_BGM_townNight" : "sfx_BGM_townDaytime");
  }
};
}  // namespace

TEST_P(PlannerOrder, SwitchesWithinOneStepWhicheverStepsFirst) {
  fw::objects().add<obj_test_planner>();
  const bool plannerFirst = GetParam();
  placed.insert(plannerFirst ? placed.begin() : placed.end(), {"room_title", "obj_test_planner"});
  startAtTitle();
  frame();
  // A planner stepping first takes the room's track into coreGlobal.lastBGM before the
  // controller sees the change; the title track must stop all the same.
  go("room_neighborhood");
  frames(3);
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_townDaytime"});
  const fw::audio::VoiceId day = voiceOf("sfx_BGM_townDaytime");
  ASSERT_TRUE(day.valid());

  coreGlobal.GameTime = 68400;
  frame();  // the planner writes the night track in this frame's step
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_townNight"});
  const fw::audio::VoiceId night = voiceOf("sfx_BGM_townNight");
  frames(30);
  EXPECT_TRUE(mix.isPlaying(night)) << "the planner's repeated writes restarted the track";
}

INSTANTIATE_TEST_SUITE_P(Music, PlannerOrder, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PlannerFirst" : "ControllerFirst"; });

TEST_F(MusicWorld, SilenceStopsTheOldTrackAndATrackStoppedElsewhereStartsAgain) {
  startAtTitle();
  go("room_myroom");
  frame();
  // Someone else stops the track: it starts again from its beginning at the next step.
  t += 5;
  mix.stopSound(sound("sfx_BGM_myRoom"));
  frame();
  ASSERT_TRUE(playing("sfx_BGM_myRoom"));
  EXPECT_LT(mix.position(voiceOf("sfx_BGM_myRoom")), 0.02);

  bgm_change(-4);
  frame();
  EXPECT_TRUE(playingNames().empty()) << ::testing::PrintToString(playingNames());
  frames(10);
  EXPECT_TRUE(playingNames().empty());
}

TEST_F(MusicWorld, TheDungeonPlaysOnlyItsOwnTrackUntilAWriterSetsOne) {
  startAtTitle();
  go("room_myroom");
  frame();
  go("room_Dungeon");
  EXPECT_EQ(coreGlobal.currentBGM, -4);
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_dungeon"});
  auto* light = rt.first<fw::game::obj_impulseLight>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->depth, -9998);

  // The boss fight's track comes on top through the globals; when the boss falls the
  // globals name the dungeon track, which already plays: the boss track stops and the
  // dungeon track is not doubled.
  bgm_change("sfx_BGM_dungeonBoss");
  frame();
  EXPECT_TRUE(playing("sfx_BGM_dungeonBoss"));
  bgm_change("sfx_BGM_dungeon");
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_dungeon"});
  EXPECT_EQ(mix.playingCount(), 1);

  // Leaving the dungeon ends the object's track with its room.
  go("room_myroom");
  frame();
  EXPECT_EQ(playingNames(), std::vector<std::string>{"sfx_BGM_myRoom"});
}

TEST_F(MusicWorld, MuteStopsTheTrackAndSilencesTheDungeonTrackWhichKeepsItsPlace) {
  startAtTitle();
  go("room_Dungeon");
  frame();
  bgm_change("sfx_BGM_dungeonBoss");
  frame();
  const fw::audio::VoiceId dungeon = voiceOf("sfx_BGM_dungeon");
  ASSERT_TRUE(playing("sfx_BGM_dungeonBoss"));
  ASSERT_TRUE(dungeon.valid());

  // M does nothing while developer shortcuts are off.
  frame([&] { devices.keyDown(M); });
  frame([&] { devices.keyUp(M); });
  EXPECT_FALSE(bgm()->mute);

  coreGlobal.Shortcut = true;
  frame([&] { devices.keyDown(M); });
  frame([&] { devices.keyUp(M); });
  EXPECT_TRUE(bgm()->mute);
  EXPECT_FALSE(playing("sfx_BGM_dungeonBoss"));
  EXPECT_TRUE(mix.isPlaying(dungeon));
  EXPECT_EQ(mix.gain(dungeon), 0);
  frames(30);
  EXPECT_FALSE(playing("sfx_BGM_dungeonBoss"));
  const double kept = mix.position(dungeon);

  frame([&] { devices.keyDown(M); });
  frame([&] { devices.keyUp(M); });
  EXPECT_FALSE(bgm()->mute);
  EXPECT_TRUE(playing("sfx_BGM_dungeonBoss"));
  EXPECT_LT(mix.position(voiceOf("sfx_BGM_dungeonBoss")), 0.05);  // from its beginning
  EXPECT_EQ(mix.gain(dungeon), 1);
  EXPECT_GE(mix.position(dungeon), kept);  // the dungeon track was never restarted
}

TEST_F(MusicWorld, WithoutSoundEverythingRunsAndTheGlobalsStillFollow) {
  fw::game::setMixer(nullptr);
  startAtTitle();
  frame();
  go("room_Dungeon");
  frame();
  EXPECT_EQ(coreGlobal.currentBGM, -4);
  go("room_myroom");
  frame([&] { devices.keyDown(fw::input::vk::function(5)); });
  EXPECT_DOUBLE_EQ(bgm()->globalVolume, 0.99);
  EXPECT_EQ(fw::game::play_sfx("sfx_ui_select"), -4);
  EXPECT_EQ(fw::game::play_sfx_layered("sfx_ui_select"), -4);
}

TEST_F(MusicWorld, InterfaceSoundsRestartWhereLayeredOnesPileUp) {
  startAtTitle();
  const int select = sound("sfx_ui_select");
  auto instances = [&] {
    int n = 0;
    for (std::int64_t serial = 1; serial < 100; ++serial)
      for (int slot = 0; slot < mix.voiceCount(); ++slot)
        if (mix.soundOf(fw::audio::VoiceId::make(slot, serial)) == select) ++n;
    return n;
  };
  const double first = fw::game::play_sfx("sfx_ui_select");
  const double second = fw::game::play_sfx("sfx_ui_select");
  EXPECT_NE(first, second);
  EXPECT_FALSE(mix.isPlaying(fw::audio::VoiceId(static_cast<std::int64_t>(first))));
  EXPECT_EQ(instances(), 1);
  fw::game::play_sfx_layered("sfx_ui_select");
  EXPECT_EQ(instances(), 2);
  EXPECT_EQ(fw::game::play_sfx("sfx_no_such_sound"), -4);
}
