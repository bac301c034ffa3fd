/*
 * Runs the waiter as a round of fetching, carrying and returning. employee_get_target() pairs a
 * seated guest with a cart cell and starts take, which moves the drink from the cell into the
 * hands, and deliver then writes the outcome into the guest's own fields.
 * employee_get_target_miss() finds a new goal when the guest is gone, with replace as the way out
 * for a drink nobody wants. The cart in businessDay is shared with the rest of the shop, so the
 * chosen cell is checked again on arrival.
 */
#include "game/shop/business/obj_beveragesShop_employee.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/grid/astar.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_customer.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/town/player/update_sprite.hpp"

namespace fw::game {

obj_beveragesShop_employee* shopEmployee() { return rt().first<obj_beveragesShop_employee>(); }

void employee_get_target() {
  if (obj_beveragesShop_employee* e = shopEmployee()) e->employee_get_target();
}

void employee_get_target_miss(InstanceId customer) {
  if (obj_beveragesShop_employee* e = shopEmployee()) e->employee_get_target_miss(customer);
}

obj_beveragesShop_employee::obj_beveragesShop_employee() {
  Collider = false;
  addStates();
  StateMachine_.setLabel("obj_beveragesShop_employee");
}

void obj_beveragesShop_employee::create() {
  par_entity::create();
  sprite_index = spriteOf("spr_npc_dianzhang_idle");
  setState(State::idle);
}

// Restarts the animation only when the sheet really changes, so going from one walking state to
// another does not jump back to the first frame.
void obj_beveragesShop_employee::show(int sprite) {
  if (sprite != sprite_index) {
    sprite_index = sprite;
    localImage = 0;
  }
}

// The old walk is stopped first. When no new one starts, the follower stays idle and arrived()
// answers true at once.
void obj_beveragesShop_employee::walkTo(double tx, double ty) {
  follower.stop();
  if (x == tx && y == ty) return;  // standing on the point: arrived at once
  auto path = findPath(businessDay.aStarMap_beveragesShop_employee, x, y, tx, ty, false);
  if (path) follower.start(std::make_shared<const Path>(std::move(*path)), moveSpd, PathEndAction::Stop, true, x, y);
}

bool obj_beveragesShop_employee::arrived() const { return !follower.active() || follower.position() >= 1; }

// Empties the hands without storing the drink anywhere, so a caller must have handed it over or
// put it on the cart before. Clearing recipeSpr is what makes holding() false.
void obj_beveragesShop_employee::dropDrink() {
  recipeID.clear();
  recipeSpr.clear();
  ingredients.clear();
  waitingForCell = false;
}

// The drink is copied into the cell before dropDrink() clears the fields it is copied from. On a
// full cart nothing changes and the drink stays in hand.
bool obj_beveragesShop_employee::putBack() {
  BusinessDay& d = businessDay;
  const int cell = d.firstFreeCell();
  if (cell < 0) return false;
  d.pendingTable[static_cast<std::size_t>(cell)] = CartDrink{recipeID, recipeSpr, ingredients};
  dropDrink();
  return true;
}

// An empty order matches every seated guest. The stable sort keeps guests with equal patience in
// the order of cusCurrentList: timers of 900, 300 and 300 give the second guest, the third, then
// the first.
std::vector<InstanceId> obj_beveragesShop_employee::seatedWith(const std::string& order) const {
  std::vector<obj_beveragesShop_customer*> found;
  for (InstanceId id : businessDay.cusCurrentList)
    if (auto* c = customerOf(id); c && c->is(obj_beveragesShop_customer::State::seat_wait) &&
                                  (order.empty() || c->order == order))
      found.push_back(c);
  std::stable_sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->waitTimer < b->waitTimer; });
  std::vector<InstanceId> out;
  for (auto* c : found) out.push_back(c->id());
  return out;
}

// --- states ------------------------------------------------------------------------------------

void obj_beveragesShop_employee::addStates() {
  auto& m = StateMachine_;
  m.add(State::idle, [this] {
    follower.stop();
    direction = 270;
    show(spriteOf("spr_npc_dianzhang_idle"));
  });
  m.add(
      State::take,
      [this] {
        show(spriteOf("spr_npc_dianzhang_run"));
        walkTo(takeX, takeY);
      },
      [this] {
        if (!arrived()) return;
        direction = 90;
        auto& cell = businessDay.cart(static_cast<int>(recipeX), static_cast<int>(recipeY));
        if (recipeX < 0 || !cell) {  // taken meanwhile: look again
          employee_get_target();
          if (is(State::take) && arrived()) setState(State::back);
          return;
        }
        recipeID = cell->id;
        recipeSpr = cell->sprite;
        ingredients = cell->ingredients;
        // cell is a reference into the cart, so this empties the real cell; the three copies above
        // must come first.
        cell.reset();
        refreshEnoughIngredients();
        recipeX = recipeY = -1;
        setState(State::deliver);
      });
  m.add(
      State::deliver,
      [this] {
        show(spriteOf("spr_npc_dianzhang_run"));
        walkTo(deliverX, deliverY);
      },
      [this] {
        obj_beveragesShop_customer* c = customerOf(targetID);
        if (!c) {
          employee_get_target_miss(targetID);
          return;
        }
        // Measures to the nearest point of the guest's box, not to its centre. With the waiter at
        // x 40 and a box from 50 to 60 at the same height the distance is 10, within the radius of
        // 15. Without a box all four sides fall on the guest's position, and the distance is taken
        // to that point.
        const auto box = collision::instanceBox(*c);
        const double l = box ? box->left : c->x, t = box ? box->top : c->y;
        const double r = box ? box->right : c->x, b = box ? box->bottom : c->y;
        const double nx = std::clamp<double>(x, l, r), ny = std::clamp<double>(y, t, b);
        if (std::hypot(nx - x, ny - y) > detectionRadius) return;
        // The drink is compared by its picture. A match gives 0 and counts as completed, anything
        // else gives 1. An order without a slot (orderIndex -1) is left out of the count per slot
        // but still joins completedRecipesID.
        if (recipeSpr != c->orderSpr) {
          c->custExpectations = 1;
        } else {
          c->custExpectations = 0;
          const int slot = static_cast<int>(c->orderIndex);
          if (slot >= 0 && slot < 6) businessDay.completedRecipes[static_cast<std::size_t>(slot)] += 1;
          businessDay.completedRecipesID.push_back(c->order);
        }
        // endTime takes the patience that was left, so it must be read before the timer is
        // cleared.
        c->endTime = c->waitTimer;
        c->waitTimer = 0;
        dropDrink();
        targetID = kNoInstance;
        deliverX = deliverY = -1;
        setState(State::back);
      });
  m.add(
      State::replace,
      [this] {
        show(spriteOf("spr_npc_dianzhang_run"));
        walkTo(takeX, takeY);
      },
      [this] {
        if (!arrived()) return;
        direction = 90;
        // Tried again on every step at the cart, so a cell that frees later is used.
        // waitingForCell limits the first search for another guest to one call; after that the
        // search is repeated only once a matching guest is seated. targetID was cleared on the way
        // into this state, which is why kNoInstance passes the check in
        // employee_get_target_miss().
        if (putBack()) {
          setState(State::back);
        } else if (!waitingForCell) {
          waitingForCell = true;
          employee_get_target_miss(kNoInstance);
        } else if (auto guests = seatedWith(recipeID); !guests.empty()) {
          // Held at the full cart: a guest with this order sat down meanwhile.
          employee_get_target_miss(kNoInstance);
        }
        refreshEnoughIngredients();
      });
  m.add(
      State::back,
      [this] {
        show(spriteOf("spr_npc_dianzhang_run"));
        walkTo(idleX, idleY);
        // Looks for work on setting off, so the next guest need not wait until the waiter has
        // reached its resting point.
        employee_get_target();
      },
      [this] {
        if (arrived()) setState(State::idle);
      });
}

// --- work --------------------------------------------------------------------------------------

void obj_beveragesShop_employee::employee_get_target() {
  // With a drink in hand the goal must not change here; employee_get_target_miss() handles those
  // two states.
  if (is(State::deliver) || is(State::replace)) return;
  targetID = kNoInstance;
  recipeX = recipeY = -1;
  const std::vector<InstanceId> seated = seatedWith("");
  if (seated.empty()) {
    if (is(State::take)) setState(State::back);
    return;
  }
  // Guests are the outer loop, so patience decides before the place on the cart. If the guest with
  // 200 left wants a drink that is not there and the one with 500 left wants one that is, the
  // second is served. Columns are the first index of cart(), matching recipeX and recipeY in take.
  for (InstanceId id : seated) {
    obj_beveragesShop_customer* c = customerOf(id);
    for (int row = 0; row < BusinessDay::kCartRows && !targetID.valid(); ++row)
      for (int col = 0; col < BusinessDay::kCartColumns; ++col) {
        const auto& cell = businessDay.cart(col, row);
        if (cell && cell->id == c->order) {
          recipeX = col;
          recipeY = row;
          targetID = id;
          deliverX = c->seat_x;
          deliverY = c->seat_y;
          break;
        }
      }
    if (targetID.valid()) break;
  }
  // With nothing to fetch, only a waiter already heading for the cart is turned round; one that
  // rests or walks back carries on.
  if (targetID.valid()) setState(State::take);
  else if (is(State::take)) setState(State::back);
}

// News about a guest other than the current target is ignored. On the way to the cart the hands
// are empty and any order will do; later only a guest with the same order as the held drink can
// take over.
void obj_beveragesShop_employee::employee_get_target_miss(InstanceId customer) {
  if (!(customer == targetID)) return;
  targetID = kNoInstance;
  recipeX = recipeY = -1;
  if (is(State::take)) {
    employee_get_target();
    return;
  }
  if (!is(State::deliver) && !is(State::replace)) return;
  const std::vector<InstanceId> guests = seatedWith(recipeID);
  if (guests.empty()) {
    if (is(State::deliver)) setState(State::replace);
    // At a full cart the drink stays in hand until a cell frees or a guest wants it.
    return;
  }
  obj_beveragesShop_customer* c = customerOf(guests.front());
  targetID = c->id();
  deliverX = c->seat_x;
  deliverY = c->seat_y;
  // Cleared so that a later return to a full cart searches for a guest afresh.
  waitingForCell = false;
  setState(State::deliver);
}

// --- events ------------------------------------------------------------------------------------

void obj_beveragesShop_employee::step() {
  par_entity::step();
  if (coreGlobal.gamePause) return;
  if (follower.active()) {
    // Set on each step, so a change of moveSpd takes effect in the middle of a walk.
    follower.setSpeed(moveSpd);
    follower.step();
    // The facing is kept while the position does not change. A heading less than 3 degrees past a
    // multiple of 45 is pulled down to it: 92 becomes 90, while 50 stays.
    if (follower.x() != x || follower.y() != y) {
      direction = follower.direction();
      const double rest = std::fmod(direction, 45.0);
      if (rest < 3) direction -= rest;
    }
    x = follower.x();
    y = follower.y();
  }
  // Runs after the move, so the arrival and distance checks use this step's position.
  StateMachine_.step();
  update_sprite(*this, direction, localImage);
}

void obj_beveragesShop_employee::endStep() { par_entity::endStep(); }

void obj_beveragesShop_employee::draw() {
  if (sprite_index >= 0) draw_self();
}

}  // namespace fw::game
