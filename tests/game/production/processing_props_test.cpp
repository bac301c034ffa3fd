// The processing room's machines: the mixer stands still until Interact is pressed anywhere
// in the room, whirls once and stops; the pipe and the mill keep turning.
#include <gtest/gtest.h>

#include "engine/input/devices.hpp"
#include "engine/input/verbs.hpp"
#include "game/production/processing/obj_processing.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"

namespace {

namespace g = fw::game;

class Props : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::test::loadGameSprites();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(g::gameVerbTable());
    addRoom("room_processingRoom");
    ASSERT_TRUE(rt.start(0));
  }
  // The closing frame after game_end runs with the devices and verbs still installed. Both current
  // pointers are cleared before the fixture's members, which they point to, are destroyed.
  void TearDown() override {
    rt.game_end();
    rt.runFrame();
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    GameWorld::TearDown();
  }
  // Plays one frame: the key event goes in after beginFrame and before verbs.update, so the verbs
  // read it in the same frame the instances run. Key 0 sends no event, and a key pressed earlier
  // stays down until a call with down false.
  void frame(int key = 0, bool down = true) {
    devices.beginFrame();
    if (key) down ? devices.keyboard().keyDown(key) : devices.keyboard().keyUp(key);
    verbs.update();
    rt.runFrame();
  }
  fw::input::Devices devices;
  // Declared after devices because members are built in order and this one is constructed from it.
  fw::input::Verbs verbs{devices};
};

TEST_F(Props, TheMixerWhirlsOnceForEachInteract) {
  auto* mixer = rt.create<g::obj_processing_mixer>(100, 100, "Instances");
  auto* mill = rt.create<g::obj_processing_grinding>(40, 100, "Instances");
  ASSERT_GE(mixer->sprite_index, 0);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(mixer->image_index, 0) << "at rest";
  EXPECT_GT(mill->image_index, 0) << "the mill turns by itself";
  EXPECT_EQ(mixer->depth, -g::bboxBottom(*mixer) - 8);

  frame(fw::input::vk::letter('F'), true);
  frame(fw::input::vk::letter('F'), false);
  bool turned = false;
  // The flag latches any frame above 0, since the final image_index of 0 alone would also fit a
  // mixer that never moved.
  for (int i = 0; i < 60; ++i) {
    frame();
    turned = turned || mixer->image_index > 0;
  }
  EXPECT_TRUE(turned);
  EXPECT_EQ(mixer->image_index, 0) << "one whirl, then still again";
  EXPECT_EQ(mixer->image_speed, 0);
  EXPECT_FALSE(mixer->Collider);
}

}  // namespace
