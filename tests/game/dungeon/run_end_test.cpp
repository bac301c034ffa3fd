// The two ends of a run: the exit lift with the run summary it opens, and the game-over
// screen the player's death leaves; what each carries back to town.
#include <string>
#include <vector>

#include "engine/gfx/draw.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/dungeon/combat/player/obj_player_dungeonGame.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/core/contracts/services.hpp"
#include "game/dungeon/world/run/carry_back.hpp"
#include "game/dungeon/world/run/obj_dungeonGame.hpp"
#include "game/dungeon/world/run/obj_export.hpp"
#include "game/dungeon/world/run/obj_gameOver.hpp"
#include "game/dungeon/world/run/obj_summary_dungeon.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/game/dungeon/dungeon_world.hpp"
#include "tests/game/shop/shop_world.hpp"

using namespace fw::game;

namespace {

// Fixture the run-end tests share. Input travels from `devices` through `verbs` to the game
// objects in `rt`, one step for each frame() call, while `counted` collects what the quest service
// is told. The tests trigger an ending, step frames until its screen is up, then read the globals
// it changed.
class RunEndTest : public fw::test::DungeonWorld {
 protected:
  void SetUp() override {
    DungeonWorld::SetUp();
    shoptest::loadShopTables();  // the ingredients' icons
    // The current devices and verbs are global pointers to members of this fixture, so TearDown()
    // has to clear them before the fixture is destroyed.
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(gameVerbTable());
    // Count the runs the quests would hear of.
    savedCount_ = questServices().countTask;
    // The replacement captures `this`, so it may stay installed only as long as the fixture lives;
    // TearDown() puts the saved function back.
    questServices().countTask = [this](std::string_view name) { counted.emplace_back(name); };
    coreGlobal.Save = std::make_shared<SaveFile>("run_end_test");
    game = rt.create<obj_game>(0, 0, "Instances");
    game->init = true;  // no first-step trip: the run is already under way
  }
  void TearDown() override {
    questServices().countTask = savedCount_;
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    DungeonWorld::TearDown();
  }

  // `interact` is the key's level, not a press: F goes down or up only when the level differs from
  // the previous frame, so repeated frame(true) calls hold it. The order matters: the device frame
  // opens, the key event enters it, the verbs read it, and only then do the objects step.
  void frame(bool interact = false) {
    devices.beginFrame();
    if (interact && !fDown) devices.keyDown(fw::input::vk::letter('F'));
    if (!interact && fDown) devices.keyUp(fw::input::vk::letter('F'));
    fDown = interact;
    verbs.update();
    rt.runFrame();
  }
  // Takes two frames, one with F down and one with it up. The release is what lets the next
  // press() send a new key-down.
  void press() {
    frame(true);
    frame(false);
  }

  // Through the exit: the lift plays, then the summary's reveal runs out.
  obj_summary_dungeon* leaveByTheExit() {
    auto* exit = rt.create<obj_export>(320, 320, "Instances");
    // Fires the lift's event directly, so no player has to stand in reach. The wait after it stops
    // at 200 frames; if no summary has opened by then the result is null, which callers assert on
    // first.
    exit->interactive_event();
    for (int i = 0; i < 200 && !rt.exists<obj_summary_dungeon>(); ++i) frame();
    return rt.first<obj_summary_dungeon>();
  }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  // The level of F last sent to `devices`, which frame() compares against.
  bool fDown = false;
  std::vector<std::string> counted;
  obj_game* game = nullptr;

 private:
  std::function<void(std::string_view)> savedCount_;
};

TEST_F(RunEndTest, TheLiftTakesThePlayerInThenOpensTheSummaryAndCountsTheRun) {
  auto* player = rt.create<obj_player_dungeonGame>(300, 340, "Instances");
  ASSERT_NE(player, nullptr);
  auto* exit = rt.create<obj_export>(320, 320, "Instances");
  EXPECT_TRUE(exit->Collider);
  EXPECT_TRUE(exit->InteractiveEvent);
  // Selection is set by hand here; the lift's own step turns it into the lit image, hence a frame
  // before each check.
  exit->select = true;
  frame();
  EXPECT_DOUBLE_EQ(exit->image_index, 1) << "lit while in reach";
  exit->select = false;
  frame();
  EXPECT_DOUBLE_EQ(exit->image_index, 0);

  exit->interactive_event();
  EXPECT_TRUE(exit->inAnimation);
  EXPECT_FALSE(player->visible);
  EXPECT_TRUE(player->is(obj_player_dungeonGame::State::lock));
  EXPECT_FALSE(player->canShoot());
  // The gun is looked up by id and may not be there. The else branch makes that a failure, since
  // the checks inside would otherwise be skipped unnoticed.
  if (auto* gun = rt.get<par_gun>(player->weaponIns)) {  // the gun the player made for itself
    EXPECT_FALSE(gun->visible);
    EXPECT_FALSE(gun->fireable);
    if (fw::Instance* pack = rt.find(gun->ammoPack)) {
      EXPECT_FALSE(pack->visible);
    }
  } else {
    ADD_FAILURE() << "the player has no gun";
  }
  // The lift holds while the game is paused.
  coreGlobal.gamePause = true;
  // The image is noted after the pause is set, so 30 paused frames must leave exactly this value.
  const double at = exit->image_index;
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_DOUBLE_EQ(exit->image_index, at);
  EXPECT_FALSE(rt.exists<obj_summary_dungeon>());
  coreGlobal.gamePause = false;
  for (int i = 0; i < 200 && !rt.exists<obj_summary_dungeon>(); ++i) frame();
  ASSERT_TRUE(rt.exists<obj_summary_dungeon>());
  EXPECT_FALSE(exit->inAnimation);
  // Images count from zero, so the last one is the number of images less one.
  EXPECT_DOUBLE_EQ(exit->image_index, fw::sprite_get_number(exit->sprite_index) - 1) << "held on its last frame";
  EXPECT_EQ(counted, (std::vector<std::string>{"dungeonTask0"}));
  // A second Interact on the used lift starts nothing again.
  exit->interactive_event();
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(rt.count<obj_summary_dungeon>(), 1);
  EXPECT_EQ(counted.size(), 1u);
}

TEST_F(RunEndTest, TheSummaryLaysItsIconsOutAndSitsItsButtonOnTheCorner) {
  // The pickups must be in place before the summary is created: the icon spots are checked with no
  // frame run in between.
  dungeonGlobal.dungeonGetIngredients.assign(20, "Ingredient_0003");
  auto* s = rt.create<obj_summary_dungeon>(0, 0, "Instances");
  EXPECT_DOUBLE_EQ(s->depth, -70001);
  EXPECT_DOUBLE_EQ(s->width, 992);
  EXPECT_DOUBLE_EQ(s->height, 496);
  ASSERT_EQ(s->iconSpots.size(), 20u);
  // Twenty icons have 19 gaps across 720, about 37.9 each. With seven to a row and rows 48 apart,
  // icon 7 opens the second row at y 48, and icon 19 falls in the third (19 / 7 = 2 whole rows) at
  // y 96.
  EXPECT_NEAR(s->iconSpots[1].x, 720.0 / 19, 1e-9);
  EXPECT_DOUBLE_EQ(s->iconSpots[7].y, 48) << "seven to a row at that spacing";
  EXPECT_DOUBLE_EQ(s->iconSpots[7].x, 16);
  EXPECT_DOUBLE_EQ(s->iconSpots[19].y, 96);
  // 0.09 * 60 is 5.4, so the speed is about 0.185.
  EXPECT_NEAR(s->ingredientSpd, 1 / (0.09 * 60), 1e-9);
  // The button's middle on the panel's bottom-right corner; inactive until the reveal ends.
  EXPECT_DOUBLE_EQ(s->conButton.x + s->conButton.width() / 2, 144 + 992);
  // The panel's top-left is (144, 112) and its size 992 by 496, which puts the corner at (1136,
  // 608).
  EXPECT_DOUBLE_EQ(s->conButton.y + s->conButton.height() / 2, 112 + 496);
  EXPECT_EQ(s->conButton.frame(), 2);
  EXPECT_FALSE(game->pauseable) << "no pause menu over the summary";
}

TEST_F(RunEndTest, InteractDuringTheRevealDoesNothingThenOnePressLeaves) {
  obj_summary_dungeon* s = leaveByTheExit();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->conButton.activation);
  press();  // the first step of the reveal: nothing
  EXPECT_FALSE(rt.exists<obj_transition>());
  for (int i = 0; i < 10 && !s->conButton.activation; ++i) frame();
  ASSERT_TRUE(s->conButton.activation) << "no pickups: the counts and the button come at once";
  EXPECT_TRUE(s->getSoulsDraw);
  press();
  // The target room is set by the press itself; the room change follows with the transition.
  EXPECT_EQ(coreGlobal.target_room, room("room_myroom"));
  EXPECT_EQ(rt.count<obj_transition>(), 1);
  press();  // the wipe runs: no second one
  EXPECT_EQ(rt.count<obj_transition>(), 1);
}

TEST_F(RunEndTest, TheSkipEnablesTheButtonAndLeavesTheRestHidden) {
  // With ten pickups the reveal is still running when the skip comes; with none, the button would
  // be active within a few frames.
  dungeonGlobal.dungeonGetIngredients.assign(10, "Ingredient_0004");
  obj_summary_dungeon* s = leaveByTheExit();
  ASSERT_NE(s, nullptr);
  frame();
  frame();
  auto* runner = rt.first<obj_cutscene>();
  ASSERT_NE(runner, nullptr);
  storyGlobal.cutScenrs_current_key = fw::Value("opening");  // a story group, not the drink room's
  EXPECT_TRUE(runner->skipOffered());
  runner->skip = true;  // what 180 frame units of Interact held come to
  frame();
  EXPECT_TRUE(s->conButton.activation);
  EXPECT_FALSE(s->enemyDefeatDraw);
  EXPECT_FALSE(s->getSoulsDraw);
  EXPECT_LT(s->ingredientPos.back(), 1) << "the last icon never showed";
}

// The run's control hints and the summary's confirm hint both sit on the bottom-right
// corner: once the summary is up, its hint is the only one drawn there.
TEST_F(RunEndTest, OnceTheSummaryIsUpItsConfirmHintAloneHoldsTheCorner) {
  // One hint as it was drawn. The key is copied into a string of its own, so the record doesn't
  // depend on the caller's text.
  struct Pill {
    std::string key;
    double right, bottom;
  };
  std::vector<Pill> drawn;
  const auto saved = services().notificationGuide;
  services().notificationGuide = [&](const KeyHintPill& p) {
    drawn.push_back({std::string(p.key), p.rightX, p.bottomY});
    return 100.0;
  };
  rt.create<obj_dungeonGame>(0, 0);
  frame();
  // Hints pile up in `drawn` over every frame, so it is emptied right before the one frame whose
  // hints are counted. The same is done again after the lift, which takes many frames.
  drawn.clear();
  frame();
  ASSERT_EQ(drawn.size(), 4u) << "the control hints during the run";
  ASSERT_NE(leaveByTheExit(), nullptr);
  drawn.clear();
  frame();
  services().notificationGuide = saved;
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].key, "hud_guide_PSCon_confirm");
  EXPECT_DOUBLE_EQ(drawn[0].right, coreGlobal._gui_W - 20);
  EXPECT_DOUBLE_EQ(drawn[0].bottom, coreGlobal._gui_H - 5);
}

// Leaving by the exit and dying, from the same run: what each keeps and loses.
struct CarryCase {
  // Which ending to play; the fields after it are the values expected once it is over.
  RunEnd end;
  std::string bullet;
  double skillLevel;  // of bullet_dmg_up afterwards
  // How many times the quest service hears of the run: once by the exit, not at all by death.
  std::size_t counts;
};

// Adds the test parameter to the shared fixture, so both endings run through the same body and the
// same starting state.
class RunEndCarryBack : public RunEndTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(RunEndCarryBack, DeathLosesTheBulletAndSkillsWhereTheExitKeepsThem) {
  const CarryCase& c = GetParam();
  dungeonGlobal.Bullet = "bullet_redbean";
  // Starts from no skills, so whether the levels are empty at the end depends only on the three
  // set here.
  dungeonGlobal.curPassiveSkills = PassiveSkillLevels{};
  dungeonGlobal.curPassiveSkills.set("bullet_dmg_up", 2);
  dungeonGlobal.curPassiveSkills.set("bullet_size_up", 1);
  dungeonGlobal.curPassiveSkills.set("bounce_amount_up", 3);
  uiGlobal.souls = 37;
  // Read before the ending, as the day moves on during the way home.
  const double day = coreGlobal.GameDays;
  if (c.end == RunEnd::exit) {
    obj_summary_dungeon* s = leaveByTheExit();
    ASSERT_NE(s, nullptr);
    // The button ignores presses until the reveal ends, so wait for it, 10 frames at most.
    for (int i = 0; i < 10 && !s->conButton.activation; ++i) frame();
    press();
  } else {
    rt.instance_create_depth(300, 300, -9999, obj_gameOver::objectIndex());
    frame();
    EXPECT_FALSE(game->pauseable) << "no pause menu over the game-over screen";
    EXPECT_FALSE(coreGlobal.gamePause) << "the game runs on under it";
    press();
  }
  EXPECT_EQ(coreGlobal.target_room, room("room_myroom"));
  // Read straight after the press, before waiting for the room to change: the losses are already
  // applied by then.
  EXPECT_EQ(dungeonGlobal.Bullet, c.bullet);
  EXPECT_DOUBLE_EQ(dungeonGlobal.curPassiveSkills.level("bullet_dmg_up"), c.skillLevel);
  // Death empties the whole table, not just the skill checked above, whose level then reads 0
  // because it has no entry.
  EXPECT_EQ(dungeonGlobal.curPassiveSkills.levels.empty(), c.end == RunEnd::death);
  EXPECT_EQ(counted.size(), c.counts);
  EXPECT_DOUBLE_EQ(uiGlobal.souls, 37) << "the purse as it was";
  // Two waits in turn: first for the room to switch, then for the transition to finish, since it
  // can outlast the switch. The day is compared only after both.
  for (int i = 0; i < 200 && rt.room() != room("room_myroom"); ++i) frame();
  for (int i = 0; i < 120 && rt.exists<obj_transition>(); ++i) frame();
  EXPECT_EQ(rt.room(), room("room_myroom"));
  EXPECT_DOUBLE_EQ(coreGlobal.GameDays, day + 1) << "either way the day ends";
}

// By the exit, the bullet and level 2 stay and one run is counted; by death, the bullet becomes
// "bullet_boba", the level 0 and nothing is counted. The lambda names the cases "exit" and "death"
// in the test output.
INSTANTIATE_TEST_SUITE_P(Ends, RunEndCarryBack,
                         ::testing::Values(CarryCase{RunEnd::exit, "bullet_redbean", 2, 1},
                                           CarryCase{RunEnd::death, "bullet_boba", 0, 0}),
                         [](const auto& info) { return info.param.end == RunEnd::exit ? "exit" : "death"; });

TEST_F(RunEndTest, TheGameOverPromptSpeaksTheLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"Chinese", "- 按下 互动键 继续 -"},
      {"English", "- Press the interactive key to continue -"},
      {"Japanese", "- 交互 を押して 続けます -"},
  };
  // The prompt is asked of the class with the language passed in, so no game-over screen has to be
  // created and no language setting changed.
  for (const auto& [language, text] : cases) EXPECT_EQ(obj_gameOver::prompt(language), text);
}

}  // namespace
