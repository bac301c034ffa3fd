/*
 * Runs the older shop guests: each joins the day's list, queues, waits, may take a seat and drink,
 * and walks out. par_oldCustomer holds the state machine, the patience count, the grading of an
 * unserved guest and the bubbles, while its two walker families supply the state hooks and the way
 * of moving. Waypoint walkers steer from point to point and give up a point they cannot get nearer
 * to; path walkers follow a path planned on the shop's grid. The guests share businessDay's lists
 * of guests and taken seats, so whatever is entered there has to be taken out again, at the latest
 * in cleanUp. The path test stands apart from the state machine and just walks to a fixed goal.
 */
#include "game/shop/business/older_customers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/grid/astar.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/fx/drink_bubble.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/day_rules.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_bobaUI.hpp"
#include "game/shop/business/seat_props.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/business/shake_shader.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/shop/shop_globals.hpp"
#include "game/town/player/update_sprite.hpp"

// Sections: shared helpers | the older graph | waypoint walkers (1, 3) | path walkers (4, 5)
// | the path test (2).

namespace fw::game {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Degrees run from 0 at the right through 90 at the top, in [0, 360). The y difference is negated
// because y grows downwards: from (0, 0) to (0, -5) gives 90. Two equal points give 0.
double pointDirection(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  double d = std::atan2(-(y2 - y1), x2 - x1) / kDeg;
  if (d < 0) d += 360;
  return d;
}

// Signed difference b - a in degrees, in (-180, 180].
double angleDifference(double a, double b) {
  // fmod keeps the sign, so one correction either way is enough: from 350 to 10 it leaves -340,
  // which becomes a turn of 20.
  double d = std::fmod(b - a, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

void eraseId(std::vector<InstanceId>& list, InstanceId id) { std::erase(list, id); }

// The walking sheet of a variant: spr_beveragesShop_customer1 for customer1 and so on.
int sheetOf(int object) {
  const ObjectType* t = objects().get(object);
  const std::string name = t ? t->name : std::string();
  // Cuts off everything up to the last character that is not a digit. With an empty name the
  // search finds nothing, its result plus 1 wraps to 0, and n stays empty.
  const std::string n = name.substr(name.find_last_not_of("0123456789") + 1);
  return spriteOf("spr_beveragesShop_customer" + n);
}

double drinkSeconds() { return rng(Stream::ShopCustomers).random_range(25, 30); }

// A solid world entity other than `self` under self's mask at (px, py).
bool solidAt(const Instance& self, double px, double py) {
  for (InstanceId id : instance_place_list(self, px, py, par_entity::objectIndex(), false))
    if (const auto* e = rt().get<par_entity>(id); e && e->Collider) return true;
  return false;
}

}  // namespace

par_oldCustomer* oldCustomerOf(InstanceId id) { return rt().get<par_oldCustomer>(id); }

// --- the older graph ---------------------------------------------------------------------------

par_oldCustomer::par_oldCustomer() {
  // The hooks are reached through this, so each subclass runs its own versions. enter can only
  // lead to queue, and nothing leads out of exit: a guest on its way out does not come back to the
  // line.
  auto& m = machine_;
  m.add(State::enter, [this] { enterEnter(); }, [this] { enterStep(); });
  m.add(State::queue, [this] { queueEnter(); }, [this] { queueStep(); });
  m.add(State::wait, [this] { waitEnter(); }, [this] { waitStep(); });
  m.add(State::findSeat, [this] { findSeatEnter(); }, [this] { findSeatStep(); });
  m.add(State::drink, [this] { drinkEnter(); }, [this] { drinkStep(); });
  m.add(State::exit, [this] { exitEnter(); }, [this] { exitStep(); });
  m.addTransition(Trigger::to_queue, State::enter, State::queue);
  m.addTransition(Trigger::to_wait, State::queue, State::wait);
  m.addTransition(Trigger::to_findSeat, State::queue, State::findSeat);
  m.addTransition(Trigger::to_findSeat, State::wait, State::findSeat);
  m.addTransition(Trigger::to_drink, State::findSeat, State::drink);
  for (State from : {State::queue, State::wait, State::findSeat, State::drink})
    m.addTransition(Trigger::to_exit, from, State::exit);
  m.setLabel("par_oldCustomer");
}

void par_oldCustomer::create() {
  par_entity::create();
  BusinessDay& d = businessDay;
  // Taken before the guest is added, so the first one in an empty line gets place 0. The place and
  // the queue point are set before the state machine starts because the states read them.
  place = static_cast<double>(d.cusCurrentList.size());
  d.cusCurrentList.push_back(id());
  if (sprite_index < 0) sprite_index = sheetOf(object_index());
  const auto [qx, qy] = queuePoint(static_cast<int>(place));
  queueX = qx;
  queueY = qy;
  image_speed = 0;
  machine_.change(State::enter);
}

std::pair<double, double> par_oldCustomer::queuePoint(int i) const { return {92.0 + 20.0 * i, 108.0}; }

bool par_oldCustomer::paused() const { return coreGlobal.gamePause; }

void par_oldCustomer::step() {
  if (paused()) return;
  machine_.step();
  // The state step may have destroyed this guest, as exitStep does at the end of the way out;
  // nothing more may be done with it then.
  if (!alive()) return;
  // Walking (a move this step, by path or by the state) animates the sheet; standing holds
  // the first frame of the facing.
  if (x != xprevious || y != yprevious) {
    update_sprite(*this, direction, localImage);
  } else {
    // Zeroed on both sides of the call, so the facing is picked with frame 0 and the next walk
    // starts from there too.
    localImage = 0;
    update_sprite(*this, direction, localImage);
    localImage = 0;
  }
}

// Delta_time counts in sixtieths of a second, so waitTimer and waitTime are in seconds. True means
// the patience has run out and endWaiting has been called, so a caller must not go on with its old
// state.
bool par_oldCustomer::countPatience() {
  waitTimer += coreGlobal.Delta_time / 60;
  if (waitTimer < waitTime) return false;
  endWaiting();
  return true;
}

void par_oldCustomer::endWaiting() {
  // Only a guest in the queue or at the counter can be graded here. In the other states the call
  // does nothing, which keeps a guest from being counted twice.
  if (!is(State::queue) && !is(State::wait)) return;
  // No drink reached an older guest: graded as such, as the live guests are.
  custExpectations = 2;
  endTime = 0;
  waitTimeRatio = 0;
  grade = ::fw::game::grade(Expectation::None, 0, 0, gradeMinimums());
  orderFinishSpeed = gradeRowKey(grade);
  sprFeedback = gradeFeedback(grade);
  // Without a controller the day's totals stay as they are, but the guest still leaves.
  // settlementCount is what the day's score is divided by, so a guest without a drink weighs on
  // the average too.
  if (obj_beveragesShop_controller* ctl = shopController()) {
    ctl->favorability += favourFor(Expectation::None, 0, ctl->basicFavorability);
    ctl->settlementCount += 1;
  }
  // Leaving the list at once, not at the door, lets the next guest become its front, which is what
  // the path walkers' queueStep waits for.
  eraseId(businessDay.cusCurrentList, id());
  refreshEnoughIngredients();
  // Set before the exit begins, so the feedback bubble is already there for the walk out.
  feedbackLeft_ = feedbackCD;
  fire(Trigger::to_exit);
}

// Counts down in seconds and stops at exactly 0, where the bubbles are no longer drawn.
void par_oldCustomer::countFeedback() {
  if (feedbackLeft_ > 0) feedbackLeft_ = std::max(0.0, feedbackLeft_ - coreGlobal.Delta_time / 60);
}

int par_oldCustomer::orderPicture() { return orderSpr.empty() ? -4 : orderPicture_.get(orderSpr); }

void par_oldCustomer::drawWaitBubble(double bx, double by, bool withTimer) {
  drawBubble(bx, by, true);
  if (withTimer && waitTime > 0) {
    const int timerSpr = keptSprite<"spr_timer3">();
    if (timerSpr >= 0) {
      const int frames = sprite_get_number(timerSpr);
      // With 8 timer frames and half the patience gone the frame is 4. At a full share the floor
      // would give 8, one past the last frame, hence the limit of frames - 1.
      const double share = std::clamp(waitTimer / waitTime, 0.0, 1.0);
      drawBubbleSprite(timerSpr, std::min<double>(frames - 1, std::floor(share * frames)), bx, by, true);
    }
  }
  drawBubblePicture(bx, by, orderPicture(), true);
}

void par_oldCustomer::drawBubbles() {
  if (is(State::wait)) drawWaitBubble(x, y, true);
  else if (feedbackLeft_ > 0 && (is(State::findSeat) || is(State::drink) || is(State::exit)))
    drawBubbleSprite(keptSprite<"spr_customer_feedback">(), feedback, x, y, true);
}

void par_oldCustomer::draw() { draw_self(); }

void par_oldCustomer::cleanUp() {
  // A guest that goes, however it goes, leaves the day's lists, or the day could not end.
  BusinessDay& d = businessDay;
  eraseId(d.cusCurrentList, id());
  eraseId(d.cusList_order, id());
  eraseId(d.cusList_wait, id());
  // The flag is cleared by freeSeat, so a guest that got up after its drink does not release a
  // seat that someone else may hold by now.
  if (seatTaken) freeSeat();
}

// --- waypoint walkers (variants 1 and 3) -------------------------------------------------------

void par_oldCustomerWaypoints::walkRoute(std::vector<std::pair<double, double>> points) {
  // The first point becomes the target at once. An empty route leaves the old target in place. The
  // huge best distance makes the first step count as progress.
  route = std::move(points);
  if (!route.empty()) {
    navX = route.front().first;
    navY = route.front().second;
  }
  bestDistance_ = 1e9;
  stuckFrames_ = 0;
}

// An exact comparison, so navigation has to put the guest right on the point; coming close is not
// enough.
bool par_oldCustomerWaypoints::atNav() const { return x == navX && y == navY; }

bool par_oldCustomerWaypoints::advance() {
  navigation();
  if (!atNav()) {
    const double d = std::hypot(navX - x, navY - y);
    if (d < bestDistance_ - 0.5) {
      bestDistance_ = d;
      stuckFrames_ = 0;
      return false;
    }
    if (++stuckFrames_ < kStuckFrames) return false;
    log::debugf("{}: {} cannot reach ({}, {}) from ({}, {}); it goes on to its next point", rt().roomName(),
                object_name(), navX, navY, x, y);
  }
  bestDistance_ = 1e9;
  stuckFrames_ = 0;
  if (!route.empty()) route.erase(route.begin());
  if (route.empty()) return true;
  navX = route.front().first;
  navY = route.front().second;
  return false;
}

// The seat decides only how the way out begins; each route ends with the same two points.
std::vector<std::pair<double, double>> par_oldCustomerWaypoints::exitRoute(int seat) {
  if (seat == 1) return {{36, 168}, {240, 176}, {240, 228}};
  if (seat == 0) return {{36, 140}, {36, 168}, {240, 176}, {240, 228}};
  return {{240, 176}, {240, 228}};
}

void par_oldCustomerWaypoints::enterEnter() { walkRoute({{256, 176}, {200, 122}}); }

void par_oldCustomerWaypoints::enterStep() {
  if (advance()) fire(Trigger::to_queue);
}

void par_oldCustomerWaypoints::queueEnter() {
  walkRoute({{queueX, queueY}});
  arrivedInQueue_ = false;
}

// Patience starts to run once the guest has arrived in the line, so the walk there costs nothing.
void par_oldCustomerWaypoints::queueStep() {
  if (!arrivedInQueue_) {
    // Arrived, or as near as the line lets it come.
    arrivedInQueue_ = advance() || route.empty();
    if (!arrivedInQueue_) return;
  } else {
    // A guest that gave its point up as stuck still has it as target, because the route ran empty
    // without changing it. It keeps trying to close the gap from here.
    navigation();
  }
  // Checked before the counter test: a guest whose patience ends in this step leaves even if it
  // stands on the waiting point.
  if (countPatience()) return;
  if (x == waitX && y == waitY) fire(Trigger::to_wait);
}

void par_oldCustomerWaypoints::waitStep() {
  navigation();
  countPatience();
}

int par_oldCustomerWaypoints::orderPicture() {
  // The older order: a list of ids, its picture named after orderName, one frame per entry.
  if (orderName.empty()) return -4;
  return orderPicture_.get("spr_" + orderName);
}

void par_oldCustomerWaypoints::findSeatEnter() {
  BusinessDay& d = businessDay;
  // With every seat taken there is nothing to roll for. Seat number 0 also selects the exit route
  // that begins at (36, 140).
  if (d.deskSeatCurrentList.size() >= d.deskSeats.size()) {
    seatNumber = 0;
    walkRoute(exitRoute(0));
    fire(Trigger::to_exit);
    return;
  }
  Random& dice = rng(Stream::ShopCustomers);
  int number = 0;
  // 0 (leave) or a seat number, until it is not a taken one; 0 is never taken.
  for (;;) {
    // The roll includes both ends, so with 4 seats it is 0 to 4. Taken numbers are rolled again,
    // which makes leaving likelier as the shop fills: with 3 of 4 taken only 0 and one seat are
    // left, an even chance.
    const auto pick = dice.irandom(static_cast<long long>(d.deskSeats.size()));
    number = pick == 0 ? 0 : d.deskSeats[static_cast<std::size_t>(pick - 1)].number;
    if (std::find(d.deskSeatCurrentList.begin(), d.deskSeatCurrentList.end(), number) == d.deskSeatCurrentList.end())
      break;
  }
  seatNumber = number;
  if (number == 0) {
    fire(Trigger::to_exit);
    return;
  }
  // Booked before the walk begins, so no other guest can choose the same seat meanwhile.
  d.deskSeatCurrentList.push_back(number);
  seatTaken = true;
  const DeskSeat* s = d.deskSeat(number);
  if (approachFirst(number)) walkRoute({{s->approachX, s->approachY}, {s->seatX, s->seatY}});
  else walkRoute({{s->seatX, s->seatY}});
}

void par_oldCustomerWaypoints::findSeatStep() {
  countFeedback();
  advance();
  // Seated once a desk within 5 pixels carries this guest's seat number.
  const int desk = obj_desk::objectIndex();
  // Only the first desk found is looked at. If it carries another number, the guest stays in this
  // state and looks again in the next step.
  const InstanceId first = collision_circle(x, y, 5, desk, false, this);
  if (const obj_desk* dk = rt().get<obj_desk>(first); dk && dk->index == seatNumber) fire(Trigger::to_drink);
}

void par_oldCustomerWaypoints::drinkEnter() {
  drinkTimer = drinkSeconds();
  if (const DeskSeat* s = businessDay.deskSeat(static_cast<int>(seatNumber))) {
    x = s->seatX;
    y = s->seatY + sitOffsetY();
  }
  // With the route empty and the target set to where it sits, nothing is left to pull the guest
  // off the seat.
  route.clear();
  navX = x;
  navY = y;
}

void par_oldCustomerWaypoints::drinkStep() {
  countFeedback();
  // Counted per step, whatever the frame time.
  drinkTimer -= 1.0 / 60;
  if (drinkTimer > 0) return;
  const int number = static_cast<int>(seatNumber);
  // Only the booking is given up. seatNumber stays, because exitEnter chooses the way out by it.
  freeSeat();
  if (const DeskSeat* s = businessDay.deskSeat(number)) {
    // The guest is set beside the seat in one move, before the exit state starts its route from
    // there.
    x = s->leaveX;
    y = s->leaveY;
  }
  fire(Trigger::to_exit);
}

void par_oldCustomerWaypoints::freeSeat() {
  std::erase(businessDay.deskSeatCurrentList, static_cast<int>(seatNumber));
  seatTaken = false;
}

void par_oldCustomerWaypoints::exitEnter() {
  const int seat = static_cast<int>(seatNumber);
  walkRoute(exitRoute(seat));
}

void par_oldCustomerWaypoints::exitStep() {
  countFeedback();
  // advance also finishes when the last point was given up as stuck, so the guest goes even if it
  // never gets to the door. The destroy leads to cleanUp, which clears the lists.
  if (advance()) instance_destroy();
}

void obj_beveragesShop_customer1::create() {
  par_oldCustomerWaypoints::create();
  move = use_tdmc(*this);
}

// Replaces the base test, so gamePause plays no part here: the guest stands still while there is
// no controller or its totalTime is used up.
bool obj_beveragesShop_customer1::paused() const {
  const obj_beveragesShop_controller* c = shopController();
  return !c || c->totalTime <= 0;
}

void obj_beveragesShop_customer1::navigation() {
  if (!atNav()) {
    direction = pointDirection(x, y, navX, navY);
    move.spdDir(moveSpd, direction);
  } else {
    // The mover is still called at the point, with speed 0 and the facing kept.
    move.spdDir(0, direction);
  }
}

void obj_beveragesShop_customer1::drinkEnter() {
  par_oldCustomerWaypoints::drinkEnter();
  // This variant and its bubbles are drawn at the mover's own position, not at x and y. The jump
  // onto the seat changed only x and y, so the drawn position has to be brought along.
  move.drawX = x;
  move.drawY = y;
}

void obj_beveragesShop_customer1::draw() {
  if (sprite_index < 0) return;
  draw_sprite_ext(sprite_index, image_index, move.drawX, move.drawY, image_xscale, image_yscale, image_angle,
                  image_blend, image_alpha);
}

void obj_beveragesShop_customer1::drawBubbles() {
  if (is(State::wait)) drawWaitBubble(move.drawX, move.drawY, true);
  else if (feedbackLeft_ > 0 && (is(State::findSeat) || is(State::drink) || is(State::exit)))
    drawBubbleSprite(keptSprite<"spr_customer_feedback">(), feedback, move.drawX, move.drawY, true);
}

void obj_beveragesShop_customer3::navigation() {
  if (atNav()) return;
  const double dist = std::hypot(navX - x, navY - y);
  // The last piece is shorter than a step, so the guest is put exactly on the point, as atNav
  // needs. If something solid stands there it waits, and advance gives the point up in time.
  if (dist <= moveSpd) {
    if (!solidAt(*this, navX, navY)) {
      x = navX;
      y = navY;
    }
    return;
  }
  // Toward the point, turning at most 45 degrees from the current facing, trying 5 degrees
  // at a time each way; free means no solid entity on the line 5 steps ahead. No turning
  // on the spot: with no free way it waits.
  const double goal = pointDirection(x, y, navX, navY);
  // Tries the headings nearest to the goal first, the plus side before the minus side. Facing 0
  // with the goal at 90, everything is too sharp a turn until k reaches 45, where 90 - 45 = 45 is
  // taken if it is free.
  for (int k = 0; k <= 180; k += 5) {
    for (int side : {1, -1}) {
      if (k == 0 && side < 0) continue;
      double want = goal + side * k;
      const double turn = angleDifference(direction, want);
      if (std::abs(turn) > 45) continue;
      bool free = true;
      // Five probes, one at each coming step, so a thin obstacle on the way is not skipped as it
      // would be by testing the far end alone.
      for (int a = 1; a <= 5 && free; ++a) {
        const double px = x + std::cos(want * kDeg) * moveSpd * a, py = y - std::sin(want * kDeg) * moveSpd * a;
        free = !solidAt(*this, px, py);
      }
      if (!free) continue;
      direction = std::fmod(want + 360.0, 360.0);
      x += std::cos(want * kDeg) * moveSpd;
      y -= std::sin(want * kDeg) * moveSpd;
      return;
    }
  }
  // Blocked ahead within the turn: face a little further round for the next step.
  direction = std::fmod(direction + std::clamp(angleDifference(direction, goal), -45.0, 45.0) + 360.0, 360.0);
}

// --- path walkers (variants 4 and 5) -----------------------------------------------------------

par_oldCustomerPaths::par_oldCustomerPaths() {
  // Without a collider these guests are passed over by solidAt and do not block the steering
  // walkers.
  Collider = false;
  moveSpd = 0.5;
}

// The line runs to the right for maxQueuesH places and then turns down into a column. With 5 such
// places, place 4 is at (212, 108), place 5 at (260, 120) and place 6 at (260, 132).
std::pair<double, double> par_oldCustomerPaths::queuePoint(int i) const {
  const int h = businessDay.maxQueuesH;
  if (i < h) return {92.0 + 30.0 * i, 108.0};
  return {260.0, 108.0 + 12.0 * (i - h + 1)};
}

bool par_oldCustomerPaths::paused() const { return false; }

// Plans from where the guest stands now, so x and y must be set before the call. If there is no
// way, the old path is stopped too, and the caller has to decide what becomes of the guest.
bool par_oldCustomerPaths::walkTo(double tx, double ty) {
  auto path = findPath(businessDay.aStarMap_beveragesShop, x, y, tx, ty, false);
  if (!path) {
    follower.stop();
    return false;
  }
  follower.start(std::make_shared<const Path>(std::move(*path)), moveSpd, PathEndAction::Stop, true, x, y);
  return true;
}

void par_oldCustomerPaths::step() {
  // The path stands still while the game is paused (its speed 0); the rest runs on.
  if (follower.active()) {
    follower.setSpeed(coreGlobal.gamePause ? 0 : moveSpd);
    follower.step();
    // The facing is taken over only when the path really moved the guest, so one held in place
    // keeps the direction it had.
    if (follower.x() != x || follower.y() != y) direction = follower.direction();
    x = follower.x();
    y = follower.y();
  }
  // Runs after the path has moved x and y, so the base step sees the change and animates the walk.
  par_oldCustomer::step();
}

void par_oldCustomerPaths::endStep() {
  // Sorted by the feet, except at the seat, where the seat sets the depth.
  if (!is(State::drink)) depth = -bboxBottom(*this);
}

void par_oldCustomerPaths::enterEnter() {
  if (place < businessDay.maxQueuesH) walkTo(260, 128);
}

void par_oldCustomerPaths::enterStep() {
  if (place >= businessDay.maxQueuesH) {
    // Far down the line: straight into the column, no entrance walk.
    machine_.change(State::queue);
    return;
  }
  if (pathDone()) fire(Trigger::to_queue);
}

void par_oldCustomerPaths::queueEnter() {
  walkTo(queueX, queueY);
  arrivedInQueue_ = false;
}

void par_oldCustomerPaths::queueStep() {
  if (pathDone()) arrivedInQueue_ = true;
  // The arrival is remembered, and the guest then stays in line until it is the front of the list.
  // No patience is counted here; for these guests it runs in waitStep.
  const auto& list = businessDay.cusCurrentList;
  if (arrivedInQueue_ && !list.empty() && list.front() == id()) fire(Trigger::to_wait);
}

void par_oldCustomerPaths::waitEnter() {
  direction = 90;
  follower.stop();
}

void par_oldCustomerPaths::waitStep() {
  direction = 90;
  countPatience();
}

void par_oldCustomerPaths::drinkStep() {
  countFeedback();
  drinkTimer -= coreGlobal.Delta_time / 60;
  if (drinkTimer > 0) return;
  freeSeat();
  // Back from the seat to the point it was approached from. This comes before the trigger because
  // exitEnter plans the way out from x and y.
  x = leaveX_;
  y = leaveY_;
  fire(Trigger::to_exit);
}

void par_oldCustomerPaths::exitEnter() {
  if (!walkTo(240, 208)) follower.stop();
}

void par_oldCustomerPaths::exitStep() {
  countFeedback();
  if (!pathDone()) return;
  // A guest carrying gameEnd closes the day once its way out is done: the game is paused and the
  // controller marked before allSettlement is called.
  if (gameEnd) {
    coreGlobal.gamePause = true;
    if (obj_beveragesShop_controller* c = shopController()) c->gameEnd = true;
    allSettlement();
  }
  instance_destroy();
}

void par_oldCustomerPaths::drawBubbles() {
  if (is(State::queue)) {
    // In line the order shows without the timer; the timer appears in the wait state.
    if (arrivedInQueue_ && waitTimer < waitTime) drawWaitBubble(x, y, false);
    return;
  }
  if (is(State::wait)) {
    drawWaitBubble(x, y, true);
    return;
  }
  // The feedback has a sprite of its own here, drawn at frame 0, where the base class picks a
  // frame of one common sprite.
  if (feedbackLeft_ > 0 && !sprFeedback.empty()) drawBubbleSprite(feedbackPicture_.get(sprFeedback), 0, x, y, true);
}

bool par_oldCustomerPaths::exitsBad() const { return feedback == static_cast<double>(Feedback::bad); }

void par_oldCustomerPaths::draw() {
  if (sprite_index < 0) return;
  if ((is(State::queue) && arrivedInQueue_) || is(State::wait)) {
    // The share of patience left: 15 of 60 seconds used gives 0.75. A guest without a waiting time
    // counts as fully patient.
    const double left = waitTime > 0 ? 1 - waitTimer / waitTime : 1;
    const ShakeStrength s = shakeFor(left);
    drawShaken(*this, s.distortion, s.speed);
    return;
  }
  if (is(State::exit) && exitsBad()) {
    drawShaken(*this, 0.015, 20);
    return;
  }
  draw_self();
}

// Variant 4: obj_chair seats.

void obj_beveragesShop_customer4::findSeatEnter() {
  BusinessDay& d = businessDay;
  const auto count = static_cast<long long>(d.SeatChairs.size());
  if (static_cast<long long>(d.chairCurrentList.size()) >= count) {
    fire(Trigger::to_exit);
    return;
  }
  Random& dice = rng(Stream::ShopCustomers);
  long long pick = -1;
  for (;;) {
    // Both ends are included and -1 means leaving, so the loop can end whatever is taken. With 3
    // chairs and one of them taken, the guest leaves in one case of three.
    pick = dice.irandom_range(-1, count - 1);
    if (pick < 0 || std::find(d.chairCurrentList.begin(), d.chairCurrentList.end(), pick) == d.chairCurrentList.end())
      break;
  }
  if (pick < 0) {
    fire(Trigger::to_exit);
    return;
  }
  const obj_chair* chair = rt().get<obj_chair>(d.SeatChairs[static_cast<std::size_t>(pick)]);
  double ax = 0, ay = 0;
  if (!chair || !chair->approachPoint(ax, ay)) {
    log::debugf("{}: chair {} cannot be reached (no chair or no side); the guest leaves", rt().roomName(), pick);
    fire(Trigger::to_exit);
    return;
  }
  // The list holds positions in SeatChairs, not instance ids. The chair is booked before the path
  // is planned, so the failure below has to free it again.
  d.chairCurrentList.push_back(static_cast<int>(pick));
  seatNumber = static_cast<double>(pick);
  seatTaken = true;
  seatedFacing_ = chair->dir * 90;
  leaveX_ = ax;
  leaveY_ = ay;
  if (!walkTo(ax, ay)) {
    // No way to the chair: it goes again and the guest leaves.
    freeSeat();
    fire(Trigger::to_exit);
  }
}

void obj_beveragesShop_customer4::findSeatStep() {
  countFeedback();
  if (pathDone()) fire(Trigger::to_drink);
}

void obj_beveragesShop_customer4::drinkEnter() {
  drinkTimer = drinkSeconds();
  // step copies the path's position into x and y while the path is active, so it must be stopped
  // before sitDown places the guest.
  follower.stop();
  sitDown();
}

void obj_beveragesShop_customer4::sitDown() {
  direction = seatedFacing_;
  if (const obj_chair* chair =
          rt().get<obj_chair>(businessDay.SeatChairs[static_cast<std::size_t>(std::max(0.0, seatNumber))])) {
    x = chair->x;
    y = chair->y + 2;
    // One less than the chair's own depth. It lasts while the guest drinks because endStep leaves
    // the depth alone in that state.
    depth = chair->depth - 1;
  }
}

void obj_beveragesShop_customer4::freeSeat() {
  std::erase(businessDay.chairCurrentList, static_cast<int>(seatNumber));
  seatTaken = false;
}

// Variant 5: the live seat triples.

void obj_beveragesShop_customer5::findSeatEnter() {
  BusinessDay& d = businessDay;
  Random& dice = rng(Stream::ShopCustomers);
  const obj_beveragesShop_controller* ctl = shopController();
  const double ratio = ctl ? ctl->seatedRatio : 0;
  // The ratio is a percentage: the roll is 0 to 99, so a ratio of 30 accepts 0 to 29. Without a
  // controller it is 0 and the guest leaves.
  if (!(static_cast<double>(dice.irandom(99)) < ratio)) {
    fire(Trigger::to_exit);
    return;
  }
  const double extra = reputationRow().takeSeatExtra;
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(d.Seats.size()); ++i)
    if (!d.seatTaken(i)) free.push_back(i);
  if (free.empty()) {
    // Wanting a seat and finding none costs the same amount that getting one earns. A guest that
    // did not want to sit returned earlier and is not touched by either.
    satisfactionValue_extra_takeSeat = -extra;
    fire(Trigger::to_exit);
    return;
  }
  const int pick = free[static_cast<std::size_t>(dice.irandom(static_cast<long long>(free.size()) - 1))];
  const Seat& s = d.Seats[static_cast<std::size_t>(pick)];
  // Brings any direction into 0 to 3, negative ones too: -1 becomes 3. Facings 0 and 3 are
  // approached one pixel before the seat's own point, the other two right on it.
  const int q = ((s.dir % 4) + 4) % 4;
  const double ax = q == 0 ? s.x - 1 : s.x, ay = q == 3 ? s.y - 1 : s.y;
  // Here the path comes before the booking, so a guest without a way in has nothing to release.
  if (!walkTo(ax, ay)) {
    fire(Trigger::to_exit);
    return;
  }
  d.seatCurrentList.push_back(pick);
  seatNumber = pick;
  seatTaken = true;
  leaveX_ = ax;
  leaveY_ = ay;
  seatedFacing_ = s.dir * 90.0;
  satisfactionValue_extra_takeSeat = extra;
}

void obj_beveragesShop_customer5::findSeatStep() {
  countFeedback();
  if (follower.active()) direction = follower.direction();
  // A heading less than 3 degrees above a multiple of 45 is pulled down to it: 92 becomes 90,
  // while 88 leaves a rest of 43 and stays.
  const double rest = std::fmod(direction, 45.0);
  if (rest < 3) direction -= rest;
  if (pathDone()) fire(Trigger::to_drink);
}

void obj_beveragesShop_customer5::drinkEnter() {
  drinkTimer = drinkSeconds();
  follower.stop();
  sitDown();
  // Those already leaving find their way out again around the one who just sat down.
  rt().each<obj_beveragesShop_customer5>([](obj_beveragesShop_customer5& o) {
    if (o.is(State::exit)) o.walkTo(240, 208);
  });
}

void obj_beveragesShop_customer5::sitDown() {
  const Seat& s = businessDay.Seats[static_cast<std::size_t>(std::max(0.0, seatNumber))];
  direction = std::fmod(std::fmod(s.dir * 90.0, 360.0) + 360.0, 360.0);
  // Each facing has its own offset from the seat's point. Facings 3 and 1 also fix the depth; the
  // other two keep the one from the last endStep before sitting.
  switch (((s.dir % 4) + 4) % 4) {
    case 3: x = s.x, y = s.y + 8, depth = -135; break;
    case 1: x = s.x, y = s.y, depth = -137; break;
    case 0: x = s.x + 8, y = s.y + 8; break;
    default: x = s.x - 8, y = s.y + 8; break;
  }
}

void obj_beveragesShop_customer5::freeSeat() {
  businessDay.freeSeat(static_cast<int>(seatNumber));
  seatTaken = false;
}

// --- the path test (variant 2) -----------------------------------------------------------------

obj_beveragesShop_customer2::obj_beveragesShop_customer2() { order = ""; }

void obj_beveragesShop_customer2::create() {
  par_entity::create();
  // The test walker stands in the same list as the guests, so its cleanUp has to take it out
  // again.
  businessDay.cusCurrentList.push_back(id());
  image_speed = 0;
  if (sprite_index < 0) sprite_index = sheetOf(object_index());
  plan();
}

bool obj_beveragesShop_customer2::plan() {
  auto path = findPath(businessDay.aStarMap_beveragesShop, x, y, kGoalX, kGoalY, true);
  // Unlike walkTo, a failed plan leaves the current path running, so the walker finishes the one
  // it has.
  if (!path) return false;
  follower.start(std::make_shared<const Path>(std::move(*path)), moveSpd, PathEndAction::Stop, true, x, y);
  return true;
}

void obj_beveragesShop_customer2::step() {
  if (follower.active()) {
    follower.step();
    if (follower.x() != x || follower.y() != y) direction = follower.direction();
    x = follower.x();
    y = follower.y();
    update_sprite(*this, direction, localImage);
  }
  // Reaching the goal is an exact match of both coordinates.
  if (x == kGoalX && y == kGoalY) {
    instance_destroy();
    return;
  }
  // Every 60 frames a new path from where it stands, until planning fails.
  if (replanIn_ > 0 && --replanIn_ == 0) replanIn_ = plan() ? 60 : 0;
}

void obj_beveragesShop_customer2::draw() {
  draw_self();
}

void obj_beveragesShop_customer2::drawEnd() {
  const Path* p = follower.path();
  // A line needs two points; with no path or a shorter one there is nothing to draw.
  if (!p || p->pointCount() < 2) return;
  const Colour was = draw_get_colour();
  draw_set_colour(c_yellow);
  draw_set_alpha(0.6);
  const auto& pts = p->points();
  for (std::size_t i = 1; i < pts.size(); ++i) draw_line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
  // The colour goes back to what it was before, the alpha to a plain 1.
  draw_set_alpha(1);
  draw_set_colour(was);
}

void obj_beveragesShop_customer2::cleanUp() {
  follower.stop();
  eraseId(businessDay.cusCurrentList, id());
}

}  // namespace fw::game
