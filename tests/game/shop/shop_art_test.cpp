// The business room with the game's own sprites: tables block the guests' grid by their
// picture's extents, turned with the table, and chairs never block; names that lead nowhere
// in the tables are a debug line each and nothing else.
#include "engine/core/log.hpp"
#include "game/shop/business/obj_furniture_beveragesShop.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/business/service_rules.hpp"
#include "tests/game/shop/shop_world.hpp"
#include "tests/support/game_sprites.hpp"

using namespace fw::game;

namespace {

class ShopArt : public shoptest::ShopWorld {
 protected:
  void SetUp() override {
    ShopWorld::SetUp();
    fw::test::loadGameSprites();
  }
  void layTable(int dir) {
    fw::Value piece = fw::Value::record();
    piece.rec().set("id", "Furniture_0002");
    piece.rec().set("x", 176);
    piece.rec().set("y", 24);
    piece.rec().set("grid_x", 10);
    piece.rec().set("grid_y", 0);
    piece.rec().set("dir", dir);
    shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
    shopGlobal.FurnitureData_beveragesShop.rec().set("furniture_0", piece);
  }
  bool blocked(int c, int r) { return businessDay.aStarMap_beveragesShop.isBlocked({c, r}); }
};

TEST_F(ShopArt, ATableBlocksItsTopAndATurnedOneItsTurnedTop) {
  layTable(0);  // a 32 x 16 top at (192, 136): columns 22..25, rows 16..17
  enterShop();
  EXPECT_TRUE(blocked(22, 16));
  EXPECT_TRUE(blocked(25, 17));
  EXPECT_FALSE(blocked(21, 16));
  EXPECT_FALSE(blocked(22, 15));
  EXPECT_FALSE(blocked(22, 18));
  EXPECT_TRUE(businessDay.aStarMap_beveragesShop_employee.isBlocked({22, 16}));
  rt.destroy(controller->id());
  rt.destroyObject(obj_furniture_beveragesShop::objectIndex());
  layTable(90);  // turned: 16 x 32, columns 23..24, rows 15..18
  controller = rt.create<obj_beveragesShop_controller>(0, 0, "Instances");
  EXPECT_TRUE(blocked(23, 15));
  EXPECT_TRUE(blocked(24, 18));
  EXPECT_FALSE(blocked(22, 16));
  EXPECT_FALSE(blocked(25, 16));
}

TEST_F(ShopArt, ChairsMarkTheirCellButLeaveThePathsOpen) {
  shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
  fw::Value chair = fw::Value::record();
  chair.rec().set("id", "Furniture_0200");
  chair.rec().set("x", 40);
  chair.rec().set("y", 8);
  chair.rec().set("grid_x", 2);
  chair.rec().set("grid_y", 0);
  chair.rec().set("dir", 270);
  shopGlobal.FurnitureData_beveragesShop.rec().set("furniture_0", chair);
  enterShop();
  EXPECT_TRUE(controller->chair_map.get(2, 0, fw::kNoInstance).valid());
  EXPECT_FALSE(controller->chair_map.get(3, 0, fw::kNoInstance).valid());
  EXPECT_FALSE(blocked(7, 15));  // (56, 120), under the chair
}

TEST_F(ShopArt, NamesThatLeadNowhereAreADebugLineEach) {
  enterShop();
  fw::log::LogCapture cap;
  // A recipe that is no menu row: no consumables, no picture, no price.
  EXPECT_TRUE(recipeConsumables("Beverage_Menu_9999").empty());
  EXPECT_EQ(recipePicture("Beverage_Menu_9999"), "");
  EXPECT_DOUBLE_EQ(recipePrice("Beverage_Menu_9999"), 0);
  // A picture the sprite set lacks.
  EXPECT_EQ(spriteOf("spr_menu_nothing_like_it"), -4);
  // A reputation level without its row: no follow-ups and no seat extra.
  shopGlobal.Reputation_level_beveragesShop = 9;
  const ReputationRow r = reputationRow();
  EXPECT_DOUBLE_EQ(r.twoCustomers, 0);
  EXPECT_DOUBLE_EQ(r.takeSeatExtra, 0);
  EXPECT_GE(cap.lines().size(), 4u);
  // A plan slot naming no recipe leaves the day orderable only by its count.
  shopGlobal.optionalRecipe = {fw::Value::array({"Beverage_Menu_9999", 2})};
  EXPECT_TRUE(enoughIngredients());
  EXPECT_EQ(businessDay.recipeIndexs, std::vector<int>{0});
}

}  // namespace
