// The tables: what loading a chain puts in place (copies, the group, the drink room's rules),
// what a chain the table lacks leaves alone, and starting a cutscene from a dialogue line.
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/story/cutscene/start_cutscene.hpp"
#include "tests/game/story/cutscene/cutscene_world.hpp"

using namespace fw::game;

namespace {

// Tests in this fixture share one starting point: a running room plus the cutscene tables that
// cutscene_load fills. From there get_cutscene or start_cutscene copies one chain out of the
// nested group, chain and step table into the current list and names its group in the current key.
// The tests then read those globals back, along with the condition in the global registry and, for
// a start, the target room and the wipe. The load has to come first, because it fills the table
// and also leaves the chain that later checks take as untouched state.
class TablesTest : public ctest::CutsceneWorld {
 protected:
  void SetUp() override {
    CutsceneWorld::SetUp();
    // One name appears twice on purpose, so that a lookup by name has two candidates to choose
    // from.
    addRooms({"room_a", "room_trainstation_cutScenes", "room_b", "room_trainstation_cutScenes"});
    ASSERT_TRUE(rt.start(room("room_a")));
    cutscene_load();
  }
  fw::Value condition() { return globalRegistry().get("bartending_free_condition"); }
  // The first action's name of each loaded step.
  std::vector<std::string> firstActions() {
    std::vector<std::string> out;
    // A step without actions still adds an entry, so the result has one name per loaded step.
    for (const CutsceneList& l : storyGlobal.cutScenrs_current) out.push_back(l.empty() ? "" : l.front().name);
    return out;
  }
};

TEST_F(TablesTest, EveryChainHasContiguousStepsAndEveryStepEndsWithARoomChange) {
  for (const auto& [group, chains] : storyGlobal.CutScenrs)
    for (const auto& [chain, steps] : chains) {
      SCOPED_TRACE(group + " " + chain);
      // Finding n different names in a map of n entries leaves no room for gaps or strays: six
      // steps of chain "0" must be exactly 0_0 to 0_5.
      for (std::size_t i = 0; i < steps.size(); ++i) {
        auto it = steps.find(chain + "_" + std::to_string(i));
        ASSERT_NE(it, steps.end());
        // Has to stop here on an empty step, since back() on an empty list is undefined.
        ASSERT_FALSE(it->second.empty());
        EXPECT_EQ(it->second.back().name, "cutscene_room_change");
      }
    }
  // The loops above would pass on an empty table; this fixed count would not.
  EXPECT_EQ(storyGlobal.CutScenrs.at("opening").at("0").size(), 6u);
}

TEST_F(TablesTest, AStartOfTheGameLoadsTheGuidedFirstDrink) {
  EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("bartending_free"));
  ASSERT_EQ(storyGlobal.cutScenrs_current.size(), 1u);
  EXPECT_EQ(storyGlobal.cutScenrs_current[0].size(), storyGlobal.CutScenrs["bartending_free"]["2"]["2_0"].size());
}

TEST_F(TablesTest, LoadingSetsTheDrinkRoomsRulesOnlyForAGroupItsTableKnows) {
  const fw::Value liquid = fw::Value::array({fw::Value("liquid"), fw::Value("topping")});
  const fw::Value recipe = fw::Value::array({fw::Value("recipe")});
  // Keyed by chain, with no entry for "2": a known group with a chain lacking rules is expected to
  // give an empty list.
  fw::Value rules = fw::Value::record();
  rules.rec().set("0", liquid);
  rules.rec().set("1", recipe);
  fw::Value all = fw::Value::record();
  all.rec().set("bartending_free", rules);
  ASSERT_TRUE(globalRegistry().set("bartending_free_allCondition", all));
  struct Case {
    const char* group;
    const char* chain;
    fw::Value expected;
  };
  // A marker that the first case must overwrite, which shows that loading really writes the
  // condition.
  globalRegistry().set("bartending_free_condition", fw::Value::array({fw::Value("before")}));
  // The order matters: chain "2" leaves the empty list that both opening cases then expect to find
  // unchanged.
  for (const Case& k : {Case{"bartending_free", "0", liquid}, Case{"bartending_free", "1", recipe},
                        Case{"bartending_free", "2", fw::Value::array()},
                        // The opening's chains leave the rules as the last tutorial set them.
                        Case{"opening", "0", fw::Value::array()}, Case{"opening", "1", fw::Value::array()}}) {
    SCOPED_TRACE(std::string(k.group) + " " + k.chain);
    ASSERT_TRUE(get_cutscene(k.group, k.chain));
    EXPECT_EQ(condition().debugString(), k.expected.debugString());
    EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value(k.group));
  }
  // The loop can't tell "left alone" from "set to empty". With recipe in place before the opening
  // loads, the two results differ.
  get_cutscene("bartending_free", "1");
  get_cutscene("opening", "0");
  EXPECT_EQ(condition().debugString(), recipe.debugString());
}

TEST_F(TablesTest, TheLoadedChainIsACopyThatPlayingAndDroppingNeverAltersTheTable) {
  ASSERT_TRUE(get_cutscene("opening", "0"));
  const std::vector<std::string> whole = firstActions();
  ASSERT_EQ(whole.size(), 6u);
  // Damages the copy both ways, emptying a step's actions and then dropping two steps, so four of
  // six remain.
  storyGlobal.cutScenrs_current[0].clear();
  storyGlobal.cutScenrs_current.erase(storyGlobal.cutScenrs_current.begin());
  storyGlobal.cutScenrs_current.erase(storyGlobal.cutScenrs_current.begin());
  // Loading another chain half way through discards the rest; loading this one again gives
  // all its steps.
  ASSERT_TRUE(get_cutscene("bartending_free", "0"));
  // Two, not six: the new chain replaces the four leftover steps instead of being appended to
  // them.
  EXPECT_EQ(storyGlobal.cutScenrs_current.size(), 2u);
  ASSERT_TRUE(get_cutscene("opening", "0"));
  EXPECT_EQ(firstActions(), whole);
  EXPECT_FALSE(storyGlobal.CutScenrs["opening"]["0"]["0_0"].empty());
}

TEST_F(TablesTest, AGroupOrChainTheTableLacksChangesNothing) {
  ASSERT_TRUE(get_cutscene("opening", "0"));
  // First a known group with an unknown chain, then an unknown group with a chain name that exists
  // elsewhere.
  for (auto [group, chain] : {std::pair{"opening", "7"}, std::pair{"no_such_group", "0"}}) {
    SCOPED_TRACE(group);
    EXPECT_FALSE(get_cutscene(group, chain));
    EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("opening"));
    EXPECT_EQ(storyGlobal.cutScenrs_current.size(), 6u);
  }
}

TEST_F(TablesTest, StartingByRoomNameTakesTheFirstRoomOfThatNameAndOneWipe) {
  // No room has this number, so a start that sets the target is visible.
  coreGlobal.target_room = -1;
  start_cutscene(fw::Value("opening"), fw::Value("0"), fw::Value("room_trainstation_cutScenes"));
  EXPECT_EQ(coreGlobal.target_room, 1);  // the first of the two rooms of that name
  EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("opening"));
  EXPECT_EQ(rt.count<obj_transition>(), 1);
  // A wipe already running: the chain still loads, no second wipe.
  start_cutscene(fw::Value("bartending_free"), fw::Value(1), fw::Value(room("room_b")));
  // Room and chain were given as numbers this time; the target moves although the first wipe is
  // still there.
  EXPECT_EQ(coreGlobal.target_room, room("room_b"));
  EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("bartending_free"));
  EXPECT_EQ(rt.count<obj_transition>(), 1);
}

TEST_F(TablesTest, StartingWithARoomThatIsNeitherNameNorNumberOrNoRoomOrNoSuchChainDoesNothing) {
  struct Case {
    fw::Value room;
    const char* chain;
  };
  // In turn: a wrong type, an unknown name, a number beyond the four rooms, and a good room with
  // an unknown chain.
  for (const Case& k : {Case{fw::Value(true), "0"}, Case{fw::Value("room_nowhere"), "0"}, Case{fw::Value(99), "0"},
                        Case{fw::Value("room_b"), "9"}}) {
    SCOPED_TRACE(k.room.debugString() + " " + k.chain);
    coreGlobal.target_room = -1;
    start_cutscene(fw::Value("opening"), fw::Value(k.chain), k.room);
    EXPECT_EQ(coreGlobal.target_room, -1);
    // Chain "0" exists, so the key left by cutscene_load shows that a refused room also stops the
    // chain from loading.
    EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("bartending_free"));
    EXPECT_FALSE(rt.exists<obj_transition>());
  }
}

}  // namespace
