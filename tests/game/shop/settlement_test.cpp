// The end-of-day settlement: the score and hearts, the favourability bar through its
// level-ups, the served-drink layout, the best recipe, the reveal on the cutscene runner and
// the continue button; and the run summary's steps on a stand-in summary screen.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/devices.hpp"
#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/shop/settlement/reveal_layout.hpp"
#include "game/shop/settlement/run_summary.hpp"
#include "game/shop/settlement/settlement_setup.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/quest/quest_registry.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/input/verb_table.hpp"
#include "tests/game/shop/shop_world.hpp"

using namespace fw::game;

namespace {

// A heart animation of `frames` frames at 60 fps: one frame per frame unit.
void heartSprite(const char* name, int frames) {
  fw::SpriteMeta m;
  m.name = name;
  m.width = 10;
  m.height = 9;
  m.frames = frames;
  m.fps = 60;
  fw::assets().addSprite(m);
}

class SettlementTest : public shoptest::ShopWorld {
 protected:
  void SetUp() override {
    ShopWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    verbs.setTable(gameVerbTable());
    heartSprite(kHeartSprite, 4);
    heartSprite(kHalfHeartSprite, 3);
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    fw::input::Verbs::setCurrent(nullptr);
    ShopWorld::TearDown();
  }

  // One frame with Interact (the F key) pressed or not.
  void frame(bool interact = false) {
    devices.beginFrame();
    if (interact && !fDown) devices.keyDown(fw::input::vk::letter('F'));
    if (!interact && fDown) devices.keyUp(fw::input::vk::letter('F'));
    fDown = interact;
    verbs.update();
    rt.runFrame();
  }

  // The business room at the end of a day with these results, settled.
  // (The room is entered first unless the test did, to set the day's lists.)
  obj_settlement_beveragesShop* settle(double favour, double guests, double turnover = 0) {
    if (!controller) enterShop();
    controller->favorability = favour;
    controller->settlementCount = guests;
    controller->turnover = turnover;
    allSettlement();
    return rt.first<obj_settlement_beveragesShop>();
  }

  obj_cutscene* runner() { return rt.first<obj_cutscene>(); }
  // The name of the step the runner plays this frame ("" when none).
  std::string stepName() {
    const obj_cutscene* c = runner();
    const CutsceneAction* a = c ? c->currentAction() : nullptr;
    return a ? a->name : "";
  }

  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  bool fDown = false;
};

// --- the score ---------------------------------------------------------------------------------

struct ScoreCase {
  double perGuest;  // points per settled guest
  double score, full;
  bool half;
};

TEST_F(SettlementTest, TheScoreAndItsHeartsFollowThePointsPerGuest) {
  const ScoreCase cases[] = {
      {60, 4.5, 4, true},  {64, 4.8, 5, false}, {44, 3.3, 3, true},
      {28, 2.1, 2, false}, {100, 5, 5, false},  // 7.5, capped
      {40, 3, 3, false},   {0, 0, 0, false},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.perGuest);
    const double score = dayScore(c.perGuest * 3, 3, 100);
    EXPECT_DOUBLE_EQ(score, c.score);
    EXPECT_DOUBLE_EQ(heartsFor(score).full, c.full);
    EXPECT_EQ(heartsFor(score).half, c.half);
  }
  // .1 and .2 add nothing; .8 and .9 a whole heart.
  EXPECT_DOUBLE_EQ(heartsFor(2.2).full, 2);
  EXPECT_FALSE(heartsFor(2.2).half);
  EXPECT_DOUBLE_EQ(heartsFor(2.9).full, 3);
}

TEST_F(SettlementTest, ADayWithNobodySettledScoresNought) {
  // No average exists; the score is saved as yesterday's, so it must stay a number.
  EXPECT_DOUBLE_EQ(dayScore(120, 0, 100), 0);
  EXPECT_DOUBLE_EQ(dayScore(std::nan(""), 2, 100), 0);
  obj_settlement_beveragesShop* s = settle(0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->digit_score, 0);
  EXPECT_TRUE(std::isfinite(shopGlobal.score_yesterday_beveragesShop));
  EXPECT_DOUBLE_EQ(shopGlobal.score_yesterday_beveragesShop, 0);
}

TEST_F(SettlementTest, ScoresAreWrittenWithAtMostOneDecimal) {
  const std::pair<double, const char*> cases[] = {{4.5, "4.5"},       {4, "4"}, {0.5, "0.5"}, {0, "0"},
                                                  {4.8 - 3.5, "1.3"}, {5, "5"}, {2.1, "2.1"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(scoreText(value), text) << value;
}

TEST_F(SettlementTest, TheChangeAgainstYesterdayIsAboveOrNot) {
  shopGlobal.score_yesterday_beveragesShop = 4.5;
  obj_settlement_beveragesShop* s = settle(180, 3);  // 60 a guest: 4.5 again
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->increase_score);
  EXPECT_DOUBLE_EQ(s->DValue, 0);
  EXPECT_DOUBLE_EQ(shopGlobal.score_yesterday_beveragesShop, 4.5);
}

// --- the favourability bar --------------------------------------------------------------------

TEST_F(SettlementTest, TheBarClimbsThroughTwoLevelsFromAHundredWithTwoHundredAndSixty) {
  shopGlobal.favorability_beveragesShop = 100;
  shopGlobal.level_favorability_beveragesShop = 0;
  obj_settlement_beveragesShop* s = settle(260, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->expCur_fav, 100);
  EXPECT_DOUBLE_EQ(s->expAdd_fav, 360);
  EXPECT_DOUBLE_EQ(s->levelAdd_fav, 2);
  EXPECT_NEAR(s->rate_fav, 100.0 / 150, 1e-9);
  // Booked at once: the total and level after the day.
  EXPECT_DOUBLE_EQ(shopGlobal.favorability_beveragesShop, 360);
  EXPECT_DOUBLE_EQ(shopGlobal.level_favorability_beveragesShop, 2);

  // Drive the bar's step alone, 20 points a frame.
  rt.destroy(runner()->id());
  CutsceneList list{action_settlement_beveragesShop_fav(s->id())};
  obj_cutscene* c = cutscene_creat(list);
  const fw::InstanceId runnerId = c->id();
  std::vector<double> fullAt;  // the totals at which the bar showed full
  int frames = 0;
  while (rt.exists(runnerId) && frames < 100) {
    const double level = s->levelCur_fav;
    rt.runFrame();
    ++frames;
    if (s->levelCur_fav != level) {
      EXPECT_DOUBLE_EQ(s->rate_fav, 1) << "full on the frame of the level-up";
      fullAt.push_back(s->expCur_fav);
    }
  }
  EXPECT_EQ(fullAt, (std::vector<double>{150, 300}));
  EXPECT_DOUBLE_EQ(s->levelCur_fav, 2);
  EXPECT_DOUBLE_EQ(s->expCur_fav, 360);
  EXPECT_NEAR(s->rate_fav, 0.4, 1e-9);
  EXPECT_EQ(frames, 14);  // 260 points at 20 a frame: 13, and the last frame ends it
}

TEST_F(SettlementTest, AtTheTopLevelTheBarRunsTowardsTheLastThreshold) {
  const auto t = favourThresholds();
  ASSERT_EQ(t.size(), 21u);
  EXPECT_DOUBLE_EQ(t[0], 150);
  EXPECT_DOUBLE_EQ(t[19], 3000);
  EXPECT_DOUBLE_EQ(t[20], 999999);
  EXPECT_EQ(favourLevelUps(t, 19, 3100), 1);
  EXPECT_EQ(favourLevelUps(t, 20, 1e7), 0) << "the climb ends at 20";
  EXPECT_DOUBLE_EQ(favourThreshold(t, 20), 999999);
  EXPECT_DOUBLE_EQ(favourThreshold(t, 99), 999999) << "a level past the table reads its end";
  EXPECT_NEAR(favourFill(t, 20, 3000 + (999999 - 3000) / 2.0), 0.5, 1e-9);
}

// --- the served drinks ----------------------------------------------------------------------

TEST_F(SettlementTest, PicturesFillRowsOfSixUntilLongListsCloseUp) {
  struct Case {
    std::size_t count;
    double spacing;
    std::vector<int> rows;  // pictures per row
    double seconds;         // reveal time of one
  };
  const Case cases[] = {
      {1, 48, {1}, 0.1},
      {6, 48, {6}, 0.1},
      {7, 48, {6, 1}, 0.1},
      {18, 48, {6, 6, 6}, 0.1},
      {20, 720.0 / 19, {7, 7, 6}, 0.09},
      {24, 720.0 / 23, {8, 8, 8}, 0.075},
      {30, 720.0 / 29, {10, 10, 10}, 0.06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_NEAR(revealSpacing(c.count), c.spacing, 1e-9);
    const auto spots = revealLayout(c.count);
    ASSERT_EQ(spots.size(), c.count);
    std::vector<int> rows;
    for (const RevealSpot& p : spots) {
      const auto row = static_cast<std::size_t>(p.y / 48);
      if (rows.size() <= row) rows.resize(row + 1);
      ++rows[row];
      const double first = row == 1 ? 16 : 0;  // the second row sits 16 to the right
      EXPECT_NEAR(std::fmod(p.x - first + 1e-9, c.spacing), 0, 1e-6);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_NEAR(revealSpeed(c.count), 1 / (c.seconds * 60), 1e-9);
  }
}

TEST_F(SettlementTest, ServedDrinksPopInOneAfterAnother) {
  enterShop();
  businessDay.completedRecipesID = {"Beverage_Menu_0001", "Beverage_Menu_0001", "Beverage_Menu_0000"};
  obj_settlement_beveragesShop* s = settle(100, 2);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->completeSprs.size(), 3u);
  EXPECT_EQ(s->completeSprs[0], "spr_menu_milktea_Boba");
  EXPECT_EQ(s->completeSprs[2], "spr_menu_milktea");
  // 0.1 s a picture: 6 frames each, the next one starting the frame after.
  std::vector<int> startedAt(3, -1);
  for (int f = 1; f <= 30 && stepName() == "action_settlement_beveragesShop_complete"; ++f) {
    rt.runFrame();
    for (std::size_t i = 0; i < 3; ++i)
      if (startedAt[i] < 0 && s->completePos[i] > 0) startedAt[i] = f;
  }
  EXPECT_EQ(startedAt, (std::vector<int>{1, 7, 13}));
  EXPECT_EQ(stepName(), "action_settlement_beveragesShop_fav");
}

// --- the best recipe --------------------------------------------------------------------------

TEST_F(SettlementTest, TheBestRecipeIsTheSlotThatEarnedMostAndNoneWhenNothingWas) {
  struct Case {
    std::array<double, 6> profit;
    std::string picture;
  };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, ""},
      {{18, 36, 0, 0, 0, 0}, "spr_menu_milktea_Redbean"},
      {{36, 36, 0, 0, 0, 0}, "spr_menu_milktea_Boba"},  // a tie: the first slot
      {{0, 0, 0, 0, 0, 24}, "spr_menu_milktea"},        // the house drink
      {{0, 0, 0, 50, 0, 0}, ""},                        // slot 3 names nothing in the plan
  };
  shopGlobal.optionalRecipe = {fw::Value::array({"Beverage_Menu_0001", 4}),
                               fw::Value::array({"Beverage_Menu_0002", 3})};
  enterShop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    businessDay.completedRecipes_profit = c.profit;
    auto* s = rt.create<obj_settlement_beveragesShop>(0, 0, "Instances");
    setup_settlement_beveragesShop(*s, *controller);
    EXPECT_EQ(s->mvpSpr, c.picture);
    rt.destroy(s->id());
  }
}

// --- the whole reveal ----------------------------------------------------------------------

TEST_F(SettlementTest, HeartsFillAfterAPauseAndTheFourthPlaceWaitsEmpty) {
  // Score 3.0: a pause of one heart (4 frames), three hearts, then the score shows with the
  // fourth place at the heart's first frame.
  obj_settlement_beveragesShop* s = settle(120, 3);
  ASSERT_NE(s, nullptr);
  ASSERT_DOUBLE_EQ(s->digit_score, 3);
  while (stepName() != "action_settlement_beveragesShop_score") rt.runFrame();
  int frames = 0;
  std::vector<double> counts;
  while (stepName() == "action_settlement_beveragesShop_score") {
    rt.runFrame();
    ++frames;
    if (counts.empty() || counts.back() != s->currentCount_score) counts.push_back(s->currentCount_score);
  }
  EXPECT_EQ(frames, 4 * 3);  // the pause and three hearts, each at its last frame on its third step
  EXPECT_EQ(counts, (std::vector<double>{-1, 0, 1, 2, 3}));
  EXPECT_TRUE(s->draw_score);
  EXPECT_DOUBLE_EQ(s->imageInd_score, 0);
}

TEST_F(SettlementTest, AHalfHeartFollowsTheFullOnes) {
  obj_settlement_beveragesShop* s = settle(140, 4);  // 35 a guest: 2.625 -> 2.6, two and a half
  ASSERT_NE(s, nullptr);
  ASSERT_DOUBLE_EQ(s->digit_score, 2.6);
  while (stepName() != "action_settlement_beveragesShop_score") rt.runFrame();
  while (s->currentCount_score < 2) rt.runFrame();
  EXPECT_FALSE(s->draw_score) << "the half heart is still to come";
  while (stepName() == "action_settlement_beveragesShop_score") rt.runFrame();
  EXPECT_TRUE(s->draw_score);
  EXPECT_DOUBLE_EQ(s->imageInd_score, 2) << "the half heart at its last frame";
}

TEST_F(SettlementTest, InteractDoesNothingUntilTheButtonIsActiveThenLeavesOnce) {
  obj_settlement_beveragesShop* s = settle(60, 1, 18);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->conButton.activation);
  frame(true);  // pressed during the reveal: nothing
  frame(false);
  EXPECT_FALSE(rt.exists<obj_transition>());
  for (int i = 0; i < 200 && !s->conButton.activation; ++i) frame();
  ASSERT_TRUE(s->conButton.activation);
  EXPECT_EQ(s->stateMachine()->current(), "waiting");
  EXPECT_TRUE(s->draw_money);
  EXPECT_TRUE(s->draw_mvp);
  EXPECT_FALSE(rt.exists<obj_cutscene>()) << "the runner is done";
  frame(true);
  EXPECT_EQ(s->stateMachine()->current(), "leaving");
  EXPECT_EQ(coreGlobal.target_room, room("room_beveragesShop_0_preparation"));
  EXPECT_TRUE(storyGlobal.guideUI_offWork);
}

TEST_F(SettlementTest, HoldingInteractSkipsToTheButtonWithTheRestUnrevealed) {
  // 24 drinks (5 frames each) and 3000 points (150 frames of bar): still climbing at 180.
  enterShop();
  businessDay.completedRecipesID.assign(24, "Beverage_Menu_0001");
  obj_settlement_beveragesShop* s = settle(3000, 40);
  ASSERT_NE(s, nullptr);
  int held = 0;
  while (held < 200 && !s->conButton.activation) {
    frame(true);
    ++held;
  }
  EXPECT_TRUE(s->conButton.activation);
  EXPECT_GE(held, 180);
  EXPECT_LE(held, 182);
  EXPECT_LT(s->expCur_fav, s->expAdd_fav) << "the bar stopped where it was";
  EXPECT_FALSE(s->draw_score);
  EXPECT_FALSE(s->draw_money);
  EXPECT_FALSE(s->draw_mvp);
}

TEST_F(SettlementTest, AQuestSendsTheFirstPressToTheCutsceneRoom) {
  obj_settlement_beveragesShop* s = settle(60, 1);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(settlementContinueToCutscenes()());
  for (int i = 0; i < 200 && !s->conButton.activation; ++i) frame();
  frame(true);
  EXPECT_EQ(coreGlobal.target_room, room("room_beveragesShop_0_cutScenes"));
}

TEST_F(SettlementTest, TheTestDayShowsTwoThousandPointsAndNoPictures) {
  shopGlobal.favorability_beveragesShop = 0;
  shopGlobal.level_favorability_beveragesShop = 0;
  enterShop();
  auto* s = rt.create<obj_settlement_beveragesShop>(0, 0, "Instances");
  setup_settlement_beveragesShop_test(*s);
  EXPECT_DOUBLE_EQ(s->expAdd_fav, 2000);
  EXPECT_DOUBLE_EQ(s->levelAdd_fav, 13);
  EXPECT_DOUBLE_EQ(s->digit_score, 5);
  EXPECT_DOUBLE_EQ(s->count_score, 5);
  EXPECT_DOUBLE_EQ(s->digit_money, 100);
  EXPECT_TRUE(s->completeSprs.empty());
  EXPECT_TRUE(s->mvpSpr.empty());
  EXPECT_TRUE(rt.exists<obj_cutscene>());
}

// --- the run summary's steps ---------------------------------------------------------------

// A stand-in summary screen: the fields and steps without the dungeon's drawing.
class obj_summary_fixture : public RunSummaryScreen {
  FW_OBJECT(obj_summary_fixture, RunSummaryScreen)
 public:
  void create() override { makeRevealSteps(); }
};

class RunSummaryStepsTest : public SettlementTest {
 protected:
  void SetUp() override {
    SettlementTest::SetUp();
    fw::objects().add<obj_summary_fixture>();
    ASSERT_TRUE(rt.start(room("room_other")));
  }
  obj_summary_fixture* summary(const std::vector<std::string>& pickedUp) {
    auto* s = rt.create<obj_summary_fixture>(0, 0, "Instances");
    setup_summy_dungeon(*s, pickedUp);
    return s;
  }
};

TEST_F(RunSummaryStepsTest, WithoutPickupsTheCountsShowOnThreeFramesAndThenTheButton) {
  obj_summary_fixture* s = summary({});
  std::vector<std::string> states;
  rt.runFrame();  // the icons step ends at once
  states.push_back(s->stateMachine()->current());
  EXPECT_FALSE(s->enemyDefeatDraw);
  rt.runFrame();
  states.push_back(s->stateMachine()->current());
  EXPECT_TRUE(s->enemyDefeatDraw);
  EXPECT_FALSE(s->clearRoomsDraw);
  rt.runFrame();
  states.push_back(s->stateMachine()->current());
  EXPECT_TRUE(s->clearRoomsDraw);
  rt.runFrame();
  states.push_back(s->stateMachine()->current());
  EXPECT_TRUE(s->getSoulsDraw);
  EXPECT_FALSE(s->conButton.activation);
  rt.runFrame();
  states.push_back(s->stateMachine()->current());
  EXPECT_TRUE(s->conButton.activation);
  EXPECT_EQ(states, (std::vector<std::string>{"icons", "enemies", "rooms", "souls", "waiting"}));
  EXPECT_FALSE(rt.exists<obj_cutscene>());
}

TEST_F(RunSummaryStepsTest, TheSameIngredientThreeTimesShowsThreeIcons) {
  obj_summary_fixture* s = summary({"Ingredient_0003", "Ingredient_0003", "Ingredient_0003", "Ingredient_0007"});
  EXPECT_EQ(s->ingredientSprs, (std::vector<std::string>{"spr_ingredient_icon_boba", "spr_ingredient_icon_boba",
                                                         "spr_ingredient_icon_boba", "spr_ingredient_icon_matcha"}));
  // 0.1 s an icon: the four take 6 frames each, the counts follow.
  for (int i = 0; i < 24; ++i) rt.runFrame();
  EXPECT_DOUBLE_EQ(s->ingredientPos.back(), 1);
  EXPECT_FALSE(s->enemyDefeatDraw);
  rt.runFrame();
  EXPECT_TRUE(s->enemyDefeatDraw);
}

TEST_F(RunSummaryStepsTest, AnIdTheTableLacksLeavesAnEmptyIconWithADebugLine) {
  fw::log::LogCapture cap;
  obj_summary_fixture* s = summary({"Ingredient_9999"});
  ASSERT_EQ(s->ingredientSprs.size(), 1u);
  EXPECT_EQ(s->ingredientSprs[0], "");
  EXPECT_FALSE(cap.lines().empty());
}

}  // namespace
