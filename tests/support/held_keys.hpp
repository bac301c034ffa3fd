#pragma once
// A world whose tests hold keys frame by frame through the game's verb table, the way the
// app drives input: a new input frame, the keys that go up and down, the verbs, then the
// game's frame. `World` is the fixture it builds on (it has the runtime `rt`).
#include <set>

#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "game/ui/input/verb_table.hpp"

namespace fw::test {

template <typename World>
class HeldKeysWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    input::Devices::setCurrent(&devices);
    input::Verbs::setCurrent(&verbs);
    verbs.setTable(game::gameVerbTable());
  }
  void TearDown() override {
    input::Devices::setCurrent(nullptr);
    input::Verbs::setCurrent(nullptr);
    World::TearDown();
  }
  // One frame with exactly these keys held (pressed on the frame they go down).
  void frame(std::set<int> keys = {}) {
    devices.beginFrame();
    for (int k : held_)
      if (!keys.count(k)) devices.keyUp(k);
    for (int k : keys)
      if (!held_.count(k)) devices.keyDown(k);
    held_ = keys;
    verbs.update();
    this->rt.runFrame();
  }
  void frames(int n, std::set<int> keys = {}) {
    for (int i = 0; i < n; ++i) frame(keys);
  }

  input::Devices devices;
  input::Verbs verbs{devices};

 private:
  std::set<int> held_;
};

}  // namespace fw::test
