// The business day in its room: seats from the saved layout, the lines, the cart, the
// waiter's choice, the topping carousel and the settlement at the day's end.
#include <algorithm>

#include "engine/core/log.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_0_pendingTable.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/obj_furniture_beveragesShop.hpp"
#include "game/shop/business/obj_ingredientsBox.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/shop/settlement/settlement_setup.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/business/shop_layout.hpp"
#include "game/shop/business/shop_travel.hpp"
#include "game/shop/business/stations.hpp"
#include "game/story/quest/quest_registry.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "tests/game/shop/shop_world.hpp"

using namespace fw::game;
using S = obj_beveragesShop_customer::State;

namespace {

fw::Value piece(const char* id, double x, double y, int gx, int gy, int dir) {
  fw::Value r = fw::Value::record();
  r.rec().set("id", id);
  r.rec().set("x", x);
  r.rec().set("y", y);
  r.rec().set("grid_x", gx);
  r.rec().set("grid_y", gy);
  r.rec().set("dir", dir);
  return r;
}

class BusinessDayTest : public shoptest::ShopWorld {};

TEST_F(BusinessDayTest, TheDefaultLayoutGivesTenSeatsOnItsChairs) {
  shopGlobal.FurnitureData_beveragesShop = newGameShopLayout();
  enterShop();
  EXPECT_EQ(businessDay.Seats.size(), 10u);
  std::vector<std::pair<int, int>> chairs;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 13; ++i)
      if (controller->chair_map.get(i, j, fw::kNoInstance).valid()) chairs.emplace_back(i, j);
  const std::vector<std::pair<int, int>> want{{2, 0}, {5, 0}, {8, 0}, {10, 0}, {11, 0},
                                              {2, 2}, {5, 2}, {8, 2}, {10, 2}, {11, 2}};
  EXPECT_EQ(chairs, want);
  // The first table's two seats: above it facing down, below it facing up.
  EXPECT_EQ(businessDay.Seats[0], (Seat{56, 120, 3}));
  EXPECT_EQ(businessDay.Seats[1], (Seat{56, 152, 1}));
}

TEST_F(BusinessDayTest, ATurnedTableSeatsOnlyWhereChairsStand) {
  fw::Value layout = fw::Value::record();
  // A 1 x 3 table turned a quarter: its seats move to its left and right.
  layout.rec().set("furniture_0", piece("Furniture_0001", 56, 24, 2, 1, 90));
  layout.rec().set("furniture_1", piece("Furniture_0200", 40, 24, 2, 1, 0));  // left of it
  shopGlobal.FurnitureData_beveragesShop = layout;
  enterShop();
  ASSERT_EQ(businessDay.Seats.size(), 1u);
  EXPECT_EQ(businessDay.Seats[0], (Seat{56, 136, 4}));
}

TEST_F(BusinessDayTest, BadSeatEntriesAndUnknownPiecesAreLeftOutWithADebugLine) {
  // A table whose Seat cell mixes good entries with a short one and one that is no number.
  coreGlobal.Localdata_Furniture = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(
      "ID,Type,Sprite,CollisionSprite,Furniture_Width,Furniture_Height,Seat\n"
      "Furniture_0001,Table,spr_furniture_0001,spr_furniture_0001_collision,1,3,\"0,-1,3|0,1|x,1,1|0,1,1\"\n"
      "Furniture_0200,Chair,spr_furniture_0200,spr_furniture_0200_collision,1,1,\n",
      "furniture"));
  fw::Value layout = fw::Value::record();
  layout.rec().set("furniture_0", piece("Furniture_0001", 40, 24, 2, 0, 0));
  layout.rec().set("furniture_1", piece("Furniture_0200", 40, 8, 2, 0, 270));
  layout.rec().set("furniture_2", piece("Furniture_0200", 40, 40, 2, 2, 90));
  layout.rec().set("furniture_3", piece("Furniture_9999", 88, 24, 5, 0, 0));  // no such row
  shopGlobal.FurnitureData_beveragesShop = layout;
  fw::log::LogCapture cap;
  enterShop();
  EXPECT_EQ(businessDay.Seats, (std::vector<Seat>{{56, 120, 3}, {56, 152, 1}}));
  int lines = 0;
  for (const std::string& l : cap.lines())
    lines += l.find("Seat entry") != std::string::npos || l.find("Furniture_9999") != std::string::npos;
  EXPECT_EQ(lines, 3);
}

TEST_F(BusinessDayTest, TheWaitLineMovesUpThirtyPixelsApart) {
  enterShop();
  std::vector<obj_beveragesShop_customer*> line;
  for (int i = 0; i < 5; ++i) {
    line.push_back(guest("Beverage_Menu_0000", 5));
    line.back()->setState(S::queue_wait);
  }
  std::vector<double> spots;
  for (auto* c : line) spots.push_back(c->queueX);
  EXPECT_EQ(spots, (std::vector<double>{84, 112, 140, 168, 196}));
  EXPECT_FALSE(line[4]->patiently);
  EXPECT_DOUBLE_EQ(line[4]->waitTimer, 900);
  cus_endWaiting(*line[0]);
  spots.clear();
  for (int i = 1; i < 5; ++i) spots.push_back(line[static_cast<std::size_t>(i)]->queueX);
  EXPECT_EQ(spots, (std::vector<double>{84, 114, 144, 174}));
  // The fifth moved into the first four: patient, with a fresh 30 s once it arrives.
  EXPECT_TRUE(line[4]->patiently);
  EXPECT_DOUBLE_EQ(line[4]->waitTimer, 1800);
  EXPECT_FALSE(line[4]->startWait);
  EXPECT_TRUE(line[0]->is(S::exit));
}

TEST_F(BusinessDayTest, TheCartFillsRowByRowAndGivesTheSameDrinkBack) {
  enterShop();
  auto* cart = rt.create<obj_beveragesShop_0_pendingTable>(60, 100, "Instances");
  const std::vector<std::string> milkTea{"Ingredient_0000", "Ingredient_0002", "Ingredient_0001"};
  auto carry = [&] {
    businessDay.carryIngredients = milkTea;
    businessDay.ingredientSpr = controller->get_ingredientSpr();
  };
  for (int i = 0; i < 6; ++i) {
    carry();
    ASSERT_TRUE(cart->putDown());
  }
  std::vector<int> filled;
  for (std::size_t i = 0; i < 6; ++i) filled.push_back(businessDay.pendingTable[i] ? 1 : 0);
  EXPECT_EQ(filled, (std::vector<int>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(businessDay.cart(0, 0)->id, "Beverage_Menu_0000");
  carry();
  EXPECT_FALSE(cart->putDown());  // full: the drink stays in hand
  EXPECT_EQ(businessDay.carryIngredients, milkTea);
  // Take (1, 0) back through the slot menu: Right, then Interact.
  businessDay.carryIngredients.clear();
  businessDay.cart(1, 0)->ingredients = {"Ingredient_0000", "Ingredient_0001", "Ingredient_0002"};
  cart->interactive_event();
  EXPECT_TRUE(cart->menu);
  rt.runFrame();  // the opening press is not read
  cart->selectedX = 1;
  cart->menuOpened = false;
  businessDay.carryIngredients.clear();
  // Take it by hand as the menu does and put another into the free cell.
  auto& cell = businessDay.cart(1, 0);
  businessDay.carryIngredients = cell->ingredients;
  businessDay.ingredientSpr = cell->sprite;
  businessDay.finishProduct = true;
  cell.reset();
  EXPECT_EQ(businessDay.firstFreeCell(), 1);
  ASSERT_TRUE(cart->putDown());
  EXPECT_EQ(businessDay.cart(1, 0)->ingredients,
            (std::vector<std::string>{"Ingredient_0000", "Ingredient_0001", "Ingredient_0002"}));
}

TEST_F(BusinessDayTest, TheWaiterServesTheLeastPatientGuestWhoseDrinkIsOnTheCart) {
  enterShop();
  auto* waiter = shopEmployee();
  ASSERT_NE(waiter, nullptr);
  auto seated = [&](const char* order, double left) {
    auto* c = guest(order, 0, true);
    c->setState(S::seat_wait);
    c->waitTimer = left;
    return c;
  };
  auto* calm = seated("Beverage_Menu_0001", 2400);
  auto* hurried = seated("Beverage_Menu_0001", 1200);
  auto* other = seated("Beverage_Menu_0002", 600);  // most urgent, but nothing of hers is there
  businessDay.cart(1, 2) = CartDrink{"Beverage_Menu_0001", "spr_menu_milktea_Boba", {}};
  waiter->employee_get_target();
  EXPECT_TRUE(waiter->is(obj_beveragesShop_employee::State::take));
  EXPECT_EQ(waiter->targetID, hurried->id());
  EXPECT_DOUBLE_EQ(waiter->recipeX, 1);
  EXPECT_DOUBLE_EQ(waiter->recipeY, 2);
  // The target leaves while the waiter fetches: it looks again and takes the calm one.
  hurried->setState(S::exit);
  waiter->employee_get_target_miss(hurried->id());
  EXPECT_EQ(waiter->targetID, calm->id());
  (void)other;
}

TEST_F(BusinessDayTest, ACarriedDrinkGoesToAnotherGuestOrBackToTheCart) {
  enterShop();
  auto* waiter = shopEmployee();
  auto* a = guest("Beverage_Menu_0001", 0, true);
  a->setState(S::seat_wait);
  businessDay.cart(0, 0) = CartDrink{"Beverage_Menu_0001", "spr_menu_milktea_Boba", {}};
  waiter->employee_get_target();
  waiter->x = waiter->takeX;
  waiter->y = waiter->takeY;
  waiter->follower.stop();
  rt.runFrame();  // at the cart: takes the drink
  EXPECT_TRUE(waiter->is(obj_beveragesShop_employee::State::deliver));
  EXPECT_FALSE(businessDay.cart(0, 0));
  auto* b = guest("Beverage_Menu_0001", 0, true);
  b->setState(S::seat_wait);
  a->setState(S::exit);  // a leaves unserved
  waiter->employee_get_target_miss(a->id());
  EXPECT_EQ(waiter->targetID, b->id());
  b->setState(S::drink);  // served by the player meanwhile
  waiter->employee_get_target_miss(b->id());
  EXPECT_TRUE(waiter->is(obj_beveragesShop_employee::State::replace));
  // A full cart: the drink stays in its hands (not dropped) until a cell frees.
  for (auto& cell : businessDay.pendingTable) cell = CartDrink{"Beverage_Menu_0002", "spr_menu_milktea_Redbean", {}};
  waiter->x = waiter->takeX;
  waiter->y = waiter->takeY;
  waiter->follower.stop();
  rt.runFrame();
  EXPECT_TRUE(waiter->holding());
  businessDay.pendingTable[3].reset();
  rt.runFrame();
  EXPECT_FALSE(waiter->holding());
  ASSERT_TRUE(businessDay.pendingTable[3]);
  EXPECT_EQ(businessDay.pendingTable[3]->id, "Beverage_Menu_0001");
}

TEST_F(BusinessDayTest, TheCarouselWrapsBothWays) {
  shopGlobal.optionalRecipe = {fw::Value::array({"Beverage_Menu_0001", 3}), fw::Value::array({"Beverage_Menu_0009", 2})};
  enterShop();
  auto* box = rt.create<obj_ingredientsBox>(100, 80, "Instances");
  ASSERT_EQ(businessDay.ingredients, (std::vector<std::string>{"Ingredient_0003", "Ingredient_0005"}));
  EXPECT_DOUBLE_EQ(box->ingCount, 2);
  // Cells 0..6 around the middle (3) wrap in both directions.
  std::vector<int> cells;
  for (int i = 0; i < 7; ++i) cells.push_back(box->toppingAt(i));
  EXPECT_EQ(cells, (std::vector<int>{1, 0, 1, 0, 1, 0, 1}));
  // A slide to the left from index 0 lands on the last topping, one to the right back on 0.
  box->menu = true;
  box->moveDir = 1;
  for (int i = 0; i < 17; ++i) rt.runFrame();
  EXPECT_DOUBLE_EQ(box->selectIng, 1);
  box->moveDir = -1;
  for (int i = 0; i < 17; ++i) rt.runFrame();
  EXPECT_DOUBLE_EQ(box->selectIng, 0);
  // The band fades to 0.375 at both ends.
  std::vector<double> alphas;
  for (int c = 0; c < 10; ++c) alphas.push_back(stripAlpha(c));
  EXPECT_EQ(alphas, (std::vector<double>{0.375, 0.625, 0.875, 1, 1, 1, 1, 0.875, 0.625, 0.375}));
}

TEST_F(BusinessDayTest, TheDaySettlesOnceEvenWhenThePauseIsCleared) {
  enterShop();
  shopGlobal.favorability_beveragesShop = 140;
  shopGlobal.level_favorability_beveragesShop = 0;
  controller->favorability = 170;
  controller->settlementCount = 2;
  controller->gameEnd = true;
  controller->gameEndTimer = 1;
  rt.runFrame();
  EXPECT_TRUE(coreGlobal.gamePause);
  EXPECT_EQ(rt.count<obj_settlement_beveragesShop>(), 1);
  // A guide card that closes clears the pause: no second screen, no second booking.
  coreGlobal.gamePause = false;
  for (int i = 0; i < 3; ++i) rt.runFrame();
  allSettlement();
  EXPECT_EQ(rt.count<obj_settlement_beveragesShop>(), 1);
  EXPECT_DOUBLE_EQ(shopGlobal.favorability_beveragesShop, 310);
  EXPECT_DOUBLE_EQ(shopGlobal.level_favorability_beveragesShop, 2);
  EXPECT_TRUE(shopGlobal.optionalRecipe.empty());
  const auto posted = postedTriggerEvents();
  EXPECT_EQ(std::count(posted.begin(), posted.end(), "beveragesShop_settlement"), 1);
}

TEST_F(BusinessDayTest, YesterdaysScoreIsANumberEvenWithNobodySettled) {
  enterShop();
  controller->gameEnd = true;
  controller->gameEndTimer = 1;
  rt.runFrame();
  EXPECT_DOUBLE_EQ(shopGlobal.score_yesterday_beveragesShop, 0);
  EXPECT_DOUBLE_EQ(dayScore(170, 2, 100), 5);
  EXPECT_DOUBLE_EQ(dayScore(100, 2, 100), 3.8);  // 3.75 to one decimal
}

TEST_F(BusinessDayTest, AGuestWhoseFreeSeatsAreAllOutOfReachGivesUp) {
  shopGlobal.FurnitureData_beveragesShop = newGameShopLayout();
  enterShop();
  // Wall the floor off: every seat is free but none can be reached.
  businessDay.aStarMap_beveragesShop.blockRect(0, 104, 327, 111);
  auto* c = guest("Beverage_Menu_0000", 5, true);
  c->x = 232;
  c->y = 100;
  c->setState(S::setSeat);
  c->follower.stop();
  c->timer = 0;
  for (int i = 0; i < 12; ++i) rt.runFrame();
  EXPECT_TRUE(c->is(S::exit));
  EXPECT_EQ(c->grade, kGradeFailed);
  EXPECT_TRUE(businessDay.seatCurrentList.empty());
}

TEST_F(BusinessDayTest, StandingRoomIsFullAtSix) {
  enterShop();
  for (int i = 0; i < 5; ++i) guest("Beverage_Menu_0000", 5);
  guest("Beverage_Menu_0000", 5, true);  // wants a seat: not standing
  EXPECT_FALSE(enoughCustomers());
  guest("Beverage_Menu_0000", 5);
  EXPECT_TRUE(enoughCustomers());
}

}  // namespace

namespace {

// Which station can be used, by the drink in hand and the room.
TEST_F(BusinessDayTest, StationsAreUsableByTheDrinkInHandAndTheRoom) {
  shopGlobal.optionalRecipe = {fw::Value::array({"Beverage_Menu_0001", 3})};
  enterShop();
  auto* cups = rt.create<obj_cups>(88, 44, "Instances");
  auto* milk = rt.create<obj_liquidMilk>(116, 44, "Instances");
  auto* matcha = rt.create<obj_liquidMatcha>(172, 44, "Instances");
  auto* box = rt.create<obj_ingredientsBox>(200, 44, "Instances");
  auto* sink = rt.create<obj_sink>(228, 44, "Instances");
  auto* till = rt.create<obj_cashRegister>(262, 92, "Instances");
  struct Case {
    std::vector<std::string> hands;
    bool cups, milk, box, sink;
  };
  const Case cases[] = {
      {{}, true, false, false, true},
      {{"Ingredient_0000"}, false, true, true, true},
      {{"Ingredient_0000", "Ingredient_0003", "Ingredient_0001", "Ingredient_0002"}, false, true, false, true},  // finished
      {{"Ingredient_0000", "Ingredient_0001", "Ingredient_0003"}, false, true, true, true},  // a failed drink
  };
  for (const Case& c : cases) {
    businessDay.carryIngredients = c.hands;
    businessDay.ingredientSpr = controller->get_ingredientSpr();
    rt.runFrame();
    EXPECT_EQ(cups->InteractiveEvent, c.cups) << c.hands.size();
    EXPECT_EQ(milk->InteractiveEvent, c.milk) << c.hands.size();
    EXPECT_EQ(box->InteractiveEvent, c.box) << c.hands.size();
    EXPECT_EQ(sink->InteractiveEvent, c.sink) << c.hands.size();
    EXPECT_FALSE(till->InteractiveEvent);
  }
  // In the cut-scene room the stations keep what a cutscene gives them; matcha stays dark.
  ASSERT_TRUE(rt.start(room("room_beveragesShop_0_cutScenes")));
  auto* cupsThere = rt.create<obj_cups>(88, 44, "Instances");
  auto* matchaThere = rt.create<obj_liquidMatcha>(172, 44, "Instances");
  cupsThere->InteractiveEvent = true;
  matchaThere->InteractiveEvent = true;
  rt.runFrame();
  EXPECT_TRUE(cupsThere->InteractiveEvent);
  EXPECT_FALSE(matchaThere->InteractiveEvent);
  (void)matcha;
}

// A tap adds to any drink and sounds the failure on a sequence the table lacks; the sink
// pours the drink away and leaves its picture until the next cup.
TEST_F(BusinessDayTest, TapsAddAndTheSinkPoursAway) {
  enterShop();
  auto* cups = rt.create<obj_cups>(88, 44, "Instances");
  auto* milk = rt.create<obj_liquidMilk>(116, 44, "Instances");
  auto* sink = rt.create<obj_sink>(228, 44, "Instances");
  cups->interactive_event();
  milk->interactive_event();
  EXPECT_EQ(businessDay.ingredientSpr, "spr_menu_plasticCup_milk");
  milk->interactive_event();  // milk twice
  EXPECT_EQ(businessDay.ingredientSpr, kFailureDrink);
  sink->interactive_event();
  EXPECT_TRUE(businessDay.carryIngredients.empty());
  EXPECT_EQ(businessDay.ingredientSpr, kFailureDrink);
  cups->interactive_event();
  EXPECT_EQ(businessDay.ingredientSpr, "spr_menu_plasticCup");
}

}  // namespace

namespace {

// The settlement's continue goes back to the preparation room and marks the day as worked,
// unless a quest pointed it at the shop's cutscene room.
TEST_F(BusinessDayTest, TheSettlementsContinueLeadsBackOrToTheCutsceneRoom) {
  enterShop();
  EXPECT_FALSE(settlementContinueToCutscenes()());  // no screen yet
  auto* screen = rt.create<obj_settlement_beveragesShop>(0, 0, "Instances");
  EXPECT_TRUE(settlementContinueToCutscenes()());
  EXPECT_EQ(screen->continueFunction, "beveragesShop_cutScenes");
  screen->continueFunction = "beveragesShop_exit";
  beveragesShop_exit();
  EXPECT_EQ(coreGlobal.target_room, room("room_beveragesShop_0_preparation"));
  EXPECT_DOUBLE_EQ(coreGlobal.target_x, 156);
  EXPECT_DOUBLE_EQ(coreGlobal.target_y, 64);
  EXPECT_TRUE(storyGlobal.guideUI_offWork);
  EXPECT_TRUE(storyGlobal.guideUI_offWork_myroom);
}

}  // namespace

namespace {

// Spawning: a full order queue lets nobody in but restarts the wait; a guest who wants a
// seat comes even when every seat is taken; the clock stops at 22:00.
TEST_F(BusinessDayTest, SpawnAttemptsFollowTheQueueAndTheClockStopsAtTen) {
  enterShop();
  for (int i = 0; i < 6; ++i) guest("Beverage_Menu_0000", 5);
  controller->customerCount = 6;
  controller->cusCreatTimer = 0;
  const double before = controller->customerCount;
  controller->spawnAttempt();
  EXPECT_DOUBLE_EQ(controller->customerCount, before);
  EXPECT_GT(controller->cusCreatTimer, 0);
  EXPECT_TRUE(controller->enoughIngs.isNumber() && controller->enoughIngs.real() == -4);
  // A seat-seeker with every seat taken (there are none) still comes.
  // Guests taken away from outside leave the lists with them.
  for (fw::InstanceId id : std::vector<fw::InstanceId>(businessDay.cusList_order)) rt.destroy(id);
  EXPECT_TRUE(businessDay.cusList_order.empty());
  EXPECT_TRUE(businessDay.cusCurrentList.empty());
  controller->seatedRatio = 100;
  controller->enoughIngs = fw::Value(true);  // as the step works it out before an attempt
  controller->spawnAttempt();
  EXPECT_DOUBLE_EQ(controller->customerCount, before + 1);
  ASSERT_EQ(businessDay.cusList_order.size(), 1u);
  EXPECT_TRUE(customerOf(businessDay.cusList_order[0])->ifSeated);
  coreGlobal.GameTime = 79200;
  coreGlobal.timeFlow = true;
  rt.runFrame();
  EXPECT_FALSE(coreGlobal.timeFlow);
}

}  // namespace
