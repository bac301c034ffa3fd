#pragma once
// A runtime with rooms named like the game's, a silent mixer on a clock the test moves
// (one frame = 1/60 s), the game's music tracks and a keyboard, driven frame by frame.
// obj_bgm is placed in room_title, as in the game; room_Dungeon holds obj_impulseLight.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/input/devices.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/obj_bgm.hpp"
#include "game/core/audio/obj_impulseLight.hpp"
#include "game/core/audio/register.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/modules.hpp"

namespace mtest {

inline const char* const kTracks[] = {
    "sfx_BGM_title",   "sfx_BGM_townDaytime",   "sfx_BGM_townNight",
    "sfx_BGM_opening", "sfx_BGM_myRoom",        "sfx_BGM_livingroom",
    "sfx_BGM_beveragesShop", "sfx_BGM_cutScenrs_bartending_free", "sfx_BGM_dungeon",
    "sfx_BGM_dungeonBoss",
};

inline const char* const kRooms[] = {
    "room_title",     "room_myroom", "room_neighborhood", "room_businessRegion", "room_lakeside",
    "room_resort",    "room_Dungeon", "room_postOffice",  "room_beveragesShop_0",
};

// Seconds of silence: the mixer without a device only needs the length.
inline fw::audio::Pcm silence(double seconds) {
  fw::audio::Pcm p;
  p.rate = 1000;
  p.samples.assign(static_cast<std::size_t>(seconds * p.rate), 0);
  return p;
}

class MusicWorld : public ::testing::Test {
 protected:
  // Placed instances by room, for a test to add before SetUp builds the rooms.
  std::vector<std::pair<std::string, std::string>> placed = {{"room_title", "obj_bgm"},
                                                            {"room_Dungeon", "obj_impulseLight"}};
  double t = 0;  // the mixer's clock, seconds
  fw::audio::Mixer mix{fw::audio::Mixer::Options{
      .output = fw::audio::Mixer::Output::None, .voices = 8, .clock = [this] { return t; }}};
  fw::Runtime rt;
  fw::input::Devices devices;

  void SetUp() override {
    fw::game::registerAudioObjects();
    fw::game::installGameModules();  // resetGlobals reaches every module's run state
    fw::game::resetGlobals();
    fw::game::coreGlobal.Config = std::make_shared<fw::game::ConfigFile>();
    for (const char* name : kTracks) mix.addSound(name, fw::audio::Group::Music, silence(60));
    mix.addSound("sfx_ui_select", fw::audio::Group::Effects, silence(0.5));
    fw::game::setMixer(&mix);
    fw::input::Devices::setCurrent(&devices);
    fw::Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
  }
  void TearDown() override {
    fw::Runtime::setCurrent(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    fw::game::setMixer(nullptr);
    fw::game::resetGlobals();
  }

  // Adds the rooms (with the placed instances) and enters the title.
  void startAtTitle() {
    for (const char* name : kRooms) {
      fw::RoomDef room;
      room.name = name;
      fw::LayerDef layer;
      layer.name = "Instances";
      room.layers.push_back(layer);
      for (const auto& [r, object] : placed)
        if (r == name) room.instances.push_back(fw::PlacedInstance{object, "Instances", 0, 0, fw::Value::record()});
      rt.addRoom(room);
    }
    ASSERT_TRUE(rt.start(0));
  }

  void frame(const std::function<void()>& events = {}) {
    devices.beginFrame();
    if (events) events();
    rt.runFrame();
    t += 1.0 / 60;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Travels: the room changes at the end of this frame, so its track plays by the next.
  void go(std::string_view room) {
    rt.room_goto(rt.findRoom(room));
    frame();
  }

  int sound(std::string_view name) const { return mix.findQuiet(name); }
  bool playing(std::string_view name) const { return mix.isPlaying(sound(name)); }
  // Names of the sounds playing now, for readable failures.
  std::vector<std::string> playingNames() const {
    std::vector<std::string> out;
    for (int s = 0; s < mix.soundCount(); ++s)
      if (mix.isPlaying(s)) out.push_back(mix.soundName(s));
    return out;
  }
  // The playing instance of a sound. The mixer numbers instances by slot and a serial that
  // counts up from 1, so a short search over both finds it in a test run.
  fw::audio::VoiceId voiceOf(std::string_view name) const {
    const int s = sound(name);
    for (std::int64_t serial = 1; serial < 2000; ++serial)
      for (int slot = 0; slot < mix.voiceCount(); ++slot)
        if (mix.soundOf(fw::audio::VoiceId::make(slot, serial)) == s) return fw::audio::VoiceId::make(slot, serial);
    return fw::audio::kNoVoice;
  }
  fw::game::obj_bgm* bgm() { return rt.first<fw::game::obj_bgm>(); }
};

}  // namespace mtest
