// Volumes: the saved settings as gains at start, and the developer volume keys.
#include "music_fixture.hpp"
#include "game/core/globals.hpp"

using fw::audio::Group;
using fw::game::coreGlobal;
using mtest::MusicWorld;

namespace {
int F(int n) { return fw::input::vk::function(n); }
}  // namespace

TEST_F(MusicWorld, SavedVolumesBecomeTheGainsWhenTheControllerStarts) {
  struct Case {
    double global, music, sfx;
    double master, musicGain, sfxGain;
  };
  const Case cases[] = {
      {100, 100, 100, 1, 1, 1},
      {50, 25, 0, 0.5, 0.25, 0},
      {0, 100, 73, 0, 1, 0.73},
      // A hand-edited file outside 0..100 is held to the range.
      {250, -20, 100, 1, 0, 1},
  };
  startAtTitle();
  for (const Case& c : cases) {
    coreGlobal.Config->set("GlobalVolume", c.global).set("MusicVolume", c.music).set("SFXVolume", c.sfx);
    rt.destroyObject(fw::game::obj_bgm::objectIndex());
    rt.create<fw::game::obj_bgm>(0, 0);
    EXPECT_DOUBLE_EQ(mix.masterGain(), c.master) << c.global;
    EXPECT_DOUBLE_EQ(mix.groupGain(Group::Music), c.musicGain) << c.music;
    EXPECT_DOUBLE_EQ(mix.groupGain(Group::Effects), c.sfxGain) << c.sfx;
    // The developer keys' own values start full whatever was saved.
    EXPECT_EQ(rt.first<fw::game::obj_bgm>()->globalVolume, 1);
    EXPECT_EQ(rt.first<fw::game::obj_bgm>()->musicVolume, 1);
  }
  // No settings document: the defaults.
  coreGlobal.Config.reset();
  rt.destroyObject(fw::game::obj_bgm::objectIndex());
  rt.create<fw::game::obj_bgm>(0, 0);
  EXPECT_EQ(mix.masterGain(), 1);
  EXPECT_EQ(mix.groupGain(Group::Effects), 1);
}

TEST_F(MusicWorld, MasterKeysStepByHundredthsBetweenSilenceAndFull) {
  coreGlobal.Config->set("GlobalVolume", 30.0);
  startAtTitle();
  ASSERT_DOUBLE_EQ(mix.masterGain(), 0.3);

  // F6 at full does nothing; the first F5 step starts from full, not from the setting.
  frame([&] { devices.keyDown(F(6)); });
  EXPECT_DOUBLE_EQ(mix.masterGain(), 0.3);
  frame([&] {
    devices.keyUp(F(6));
    devices.keyDown(F(5));
  });
  EXPECT_DOUBLE_EQ(mix.masterGain(), 0.99);

  frames(99);
  EXPECT_EQ(bgm()->globalVolume, 0);
  EXPECT_EQ(mix.masterGain(), 0);
  frames(10);
  EXPECT_EQ(mix.masterGain(), 0);

  // Held keys act while paused too, and nothing reaches the settings.
  coreGlobal.gamePause = true;
  frame([&] {
    devices.keyUp(F(5));
    devices.keyDown(F(6));
  });
  frames(24);
  EXPECT_DOUBLE_EQ(mix.masterGain(), 0.25);
  EXPECT_EQ(coreGlobal.Config->get("GlobalVolume").real(), 30);
}

TEST_F(MusicWorld, MusicKeysMoveOnlyTheMusicGroup) {
  startAtTitle();
  frame([&] { devices.keyDown(F(7)); });
  frames(39);
  EXPECT_DOUBLE_EQ(mix.groupGain(Group::Music), 0.6);
  EXPECT_EQ(mix.groupGain(Group::Effects), 1);
  EXPECT_EQ(mix.masterGain(), 1);
  frames(100);
  EXPECT_EQ(bgm()->musicVolume, 0);
  frame([&] {
    devices.keyUp(F(7));
    devices.keyDown(F(8));
  });
  frames(149);
  EXPECT_EQ(bgm()->musicVolume, 1);
  EXPECT_EQ(mix.groupGain(Group::Music), 1);
  EXPECT_EQ(coreGlobal.Config->get("MusicVolume").real(), 100);
}
