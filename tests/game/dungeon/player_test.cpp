// The night player: rolls and stamina, walking, walls and solid things, ice, slowing, hits,
// knock-back, the probe, aiming, death and the gun by name.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/assets.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/globals.hpp"
#include "game/core/lighting/obj_bulb.hpp"
#include "game/dungeon/combat/player/obj_playerCreater.hpp"
#include "tests/game/dungeon/player_world.hpp"

namespace g = fw::game;
using fw::test::vk::Space;
using fw::test::vk::Right;
using fw::test::vk::Up;
using State = g::obj_player_dungeonGame::State;

namespace {

// An enemy whose buffs raise its damage by half.
class BuffedEnemy : public fw::test::StandinHitter<g::par_hurtPlayer> {
 public:
  // With the Damage of 2 that the Hits case gives this enemy, the expected loss is 2 * (1 + 0.5) =
  // 3 health. Stats of any other name get no raise.
  double final_stats(std::string_view stat) const override { return stat == "Damage" ? 0.5 : 0; }
};

}  // namespace

// The player stands at (100, 100) before a test body runs. The world has to be set up first, since
// the player is created inside its runtime. The gamepad input source chosen there keeps the facing
// still, so the tests can state exact directions and positions.
class DungeonPlayer : public fw::test::PlayerWorld {
 protected:
  // The runtime owns the instance, so this pointer is stale once the player is destroyed. The test
  // of dying therefore asks dungeonPlayer() after the fatal frame and leaves p alone.
  g::obj_player_dungeonGame* p = nullptr;
  void SetUp() override {
    PlayerWorld::SetUp();
    p = makeDungeonPlayer(100, 100);
    ASSERT_NE(p, nullptr);
  }
};

TEST_F(DungeonPlayer, StartsIdleWithItsFullBarsAndIsListedForTheHud) {
  EXPECT_TRUE(p->is(State::idle));
  EXPECT_EQ(p->Health, 20);
  EXPECT_EQ(p->healthMax, 20);
  EXPECT_EQ(p->Stamina, 100);
  EXPECT_EQ(p->StaminaMax, 100);
  EXPECT_EQ(p->bottomDev, 4) << "half the feet box";
  const int gun = fw::objects().findQuiet("obj_gun_babo");
  ASSERT_GE(gun, 0);
  EXPECT_EQ(p->weaponIns, rt.instance_find(gun, 0)) << "its gun, made with it";
  // Health changes before the list is asked for, so the 13 expected below shows that the entry
  // carries the player's present value and not the 20 it started with.
  p->Health = 13;
  const auto listed = g::services().players["dungeon"]();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].health, 13);
  EXPECT_EQ(listed[0].healthMax, 20);
  EXPECT_EQ(listed[0].energyMax, 100);
  EXPECT_EQ(listed[0].state, "idle");
}

// staminaAfter is read at the end of the frame that took the press, so it includes that frame's
// recovery of 0.25 in the states that recover. A knocked-back player at 100 pays 30 and ends at
// 70.25, while a rolling or locked one recovers nothing and ends at 70.
struct RollCase {
  const char* name;
  State state;
  double stamina;
  bool rollable;
  State after;
  double staminaAfter;
};

class RollsAndStamina : public DungeonPlayer, public ::testing::WithParamInterface<RollCase> {};

// Paying and rolling are decided separately. Too little stamina or a false rollable prevents both,
// but the lock, knockback and trapped_getDamege states prevent just the roll, and the 30 is still
// spent.
TEST_P(RollsAndStamina, ARollTakesThirtyWheneverItIsPressedWithThirty) {
  const RollCase& c = GetParam();
  p->setState(c.state);
  p->knockbackTimer = 100;  // a knock-back that outlasts the test
  p->Stamina = c.stamina;
  p->rollable = c.rollable;
  frame({Space});
  EXPECT_TRUE(p->is(c.after)) << p->stateName();
  EXPECT_DOUBLE_EQ(p->Stamina, c.staminaAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RollsAndStamina,
    ::testing::Values(RollCase{"TwentyNineIsNotEnough", State::idle, 29, true, State::idle, 29.25},
                      RollCase{"ThirtyRollsAndLeavesNothing", State::idle, 30, true, State::roll, 0},
                      RollCase{"RunningRolls", State::run, 100, true, State::roll, 70},
                      RollCase{"KnockedBackSpendsButDoesNotRoll", State::knockback, 100, true, State::knockback, 70.25},
                      RollCase{"LockedSpendsButDoesNotRoll", State::lock, 100, true, State::lock, 70},
                      RollCase{"HeldByTheChairSpendsButDoesNotRoll", State::trapped_getDamege, 100, true,
                               State::trapped_getDamege, 70.25},
                      RollCase{"NotRollableKeepsItsStamina", State::idle, 60, false, State::idle, 60.25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DungeonPlayer, ARollCoversFiftyTwoPixelsInTwentySixFramesAndStaminaWaitsForItsEnd) {
  // Thirty is exactly the price, so the roll leaves 0 and even one frame of early recovery would
  // show in the loop.
  p->Stamina = 30;
  frame({Space});
  // The press was frame 1 of the roll. The loop checks the state after frames 1 to 25 and runs the
  // 26th last, so the roll moves 2 pixels a frame: 26 * 2 = 52, from x 100 to 152.
  for (int i = 1; i < 26; ++i) {
    EXPECT_TRUE(p->is(State::roll)) << "frame " << i;
    EXPECT_EQ(p->Stamina, 0) << "no stamina comes back while rolling";
    frame();
  }
  EXPECT_TRUE(p->is(State::idle));
  EXPECT_DOUBLE_EQ(p->x, 152) << "along the facing, right";
  EXPECT_EQ(p->remainderRollDistance, 52) << "ready for the next roll";
  // Recovery is 0.25 a frame, so 119 frames give 29.75 and the press on the 120th is still
  // refused, though that frame then brings the total to 30. The empty frame after it lets Space
  // go, so that the last frame is a fresh press.
  frames(119);
  frame({Space});
  EXPECT_TRUE(p->is(State::idle)) << "29.75 after 119 frames";
  frame();
  frame({Space});
  EXPECT_TRUE(p->is(State::roll)) << "30 again 120 frames after the roll";
}

TEST_F(DungeonPlayer, ASlowingAreaShortensARollButNotItsLength) {
  // Six boxes 16 pixels wide stand 12 apart, so they overlap and the whole path is covered without
  // a gap. They share one source and slow just once: 26 frames * 2 pixels * 0.7 = 36.4, which ends
  // the roll at x 136.4 after the usual number of frames.
  for (double x = 100; x <= 160; x += 12) slowArea(x, 96, 0.3, "obj_enemy_glue");
  frame({Space});
  frames(25);
  EXPECT_TRUE(p->is(State::idle));
  EXPECT_NEAR(p->x, 136.4, 1e-9);
}

TEST_F(DungeonPlayer, RollingWithNothingHeldGoesAlongTheFacingSnappedToAQuarter) {
  p->direction = 100;  // facing up, a little to the left
  frame();             // the walking step snaps the roll's direction
  EXPECT_EQ(p->direction_move, 90);
  frame({Space});
  // With the frame of the press this makes the 26 frames of a full roll. Up is toward smaller y,
  // so 52 pixels lead from 100 to 48 while x stays put.
  frames(25);
  EXPECT_DOUBLE_EQ(p->x, 100);
  EXPECT_DOUBLE_EQ(p->y, 48);
}

TEST_F(DungeonPlayer, WalksOnePixelAFrameStraightOrAslantAfterTurningOnTheFirst) {
  frame({Right});
  EXPECT_EQ(p->x, 100) << "the first step from standing only starts the run";
  EXPECT_TRUE(p->is(State::run));
  frames(10, {Right});
  EXPECT_DOUBLE_EQ(p->x, 110);
  const double x0 = p->x, y0 = p->y;
  // The player is already running, so all ten frames move it, without the lost first step. The
  // distance is 10 and not 14.1 because an aslant step is shared between the axes, about 0.707 on
  // each. That also leaves x near 117.07, a fraction that the check of drawX needs to mean
  // anything.
  frames(10, {Right, Up});
  EXPECT_NEAR(std::hypot(p->x - x0, p->y - y0), 10, 1e-9);
  EXPECT_EQ(p->direction_move, 45);
  frame();
  EXPECT_TRUE(p->is(State::idle));
  EXPECT_EQ(p->drawX, std::floor(p->x)) << "standing: whole pixels";
}

TEST_F(DungeonPlayer, WallsAndSolidThingsStopTheFeetAndLooseOnesDoNot) {
  wall(8, 6);  // x 128 .. 143, y 96 .. 111
  frames(40, {Right});
  // x + 3.5 is the right edge of the feet box. The two bounds together say that it stops less than
  // one pixel short of the wall's face at 128: it neither enters the wall nor halts early.
  EXPECT_LT(p->x + 3.5, 128);
  EXPECT_GE(p->x + 3.5, 127);
  EXPECT_EQ(p->hSpeed, 0);
  // A solid desk below, a loose (non-solid) prop beside it.
  p->x = 100;
  entity(100, 130, false, true);  // box y 122 .. 137
  // Forty frames at a pixel each would carry it from y 100 to about 140, well past the desk, so
  // ending between 121 and 122 can only be the desk's doing. The loose prop below gets the same
  // walk and must be passed.
  frames(40, {fw::test::vk::Down});
  EXPECT_LT(p->y, 122);
  EXPECT_GE(p->y, 121);
  // Moving to x 60 takes the feet clear of the desk, whose box spans x 92 to 107, so that the
  // second walk meets the loose prop alone.
  p->x = 60, p->y = 100;
  entity(60, 130, false, false);
  frames(40, {fw::test::vk::Down});
  EXPECT_GT(p->y, 138) << "walked through the loose one";
}

TEST_F(DungeonPlayer, OnIceItGathersSpeedTowardTwiceTheWalkAndSlidesOnAfterLettingGo) {
  // The ice covers x 0 to 639 and y 64 to 143, so the player stays on it through the run and the
  // long slide.
  for (int cx = 0; cx < 40; ++cx)
    for (int cy = 4; cy < 9; ++cy) ice(cx, cy);
  frame({Right});  // the run starts
  for (int i = 1; i <= 50; ++i) {
    // Speed grows by 0.01 a frame instead of jumping to the walking speed: 0.01 after the first of
    // these frames, 0.5 after the fiftieth. The frame that started the run adds nothing.
    frame({Right});
    ASSERT_NEAR(p->hSpeed, 0.01 * i, 1e-9) << "frame " << i;
  }
  EXPECT_NE(p->drawX, std::floor(p->x)) << "eased on ice";
  const double x0 = p->x;
  frames(20);
  // On ice the idle state does not mean standing still. The state follows the keys, while hSpeed
  // carries the body on until it has worn off to exactly 0.
  EXPECT_TRUE(p->is(State::idle));
  EXPECT_GT(p->x, x0 + 5) << "still sliding after letting go";
  EXPECT_GT(p->hSpeed, 0);
  frames(60);
  EXPECT_EQ(p->hSpeed, 0) << "at rest in the end";
}

struct SlowCase {
  const char* name;
  std::vector<std::pair<double, const char*>> areas;  // fraction, source
  double speed;
};

class Slowing : public DungeonPlayer, public ::testing::WithParamInterface<SlowCase> {};

// The areas all lie on the same spot under the player, so their number and sources alone decide
// the speed. Different sources add up, 1 - 0.3 - 0.2 = 0.5, a repeated source counts once, and the
// sum is capped at 0.9, so 1.5 worth of slowing still leaves 0.1 pixels a frame.
TEST_P(Slowing, TheFirstAreaOfEachSourceCountsAndThePileIsCapped) {
  for (const auto& [fraction, source] : GetParam().areas) slowArea(104, 100, fraction, source);
  frame({Right});
  // Measured from here because the first frame of Right starts the run without moving.
  const double x0 = p->x;
  frame({Right});
  EXPECT_NEAR(p->x - x0, GetParam().speed, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Slowing,
    ::testing::Values(SlowCase{"None", {}, 1}, SlowCase{"One", {{0.3, "glue"}}, 0.7},
                      SlowCase{"TwoOfOneSourceSlowOnce", {{0.3, "glue"}, {0.3, "glue"}}, 0.7},
                      SlowCase{"TwoSourcesAddUp", {{0.3, "glue"}, {0.2, "carpet"}}, 0.5},
                      SlowCase{"APileNeverReversesThePlayer", {{0.5, "glue"}, {0.5, "carpet"}, {0.5, "ink"}}, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
  const char* name;
  int kind;  // 0 a buffed enemy, 1 a bullet, 2 a hazard, 3 a bullet while rolling
  double health;
};

class Hits : public DungeonPlayer, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hits, AnEnemysBuffsRaiseItsDamageAndARollPassesThrough) {
  const HitCase& c = GetParam();
  if (c.kind == 0) {
    // The buffed enemy is made a child of par_enemy, itself a child of par_hurtPlayer, so it
    // counts as an enemy and still hits the player.
    const int enemy = fw::test::objectNamed("par_enemy", g::par_hurtPlayer::objectIndex(),
                                            [] { return std::make_unique<fw::test::StandinHitter<g::par_hurtPlayer>>(); });
    const int buffed =
        fw::test::objectNamed("test_buffed_enemy", enemy, [] { return std::make_unique<BuffedEnemy>(); });
    auto* h = dynamic_cast<BuffedEnemy*>(rt.find(rt.instance_create_layer(100, 96, "Instances", buffed)));
    h->mask_index = box16();
    h->Damage = 2;
  } else if (c.kind == 2) {
    makeHitter<g::par_hurtPlayer_terrain>(100, 100, 2);
  } else {
    makeHitter<g::par_hurtPlayer>(100, 96, 2);
  }
  // In the rolling case Space goes down in the same frame in which the bullet already overlaps the
  // player, so the roll must protect from its first frame on.
  frame(c.kind == 3 ? std::set<int>{Space} : std::set<int>{});
  EXPECT_DOUBLE_EQ(p->Health, c.health);
  if (c.health < 20) {
    EXPECT_NEAR(p->flash, 0.95, 1e-9) << "1 at the hit, less 0.05 at the frame's draw";
    EXPECT_EQ(p->invTimer, 60) << "a second of invulnerability";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Hits,
                         ::testing::Values(HitCase{"BuffedEnemyTakesThree", 0, 17},
                                           HitCase{"BulletTakesItsDamage", 1, 18},
                                           HitCase{"HazardTakesItsDamage", 2, 18},
                                           HitCase{"RollingPassesThrough", 3, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DungeonPlayer, AKnockBackPushesItAwayFromTheHitterForSixFramesThenItStands) {
  auto* h = makeHitter<g::par_hurtPlayer>(110, 100, 1, 3);
  frame();
  EXPECT_TRUE(p->is(State::knockback));
  EXPECT_DOUBLE_EQ(p->direction, 0) << "turned to the hitter";
  // The hitter is taken away so that it cannot touch the player again. The push still runs its
  // full course, so it does not depend on where the hitter is now.
  h->x = 900;
  const double x0 = p->x;
  frames(6);
  EXPECT_TRUE(p->is(State::idle));
  EXPECT_DOUBLE_EQ(p->x, x0 - 18) << "3 pixels a frame for 6 frames, away from it";
}

TEST_F(DungeonPlayer, TheGunHoldsFireInTheStatesThatSaySo) {
  struct Row {
    State s;
    bool shoots, shown;
  };
  // getBullet is the one state here that hides the gun. The others that forbid shooting leave it
  // in view, so canShoot() and gunShown() cannot be merged.
  for (Row r : {Row{State::idle, true, true}, Row{State::run, true, true}, Row{State::roll, false, true},
                Row{State::lock, false, true}, Row{State::knockback, false, true}, Row{State::getBullet, false, false},
                Row{State::trapped_getDamege, false, true}}) {
    p->setState(r.s);
    EXPECT_EQ(p->canShoot(), r.shoots) << p->stateName();
    EXPECT_EQ(p->gunShown(), r.shown) << p->stateName();
  }
  p->setState(State::idle);
  EXPECT_TRUE(p->canShoot()) << "leaving the held states gives the gun back";
}

TEST_F(DungeonPlayer, TheProbeSelectsTheNearestInteractableAndADialogueBoxHoldsItsInteraction) {
  // From the player at (100, 100) this one is about 5.7 pixels away and the next about 12.8, so
  // picking by distance alone would choose the wrong one.
  auto* near = entity(104, 96, false);
  auto* far = entity(92, 90, true);
  press(fw::input::vk::letter('F'));
  EXPECT_FALSE(near->select) << "a nearer one that cannot interact is skipped";
  EXPECT_TRUE(far->select);
  EXPECT_EQ(far->interactions, 1);
  EXPECT_GE(far->hints, 1);
  EXPECT_EQ(p->lastCheck, far->id());
  // The box is a child of obj_textbox and not that object itself, so the player has to recognise
  // descendants too.
  const int box = fw::test::objectNamed("test_dialogue_box", fw::objects().findQuiet("obj_textbox"),
                                        [] { return std::make_unique<fw::Instance>(); });
  rt.instance_create_layer(0, 0, "Instances", box);
  press(fw::input::vk::letter('F'));
  EXPECT_EQ(far->interactions, 1) << "no interaction under a dialogue box";
  EXPECT_TRUE(far->select) << "still selected, its hint still shown";
  far->x = 400;
  frame();
  EXPECT_FALSE(far->select);
  EXPECT_EQ(p->lastCheck, fw::kNoInstance);
}

TEST_F(DungeonPlayer, AimsAtTheMouseTheShortWayAtItsTurningRate) {
  // The fixture chose the gamepad, under which the mouse would not turn the player.
  g::inputGlobals().input_source = g::InputSource::Keyboard;
  devices.setView(0, 0, 320, 180);
  devices.setGuiSize(1280, 720);
  // The mouse 50 pixels right of the body centre (100, 96), then straight below it.
  devices.mouseMove(150 * 4, 96 * 4);
  p->direction = 350;
  frame();
  EXPECT_NEAR(p->direction, 360, 1e-9) << "unwrapped: 350 turns up to 360, not down to 0";
  devices.mouseMove(100 * 4, 140 * 4);
  p->rotationRatio = 0.5;
  // The mouse straight below means 270, a turn of -90 from 360. A ratio of 0.5 makes half of it in
  // one frame and ends at 315. Without isAttack, the next frame would halve the remaining 45
  // again.
  frame();
  EXPECT_NEAR(p->direction, 360 - 45, 1e-9) << "half of the quarter turn to 270";
  p->isAttack = true;
  frame();
  EXPECT_NEAR(p->direction, 315, 1e-9) << "no aiming while attacking";
}

TEST_F(DungeonPlayer, DyingLeavesTheEffectAndTheGameOverScreenInItsPlace) {
  // The game-over object is registered before the hit, so that it can be found by name in the
  // frame in which the player dies.
  const int over = fw::test::objectNamed("obj_gameOver", -1, [] { return std::make_unique<fw::Instance>(); });
  p->Health = 1;
  makeHitter<g::par_hurtPlayer>(100, 96, 2);
  frame();
  EXPECT_EQ(g::dungeonPlayer(), nullptr);
  ASSERT_EQ(rt.count(over), 1);
  EXPECT_EQ(rt.find(rt.instance_find(over, 0))->depth, -9999);
  bool effect = false;
  rt.each<g::obj_animationEffect>([&](g::obj_animationEffect& e) {
    effect = effect || (e.sprite_index == fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_deadEffect") &&
                        e.x == 100 && e.y == 100);
  });
  EXPECT_TRUE(effect);
}

TEST_F(DungeonPlayer, TheDeveloperEnterTakesOneHealthOnlyWithShortcutsOn) {
  frame({fw::input::vk::Enter});
  EXPECT_EQ(p->Health, 20);
  g::coreGlobal.Shortcut = true;
  // An empty frame lets Enter go, so that the next one counts as a new press.
  frame();
  frame({fw::input::vk::Enter});
  EXPECT_EQ(p->Health, 19);
}

TEST_F(DungeonPlayer, NothingHappensWhilePausedAndTheHurtEdgeHoldsToo) {
  g::coreGlobal.gamePause = true;
  auto* edge = rt.create<g::obj_hurtEffect_player>(0, 0, "Instances");
  // The id is kept because the edge destroys itself, after which its pointer must not be used;
  // asking the runtime about an id stays valid.
  const fw::InstanceId edgeId = edge->id();
  frames(10, {Right, Space});
  EXPECT_EQ(p->x, 100);
  EXPECT_EQ(p->Stamina, 100);
  EXPECT_DOUBLE_EQ(edge->image_alpha, 0.65);
  g::coreGlobal.gamePause = false;
  // The edge loses 0.65 / 20 = 0.0325 a frame. After 19 frames one such step is left, and the 20th
  // removes it. The ten paused frames took nothing, or it would have gone sooner.
  frames(19);
  EXPECT_TRUE(rt.exists(edgeId));
  EXPECT_NEAR(edge->image_alpha, 0.65 / 20, 1e-9);
  frame();
  EXPECT_FALSE(rt.exists(edgeId)) << "gone after 20 frame units";
}

// No player is made here, so the tests can watch one being created.
class PlayerMaking : public fw::test::PlayerWorld {};

TEST_F(PlayerMaking, TheCreaterMakesOnePlayerWithItsGunByNameAndGoes) {
  const int gun = fw::objects().findQuiet("obj_gun_babo");
  ASSERT_GE(gun, 0);
  const fw::InstanceId markId = rt.create<g::obj_playerCreater>(64, 80, "Instances")->id();
  auto* p = g::dungeonPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 64);
  EXPECT_EQ(p->y, 80);
  EXPECT_EQ(rt.count(gun), 1);
  EXPECT_EQ(p->weaponIns, rt.instance_find(gun, 0));
  frame();
  EXPECT_FALSE(rt.exists(markId));
  p->update_weapon();
  EXPECT_EQ(rt.count(gun), 1) << "a gun that exists is kept";
}

TEST_F(PlayerMaking, AWeaponWhoseObjectDoesNotExistLeavesThePlayerWithoutAGun) {
  auto* p = rt.create<g::obj_player_dungeonGame>(64, 80, "Instances");
  p->weapon = "no_such_gun";
  // Creation may already have given it a gun. Clearing the id forces update_weapon() to look up
  // the new name and not keep the old instance.
  p->weaponIns = fw::kNoInstance;
  p->update_weapon();
  EXPECT_EQ(p->weaponIns, fw::kNoInstance);
  frames(3, {Right});
  EXPECT_GT(p->x, 64) << "and it walks on";
}

TEST_F(DungeonPlayer, ThePickupPictureStandsInForTheBodyForOnePlayThenItStandsAgain) {
  p->spr_getBullet = fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_bullet_boba");
  p->setState(State::getBullet);
  EXPECT_FALSE(p->drawSelf);
  EXPECT_FALSE(p->canShoot());
  frames(10, {Right});
  EXPECT_GT(p->x, 100) << "it walks while holding the bullet up";
  // The ten walking frames already showed the picture, so the count goes on from 10. The limit of
  // 100 ends the loop if the state never changes.
  int drawn = 10;
  while (p->is(State::getBullet) && drawn < 100) {
    frame();
    ++drawn;
  }
  EXPECT_NEAR(drawn, 60, 1) << "six frames at six a second: a second of drawn frames";
  EXPECT_TRUE(p->drawSelf);
  EXPECT_TRUE(p->canShoot());
}

TEST_F(DungeonPlayer, ItsTwoGlowsFollowItWhereTheirHostsExistAndGoWithIt) {
  EXPECT_FALSE(p->glowLight()) << "no host, no glow";
  auto* bulb = rt.create<g::obj_bulb>(0, 0, "Instances");
  auto* over = rt.create<g::obj_bulb_over>(0, 0, "Instances");
  // p was made before the two hosts existed and q after them, so q has glows to read. The walk
  // moves q, which makes the position checks prove that the glows follow it; they sit 4 pixels
  // above its feet.
  auto* q = makeDungeonPlayer(300, 300);
  frames(12, {Right});
  const fw::lights::LightValues* shadowed = bulb->renderer()->light(q->glowLight());
  const fw::lights::LightValues* overlay = over->renderer()->overlay(q->glowOverlay());
  ASSERT_NE(shadowed, nullptr);
  ASSERT_NE(overlay, nullptr);
  for (const fw::lights::LightValues* v : {shadowed, overlay}) {
    EXPECT_EQ(v->x, q->x);
    EXPECT_EQ(v->y, q->y - 4);
    EXPECT_EQ(v->scale, 0.5);
  }
  EXPECT_EQ(shadowed->alpha, 0.3);
  EXPECT_EQ(overlay->alpha, 0.5);
  rt.destroy(q->id());
  frame();
  // The count of 0 also shows that p, still alive, did not take a light from the bulb that
  // appeared later.
  EXPECT_EQ(bulb->renderer()->lightCount(), 0u) << "freed with the player";
}

TEST_F(DungeonPlayer, AHitBringsTheHurtEdgeAndItDrawsByItsFeet) {
  makeHitter<g::par_hurtPlayer>(100, 96, 1);
  frame();
  EXPECT_EQ(rt.count(g::obj_hurtEffect_player::objectIndex()), 1);
  EXPECT_EQ(p->depth, -(p->y + 1)) << "the box ends at the feet";
}
