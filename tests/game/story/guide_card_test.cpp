// The tutorial cards: paging with Interact, what opening and closing set (not restore), the
// layout card's hold on the editor and the cutscene card's release of the runner.
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/story/cutscene/cutscene_actions.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/guide/obj_quest_guide.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;
namespace vk = fw::input::vk;

namespace {

// A plain instance of an object the test world lacks (the layout editor), with its fields.
fw::Instance* makeStandIn(fw::Runtime& rt, const char* name, std::initializer_list<std::pair<const char*, fw::Value>> fields) {
  int object = fw::objects().findQuiet(name);
  if (object < 0) object = fw::objects().addType(name, -1, [] { return std::make_unique<fw::Instance>(); });
  fw::Instance* in = rt.find(rt.instance_create_depth(0, 0, 0, object));
  if (in)
    for (const auto& [k, v] : fields) in->setVar(k, v);
  return in;
}

class GuideCardTest : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(gameVerbTable());
    addRoom("room_a");
    ASSERT_TRUE(rt.start(room("room_a")));
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    GameWorld::TearDown();
  }
  void press() {
    devices.beginFrame();
    devices.keyDown(vk::letter('F'));
    verbs.update();
    rt.runFrame();
    devices.beginFrame();
    devices.keyUp(vk::letter('F'));
    verbs.update();
  }
  template <typename Card>
  Card* open() {
    return rt.create<Card>(0, 0, "Instances");
  }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
};

// Opening sets the game paused, the clock stopped and menus off; closing sets all three
// back on, whatever they were before: a clock stopped by something else runs afterwards.
TEST_F(GuideCardTest, ActivityCardsPauseWhileOpenAndSetTheGameRunningWhenClosed) {
  coreGlobal.Save = std::make_shared<SaveFile>("guide_card_test");
  auto* game = rt.create<obj_game>(0, 0, "Instances");
  ASSERT_NE(game, nullptr);
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    coreGlobal.timeFlow = false;  // stopped by something else
    coreGlobal.gamePause = false;
    obj_quest_guide_shop* card = kind == 0   ? open<obj_quest_guide_shop>()
                                 : kind == 1 ? open<obj_quest_guide_fishing>()
                                             : static_cast<obj_quest_guide_shop*>(open<obj_quest_guide_farming>());
    EXPECT_DOUBLE_EQ(card->depth, -110000);
    EXPECT_EQ(card->pageCount(), 1);
    EXPECT_TRUE(coreGlobal.gamePause);
    EXPECT_FALSE(coreGlobal.timeFlow);
    EXPECT_FALSE(game->pauseable);
    const fw::InstanceId id = card->id();
    rt.runFrame();
    ASSERT_TRUE(rt.exists(id)) << "no press, no page";
    press();
    EXPECT_FALSE(rt.exists(id)) << "a one-page card closes on the first press";
    EXPECT_FALSE(coreGlobal.gamePause);
    EXPECT_TRUE(coreGlobal.timeFlow);
    EXPECT_TRUE(game->pauseable);
  }
  auto* fishing = open<obj_quest_guide_fishing>();
  EXPECT_EQ(fishing->sprites[0][1], "spr_beatFishing_guide_1");
  EXPECT_EQ(fishing->text[0][0], "beatFishing_guide_0");
}

// The cutscene card: three pages, no pause, and only the third press lets the runner go.
TEST_F(GuideCardTest, TheCutsceneCardReleasesTheRunnerOnItsThirdPress) {
  // A runner waiting for its signal, as the guided first drink's is when the cards open.
  obj_cutscene* runner = cutscene_creat({cutscene_wait(1000)});
  ASSERT_NE(runner, nullptr);
  runner->trigger = false;
  coreGlobal.gamePause = false;
  auto* card = open<obj_cutscene_guide>();
  EXPECT_DOUBLE_EQ(card->depth, -70000);
  ASSERT_EQ(card->pageCount(), 3);
  EXPECT_EQ(card->sprites[2][1], "spr_cutscene_gride_5");
  EXPECT_EQ(card->text[1][0], "cutscene_guide_2");
  EXPECT_FALSE(coreGlobal.gamePause);
  const fw::InstanceId id = card->id();
  press();
  press();
  EXPECT_EQ(card->index, 2);
  EXPECT_FALSE(runner->getVar("trigger").truthy());
  press();
  EXPECT_FALSE(rt.exists(id));
  EXPECT_TRUE(runner->getVar("trigger").truthy());
}

// The layout card holds the editor while it is open and gives it back when it closes.
TEST_F(GuideCardTest, TheLayoutCardHoldsTheEditor) {
  fw::Instance* editor = makeStandIn(rt, "obj_layout_beveragesShop", {{"activation", fw::Value(true)}});
  ASSERT_NE(editor, nullptr);
  coreGlobal.gamePause = false;
  auto* card = open<obj_quest_guide_layout>();
  EXPECT_FALSE(editor->getVar("activation").truthy());
  EXPECT_FALSE(coreGlobal.gamePause) << "no pause";
  const fw::InstanceId id = card->id();
  press();
  EXPECT_FALSE(rt.exists(id));
  EXPECT_TRUE(editor->getVar("activation").truthy());
}

}  // namespace
