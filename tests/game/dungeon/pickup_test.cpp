// The run's pickups: drops that bounce, slide against walls and fly to the player once near;
// ingredients (a full backpack too), health only for a hurt player, souls from anywhere;
// everything held by a hit-stop; rows that cannot make a drop.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/files/csv.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/globals.hpp"
#include "game/core/persistence/local_data.hpp"
#include "game/dungeon/world/run/obj_item_ingredient.hpp"
#include "game/dungeon/world/run/obj_restore.hpp"
#include "game/dungeon/world/run/obj_souls.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/game/dungeon/player_world.hpp"

namespace g = fw::game;

namespace {

// Steps real drops frame by frame around a player at (200, 200) and checks how they move, when
// they are drawn in and what collecting them changes. The fixture loads the ingredient and item
// tables through this helper, which reads from FW_SOURCE_DIR or else the working directory, and
// starts with an empty backpack. Tests of the flight first take the bounce and slide out of a
// drop, so that its distance to the player is exact. The results are read from the shared globals:
// backpack, souls and the run's list of ingredients.
g::DataTable table(const std::string& file) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  std::ifstream in(std::string(src ? src : ".") + "/data/" + file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(text.str(), file));
}

}  // namespace

class Pickups : public fw::test::PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    // The tables must be in place before a drop is made, because create_item_ingredient takes the
    // item and the picture from the ingredient's row.
    g::coreGlobal.Localdata_BeveragesShop_Ingredient = table("BeveragesShop_Ingredient.csv");
    g::coreGlobal.Localdata_Items = table("Items.csv");
    g::uiGlobal.PlayerBackpack = g::emptyItemSlots(18);
    player = makeDungeonPlayer(200, 200);
  }
  // A drop lying still at (x, y): no bounce, no slide.
  template <typename Drop>
  Drop* still(Drop* d) {
    // A fatal gtest assertion needs a function returning void, so a missing drop is raised as an
    // exception, which fails the test before the pointer is used.
    if (!d) throw std::runtime_error("no drop was made");
    d->z = d->zspeed = 0;
    d->moveSpeed = 0;
    return d;
  }
  g::obj_item_ingredient* ingredient(double x, double y, const char* id = "Ingredient_0003") {
    return rt.get<g::obj_item_ingredient>(g::create_item_ingredient(x, y, id));
  }
  int toasts() { return rt.count(fw::objects().findQuiet("par_notification")); }

  g::obj_player_dungeonGame* player = nullptr;
};

TEST_F(Pickups, ADropPopsUpBouncesAndComesToRest) {
  auto* d = rt.get<g::obj_restore>(g::create_restore(600, 600));
  // Without a slide the drop stays on its spot, and just the height z changes.
  d->moveSpeed = 0;
  double highest = 0;
  int landings = 0;
  double last = d->z;
  for (int i = 0; i < 60; ++i) {
    frame();
    highest = std::max(highest, d->z);
    if (d->z > last && last < 2) ++landings;  // on its way up again from near the floor
    last = d->z;
  }
  EXPECT_GT(highest, 8) << "it rises before it falls";
  EXPECT_GE(landings, 1) << "it bounces at least once";
  EXPECT_EQ(d->z, 0);
  EXPECT_EQ(d->zspeed, 0);
}

TEST_F(Pickups, ASlideSlowsByTwoHundredthsAStepAndStopsAtAWall) {
  auto* open = rt.get<g::obj_restore>(g::create_restore(600, 600));
  open->direction = 0;
  // The bounce is taken out but moveSpeed keeps its starting value of 1. Losing 0.02 a step, it
  // reaches 0 after 50 steps, so 60 frames cover the whole slide of 0.02 * 1275 = 25.5 pixels.
  open->z = open->zspeed = 0;
  frames(60);
  EXPECT_NEAR(open->x, 600 + 25.5, 1e-6) << "1 + 0.98 + ... + 0.02";
  EXPECT_EQ(open->moveSpeed, 0);
  wall(40, 30);  // x 640 .. 655
  auto* walled = rt.get<g::obj_restore>(g::create_restore(630, 488));
  walled->direction = 0;
  walled->z = walled->zspeed = 0;
  frames(60);
  // Unhindered, the slide would end at 630 + 25.5 = 655.5, so a drop whose right edge, at x + 4,
  // is still short of 640 was held by the wall.
  EXPECT_LT(walled->x + 4, 640) << "stopped by the wall, not through it";
}

TEST_F(Pickups, OnlyDropsWithinFiftyPixelsAreDrawnAndThenFlyThroughWalls) {
  auto* near = still(ingredient(240, 196));  // 40 from the body centre
  auto* far = still(ingredient(200, 260));   // 64 away
  // The ids are taken while both drops exist: a collected drop is destroyed, and its pointer must
  // not be read after that.
  const fw::InstanceId nearId = near->id(), farId = far->id();
  // These cells cover x 208 to 239 and y 192 to 207, right across the straight path from the drop
  // at x 240 to the player at x 200.
  for (int c = 13; c <= 14; ++c) wall(c, 12);  // a wall between the near one and the player
  frame();
  EXPECT_TRUE(near->attract);
  EXPECT_FALSE(far->attract);
  EXPECT_NEAR(near->attractSpd, 0.05, 1e-9);
  frames(40);
  EXPECT_FALSE(rt.exists(nearId)) << "flew through the wall and was collected";
  EXPECT_TRUE(rt.exists(farId));
  EXPECT_EQ(far->x, 200) << "it waits where it lies";
}

TEST_F(Pickups, AnIngredientGoesIntoTheBackpackWithItsToastAndOntoTheRunsList) {
  auto* d = still(ingredient(200, 200));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_ingredient_dropped_boba"));
  EXPECT_EQ(d->image_xscale, 0.75);
  const fw::InstanceId dId = d->id();
  frame();
  EXPECT_FALSE(rt.exists(dId)) << "one that falls on the player is taken at once";
  // The backpack holds the item id from the ingredient's row, while the run's list below keeps the
  // ingredient id itself.
  EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, "Items_0100"), 1);
  EXPECT_EQ(toasts(), 1);
  ASSERT_EQ(g::dungeonGlobal.dungeonGetIngredients.size(), 1u);
  EXPECT_EQ(g::dungeonGlobal.dungeonGetIngredients[0], "Ingredient_0003");
}

TEST_F(Pickups, WithAFullBackpackAnIngredientStaysOnTheFloorAndNothingIsCounted) {
  // Every slot is taken by a full stack of another item, so Items_0100 finds neither an empty slot
  // nor a stack to join.
  for (auto& slot : g::uiGlobal.PlayerBackpack) slot = {"Items_0200", 99};
  const g::ItemSlots before = g::uiGlobal.PlayerBackpack;
  auto* d = still(ingredient(210, 200));
  const fw::InstanceId dId = d->id();
  frames(30);
  ASSERT_TRUE(rt.exists(dId));
  EXPECT_FALSE(d->attract);
  EXPECT_EQ(d->x, 210) << "not drawn to the player";
  EXPECT_EQ(g::uiGlobal.PlayerBackpack, before);
  EXPECT_EQ(toasts(), 0);
  EXPECT_TRUE(g::dungeonGlobal.dungeonGetIngredients.empty());
  // Room again: it comes.
  g::uiGlobal.PlayerBackpack[5] = {};
  // Room is looked for again while the drop lies there, so freeing one slot is enough to start the
  // flight without making a new drop.
  frames(30);
  EXPECT_FALSE(rt.exists(dId));
  EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, "Items_0100"), 1);
}

TEST_F(Pickups, ARowThatCannotMakeADropMakesNoneAndTakesNothing) {
  // The bad rows fail in different ways: 0100 has no item, 0101 names a picture that does not
  // exist, and 9999 has no row. 0102 lacks just the dropped picture, which its icon replaces. The
  // next test's SetUp loads the full table again.
  g::coreGlobal.Localdata_BeveragesShop_Ingredient = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Name,ItemID,Sprite_Icon,DroppedSprite\n"
      "Ingredient_0003,ingredient_boba,Items_0100,,spr_ingredient_dropped_boba\n"
      "Ingredient_0100,ingredient_x,,,spr_ingredient_dropped_boba\n"
      "Ingredient_0101,ingredient_y,Items_0100,,spr_no_such_picture\n"
      "Ingredient_0102,ingredient_z,Items_0100,spr_ingredient_dropped_sago,\n"));
  const int drops = g::par_item_drop::objectIndex();
  for (const char* bad : {"Ingredient_0100", "Ingredient_0101", "Ingredient_9999"}) {
    EXPECT_EQ(g::create_item_ingredient(300, 300, bad), fw::kNoInstance) << bad;
    frame();
    EXPECT_EQ(rt.count(drops), 0) << bad;
  }
  auto* icon = ingredient(300, 300, "Ingredient_0102");
  ASSERT_NE(icon, nullptr) << "without a dropped picture the icon stands in";
  EXPECT_EQ(icon->sprite_index, fw::assets().findQuiet(fw::AssetKind::Sprite, "spr_ingredient_dropped_sago"));
}

TEST_F(Pickups, AHealthDropComesOnlyToAHurtPlayerAndNeverHealsPastTheMaximum) {
  auto* d = still(rt.get<g::obj_restore>(g::create_restore(230, 200)));
  const fw::InstanceId dId = d->id();
  frames(30);
  EXPECT_TRUE(rt.exists(dId));
  EXPECT_FALSE(d->attract) << "a player at full health leaves it lying";
  // Half a point below the maximum of 20 already counts as hurt; the drop's 1 point would give
  // 20.5, so the cap decides the result.
  player->Health = 19.5;
  frame();
  EXPECT_TRUE(d->attract);
  frames(40);
  EXPECT_FALSE(rt.exists(dId));
  EXPECT_EQ(player->Health, 20) << "+1, capped at 20";
  // One on its way stops where it is when the player is healed meanwhile.
  auto* second = still(rt.get<g::obj_restore>(g::create_restore(240, 200)));
  player->Health = 10;
  // Few enough frames that the drop is still on its way when the player is healed.
  frames(5);
  ASSERT_TRUE(second->attract);
  const double speed = second->attractSpd;
  player->Health = 20;
  frame();
  EXPECT_FALSE(second->attract);
  const double x = second->x;
  frames(5);
  EXPECT_EQ(second->x, x);
  EXPECT_EQ(second->attractSpd, speed) << "kept for the next start";
}

TEST_F(Pickups, SoulsFromAnywhereInTheRoomReachThePlayerThroughWalls) {
  // Starting from 7 tells the two totals apart: souls grows to 7 + 3 + 2 = 12, while getSouls
  // counts the 5 collected in this run.
  g::uiGlobal.souls = 7;
  for (int c = 0; c < 64; ++c) wall(c, 20);  // a wall right across the room
  g::create_souls(900, 900, 3);
  // Both drops start below the wall, which covers y 320 to 335, and far beyond the fifty pixels
  // that limit other drops, so they must cross it to reach the player.
  g::create_souls(40, 800, 2);
  frames(400);
  EXPECT_EQ(rt.count(g::obj_souls::objectIndex()), 0);
  EXPECT_EQ(g::uiGlobal.souls, 12);
  EXPECT_EQ(g::dungeonGlobal.getSouls, 5);
}

TEST_F(Pickups, AHitStopHoldsEveryPickupStill) {
  // Neither pickup is stilled here: the drop keeps its pop and slide and the soul its pull to the
  // player, so there is motion for the pause to hold back.
  auto* d = rt.get<g::obj_restore>(g::create_restore(600, 600));
  auto* s = rt.get<g::obj_souls>(g::create_souls(400, 400, 1));
  const double z = d->z, dx = d->x, sx = s->x;
  g::coreGlobal.gamePause = true;
  frames(20);
  EXPECT_EQ(d->z, z);
  EXPECT_EQ(d->x, dx);
  EXPECT_EQ(s->x, sx);
  EXPECT_EQ(s->image_speed, 0) << "its animation holds";
}

TEST_F(Pickups, WithoutAPlayerTheFlightsSpeedFallsBackToNothing) {
  auto* d = still(rt.get<g::obj_restore>(g::create_restore(230, 200)));
  player->Health = 10;
  frames(5);
  ASSERT_GT(d->attractSpd, 0);
  // Losing the player differs from healing one: there the drop keeps its speed for the next start,
  // here a single frame sets it to 0. The player pointer must not be used from here on.
  rt.destroy(player->id());
  frame();
  EXPECT_EQ(d->attractSpd, 0);
}
