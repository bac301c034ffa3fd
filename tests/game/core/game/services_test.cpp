// Core's services: empty slots answer "nothing happened"; the modules fill them when they
// register, so a lower module reaches a higher one without including it.
#include <gtest/gtest.h>

#include "game/core/contracts/services.hpp"
#include "game/town/player/obj_player.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;

namespace {

TEST(Services, EmptySlotsAnswerNothingHappened) {
  // The slots are shared by the whole process, so they are copied here and put back at the end.
  // The checks in between are EXPECTs, which carry on after a failure and so still reach the
  // restore.
  Services saved = services();
  services() = Services{};
  EXPECT_FALSE(openDialogueBox("Hello"));
  EXPECT_FALSE(showToast("hi"));
  EXPECT_EQ(draw_notification_guide("hud_guide_PSCon_confirm", -4, 0.5, 0.5, 1260, 715), 0);
  EXPECT_FALSE(dialogueBoxOpen());
  const fw::Value seed[] = {fw::Value("Crop_0001")};
  EXPECT_FALSE(useItem("plant", seed));
  EXPECT_FALSE(useItem(fw::Value::array({fw::Value("eat"), fw::Value("Items_0100")})));
  EXPECT_TRUE(playerStatuses().empty());
  services() = saved;
}

class ServicesWorld : public fw::test::GameWorld {};

// The word after each check names the module expected to fill that slot, so a failure shows whose
// registration is absent.
TEST_F(ServicesWorld, TheModulesFillTheirSlots) {
  const Services& s = services();
  EXPECT_TRUE(s.openDialogueBox) << "story";
  EXPECT_TRUE(s.showToast) << "story";
  EXPECT_TRUE(s.notificationGuide) << "story";
  EXPECT_TRUE(s.questMaps) << "story";
  EXPECT_EQ(s.itemUse.count("useTools"), 1u) << "town";
  EXPECT_EQ(s.itemUse.count("plant"), 1u) << "production";
  EXPECT_TRUE(s.enterDungeon) << "dungeon";
  EXPECT_EQ(s.players.count("town"), 1u);
}

TEST_F(ServicesWorld, ItemUseFunctionsAreFoundByNameAndGetTheirArguments) {
  std::vector<std::string> used;
  // The function stored in the shared table refers to a local vector, so it has to be erased
  // before the test returns.
  services().itemUse["eat"] = [&](std::span<const fw::Value> args) {
    for (const fw::Value& a : args) used.push_back(a.str());
  };
  const fw::Value args[] = {fw::Value("hoe"), fw::Value("1")};
  EXPECT_TRUE(useItem("eat", args));
  EXPECT_EQ(used, (std::vector<std::string>{"hoe", "1"}));
  // No function is registered under this name, so the call reports false and runs nothing.
  EXPECT_FALSE(useItem("drink", args));
  services().itemUse.erase("eat");
}

// A use list is [function or its name, arguments ...]: the function gets the arguments.
TEST_F(ServicesWorld, ItemUseListsRunTheirFunctionWithTheRestAsArguments) {
  using fw::Value;
  std::vector<Value> got;
  // Only what follows the name is passed on: of the three list entries the function receives two,
  // the text and the number, with their types kept.
  services().itemUse["useTools"] = [&](std::span<const Value> args) { got.assign(args.begin(), args.end()); };
  EXPECT_TRUE(useItem(Value::array({Value("useTools"), Value("hoe"), Value(1)})));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].str(), "hoe");
  EXPECT_EQ(got[1].real(), 1);

  int calls = 0;
  // Here the list's head is a function value itself, so no entry in the table is needed. It gets
  // one argument, which brings the sum of argument counts to 1.
  const Value direct = Value::function("plant", [&](std::span<const Value> args) {
    calls += static_cast<int>(args.size());
    return Value();
  });
  EXPECT_TRUE(useItem(Value::array({direct, Value("Crops_0001")})));
  EXPECT_EQ(calls, 1);

  // Four lists that cannot run: a plain number, an empty list, a name with no function behind it,
  // and a head that is neither a name nor a function.
  for (const Value& bad : {Value(-1), Value::array(), Value::array({Value("drink")}), Value::array({Value(3)})})
    EXPECT_FALSE(useItem(bad)) << bad.debugString();
  services().itemUse.erase("useTools");
}

// The status is compared with the live player's own fields, so it has to describe the instance as
// it stands now. The general query returns this one player, and the query by key finds it under
// "town" and nothing under "dungeon".
TEST_F(ServicesWorld, TheTownAnswersItsPlayersStateAndPlace) {
  addRoom("room_a");
  ASSERT_TRUE(rt.start(room("room_a")));
  auto* p = rt.create<obj_player>(40, 50, "Instances");
  ASSERT_NE(p, nullptr);
  const auto all = playerStatuses();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].id, p->id());
  EXPECT_EQ(all[0].state, "idle");
  EXPECT_DOUBLE_EQ(all[0].x, 40);
  EXPECT_DOUBLE_EQ(all[0].y, 50);
  EXPECT_DOUBLE_EQ(all[0].energyMax, p->accEnergyMax);
  EXPECT_DOUBLE_EQ(all[0].drawX, p->drawX);
  EXPECT_DOUBLE_EQ(all[0].drawY, p->drawY);
  EXPECT_EQ(playerStatusesOf("town").size(), 1u);
  EXPECT_TRUE(playerStatusesOf("dungeon").empty());
}

}  // namespace

namespace {

// One conversation at a time: the opener refuses while a box is open.
TEST_F(ServicesWorld, TheDialogueOpenerOpensOneBoxAtATime) {
  addRoom("room_a");
  ASSERT_TRUE(rt.start(room("room_a")));
  EXPECT_FALSE(dialogueBoxOpen());
  EXPECT_TRUE(openDialogueBox("Guide_sleep"));
  EXPECT_TRUE(dialogueBoxOpen());
  // The refusal shows twice: in the false result here and in the instance count below, which stays
  // at one.
  EXPECT_FALSE(openDialogueBox("Guide_sleep"));
  // The box's class is looked up by its name, so this test needs no header from the module that
  // defines it.
  EXPECT_EQ(rt.count(fw::objects().find("obj_textbox")), 1);
}

}  // namespace
