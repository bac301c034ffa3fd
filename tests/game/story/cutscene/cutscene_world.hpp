#pragma once
// A world for the cutscene tests: the game's modules, input devices with the game's verbs,
// a silent mixer holding one sound effect and one music track, and rooms with authored
// paths. Frames are driven as the app drives them (input frame, verbs, game frame).
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/story/cutscene/cutscene_actions.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/game_world.hpp"

namespace ctest {

class CutsceneWorld : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(fw::game::gameVerbTable());
    fw::audio::Pcm second;
    second.samples.assign(44100, 0);
    sfx = mix.addSound("sfx_test_ring", fw::audio::Group::Effects, second);
    music = mix.addSound("sfx_test_song", fw::audio::Group::Music, second);
    fw::game::setMixer(&mix);
  }
  void TearDown() override {
    fw::game::setMixer(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    GameWorld::TearDown();
  }

  // A room with straight authored paths: (number, points).
  void addRoomWithPaths(const std::string& name, const std::vector<std::pair<int, std::vector<fw::PathDef::Point>>>& paths,
                        int w = 640, int h = 480) {
    fw::RoomDef d = fw::test::testRoom(name, w, h);
    for (const auto& [number, points] : paths) {
      fw::PathDef p;
      p.number = number;
      p.layer = "Paths";
      p.points = points;
      d.paths.push_back(p);
    }
    rt.addRoom(d);
  }

  // One frame with Interact (the F key) held or not.
  void frame(bool interact = false) {
    devices.beginFrame();
    if (interact && !fDown) devices.keyDown(fw::input::vk::letter('F'));
    if (!interact && fDown) devices.keyUp(fw::input::vk::letter('F'));
    fDown = interact;
    verbs.update();
    rt.runFrame();
  }
  void frames(int n, bool interact = false) {
    for (int i = 0; i < n; ++i) frame(interact);
  }
  // Frames until the runner is gone (at most `limit`); answers how many ran.
  int runUntilGone(fw::InstanceId runner, int limit = 10000) {
    int n = 0;
    while (rt.exists(runner) && n < limit) {
      frame();
      ++n;
    }
    return n;
  }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  double t = 0;
  fw::audio::Mixer mix{fw::audio::Mixer::Options{
      .output = fw::audio::Mixer::Output::None, .voices = 16, .clock = [this] { return t; }}};
  int sfx = -4, music = -4;
  bool fDown = false;
};

// An action that counts its calls and completes on its n-th.
inline fw::game::CutsceneAction countingAction(int* calls, int completeOn = 1) {
  return fw::game::cutscene_action("count", [calls, completeOn](fw::game::obj_cutscene& c) {
    if (++*calls >= completeOn) c.end_action();
  });
}

}  // namespace ctest
