// The reach probe: the nearest interactive entity by origin is selected, asked for its hint
// and used on Interact; the entity left behind is let go once. With nothing in reach,
// Interact uses the item in hand, under its conditions.
#include <gtest/gtest.h>

#include <string>

#include "game/core/game/obj_transition.hpp"
#include "game/ui/hud/obj_HUD.hpp"
#include "game/ui/ui_globals.hpp"
#include "player_world.hpp"

namespace g = fw::game;
using fw::test::vk::letter;
using State = g::obj_player::State;

namespace {

class obj_test_reachable : public g::par_entity {
  FW_OBJECT(obj_test_reachable, fw::game::par_entity)
 public:
  obj_test_reachable() { InteractiveEvent = true; }
  void interactive_event() override { ++used; }
  void notic_button() override {
    ++hints;
    hudFlagAtHint = g::uiGlobal.display_keyNotic;
  }
  int used = 0, hints = 0;
  bool hudFlagAtHint = false;
};

const std::vector<std::string> kOpen = {"...................."};

class Reach : public fw::test::PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    fw::objects().add<obj_test_reachable>();
    g::services().itemUse["test_use"] = [this](std::span<const fw::Value>) { ++itemUses; };
    g::uiGlobal.useFunction = fw::Value::array({fw::Value("test_use")});
  }
  // A reachable 16 x 16 entity with its origin (its top-left corner) at (x, y).
  obj_test_reachable* reachable(double x, double y) {
    auto* e = rt.create<obj_test_reachable>(x, y, "Instances");
    e->sprite_index = block;
    e->Collider = false;
    return e;
  }
  // The HUD, its item bar live or not.
  void hud(bool active) {
    auto* h = rt.create<g::obj_HUD>(0, 0, "Instances");
    ASSERT_NE(h, nullptr);
    h->activation = active;
  }
  int itemUses = 0;
};

// Two in reach: the nearer origin wins even when the other's box holds the probe's centre.
// When the other becomes the nearer, it asks for its hint in that step, and only then is the
// old one deselected and the hint panel's flag cleared.
TEST_F(Reach, TheNearestOriginIsSelectedAndTheSelectionMovesInOneStep) {
  startWith(kOpen, 100, 100);  // the probe's centre: (100, 92)
  auto* boxAround = reachable(92, 84);  // its box holds the centre; origin 11.3 away
  auto* near = reachable(103, 95);      // origin 4.2 away
  auto* mute = reachable(99, 91);       // the nearest, but not interactive
  mute->InteractiveEvent = false;
  frame();
  EXPECT_TRUE(near->select);
  EXPECT_FALSE(boxAround->select);
  EXPECT_FALSE(mute->select);
  EXPECT_EQ(near->hints, 1);
  EXPECT_EQ(player->lastCheck, near->id());
  frame();
  EXPECT_EQ(near->hints, 2) << "asked every step while selected";

  boxAround->x = 99;
  boxAround->y = 90;
  g::uiGlobal.display_keyNotic = true;  // as the HUD keeps it while a hint shows
  frame();
  EXPECT_TRUE(boxAround->select);
  EXPECT_EQ(boxAround->hints, 1);
  EXPECT_TRUE(boxAround->hudFlagAtHint) << "the new one asked before the old one was let go";
  EXPECT_FALSE(near->select);
  EXPECT_FALSE(g::uiGlobal.display_keyNotic);
  EXPECT_EQ(near->hints, 2) << "only the nearest is treated";

  mute->InteractiveEvent = true;  // switched on: selectable at the next probe
  frame();
  EXPECT_TRUE(mute->select);
  EXPECT_FALSE(boxAround->select);
}

TEST_F(Reach, LeavingLetsGoOnceAndKeepsTheLastDialogueTarget) {
  startWith(kOpen, 100, 100);
  auto* e = reachable(96, 88);
  frame();
  ASSERT_TRUE(e->select);
  player->x = 200;
  g::uiGlobal.display_keyNotic = true;
  frame();
  EXPECT_FALSE(e->select);
  EXPECT_FALSE(g::uiGlobal.display_keyNotic);
  EXPECT_EQ(player->lastCheck, fw::kNoInstance);
  EXPECT_EQ(player->dialogueCheck, e->id());
  g::uiGlobal.display_keyNotic = true;  // another object's hint
  frame();
  EXPECT_TRUE(g::uiGlobal.display_keyNotic) << "cleared once, not every step with nothing in reach";
}

TEST_F(Reach, InteractUsesTheSelectedEntityAlsoWhileRollingOrInTheShop) {
  startWith(kOpen, 100, 100);
  auto* e = reachable(96, 88);
  for (State s : {State::idle, State::beveragesShop, State::fishing_idle}) {
    player->setState(s);
    frame({letter('F')});
    frame();
  }
  EXPECT_EQ(e->used, 3);
  EXPECT_EQ(itemUses, 0) << "an entity in reach takes Interact";
  player->setState(State::idle);
  player->direction = 90;
  frame({fw::test::vk::Space});
  frame({fw::test::vk::Space, letter('F')});
  EXPECT_TRUE(player->is(State::roll));
  EXPECT_EQ(e->used, 4);
  player->setState(State::lock);
  frame({letter('F')});
  EXPECT_EQ(e->used, 4) << "no probe while locked";
}

// A wipe or a dialogue box holds the interaction, even with the entity selected.
TEST_F(Reach, AWipeOrADialogueBoxHoldsTheInteraction) {
  startWith(kOpen, 100, 100);
  auto* e = reachable(96, 88);
  g::createTransition();
  player->input.interact = true;
  EXPECT_FALSE(player->interact_check(g::par_entity::objectIndex()));
  EXPECT_TRUE(e->select);
  EXPECT_EQ(e->used, 0);
  rt.destroyObject(g::obj_transition::objectIndex());
  rt.endFrame();
  const int box = fw::objects().find("obj_textbox");
  rt.instance_create_layer(0, 0, "Instances", box);
  player->input.interact = true;
  EXPECT_FALSE(player->interact_check(g::par_entity::objectIndex()));
  EXPECT_EQ(e->used, 0);
}

// --- the item in hand ------------------------------------------------------------------------

struct UseCase {
  const char* name;
  const char* room = "room_a";
  bool useFunction = true, hudShown = true, hudObject = true, barActive = true;
  bool wipe = false, entity = false;
  State state = State::idle;
  int uses = 0;
};

class ItemInHand : public Reach, public ::testing::WithParamInterface<UseCase> {};

TEST_P(ItemInHand, RunsOnlyWhenEveryConditionHolds) {
  const UseCase& c = GetParam();
  startWith(kOpen, 100, 100, c.room);
  if (c.hudObject) hud(c.barActive);  // its item bar selects its first, empty slot
  g::uiGlobal.useFunction = c.useFunction ? fw::Value::array({fw::Value("test_use")}) : fw::Value(-1);
  g::uiGlobal.HUD = c.hudShown;
  if (c.entity) reachable(96, 88);
  if (c.wipe) g::createTransition();
  player->setState(c.state);  // after the wipe's lock: the state under test
  frame({letter('F')});
  EXPECT_EQ(itemUses, c.uses);
}

UseCase with(const char* name, UseCase c) {
  c.name = name;
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ItemInHand,
    ::testing::Values(with("AllHold", {.uses = 1}), with("WhileRunning", {.state = State::run, .uses = 1}),
                      with("InMyRoom", {.room = "room_myroom"}),
                      with("InThePreparationRoom", {.room = "room_beveragesShop_0_preparation"}),
                      with("EmptySlot", {.useFunction = false}), with("HudHidden", {.hudShown = false}),
                      with("ItemBarInactive", {.barActive = false}), with("NoHud", {.hudObject = false}),
                      with("DuringAWipe", {.wipe = true}), with("AnEntityInReach", {.entity = true}),
                      with("InTheShop", {.state = State::beveragesShop}),
                      with("FishingIdle", {.state = State::fishing_idle}), with("Locked", {.state = State::lock})),
    [](const ::testing::TestParamInfo<UseCase>& i) { return std::string(i.param.name); });

}  // namespace
