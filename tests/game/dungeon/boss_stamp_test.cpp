// The stamp boss: how hits on the body and the gloves count, when it jumps and where it
// lands, the gloves' drops in turn, the two phases, the cracks, and its defeat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/events/trigger_events.hpp"
#include "tests/game/dungeon/boss_stamp_world.hpp"

namespace g = fw::game;

namespace {

// Runs the boss fight step by step in a bare test room and checks health, states, positions and
// leftover instances. Tests take a boss from readyBoss, which steps until it is idle, then bring
// on a moment with landHand, killHands or runUntil, step with frames, and read the fields of the
// boss and its gloves. In phase one the player's place picks what happens: near the boss's height
// it draws a jump, far below it leaves the boss standing while the gloves act. Instances vanish
// during a fight, so ids are copied early and looked up again through rt.
class StampBoss : public fw::test::BossStampWorld {
 protected:
  // Lets the glove drop and lie on the floor until it can be hit (its hurt area gone).
  void landHand(g::par_boss_stamp_hands* h) {
    h->StateMachine_.change("falling");
    // Reaching "ground" is not enough: for about its first 30 steps there the glove still takes no
    // hits, so the loop also waits for mask_index -1. The cap of 120 steps turns a glove that
    // never gets there into a failed assertion instead of an endless loop.
    for (int i = 0; i < 120 && !(h->state() == "ground" && h->mask_index == -1); ++i) frames(1);
    // A failing ASSERT_EQ leaves only this helper, which has to return void for it; the calling
    // test runs on with the failure recorded.
    ASSERT_EQ(h->state(), "ground");
    ASSERT_EQ(h->mask_index, -1);
  }
  // Both gloves gone (their death, as a hit would end them).
  void killHands(g::obj_boss_stamp* b) {
    // The null check lets this be called with one glove, or both, already gone.
    for (fw::InstanceId id : {b->leftHand, b->rightHand})
      if (auto* h = hand(id)) h->event_dead();
  }
  // A hitter of the player's kind over the body's middle (the box ends at its feet).
  fw::test::StandinHitter<g::par_hurtEnemy>* hitBody(g::obj_boss_stamp* b, double damage) {
    return makeHitter<g::par_hurtEnemy>(b->x, b->y - 24, damage);
  }
  // The player far below the boss: out of its reach, inside both gloves' bands.
  fw::test::StandinPlayer* playerOutOfReach() { return makePlayer(kBossX, kBossY + 118); }
};

// --- hits -------------------------------------------------------------------------------------

struct Split {
  // Becomes the end of the test's name through the lambda below, so keep it unique and to letters
  // and digits.
  const char* name;
  bool phaseTwo, onHand;
  double bodyLoss, handLoss;  // of a hit of 2
};

class StampBossSplit : public StampBoss, public ::testing::WithParamInterface<Split> {};

TEST_P(StampBossSplit, AHitOfTwoCostsTheBodyAndTheGloveWhatTheFightSays) {
  const Split c = GetParam();
  playerOutOfReach();
  auto* b = readyBoss();
  // Set by hand while both gloves are still alive, so the case tests the flag alone: a body hit of
  // 2 costs 2 / 2 = 1 in phase one and the full 2 in phase two.
  b->phaseTwo = c.phaseTwo;
  auto* h = hand(b->leftHand);
  if (c.onHand) {
    landHand(h);
    makeHitter<g::par_hurtEnemy>(h->x, h->y - 8, 2);
  } else {
    hitBody(b, 2);
  }
  frames(1);
  // Both healths are read in each case, so a loss on the wrong one shows too: the glove hit leaves
  // 100 - 2 = 98 on the boss and 25 - 2 = 23 on the glove.
  EXPECT_DOUBLE_EQ(b->Health, 100 - c.bodyLoss);
  EXPECT_DOUBLE_EQ(h->Health, 25 - c.handLoss);
}

INSTANTIATE_TEST_SUITE_P(Cases, StampBossSplit,
                         ::testing::Values(Split{"BodyWhileTheGlovesLive", false, false, 1, 0},
                                           Split{"BodyInPhaseTwo", true, false, 2, 0},
                                           Split{"GloveCostsBothInFull", false, true, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StampBoss, HoveringGlovesAndAFreshlyLandedOneTakeNoHits) {
  playerOutOfReach();
  auto* b = readyBoss();
  auto* h = hand(b->leftHand);
  frames(10);
  makeHitter<g::par_hurtEnemy>(h->x, h->y - 8, 5);  // hovering
  frames(1);
  EXPECT_DOUBLE_EQ(h->Health, 25);
  h->StateMachine_.change("falling");
  for (int i = 0; i < 60 && h->state() != "ground"; ++i) frames(1);
  ASSERT_EQ(h->state(), "ground");
  const auto* area = rt.find(h->hurtIns);
  ASSERT_NE(area, nullptr);
  EXPECT_DOUBLE_EQ(dynamic_cast<const g::DungeonHitter*>(area)->Damage, 2);
  EXPECT_DOUBLE_EQ(dynamic_cast<const g::DungeonHitter*>(area)->KnockbackSpd, 4);
  makeHitter<g::par_hurtEnemy>(h->x, h->y - 8, 5);  // in the first half second
  // At 60 steps a second the half second is 30 steps: 29 of them leave the glove at 25, and the
  // two after cross the limit, so the same hitter takes it to 25 - 5 = 20.
  frames(29);
  EXPECT_DOUBLE_EQ(h->Health, 25);
  frames(2);
  EXPECT_FALSE(rt.exists(h->hurtIns));
  EXPECT_DOUBLE_EQ(h->Health, 20) << "the hitter still lying there counts once the glove can be hit";
}

TEST_F(StampBoss, TheBodyCannotBeHitInTheAirNorInTheLandingsFirstHalfSecond) {
  // 60 pixels below the boss is within the 90 that phase one allows, so the jump begins on the
  // first step after idle.
  auto* p = makePlayer(kBossX + 40, kBossY + 60);
  auto* b = readyBoss();
  frames(1);
  ASSERT_EQ(b->state(), "rising");
  const double landX = b->jumpEndX, landY = b->jumpEndY;
  EXPECT_DOUBLE_EQ(landX, p->x);
  EXPECT_DOUBLE_EQ(landY, p->y);
  p->x = 200;  // the landing point was fixed when the jump began
  int airHits = 0;
  while (b->state() == "rising" || b->state() == "falling") {
    if (b->curJumpHeight > 30) {
      makeHitter<g::par_hurtEnemy>(b->x, b->y - 24, 10)->instance_destroy();
      airHits += b->Health < 100;
    }
    frames(1);
  }
  EXPECT_EQ(airHits, 0);
  ASSERT_EQ(b->state(), "ground");
  EXPECT_DOUBLE_EQ(b->X, landX);
  EXPECT_DOUBLE_EQ(b->Y, landY);
  // The slam's hurt area: three times the body's damage, twice its push, the ink mark's shape.
  const auto* area = dynamic_cast<const g::DungeonHitter*>(rt.find(b->hurtIns));
  ASSERT_NE(area, nullptr);
  EXPECT_DOUBLE_EQ(area->Damage, 3);
  EXPECT_DOUBLE_EQ(area->KnockbackSpd, 8);
  EXPECT_EQ(area->mask_index, g::stampSprite("spr_boss_stamp_crack"));
  EXPECT_DOUBLE_EQ(area->x, landX);
  // This hitter stays where it is: after 28 steps it has cost nothing, and by step 31 it has cost
  // 10 / 2 = 5, halved because both gloves are alive.
  hitBody(b, 10);
  frames(28);
  EXPECT_DOUBLE_EQ(b->Health, 100);
  EXPECT_TRUE(rt.exists(b->hurtIns));
  frames(3);
  EXPECT_FALSE(rt.exists(b->hurtIns)) << "the hurt area lasts half a second";
  EXPECT_DOUBLE_EQ(b->Health, 95);
}

// --- the jump ---------------------------------------------------------------------------------

TEST_F(StampBoss, InPhaseOneOnlyAPlayerWithin90PixelsUpOrDownStartsAJump) {
  struct Case {
    double dy;
    bool jumps;
  };
  // The x offset is 100 in each case, so the height alone decides. The limit includes 90 itself: a
  // player at y 320 + 90 = 410 starts a jump, one at 411 does not.
  for (const Case c : {Case{-91, false}, Case{-90, true}, Case{90, true}, Case{91, false}}) {
    SCOPED_TRACE(c.dy);
    auto* p = makePlayer(kBossX + 100, kBossY + c.dy);
    auto* b = readyBoss();
    bool rose = false;
    // The two refusing cases run all 300 steps, so a late jump would show as well.
    for (int i = 0; i < 300 && !rose; ++i) {
      frames(1);
      rose = b->state() != "idle";
    }
    EXPECT_EQ(rose, c.jumps);
    // The cases share one room, so gloves, boss and player are removed by hand; leftovers could
    // act in the next case.
    rt.destroyObject(g::par_boss_stamp_hands::objectIndex(), false);
    b->instance_destroy();
    p->instance_destroy();
    frames(1);
  }
}

TEST_F(StampBoss, TheJumpTakesThirtyStepsUpAndThirtyDownOnceTheCrouchHasSprungBack) {
  makePlayer(kBossX + 60, kBossY + 40);
  auto* b = readyBoss();
  frames(1);
  ASSERT_EQ(b->state(), "rising");
  // The loops split the jump where jumpPos leaves 0 and where the state changes, which keeps the
  // crouch, whose length is not fixed here, out of the two counts of 30.
  int crouch = 0, up = 0, down = 0;
  while (b->state() == "rising" && b->jumpPos == 0) ++crouch, frames(1);
  EXPECT_GT(crouch, 0);
  EXPECT_LE(std::abs(b->sprite.x_scale - 1), 0.1);
  while (b->state() == "rising") ++up, frames(1);
  EXPECT_DOUBLE_EQ(b->curJumpHeight, 120);
  while (b->state() == "falling") ++down, frames(1);
  EXPECT_EQ(up, 30 - 1);  // the step that crossed the settle line already rose
  EXPECT_EQ(down, 30);
  EXPECT_DOUBLE_EQ(b->curJumpHeight, 0);
}

TEST_F(StampBoss, APlayerOutsideTheRoomIsLandedOnInsideItByHalfTheBodysBox) {
  makePlayer(0, 2000);
  auto* b = readyBoss();
  killHands(b);  // phase two: it jumps wherever the player is
  // The first step turns the boss to phase two and the second starts the jump; in phase one a
  // player 1680 pixels below would not have drawn it.
  frames(2);
  ASSERT_EQ(b->state(), "rising");
  const int body = g::stampSprite("spr_boss_stamp");
  // The landing point is held inside on each axis: x goes no lower than 176 plus half the box's
  // width, y no higher than 448 less half its height.
  EXPECT_DOUBLE_EQ(b->jumpEndX, kX1 + g::spriteBoxWidth(body) / 2);
  EXPECT_DOUBLE_EQ(b->jumpEndY, kY2 - g::spriteBoxHeight(body) / 2);
  ASSERT_TRUE(runUntil(b, "ground"));
  const auto cracks = rt.all(g::obj_boss_stamp_crack::objectIndex());
  ASSERT_EQ(cracks.size(), 1u);
  EXPECT_DOUBLE_EQ(rt.find(cracks[0])->x, b->jumpEndX);
  EXPECT_DOUBLE_EQ(rt.find(cracks[0])->y, b->jumpEndY);
}

// --- phases -----------------------------------------------------------------------------------

TEST_F(StampBoss, GlovesGoneWhileItStandsTurnsPhaseTwoInTheSameStep) {
  auto* b = readyBoss();  // no player: it waits where it stands
  killHands(b);
  frames(1);
  EXPECT_TRUE(b->phaseTwo);
  EXPECT_EQ(b->state(), "idle_phaseTwo");
  // In phase two it jumps after every landing wherever the player is.
  auto* p = makePlayer(kBossX - 150, kBossY + 120);
  frames(1);
  EXPECT_EQ(b->state(), "rising");
  ASSERT_TRUE(runUntil(b, "ground"));
  p->x = kBossX + 150;
  // runUntil stops on the step that first shows the state, so the single frame after it is the one
  // in which the next jump has to begin, with no waiting in between.
  ASSERT_TRUE(runUntil(b, "idle_phaseTwo"));
  frames(1);
  EXPECT_EQ(b->state(), "rising");
}

TEST_F(StampBoss, GlovesGoneInTheAirLetTheJumpAndTheLandingFinishFirst) {
  makePlayer(kBossX + 60, kBossY + 40);
  auto* b = readyBoss();
  ASSERT_TRUE(runUntil(b, "falling"));
  killHands(b);
  // The flag turns on the next step even in mid-air, while the state machine goes on through
  // falling and ground before it enters idle_phaseTwo.
  frames(1);
  EXPECT_TRUE(b->phaseTwo);
  EXPECT_EQ(b->state(), "falling");
  ASSERT_TRUE(runUntil(b, "ground"));
  while (b->state() == "ground") frames(1);
  EXPECT_EQ(b->state(), "idle_phaseTwo");
  frames(1);
  EXPECT_EQ(b->state(), "rising");
}

// --- the gloves' drops --------------------------------------------------------------------------

// The glove each drop fell on, and the steps between drops, over `steps` steps.
struct Drops {
  std::vector<char> order;
  std::vector<int> gaps;
};

TEST_F(StampBoss, TwoFollowingGlovesTakeTurnsAfterACoinTossEvery180Steps) {
  playerOutOfReach();  // in the middle third: both gloves follow
  auto* b = readyBoss();
  Drops d;
  int last = -1;
  for (int step = 0; step < 180 * 5 + 60; ++step) {
    frames(1);
    // fallPos grows as the glove falls, so a value of at most fallSpd marks a drop's first step;
    // without that test one drop would be recorded on several steps.
    for (auto [id, name] : {std::pair{b->leftHand, 'L'}, std::pair{b->rightHand, 'R'}})
      if (hand(id)->state() == "falling" && hand(id)->fallPos <= hand(id)->fallSpd) {
        d.order.push_back(name);
        // last is -1 until the first drop, which has no gap to record; drops seen at steps 180 and
        // 360, say, give 180.
        if (last >= 0) d.gaps.push_back(step - last);
        last = step;
      }
  }
  ASSERT_GE(d.order.size(), 4u);
  // Only neighbours are compared, as the toss leaves open which glove starts: L R L R and R L R L
  // both pass.
  for (std::size_t i = 1; i < d.order.size(); ++i) EXPECT_NE(d.order[i], d.order[i - 1]) << i;
  for (int gap : d.gaps) EXPECT_EQ(gap, 180);
  EXPECT_TRUE(hand(b->leftHand)->tracking && hand(b->rightHand)->tracking) << "a drop keeps its glove following";
}

TEST_F(StampBoss, OneFollowingGloveDropsEachTimeAndNoneRestartsTheCount) {
  // The left third: only the left glove's band holds the player.
  auto* p = makePlayer(kX1 + 20, kBossY + 118);
  auto* b = readyBoss();
  int left = 0, right = 0;
  // 580 steps hold three counts of 180 (540), while a fourth would need 720.
  for (int step = 0; step < 180 * 3 + 40; ++step) {
    frames(1);
    left += hand(b->leftHand)->state() == "falling" && hand(b->leftHand)->fallPos <= 0.07;
    // Unlike the left count, this one takes in every falling step, so 0 means the right glove was
    // not seen falling at all.
    right += hand(b->rightHand)->state() == "falling";
  }
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 0);
  // Outside every band nobody follows, and the count stays full.
  p->x = 100;
  // 400 steps are more than two counts of 180. With the timer still at kFallSteps afterwards, a
  // player who comes back gets the full wait before a drop.
  frames(400);
  EXPECT_FALSE(hand(b->leftHand)->tracking);
  EXPECT_FALSE(hand(b->rightHand)->tracking);
  EXPECT_EQ(b->fallTimer, g::obj_boss_stamp::kFallSteps);
}

TEST_F(StampBoss, ADyingGloveLetsTheSurvivorFollowAcrossTheWholeRoom) {
  playerOutOfReach();
  auto* b = readyBoss();
  auto* r = hand(b->rightHand);
  // The right glove's band starts a third of the way into 25 cells of 16 pixels: 160 + 133.33 =
  // 293.33. The 25.0 matters, as whole-number division would give 8 cells and 288.
  EXPECT_DOUBLE_EQ(r->controlX_left, 160 + 25.0 / 3 * 16);
  hand(b->leftHand)->event_dead();
  // No step runs in between: the dying glove's event_dead itself widens the survivor's band, here
  // to 160 up to 560.
  EXPECT_DOUBLE_EQ(r->controlX_left, 160);
  EXPECT_DOUBLE_EQ(r->controlX_right, 160 + 25 * 16);
}

TEST_F(StampBoss, AGloveNeverGoesOutsideTheRoom) {
  auto* p = makePlayer(-500, 3000);
  auto* b = readyBoss();
  killHands(b);
  frames(1);
  (void)p;
  auto* h = rt.create<g::obj_boss_stamp_leftHand>(300, 300);
  // This glove is created by the test, not the boss, so setup has to give it the room's edges, the
  // same four the expectations are built from.
  h->setup(300, 300, 100, -1000, 1000, kX1, kX2, kY1, kY2);
  h->StateMachine_.change("tracking");
  frames(200);
  const int glove = g::stampSprite("spr_boss_stamp_leftHand");
  EXPECT_NEAR(h->X, kX1 + g::spriteBoxWidth(glove) / 2, 0.5);
  EXPECT_NEAR(h->Y, kY2 - g::spriteBoxHeight(glove) / 2, 0.5);
}

// --- cracks -------------------------------------------------------------------------------------

TEST_F(StampBoss, TheBodysCrackWaitsForTheNextJumpThenShows60StepsAndFades30EvenWhilePaused) {
  auto* b = readyBoss();
  killHands(b);
  makePlayer(kBossX + 40, kBossY + 30);
  ASSERT_TRUE(runUntil(b, "ground"));
  // Kept as an id because the crack goes during the test: rt.exists can still be asked about it
  // then, while the pointer c may be used only as long as it exists.
  const auto crack = rt.all(g::obj_boss_stamp_crack::objectIndex()).at(0);
  ASSERT_TRUE(runUntil(b, "rising"));
  auto* c = rt.get<g::obj_boss_stamp_crack>(crack);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count, g::StampCrack::kVisibleSteps - 1) << "counting from the step the jump began";
  g::coreGlobal.gamePause = true;
  // Starts at 1 for the step that began the jump, which the crack has already counted (60 - 1 = 59
  // left). Alpha is still 1 at step 60, and 30 fading steps end it at 90.
  int steps = 1;
  while (rt.exists(crack) && steps < 200) {
    frames(1);
    ++steps;
    if (steps == 60) {
      EXPECT_DOUBLE_EQ(c->alpha, 1);
    }
  }
  EXPECT_EQ(steps, 90);
  EXPECT_EQ(b->state(), "rising") << "the boss stood still through the pause";
  // coreGlobal lives outside the fixture, so the pause is lifted before the test ends.
  g::coreGlobal.gamePause = false;
}

TEST_F(StampBoss, AGlovesCrackAppearsWhenItLiftsOffAndFadesForEitherGlove) {
  makePlayer(100, kBossY + 118);  // outside both bands: only the test drops the gloves
  auto* b = readyBoss();
  for (auto [id, crackObject] : {std::pair{b->leftHand, g::obj_boss_stamp_leftHandCrack::objectIndex()},
                                 std::pair{b->rightHand, g::obj_boss_stamp_rightHandCrack::objectIndex()}}) {
    auto* h = hand(id);
    landHand(h);
    EXPECT_EQ(count(crackObject), 0) << "not at the impact";
    while (h->state() == "ground") frames(1);
    ASSERT_EQ(h->state(), "rising");
    const auto cracks = rt.all(crackObject);
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_DOUBLE_EQ(rt.find(cracks[0])->y, h->Y);
    frames(91);
    EXPECT_EQ(count(crackObject), 0) << "gone after 60 steps and 30 of fading";
  }
}

// --- defeat -------------------------------------------------------------------------------------

TEST_F(StampBoss, TheDefeatClearsTheFightSetsTheFlagBeforePostingAndLeavesTheExitWhereItWasPlaced) {
  // Holds the flag's value at each posting, so the expected {1} shows two things: the event came
  // once, and defeatBoss was already set when it did.
  std::vector<double> flagWhenHeard;
  g::addTriggerListener("globalVariable", [&](std::string_view) { flagWhenHeard.push_back(g::dungeonGlobal.defeatBoss); });
  auto* p = makePlayer(kBossX + 80, kBossY + 50);
  auto* b = readyBoss();
  // Ids are copied now, since b must not be read once event_dead has removed the boss.
  const auto leftId = b->leftHand, rightId = b->rightHand;
  ASSERT_TRUE(runUntil(b, "ground"));
  frames(1);
  ASSERT_TRUE(rt.exists(b->hurtIns));
  const auto area = b->hurtIns;
  p->x = 1000;
  const double defeats = g::dungeonGlobal.enemyDefeat;
  // The checks from here to the next frames call run without a step, so the removals, the flag,
  // the exit and the room's counts all have to be done inside this call.
  b->event_dead();
  EXPECT_EQ(flagWhenHeard, std::vector<double>{1});
  EXPECT_EQ(count(g::obj_boss_stamp::objectIndex()), 0);
  EXPECT_FALSE(rt.exists(area));
  EXPECT_EQ(count(g::obj_boss_stamp_crack::objectIndex()), 0);
  EXPECT_EQ(count(g::obj_boss_drawShadow::objectIndex()), 0);
  // The boss has landed on the player at 432, 370 by now, yet the exit belongs at 352, 320, where
  // the boss was created.
  const auto exits = rt.all(exitObject);
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_DOUBLE_EQ(rt.find(exits[0])->x, kBossX);
  EXPECT_DOUBLE_EQ(rt.find(exits[0])->y, kBossY);
  // The room's bookkeeping without drops.
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, defeats + 1);
  EXPECT_EQ(g::dungeonGlobal.enemyCount, 0) << "the gloves never counted";
  EXPECT_EQ(floor->roomList[0].roomState, g::dungeon::kRoomCleared);
  // A name that findQuiet answers with a negative index is passed over, as there is no object to
  // count.
  for (const char* drop : {"obj_souls", "obj_restore", "obj_item_ingredient"})
    if (const int o = fw::objects().findQuiet(drop); o >= 0) {
      EXPECT_EQ(count(o), 0) << drop;
    }
  // The gloves go on their next step, with no drops of their own.
  EXPECT_TRUE(rt.exists(leftId) && rt.exists(rightId));
  frames(1);
  EXPECT_FALSE(rt.exists(leftId) || rt.exists(rightId));
  EXPECT_EQ(count(g::par_hurtPlayer::objectIndex()), 0) << "no hurt area is left behind";
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, defeats + 1);
}

TEST_F(StampBoss, AGloveHitThatFinishesTheBossEndsItWithinTheHit) {
  struct Case {
    double gloveHealth;
    bool gloveDiesAtOnce;
  };
  // The hit of 2 takes the boss from 2 to 0 in both cases. A glove at 25 has 23 left and stays
  // until the next step; one at 2 reaches 0 as well and is gone within the same step.
  for (const Case c : {Case{25, false}, Case{2, true}}) {
    SCOPED_TRACE(c.gloveHealth);
    playerOutOfReach();
    auto* b = readyBoss();
    auto* h = hand(b->leftHand);
    const auto gloves = std::vector{b->leftHand, b->rightHand};
    landHand(h);
    b->Health = 2;
    h->Health = c.gloveHealth;
    makeHitter<g::par_hurtEnemy>(h->x, h->y - 8, 2);
    frames(1);
    EXPECT_EQ(count(g::obj_boss_stamp::objectIndex()), 0);
    EXPECT_EQ(rt.exists(gloves[0]), !c.gloveDiesAtOnce);
    frames(1);
    EXPECT_FALSE(rt.exists(gloves[0]) || rt.exists(gloves[1]));
    // Exit, hitter and player are cleared so that the second case starts without them.
    rt.destroyObject(exitObject);
    rt.destroyObject(g::par_hurtEnemy::objectIndex());
    rt.destroyObject(playerObject);
    frames(1);
  }
}

}  // namespace
