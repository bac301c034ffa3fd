// What a dying enemy leaves and what its death does to its room: the soul pickup by Souls,
// the health and ingredient draws, ingredients only with a dropped sprite, the last enemy
// clearing its room and opening its gates, the boss that drops nothing, and an enemy
// without a room.
#include <gtest/gtest.h>

#include "engine/files/csv.hpp"
#include "game/core/globals.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/enemies/base/enemy_drops.hpp"
#include "game/dungeon/world/generator/obj_randomDungeon.hpp"
#include "game/dungeon/world/run/obj_gate.hpp"
#include "game/shop/shop_globals.hpp"
#include "tests/game/dungeon/enemy_world.hpp"

namespace g = fw::game;
namespace d = fw::game::dungeon;

// Gives a fighting-free world in which each enemy is destroyed directly, so the counts of pickups
// come from the death code alone. The ingredient table and the usable list are set up together,
// because a drop needs both an ID in the list and a sprite in the table.
class EnemyDrops : public fw::test::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    // Two of the three rows name a DroppedSprite. Ingredient_0000 leaves it empty, which is what
    // makes it usable in the shop yet unfit to drop.
    g::coreGlobal.Localdata_BeveragesShop_Ingredient = std::make_shared<const fw::files::CsvTable>(
        fw::files::parseCsv("ID,Name,ItemID,DroppedSprite\n"
                            "Ingredient_0000,cup,Items_0220,\n"
                            "Ingredient_0003,pearls,Items_0100,spr_ingredient_dropped_boba\n"
                            "Ingredient_0007,matcha,Items_0202,spr_ingredient_dropped_sago\n",
                            "BeveragesShop_Ingredient.csv"));
    // All three are listed, so the row without a sprite is a real candidate that the draw has to
    // pass over.
    g::shopGlobal.usableIngredients = {"Ingredient_0000", "Ingredient_0003", "Ingredient_0007"};
  }
  int count(const char* name) { return rt.count(fw::objects().findQuiet(name)); }
  // The pickups the drops made (by name, with their creation values).
  std::vector<fw::Instance*> pickups(const char* name) {
    // The pointers are borrowed from the runtime and hold only as long as the pickups are not
    // destroyed.
    std::vector<fw::Instance*> out;
    rt.forEach(fw::objects().findQuiet(name), [&](fw::Instance& i) { out.push_back(&i); });
    return out;
  }
};

TEST_F(EnemyDrops, ASoulPickupOnlyForPositiveSouls) {
  struct Case {
    double souls;
    int pickups;
  };
  for (Case c : {Case{-1, 0}, Case{0, 0}, Case{5, 1}}) {
    // The cases share one world, so a pickup left by an earlier case would be counted again in the
    // next one.
    for (fw::InstanceId id : rt.all(fw::objects().findQuiet("obj_souls"))) rt.destroy(id);
    auto* e = makeEnemy(120, 140);
    e->Souls = c.souls;
    e->instance_destroy();
    ASSERT_EQ(count("obj_souls"), c.pickups) << "Souls " << c.souls;
    if (c.pickups) {
      // The ASSERT above has already proved that a pickup exists, so front() never meets an empty
      // vector here.
      fw::Instance* p = pickups("obj_souls").front();
      // The 5 is the Souls value of the one case that expects a pickup; another positive case
      // would need its own number here.
      EXPECT_EQ(p->getVar("souls").real(), 5) << "one pickup worth all the souls";
      EXPECT_EQ(p->x, 120);
      EXPECT_EQ(p->y, 140);
    }
  }
}

TEST_F(EnemyDrops, AboutThirtyInAHundredLeaveHealthAndHalfAnIngredientWithADroppedSprite) {
  // A fixed seed makes the draws repeat from run to run, so the tolerances below either hold each
  // time or fail each time.
  fw::randomStreams().reseed(20261228);
  const int kills = 4000;
  for (int i = 0; i < kills; ++i) makeEnemy(100, 100)->instance_destroy();
  const double health = count("obj_restore") / double(kills), ingredient = count("obj_item_ingredient") / double(kills);
  // With 4000 kills the spread of a 30 percent chance is about 0.007, so 0.03 leaves roughly four
  // standard deviations: 1080 to 1320 pickups pass.
  EXPECT_NEAR(health, 0.30, 0.03);
  EXPECT_NEAR(ingredient, 0.50, 0.03);
  int matcha = 0;
  for (fw::Instance* p : pickups("obj_item_ingredient")) {
    const std::string id = p->getVar("ingredientID").str();
    ASSERT_NE(id, "Ingredient_0000") << "never one without a dropped sprite";
    // The comparison adds 1 or 0. About 2000 ingredients are expected, split between the two IDs
    // that have a sprite, hence the share of one half below.
    matcha += id == "Ingredient_0007";
  }
  EXPECT_NEAR(matcha / double(count("obj_item_ingredient")), 0.5, 0.05) << "evenly among those that may drop";
}

TEST_F(EnemyDrops, NoDroppableIngredientMeansNoDropAndNoHang) {
  // The list is not empty but holds nothing that can drop, so a draw repeated until it finds a
  // sprite would never end. With 200 kills the ingredient chance is practically certain to come up
  // many times.
  g::shopGlobal.usableIngredients = {"Ingredient_0000"};
  for (int i = 0; i < 200; ++i) makeEnemy(100, 100)->instance_destroy();
  EXPECT_EQ(count("obj_item_ingredient"), 0);
  // The empty list is the other edge: there is no entry to pick at all. The count below still
  // covers the 200 earlier kills as well.
  g::shopGlobal.usableIngredients.clear();
  makeEnemy(100, 100)->instance_destroy();
  EXPECT_EQ(count("obj_item_ingredient"), 0);
}

// Adds a generator with two rooms, so a test can watch one room change while the other must stay
// as it was.
class EnemyRooms : public EnemyDrops {
 protected:
  void SetUp() override {
    EnemyDrops::SetUp();
    gen = rt.create<g::obj_randomDungeon>(0, 0);
    gen->roomList.resize(2);
    // Both rooms start out fighting, so a later kRoomCleared can only come from the deaths in the
    // test.
    for (g::DungeonRoom& r : gen->roomList) r.roomState = d::kRoomFighting;
  }
  g::obj_gate* gate(int room) {
    fw::Record v;
    // The room goes in as a creation value, so the gate already has it while it is being created.
    v.set("contRoom", room);
    auto* gt = rt.create<g::obj_gate>(0, 0, "Instances", &v);
    gt->setShut(true);
    return gt;
  }
  // Links enemy and room both ways: contRoom tells the enemy its room, and enemyList tells the
  // room who still holds it. The index is not checked, so room must be 0 or 1.
  template <typename T = fw::test::TestEnemy>
  T* enemyIn(int room) {
    T* e = makeEnemy<T>(100, 100);
    e->contRoom = room;
    gen->roomList[static_cast<std::size_t>(room)].enemyList.push_back(e->id());
    return e;
  }
  g::obj_randomDungeon* gen = nullptr;
};

TEST_F(EnemyRooms, TheLastEnemyClearsItsRoomAndOpensOnlyItsGates) {
  g::obj_gate* a = gate(0);
  // Two gates on the same room show that clearing it opens all of its gates and not just the first
  // one found.
  g::obj_gate* b = gate(0);
  g::obj_gate* other = gate(1);
  auto* first = enemyIn(0);
  auto* last = enemyIn(0);
  enemyIn(1);
  // One enemy is still listed after this death, so the room must go on fighting with its gates
  // shut.
  first->instance_destroy();
  EXPECT_EQ(gen->roomList[0].roomState, d::kRoomFighting);
  EXPECT_TRUE(a->Collider);
  last->instance_destroy();
  EXPECT_EQ(gen->roomList[0].roomState, d::kRoomCleared);
  EXPECT_FALSE(a->Collider);
  EXPECT_FALSE(b->Collider);
  EXPECT_TRUE(other->Collider) << "another room's gate stays shut";
  EXPECT_EQ(gen->roomList[1].roomState, d::kRoomFighting);
  // clearRooms counts rooms and enemyDefeat counts deaths: two kills in room 0 give 1 and 2.
  EXPECT_EQ(g::dungeonGlobal.clearRooms, 1);
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, 2);
}

TEST_F(EnemyRooms, ABossDropsNothingButClearsItsRoom) {
  fw::randomStreams().reseed(7);
  // Fifty deaths make the zero below telling: at a plain enemy's chances they would leave about 15
  // health pickups and 25 ingredients, and Souls of 40 would leave a soul pickup each time.
  for (int i = 0; i < 50; ++i) {
    auto* boss = enemyIn<fw::test::TestBoss>(0);
    boss->Souls = 40;
    boss->instance_destroy();
  }
  EXPECT_EQ(count("obj_souls") + count("obj_restore") + count("obj_item_ingredient"), 0);
  EXPECT_EQ(gen->roomList[0].roomState, d::kRoomCleared);
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, 50);
}

TEST_F(EnemyRooms, AnEnemyWithoutARoomOrOutsideTheListChangesOnlyTheCounters) {
  gate(0);
  enemyIn(0);
  auto* stray = makeEnemy(100, 100);  // contRoom -4
  auto* unlisted = makeEnemy(100, 100);
  // The enemy names room 0 but is not in its enemyList, so its death must not count as the room's
  // last.
  unlisted->contRoom = 0;
  EXPECT_EQ(g::dungeonGlobal.enemyCount, 3);
  stray->instance_destroy();
  unlisted->instance_destroy();
  // Three were made and two have died. The counters follow enemies with or without a room, while
  // the room state follows the list.
  EXPECT_EQ(g::dungeonGlobal.enemyCount, 1);
  EXPECT_EQ(g::dungeonGlobal.enemyDefeat, 2);
  EXPECT_EQ(gen->roomList[0].roomState, d::kRoomFighting) << "the listed enemy still holds the room";
  EXPECT_EQ(g::dungeonGlobal.clearRooms, 0);
}
