/*
 * Carries a guest's service from the order queue through the hand-over to grading and payment, and
 * books the whole day at its end. handOver notes how well the drink matched and how much patience
 * was left; cus_endWaiting then has cusSettlement grade the guest from those notes, takes the
 * payment where it is due and moves the guest on. The guests' lists, the completed counts and the
 * orderable slots are shared through businessDay, while the controller gathers the day's favour
 * and turnover. The stock checks read the same lists, so a guest must leave them before stock is
 * judged again.
 */
#include "game/shop/business/service_rules.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/day_rules.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/obj_ingredientsBox.hpp"
#include "game/shop/business/obj_levelManager.hpp"
#include "game/shop/settlement/obj_settlement_beveragesShop.hpp"
#include "game/shop/settlement/settlement_setup.hpp"
#include "game/shop/business/recipe_pictures.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/ui/items/item_slots.hpp"
#include "game/ui/ui_globals.hpp"

namespace fw::game {

namespace {

// Removes the first match; an id that is not in the list changes nothing.
void eraseId(std::vector<InstanceId>& list, InstanceId id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
}

// The result may lie outside 0 to 5, so code here that indexes a per-slot array with it tests the
// range first.
int slotOf(const obj_beveragesShop_customer& c) { return static_cast<int>(c.orderIndex); }

}  // namespace

// Takes the guest out of the order queue and sends those behind it to their new places, 15 pixels
// apart: the guest now at index 2 walks to orderY + 30.
void cus_endOrder(obj_beveragesShop_customer& c) {
  BusinessDay& d = businessDay;
  eraseId(d.cusList_order, c.id());
  for (std::size_t i = 0; i < d.cusList_order.size(); ++i) {
    obj_beveragesShop_customer* o = customerOf(d.cusList_order[i]);
    if (!o) continue;
    o->toOrder = false;
    o->queueInd = static_cast<double>(i);
    o->queueX = o->orderX;
    o->queueY = o->orderY + 15.0 * static_cast<double>(i);
    o->walkTo(o->queueX, o->queueY, true);
    o->showWalking();
  }
}

void cus_endWaiting(obj_beveragesShop_customer& c) {
  using S = obj_beveragesShop_customer::State;
  BusinessDay& d = businessDay;
  // Grading comes before any state change, because cusSettlement picks the patience to measure
  // against from the current state.
  cusSettlement(c);
  if (c.is(S::queue_wait)) {
    eraseId(d.cusList_wait, c.id());
    for (std::size_t i = 0; i < d.cusList_wait.size(); ++i) {
      obj_beveragesShop_customer* o = customerOf(d.cusList_wait[i]);
      if (!o) continue;
      o->toWait = false;
      o->queueInd = static_cast<double>(i);
      o->queueX = o->waitX + 30.0 * static_cast<double>(i);
      o->queueY = o->waitY;
      // A guest that moves into the first patientlyCount places gets a full timer, in frames: a
      // waitTime of 20 becomes 1200. The patiently flag makes this happen once, so later moves up
      // the line do not refill it.
      if (static_cast<int>(i) < d.patientlyCount && !o->patiently) {
        o->waitTimer = o->waitTime * 60;
        o->startWait = false;
        o->patiently = true;
      }
      o->walkTo(o->queueX, o->queueY, true);
      o->showWalking();
    }
    cusSettlement_profit(c);
  } else if (c.is(S::setSeat)) {
    cusSettlement_profit(c);  // always the failed grade here: nothing is paid
  }
  // enoughIngredients counts the orders of the guests in cusCurrentList, so this one is taken off
  // before the refresh.
  eraseId(d.cusCurrentList, c.id());
  refreshEnoughIngredients();
  if (c.is(S::seat_wait)) {
    // A failed guest gives up its seat and is put at its seat_x, seat_y point before it leaves;
    // any other grade keeps the seat for the drink.
    if (c.grade == kGradeFailed) {
      d.freeSeat(static_cast<int>(c.seatIndex));
      c.x = c.seat_x;
      c.y = c.seat_y;
      c.setState(S::exit);
    } else {
      c.setState(S::drink);
    }
    employee_get_target_miss(c.id());
    // Returns here so that the exit below does not replace the drink state.
    return;
  }
  c.setState(S::exit);
}

// Grades the guest and stores the results on it; cusSettlement_profit reads the grade and the
// extra from there, so it must run afterwards. Without a controller the guest is still graded, but
// no favour or count is added to the day.
void cusSettlement(obj_beveragesShop_customer& c) {
  const bool seated = c.ifSeated && (c.is(obj_beveragesShop_customer::State::seat_wait));
  const double full = seated ? c.waitTime_seat : c.waitTime;
  // endTime is in frames and full in seconds, so this is the share of patience left: 900 frames of
  // a 30 second wait give 0.5. A zero wait gives 0 instead of a division by zero.
  const double r = full > 0 ? c.endTime / full / 60 : 0;
  c.waitTimeRatio = r;
  c.orderFinishSpeed_ratio = r;
  const ReputationRow rep = reputationRow();
  // The speed bonus scales with comfort: speedAmount 0.2 at comfort 50 of 100 gives 0.1. The floor
  // of 1 keeps a zero maximum from dividing.
  const double m = rep.speedAmount * shopGlobal.ComfortValue / std::max(1.0, shopGlobal.ComfortValue_max);
  c.orderFinishSpeed_modifier = m;
  // Clamped to 0 to 2, the values handOver writes, before the cast to the enum.
  const auto e = static_cast<Expectation>(std::clamp(static_cast<int>(c.custExpectations), 0, 2));
  c.grade = grade(e, r, m, gradeMinimums());
  c.orderFinishSpeed = gradeRowKey(c.grade);
  c.sprFeedback = gradeFeedback(c.grade);
  c.satisfactionValue_extra = c.satisfactionValue_extra_takeSeat;
  // The seat bonus is a share on top: a base of 5 with an extra of 0.1 gives 5.5.
  c.satisfactionValue = gradeSatisfaction(c.grade) * (1 + c.satisfactionValue_extra);
  log::debugf("满意度：{}", c.satisfactionValue);
  if (obj_beveragesShop_controller* ctl = shopController()) {
    ctl->favorability += favourFor(e, r, ctl->basicFavorability);
    ctl->settlementCount += 1;
  }
  playShopSound(c.grade == kGradeFailed ? "sfx_dead" : "sfx_beveragesShop_checkout");
}

void cusSettlement_profit(obj_beveragesShop_customer& c) {
  // A negative grade means the guest has not been graded, and pays nothing either.
  if (c.grade == kGradeFailed || c.grade < 0) return;
  const double p = pay(recipePrice(c.order), c.grade, c.satisfactionValue_extra);
  uiGlobal.money += p;
  if (obj_beveragesShop_controller* ctl = shopController()) ctl->turnover += p;
  const int slot = slotOf(c);
  // A slot out of range is left out of the per-recipe profit, though the money and turnover above
  // still count.
  if (slot >= 0 && slot < 6) businessDay.completedRecipes_profit[static_cast<std::size_t>(slot)] += p;
  log::debugf("利润：{}", p);
}

// Sets custExpectations to 0 for the ordered picture, 1 for another finished drink and 2 for an
// unfinished one. Just the first case counts as a completed recipe.
void handOver(obj_beveragesShop_customer& c, bool finished, const std::string& picture) {
  if (finished) {
    if (picture != c.orderSpr) {
      c.custExpectations = 1;
    } else {
      c.custExpectations = 0;
      const int slot = slotOf(c);
      if (slot >= 0 && slot < 6) businessDay.completedRecipes[static_cast<std::size_t>(slot)] += 1;
      businessDay.completedRecipesID.push_back(c.order);
    }
  } else {
    c.custExpectations = 2;
  }
  // The remaining time is saved before the timer is cleared, since the grade is worked out from
  // endTime.
  c.endTime = c.waitTimer;
  c.waitTimer = 0;
}

// Besides answering, this rewrites recipeIndexs with the slots that can still be ordered. With no
// recipes planned it returns true at once and leaves recipeIndexs as it was.
bool enoughIngredients() {
  BusinessDay& d = businessDay;
  if (shopGlobal.optionalRecipe.empty()) return true;
  StockView v;
  // An entry that is not a name and number pair becomes an empty one instead of being dropped, so
  // positions in the plan stay equal to the slot numbers used by completed and presentOrders.
  for (const Value& slot : shopGlobal.optionalRecipe) {
    if (slot.isArray() && slot.arr().size() >= 2 && slot.at(0).isString() && slot.at(1).isNumber())
      v.plan.emplace_back(std::make_pair(slot.at(0).str(), static_cast<int>(slot.at(1).real())));
    else
      v.plan.emplace_back(std::nullopt);
  }
  v.completed = d.completedRecipes;
  for (InstanceId id : d.cusCurrentList)
    if (obj_beveragesShop_customer* c = customerOf(id)) v.presentOrders.push_back(slotOf(*c));
  v.consumables = [](const std::string& recipe) { return recipeConsumables(recipe); };
  v.backpack = [](const std::string& ing) { return itemCounts(uiGlobal.PlayerBackpack, ingredientItem(ing)); };
  // Drinks already under way are passed along with the stock: the one in the hands unless it has
  // failed, those in pendingTable, and the employee's when it has no target guest.
  if (d.carrying() && d.ingredientSpr != kFailureDrink) v.carried = d.carryIngredients;
  for (const auto& cell : d.pendingTable)
    if (cell) v.cartRecipes.push_back(cell->id);
  if (obj_beveragesShop_employee* e = shopEmployee())
    if (!e->recipeID.empty() && !e->targetID.valid()) v.waiterIdleRecipe = e->recipeID;
  d.recipeIndexs = orderableSlots(v);
  return !d.recipeIndexs.empty();
}

// True once the standing guests reach the limit: 4 waiting and 2 unseated in the order queue fill
// a limit of 6, which is also the value used without a controller.
bool enoughCustomers() {
  const BusinessDay& d = businessDay;
  std::size_t standing = d.cusList_wait.size();
  for (InstanceId id : d.cusList_order)
    if (const obj_beveragesShop_customer* c = customerOf(id); c && !c->ifSeated) ++standing;
  const obj_beveragesShop_controller* ctl = shopController();
  return static_cast<double>(standing) >= (ctl ? ctl->cusCurrentMax_wait : 6.0);
}

// Collects each ingredient of the planned recipes once, in first-seen order. The list is not
// cleared, so another call adds just the new ones.
void get_ingredients() {
  BusinessDay& d = businessDay;
  for (const Value& slot : shopGlobal.optionalRecipe) {
    if (!slot.isArray() || slot.arr().empty() || !slot.at(0).isString()) continue;
    for (const std::string& ing : recipeConsumables(slot.at(0).str()))
      if (std::find(d.ingredients.begin(), d.ingredients.end(), ing) == d.ingredients.end()) d.ingredients.push_back(ing);
  }
  update_ingredientsBox();
}

void update_ingredientsBox() {
  obj_ingredientsBox* box = rt().first<obj_ingredientsBox>();
  if (!box) return;
  // Rebuilt from nothing, so the counts match the backpack now and the entries follow the order of
  // ingredients.
  box->ingredientsData.clear();
  for (const std::string& ing : businessDay.ingredients)
    box->ingredientsData.push_back({ingredientSprite(ing), itemCounts(uiGlobal.PlayerBackpack, ingredientItem(ing))});
}

double levelFor(double level, double total, const std::vector<double>& thresholds) {
  return level + favourLevelUps(thresholds, level, total);
}

void allSettlement() {
  obj_beveragesShop_controller* ctl = shopController();
  // The day is booked once: a second call (a card that cleared the pause, a stray step)
  // would open a second screen and add the day's favour twice.
  if (!ctl || ctl->settled) return;
  // Set before the screen is created, so a call made during the setup already returns above.
  ctl->settled = true;
  obj_settlement_beveragesShop* screen = rt().create<obj_settlement_beveragesShop>(0, 0, "Instances");
  if (screen) setup_settlement_beveragesShop(*screen, *ctl);
  // Today's favour is added first because levelFor compares the new total with the thresholds. If
  // the screen could not be created, the favour is still booked and yesterday's score becomes 0.
  shopGlobal.favorability_beveragesShop += ctl->favorability;
  shopGlobal.level_favorability_beveragesShop = levelFor(
      shopGlobal.level_favorability_beveragesShop, shopGlobal.favorability_beveragesShop,
      shopGlobal.exp_favorability_beveragesShop);
  shopGlobal.score_yesterday_beveragesShop = screen ? screen->digit_score : 0;
  shopGlobal.optionalRecipe.clear();
  postTriggerEvent("beveragesShop_settlement");
}

}  // namespace fw::game
