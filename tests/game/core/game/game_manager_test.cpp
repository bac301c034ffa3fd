#include <gtest/gtest.h>

#include "core_fixture.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/core/persistence/save_game.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/town/npc/obj_time_and_NPCBehaviorPlanning.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/shop_layout.hpp"
#include "game/town/town_globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/story/quest/obj_questSystem.hpp"
#include "engine/files/file_io.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/drinks/drinks_globals.hpp"
#include "game/dungeon/dungeon_globals.hpp"

using ctest::CoreTest;
using fw::Value;
using fw::game::coreGlobal;
using fw::game::drinksGlobal;
using fw::game::dungeonGlobal;
using fw::game::shopGlobal;
using fw::game::storyGlobal;
using fw::game::townGlobal;

TEST_F(CoreTest, ANewGameStartsFromTheDefaults) {
  makeGame();
  EXPECT_EQ(dungeonGlobal.Bullet, "bullet_boba");
  EXPECT_EQ(dungeonGlobal.usableBullet.size(), 6u);
  for (const auto& [key, level] : dungeonGlobal.curPassiveSkills.levels) EXPECT_EQ(level, 0) << key;
  EXPECT_EQ(dungeonGlobal.curPassiveSkills.levels.size(), 7u);
  EXPECT_EQ(dungeonGlobal.addIngIndex, -1);
  EXPECT_FALSE(dungeonGlobal.hasAddIng);
  EXPECT_EQ(dungeonGlobal.dungeonLevel, "34");  // the row id, as text
  EXPECT_TRUE(fw::game::globalRegistry().get("dungeonLevel").isString());
  // The usable ingredients keep the default's order and its duplicate.
  ASSERT_EQ(shopGlobal.usableIngredients.size(), 13u);
  EXPECT_EQ(std::count(shopGlobal.usableIngredients.begin(), shopGlobal.usableIngredients.end(), "Ingredient_0010"), 2);
  // One counter per ingredient row below the header, all at zero.
  EXPECT_EQ(static_cast<int>(drinksGlobal.partCount.parts.size()), coreGlobal.Localdata_BeveragesShop_Ingredient->height() - 1);
  for (const auto& [id, n] : drinksGlobal.partCount.parts) EXPECT_EQ(n, 0) << id;
  ASSERT_TRUE(dungeonGlobal.allBullet.find("bullet_coconutJelly"));
  EXPECT_EQ(dungeonGlobal.allBullet.find("bullet_coconutJelly")->object, "obj_bullet_boomerang");
  EXPECT_EQ(dungeonGlobal.allBullet.find("bullet_liquid")->nameKey, "bullet_sakuraPetal_name");
  EXPECT_EQ(dungeonGlobal.allBullet.kinds.size(), 9u);
  EXPECT_EQ(storyGlobal.color_select, 4241140);
}

TEST_F(CoreTest, ComfortAddsTheLayoutAndCapsAfterEachPiece) {
  struct Case {
    const char* name;
    std::vector<const char*> pieces;
    double want;  // -1: the plain sum of the table's values
  };
  // The furniture table's own values decide the sums; the cap case repeats a piece.
  const Case cases[] = {{"empty", {}, 0}, {"one table", {"Furniture_0001"}, -1},
                        {"past the cap", std::vector<const char*>(40, "Furniture_0001"), 100},
                        {"unknown piece adds nothing", {"Furniture_9999"}, 0}};
  for (const Case& c : cases) {
    Value layout = Value::record();
    double sum = 0;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      // A whole entry (every reader leaves out one without its place, cell and direction).
      Value p = Value::record();
      p.rec().set("id", c.pieces[i]);
      p.rec().set("x", 8);
      p.rec().set("y", 24);
      p.rec().set("grid_x", 0);
      p.rec().set("grid_y", 0);
      p.rec().set("dir", 0);
      layout.rec().set("furniture_" + std::to_string(i), p);
      Value v = fw::game::LocalData_get_real(coreGlobal.Localdata_Furniture, Value(c.pieces[i]), Value("Comfort_Value"));
      sum += v.real();
    }
    double want = c.want < 0 ? sum : c.want;
    EXPECT_DOUBLE_EQ(fw::game::layoutComfort(layout), want) << c.name;
  }
  makeGame();
  EXPECT_GT(shopGlobal.ComfortValue, 0);
  EXPECT_LE(shopGlobal.ComfortValue, shopGlobal.ComfortValue_max);
}

TEST_F(CoreTest, FirstStepGoesToTheOpeningOnDayZeroElseToTheRoomWithALockedPlayer) {
  makeGame();
  frames(1);
  EXPECT_EQ(rt.roomName(), "room_opening");

  fw::Runtime rt2;
  fw::Runtime::setCurrent(&rt2);
  rt2.setFixedStep(true);
  for (const char* name : {"room_parent", "room_myroom"}) rt2.addRoom(room(name));
  rt2.start(0);
  coreGlobal.Save->set("GameDays", 3);
  rt2.create<fw::game::obj_time_and_NPCBehaviorPlanning>(0, 0);
  rt2.create<fw::game::obj_game>(0, 0);
  rt2.runFrame();
  EXPECT_EQ(rt2.roomName(), "room_myroom");
  auto* p = rt2.first<fw::game::obj_player>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 144);
  EXPECT_EQ(p->y, 120);
  EXPECT_EQ(p->direction, 0);
  EXPECT_EQ(p->stateName(), "lock");
  rt2.game_end();
  rt2.endFrame();
  fw::Runtime::setCurrent(&rt);
}

TEST_F(CoreTest, TheTownGridIsBuiltOnceFromTheTopLeftPixelOfEachCell) {
  fw::RoomDef huge = room("room_huge", 64, 48);
  fw::LayerDef col;
  col.type = fw::LayerType::Tiles;
  col.name = "Collision";
  col.cols = 4;
  col.rows = 3;
  col.cells.assign(12, 0);
  col.cells[1 * 4 + 2] = 3;  // cell (2, 1)
  huge.layers.push_back(col);
  // A finer layer named alike is not read; the grid reads the first "Collision" layer only.
  rt.addRoom(huge);
  makeGame();
  frames(1);  // the first step sends the run to the opening
  rt.room_goto(rt.findRoom("room_huge"));
  frames(1);
  ASSERT_TRUE(townGlobal.aStarMap_town);
  EXPECT_EQ(townGlobal.aStarMap_town->columns(), 4);
  EXPECT_TRUE(townGlobal.aStarMap_town->isBlocked({2, 1}));
  EXPECT_FALSE(townGlobal.aStarMap_town->isBlocked({1, 1}));
  auto first = townGlobal.aStarMap_town;
  rt.room_goto(rt.findRoom("room_myroom"));
  frames(1);
  rt.room_goto(rt.findRoom("room_huge"));
  frames(1);
  EXPECT_EQ(townGlobal.aStarMap_town, first);  // kept from the first entry
  // A player exists in every room but room_parent.
  EXPECT_TRUE(rt.exists<fw::game::obj_player>());
}

TEST_F(CoreTest, AlarmZeroKeepsTheMenuKeysDeadForThreeFrames) {
  auto* g = makeGame();
  g->pauseable = false;
  g->alarm[0] = 3;
  std::vector<bool> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(g->pauseable);
    frames(1);
  }
  // Armed in frame 0: dead in frames 0, 1, 2; live in the alarm pass of frame 3.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true}));
}

TEST_F(CoreTest, NestedWindowsRestoreThePauseStateOnlyWhenTheLastCloses) {
  makeGame();
  coreGlobal.gamePause = false;
  coreGlobal.timeFlow = true;
  fw::game::modal_open();
  EXPECT_TRUE(coreGlobal.gamePause);
  EXPECT_FALSE(coreGlobal.timeFlow);
  fw::game::modal_open();  // a window over the window
  fw::game::modal_close();
  EXPECT_TRUE(coreGlobal.gamePause);  // the outer one is still open
  fw::game::modal_close();
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_TRUE(coreGlobal.timeFlow);
  fw::game::modal_close();  // an extra close changes nothing
  EXPECT_FALSE(coreGlobal.gamePause);
}

TEST_F(CoreTest, SaveGameWritesEveryKeyAndTheQuestProgress) {
  makeGame();
  rt.create<fw::game::obj_time_and_NPCBehaviorPlanning>(0, 0);
  // Quests: one in progress, one finished, one never started.
  const std::filesystem::path tasks = storage / "task";
  ASSERT_TRUE(fw::files::writeText(tasks / "index.txt", R"({"taskFiles": ["a.json", "b.json", "c.json"]})"));
  ASSERT_TRUE(fw::files::writeText(tasks / "a.json", R"({"id": "quest_a", "initSubQuest": "subTask_3",
      "subQuest": {"subTask_3": {"id": "subTask_3"}}})"));
  ASSERT_TRUE(fw::files::writeText(tasks / "b.json", R"({"id": "quest_b", "initSubQuest": "-2"})"));
  ASSERT_TRUE(fw::files::writeText(tasks / "c.json", R"({"id": "quest_c"})"));
  fw::game::setTaskFolder(tasks);
  rt.create<fw::game::obj_questSystem>(0, 0);
  fw::game::setTaskFolder({});
  dungeonGlobal.defeatBoss = 1;
  coreGlobal.GameDays = 4;
  fw::game::save_game();

  fw::game::SaveFile reread("save");
  ASSERT_TRUE(reread.load());
  EXPECT_EQ(reread.get("GameDays").real(), 4);
  EXPECT_EQ(reread.get("defeatBoss").real(), 1);
  Value progress = reread.get("subQuestNode");
  EXPECT_EQ(progress.get("quest_a").str(), "subTask_3");
  EXPECT_EQ(progress.get("quest_b").real(), -2);
  EXPECT_EQ(progress.get("quest_c").real(), -1);
  EXPECT_EQ(reread.get("UsableIngredients").arr().size(), 13u);
  EXPECT_EQ(reread.keys().size(), 25u);
}

TEST_F(CoreTest, OnlyATileAtACellsTopLeftPixelBlocksIt) {
  // Collision tiles of 8 pixels: a tile at (8, 8) lies inside grid cell (0, 0) but not at its
  // top-left pixel; a tile at (16, 0) is the top-left pixel of grid cell (1, 0).
  fw::RoomDef huge = room("room_huge", 64, 32);
  fw::LayerDef col;
  col.type = fw::LayerType::Tiles;
  col.name = "Collision";
  col.cellW = col.cellH = 8;
  col.cols = 8;
  col.rows = 4;
  col.cells.assign(32, 0);
  col.cells[1 * 8 + 1] = 5;  // pixel (8, 8)
  col.cells[0 * 8 + 2] = 5;  // pixel (16, 0)
  huge.layers.push_back(col);
  rt.addRoom(huge);
  makeGame();
  frames(1);
  rt.room_goto(rt.findRoom("room_huge"));
  frames(1);
  ASSERT_TRUE(townGlobal.aStarMap_town);
  EXPECT_FALSE(townGlobal.aStarMap_town->isBlocked({0, 0}));
  EXPECT_TRUE(townGlobal.aStarMap_town->isBlocked({1, 0}));
}
