// Gathering: scattered resources come back every few days at free positions, trees drop
// their fruit from distinct slots and fill again after their countdown, and fallen fruit
// stays where it landed across room changes. Nothing picked up goes into the backpack.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "game/production/gathering/obj_resource.hpp"
#include "game/production/gathering/par_resourcesPoint.hpp"
#include "game/production/gathering/resource_pickups.hpp"
#include "game/ui/items/item_slot.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/game_sprites.hpp"
#include "tests/support/game_world.hpp"

namespace {

namespace g = fw::game;

// Row 50: a flower every 3 days, 3 at most; 51: a shell of which the table lists only two
// places; 52 a tree's fruit of "coutdown" 2; 53 no sprite.
const char* kTable =
    "ID,coutdown,maxcount,sprite,area,resource,room,positions\n"
    "50,3,3,spr_resource_flower,,,,\n"
    "51,1,5,spr_resource_seashell,,,,\n"
    "52,2,,spr_resource_apple,,,,\n"
    "53,1,2,,,,,\n"
    "60,,,,0,50,room_a,\"16,16|32,16|48,16|64,16:\"\n"
    "61,,,,0,50,room_b,\"16,48|\"\n"
    "62,,,,0,51,room_a,\"100,100|100,100|120,100|12.5,3|\"\n"
    "63,,,,1,50,room_a,\"200,200|\"\n";

class Gathering : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::test::loadGameSprites();
    // The table must be in place before the manager is created below, because its positions are
    // already filled in when the first test reads them.
    g::coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kTable));
    g::uiGlobal.PlayerBackpack = g::emptyItemSlots(18);
    addRooms({"room_a", "room_b"});
    rt.addRoom(fw::test::testRoom("room_c", 640, 640));
    ASSERT_TRUE(rt.start(room("room_a")));
    // Tests go on using this pointer after changing rooms, so the manager has to outlive the room
    // it was made in.
    manager = rt.create<g::obj_resource>(0, 0, "Instances");
  }
  void TearDown() override {
    // The end of the game is asked for and given a frame while the world still exists; only then
    // is the base torn down.
    rt.game_end();
    rt.runFrame();
    GameWorld::TearDown();
  }
  // The change takes effect in the frame that follows, so both steps belong together. Trees and
  // fruit of the room left behind must be looked up or planted again afterwards.
  void go(const char* name) {
    rt.room_goto(room(name));
    rt.runFrame();
  }
  // A resource that has not been put out yet reads as 0.
  int out(const char* id) { return manager->resourceScatteredCount[id]; }
  template <typename T>
  std::vector<T*> all() {
    std::vector<T*> v;
    rt.each<T>([&](T& i) { v.push_back(&i); });
    return v;
  }
  g::obj_resource* manager = nullptr;
};

TEST_F(Gathering, ScatteredResourcesFirstComeAtTheirThirdDayEndAndAreToppedUp) {
  EXPECT_TRUE(manager->resourceScattered.empty()) << "nothing lies out at the start of a run";
  // Positions of the unlocked area only, in row then cell order.
  const auto& flowers = manager->resourcePositions.at("50");
  // Row 60 gives four places in room_a and row 61 one in room_b; row 63 is in area 1 and adds
  // none.
  ASSERT_EQ(flowers.size(), 5u);
  EXPECT_EQ(flowers[4].room, "room_b");
  std::vector<int> counts;
  for (int night = 1; night <= 6; ++night) {
    g::resourceTimer_update();
    counts.push_back(out("50"));
    if (night == 3) {
      // One picked up in its room: two stay out, and its place is free again.
      go("room_b");
      go("room_a");
      auto lying = all<g::obj_resource_scattered>();
      std::vector<g::obj_resource_scattered*> flowersHere;
      for (auto* s : lying)
        if (s->resourceID == "50") flowersHere.push_back(s);
      // Three flowers lie on five places and room_b has just one of them, so at least two are in
      // room_a whatever the draw.
      ASSERT_FALSE(flowersHere.empty());
      flowersHere[0]->interactive_event();
      EXPECT_EQ(out("50"), 2);
      // The count for this night was stored before the pick-up, so it is replaced by the 2 that
      // remain.
      counts.back() = out("50");
    }
  }
  // With a countdown of 3, nights 1 and 2 bring nothing and night 3 puts out three, less the one
  // picked up. The next refill is at night 6 and adds only the missing one.
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 2, 2, 2, 3}));
  // The set drops repeats, so a size of 3 means three different places. The room is part of the
  // key because the same coordinates may occur in two rooms.
  std::set<std::string> keys;
  for (const auto& [room, lying] : manager->resourceScattered)
    for (const auto& [key, s] : lying)
      if (s.id == "50") keys.insert(room + ":" + key);
  EXPECT_EQ(keys.size(), 3u) << "one resource a position";
  EXPECT_EQ(g::uiGlobal.PlayerBackpack, g::emptyItemSlots(18)) << "picking up gives no item";
}

TEST_F(Gathering, ARefillStopsWhenNoFreePositionIsLeft) {
  fw::log::LogCapture log;
  // Calls the refill directly, without waiting for the countdown. Row 62 lists 100,100 twice, and
  // a place already taken must not be used again, so the search has to end at two.
  manager->resource_update("51");  // five wanted, two distinct places listed
  EXPECT_EQ(out("51"), 2);
  EXPECT_EQ(log.count("no free position left"), 1);
  EXPECT_EQ(manager->resourceScattered.at("room_a").count("100,100"), 1u);
}

TEST_F(Gathering, BadRowsAndPositionsAreLeftOutWithADebugLine) {
  fw::log::LogCapture log;
  // The manager has read the table once already; both steps run again with the log captured. They
  // have to start from empty lists, or the rows and places would be counted twice.
  manager->resourceTimer_init();
  manager->resourcePositions_init();
  std::vector<std::string> timed;
  for (const auto& t : manager->resourceTimer) timed.push_back(t.id);
  EXPECT_EQ(timed, (std::vector<std::string>{"50", "51"})) << "52 is a tree's, 53 has no sprite";
  EXPECT_EQ(log.count("row 53 has no sprite"), 1);
  EXPECT_EQ(log.count("\"12.5,3\" is not two whole numbers"), 1);
  // Three, because the repeated 100,100 stays in the list and is sorted out only when resources
  // are placed.
  EXPECT_EQ(manager->resourcePositions.at("51").size(), 3u);
}

class Trees : public Gathering {
 protected:
  // Creates an apple tree whose ID of 4 is handed over with the creation values. The manager keeps
  // the tree's countdown under that ID, so planting again after a room change continues the same
  // tree.
  g::obj_resourcesPoint_appalTree* plant(double x = 320, double y = 320) {
    fw::Record values;
    values.set("ID", 4);
    return static_cast<g::obj_resourcesPoint_appalTree*>(rt.find(rt.instance_create_layer(
        x, y, "Instances", g::obj_resourcesPoint_appalTree::objectIndex(), &values)));
  }
  // Swaps in a table with a single row, whose countdown of 2 times the refill. It leaves maxcount
  // empty, so the number of apples comes from the tree. Call it before planting.
  void makeApples() {
    g::coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(
        fw::files::parseCsv("ID,coutdown,maxcount,sprite\n33,2,,spr_resource_apple\n"));
  }
};

TEST_F(Trees, TheAppleTreeDropsItsThreeApplesFromThreeSlots) {
  makeApples();
  go("room_c");
  auto* tree = plant();
  ASSERT_NE(tree, nullptr);
  // The slots lie 16 pixels apart around the tree's x of 320.
  EXPECT_EQ(tree->fallPosX, (std::vector<double>{304, 320, 336}));
  EXPECT_EQ(tree->hanging, (std::vector<std::pair<double, double>>{{-22, -82}, {22, -71}, {-11, -50}}));
  EXPECT_EQ(tree->count, 3);
  ASSERT_TRUE(rt.exists(tree->crown));
  for (int i = 0; i < 4; ++i) tree->interactive_event();
  const auto fruit = all<g::obj_resource_fixedPosition>();
  ASSERT_EQ(fruit.size(), 3u) << "a fourth shake only squashes the tree";
  std::set<int> slots;
  for (auto* f : fruit) {
    slots.insert(f->fallPosXind);
    // At most 7 pixels off a slot with slots 16 apart, so fruit from neighbouring slots cannot
    // land at the same x.
    EXPECT_LE(std::abs(f->x - tree->fallPosX[static_cast<std::size_t>(f->fallPosXind)]), 7);
    EXPECT_EQ(f->y, 320 - 65);
    // Fruit starts 65 pixels above the tree's position and comes to rest about 14 below it, give
    // or take 5.
    EXPECT_LE(std::abs(f->yEnd - (320 + 14)), 5);
    EXPECT_TRUE(f->falling());
    EXPECT_FALSE(f->InteractiveEvent);
  }
  EXPECT_EQ(slots.size(), 3u);
  EXPECT_EQ(tree->count, 0);
  EXPECT_NE(tree->sprite.x_scale_effect.value, 1) << "squashed";
  // 50 steps at 60 frames a second to land.
  for (int i = 0; i < 50; ++i) rt.runFrame();
  for (auto* f : all<g::obj_resource_fixedPosition>()) {
    EXPECT_FALSE(f->falling());
    EXPECT_EQ(f->y, f->yEnd);
    EXPECT_TRUE(f->InteractiveEvent);
  }
}

TEST_F(Trees, AShakenTreeIsFullAgainTwoDayEndsAfterItsFirstFruit) {
  makeApples();
  go("room_c");
  auto* tree = plant();
  // The first fruit starts the countdown at 2, and the day end below takes it to 1.
  tree->interactive_event();  // day 1
  g::resourceTimer_update();
  go("room_a");
  go("room_c");
  // The tree is not part of the room's definition, so it has to be planted again after each
  // return, with the same ID.
  tree = plant();
  EXPECT_EQ(tree->count, 2) << "the tree keeps its slots across rooms";
  tree->interactive_event();
  tree->interactive_event();  // day 2: the countdown is not restarted
  EXPECT_EQ(manager->resourcePointTimer.at(4).countdown, 1);
  // This day end takes the countdown from 1 to 0 and fills the tree, which shows when it is
  // planted once more.
  g::resourceTimer_update();
  go("room_a");
  go("room_c");
  EXPECT_EQ(plant()->count, 3);
}

TEST_F(Trees, FallenFruitStaysWhereItLandsAcrossRoomChanges) {
  makeApples();
  go("room_c");
  auto* tree = plant();
  tree->interactive_event();
  // 60 frames are more than the 50 that a fall needs, so the first apple is on the ground before
  // the second is shaken loose.
  for (int i = 0; i < 60; ++i) rt.runFrame();
  tree->interactive_event();
  rt.runFrame();  // the second is still falling when the player leaves
  std::vector<std::pair<double, double>> landing;
  // Takes yEnd and not y, because the second apple is still in the air. After the return both must
  // lie at this height without falling the rest of the way.
  for (auto* f : all<g::obj_resource_fixedPosition>()) landing.emplace_back(f->x, f->yEnd);
  go("room_a");
  ASSERT_EQ(manager->resourceFixed.at("room_c").size(), 2u);
  go("room_c");
  EXPECT_FALSE(manager->resourceFixed.count("room_c")) << "the room's entry goes once its fruit is back";
  std::vector<std::pair<double, double>> back;
  for (auto* f : all<g::obj_resource_fixedPosition>()) {
    EXPECT_FALSE(f->falling());
    back.emplace_back(f->x, f->y);
  }
  EXPECT_EQ(back, landing);
  all<g::obj_resource_fixedPosition>()[0]->interactive_event();
  EXPECT_EQ(g::uiGlobal.PlayerBackpack, g::emptyItemSlots(18));
}

TEST_F(Trees, ATreeWithFewerHangingPlacesThanFruitsCarriesOnlyThose) {
  makeApples();
  go("room_c");
  fw::log::LogCapture log;
  fw::Record values;
  // The parent object is created directly, so the fruit count, the places and the resource ID that
  // a particular tree would bring are passed in. The text holds two x,y pairs closed by colons, so
  // the limit of 3 is lowered to 2 and logged once.
  values.set("maxCount", 3);
  values.set("onTreePos", "0,-10:4,-12:");
  values.set("resourceID", "33");
  auto* tree = static_cast<g::par_resourcesPoint*>(
      rt.find(rt.instance_create_layer(100, 100, "Instances", g::par_resourcesPoint::objectIndex(), &values)));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->maxCount, 2);
  EXPECT_EQ(tree->count, 2);
  EXPECT_EQ(log.count("2 hanging places for 3 fruits"), 1);
}

}  // namespace
