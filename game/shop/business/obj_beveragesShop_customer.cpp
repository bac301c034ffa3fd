/*
 * Drives a guest through the shop as a state machine: line up, order, then either wait in the
 * take-away line or find a seat and wait there, and at last leave. The guest enters itself in the
 * shared businessDay lists when made and takes itself out in cleanUp(). Walking is separate from
 * the states: a state starts a path, walkStep() moves along it each frame, and arrived() tells the
 * state when to go on. Serving and running out of patience are handed to the service rules.
 */
#include "game/shop/business/obj_beveragesShop_customer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/grid/astar.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/core/fx/drink_bubble.hpp"
#include "game/core/globals.hpp"
#include "game/shop/business/obj_beveragesShop_controller.hpp"
#include "game/shop/business/obj_beveragesShop_employee.hpp"
#include "game/shop/business/obj_bobaUI.hpp"
#include "game/shop/business/service_rules.hpp"
#include "game/shop/business/shake_shader.hpp"
#include "game/shop/business/shop_tables.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/player/update_sprite.hpp"

namespace fw::game {

obj_beveragesShop_customer* customerOf(InstanceId id) { return rt().get<obj_beveragesShop_customer>(id); }

namespace {

// The authored path from the order counter to where seated guests choose their seat.
std::shared_ptr<const Path> findSeatPath() {
  // Copies the room's authored points into a new path. The result is null when the room or the
  // path is missing; follow() then stops the guest, which counts as arrived and chooses a seat
  // where it stands.
  Runtime& r = rt();
  if (const RoomDef* def = r.roomDef(r.room()))
    for (const PathDef& p : def->paths)
      if (p.name == obj_beveragesShop_customer::kFindSeatPath) {
        std::vector<PathPoint> points;
        for (const PathDef::Point& q : p.points) points.push_back({q.x, q.y, q.speed});
        return std::make_shared<const Path>(std::move(points));
      }
  return nullptr;
}

// The point beside a seat a guest walks to, by the seat's facing.
std::pair<double, double> approachPoint(const Seat& s) {
  // Brings any facing into 0 to 3, negatives included: -1 gives (-1 + 4) % 4 = 3.
  switch (((s.dir % 4) + 4) % 4) {
    // Facings 3 and 0 look down and right, so their points lie one pixel behind the seat.
    case 3: return {s.x, s.y - 1};
    case 0: return {s.x - 1, s.y};
    default: return {s.x, s.y};
  }
}

}  // namespace

obj_beveragesShop_customer::obj_beveragesShop_customer() {
  Collider = false;
  addStates();
  StateMachine_.setLabel("obj_beveragesShop_customer");
}

void obj_beveragesShop_customer::create() {
  par_entity::create();
  BusinessDay& d = businessDay;
  // Read before the guest adds itself, so it is its own place: with two guests ahead it is 2, and
  // the spot is 30 pixels below the counter.
  queueInd = static_cast<double>(d.cusList_order.size());
  queueX = orderX;
  queueY = orderY + 15 * queueInd;
  d.cusCurrentList.push_back(id());
  d.cusList_order.push_back(id());
  // Nothing happens in this state; the guest starts moving once the controller has dressed it and
  // set queue_order.
  StateMachine_.change(State::ready);
}

void obj_beveragesShop_customer::follow(std::shared_ptr<const Path> path) {
  if (!path) {
    follower.stop();
    return;
  }
  follower.start(std::move(path), moveSpd, PathEndAction::Stop, true, x, y);
}

// On false the follower is stopped, so arrived() is true at once and the guest does not hang in a
// walking state.
bool obj_beveragesShop_customer::walkTo(double tx, double ty, bool diagonal) {
  auto path = findPath(businessDay.aStarMap_beveragesShop, x, y, tx, ty, diagonal);
  if (!path) {
    follower.stop();
    return false;
  }
  follow(std::make_shared<const Path>(std::move(*path)));
  return true;
}

// A guest without a path counts as arrived, which is what lets a blocked one go on to its next
// step.
bool obj_beveragesShop_customer::arrived() const { return !follower.active() || follower.position() >= 1; }

void obj_beveragesShop_customer::showWalking() {
  // The frame restarts only when the sprite really changes; calling this again while walking does
  // not make the animation stutter.
  if (sprite_index != sprite_run) {
    sprite_index = sprite_run;
    localImage = 0;
  }
}

void obj_beveragesShop_customer::showStanding() {
  if (sprite_index != sprite_idle) {
    sprite_index = sprite_idle;
    localImage = 0;
  }
}

void obj_beveragesShop_customer::walkStep() {
  if (follower.active()) {
    follower.setSpeed(moveSpd);
    follower.step();
    // The facing is taken only from a real movement, so a guest standing at the end of its path
    // keeps the direction its state gave it.
    if (follower.x() != x || follower.y() != y) direction = follower.direction();
    x = follower.x();
    y = follower.y();
  }
}

// --- states ------------------------------------------------------------------------------------

void obj_beveragesShop_customer::addStates() {
  // The functions given for a state are, in order, its enter, step, draw and leave.
  auto& m = StateMachine_;
  m.add(State::ready);
  m.add(
      State::queue_order,
      [this] {
        showWalking();
        walkTo(queueX, queueY, false);
        toOrder = false;
      },
      [this] {
        // toOrder makes the arrival happen once; entering the state again, after a move up the
        // line, clears it.
        if (toOrder || !arrived()) return;
        showStanding();
        toOrder = true;
        reachedOrderSpot();
        // Only the front guest begins to order; others stay in this state at their spot.
        if (!businessDay.cusList_order.empty() && businessDay.cusList_order.front() == id()) setState(State::order);
      },
      [this] { drawBubbles(); });
  m.add(
      State::order,
      [this] {
        showStanding();
        direction = orderFacing();
        timer = orderTime * 60;
      },
      [this] {
        timer -= coreGlobal.Delta_time;
        if (timer > 0) return;
        cus_endOrder(*this);
        setState(ifSeated ? State::setSeat : State::queue_wait);
      },
      [this] { drawBubbles(); });
  m.add(State::queue_wait, [this] { queueWaitEnter(); }, [this] { queueWaitStep(); }, [this] { drawBubbles(); },
        [this] {
          // Takes back the waiting mask and the interaction, so a guest that has left the line
          // cannot be served there.
          mask_index = -1;
          InteractiveEvent = false;
        });
  m.add(State::setSeat, [this] { setSeatEnter(); }, [this] { setSeatStep(); }, [this] { drawBubbles(); });
  m.add(
      State::findSeat, [this] { showWalking(); },
      [this] {
        // Trims a heading just above a multiple of 45: 92 leaves 2 and becomes 90, while 93 and 89
        // stay as they are.
        const double rest = std::fmod(direction, 45.0);
        if (rest < 3) direction -= rest;
        if (arrived()) setState(State::seat_wait);
      },
      [this] { drawBubbles(); });
  m.add(
      State::seat_wait, [this] { seatWaitEnter(); },
      [this] {
        waitTimer = std::max(0.0, waitTimer - coreGlobal.Delta_time);
        if (waitTimer <= 0) cus_endWaiting(*this);
      },
      [this] { drawBubbles(); }, [this] { InteractiveEvent = false; });
  m.add(
      State::drink,
      [this] {
        showStanding();
        timer = drinkTime * 60;
      },
      [this] {
        if (feedbackTimer > 0) feedbackTimer -= coreGlobal.Delta_time;
        timer -= coreGlobal.Delta_time;
        if (timer > 0) return;
        // From here on the seat is no longer this guest's, and cleanUp() does not free it again
        // because exit is not among the states it checks.
        businessDay.freeSeat(static_cast<int>(seatIndex));
        // Back to the point the path in ended at, so the search for a way out starts from a cell
        // known to be reachable.
        x = seat_x;
        y = seat_y;
        cusSettlement_profit(*this);
        setState(State::exit);
      },
      [this] { drawBubbles(); });
  m.add(
      State::exit,
      [this] {
        showWalking();
        // Straight moves are tried first, and diagonal ones only if they find no way.
        if (!walkTo(exitX, exitY, false)) walkTo(exitX, exitY, true);
      },
      [this] {
        if (feedbackTimer > 0) feedbackTimer -= coreGlobal.Delta_time;
        // A guest with no way out (the room changed around it) leaves where it stands.
        if (arrived()) instance_destroy();
      },
      [this] { drawBubbles(); });
}

void obj_beveragesShop_customer::queueWaitEnter() {
  BusinessDay& d = businessDay;
  showWalking();
  d.cusList_wait.push_back(id());
  // Taken after joining the line, hence the minus one. Places below patientlyCount get the visible
  // patience; the third guest, place 2, stands 56 pixels right of waitX.
  queueInd = static_cast<double>(d.cusList_wait.size() - 1);
  if (queueInd < d.patientlyCount) {
    waitTimer = waitTime * 60;
    patiently = true;
  } else {
    waitTimer = waitTime_hidden * 60;
    patiently = false;
  }
  queueX = waitX + 28 * queueInd;
  queueY = waitY;
  walkTo(queueX, queueY, false);
  // Patience starts running on arrival, not during the walk to the spot.
  startWait = false;
  toWait = false;
}

void obj_beveragesShop_customer::queueWaitStep() {
  const bool there = arrived();
  if (!toWait && there) {
    const bool first = !businessDay.cusList_wait.empty() && businessDay.cusList_wait.front() == id();
    // The front guest faces up, the others left along the line.
    direction = first ? 90 : 180;
    showStanding();
    toWait = true;
  }
  if (!startWait && there) {
    // Guests on hidden patience get no mask and no interaction, though their time runs all the
    // same.
    if (patiently) {
      mask_index = keptSprite<"spr_customer_mask_wait">();
      InteractiveEvent = true;
    }
    startWait = true;
  }
  if (startWait) {
    waitTimer = std::max(0.0, waitTimer - coreGlobal.Delta_time);
    if (waitTimer <= 0) cus_endWaiting(*this);
  }
}

void obj_beveragesShop_customer::setSeatEnter() {
  showWalking();
  timer = findTime * 60;
  toSet = false;
  triedSeats.clear();
  follow(findSeatPath());
}

// Waits out findTime after arriving, then tries one random free seat per step. The timer stays at
// or below zero, so a failed try is followed by another on the next unpaused frame.
void obj_beveragesShop_customer::setSeatStep() {
  if (!arrived()) return;
  if (!toSet) {
    direction = 180;
    showStanding();
    toSet = true;
  }
  timer -= coreGlobal.Delta_time;
  if (timer > 0) return;
  BusinessDay& d = businessDay;
  const double extra = reputationRow().takeSeatExtra;
  // The free seats this guest has not found unreachable yet.
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(d.Seats.size()); ++i)
    if (!d.seatTaken(i) && std::find(triedSeats.begin(), triedSeats.end(), i) == triedSeats.end()) free.push_back(i);
  if (free.empty()) {
    // Every seat is taken, or every free one is out of reach: the guest gives up, so the
    // day can still end.
    satisfactionValue_extra_takeSeat = -extra;
    cus_endWaiting(*this);
    return;
  }
  // The draw includes its upper bound, so size - 1 is the last valid index.
  const int pick = free[static_cast<std::size_t>(rng(Stream::ShopCustomers).irandom(static_cast<long long>(free.size()) - 1))];
  const Seat& s = d.Seats[static_cast<std::size_t>(pick)];
  const auto [ax, ay] = approachPoint(s);
  auto path = findPath(d.aStarMap_beveragesShop, x, y, ax, ay, false);
  if (!path) {
    // With seats 0 and 2 free and 2 out of reach, the next step chooses from {0} alone; the list
    // shrinks until a path is found or the guest gives up.
    triedSeats.push_back(pick);
    return;
  }
  // Taken before the walk begins, so no other guest picks the same seat meanwhile.
  d.seatCurrentList.push_back(pick);
  seat = s;
  seatIndex = pick;
  seat_x = ax;
  seat_y = ay;
  satisfactionValue_extra_takeSeat = extra;
  follow(std::make_shared<const Path>(std::move(*path)));
  setState(State::findSeat);
}

void obj_beveragesShop_customer::seatWaitEnter() {
  showStanding();
  // An active follower would write its own position over the seated one on the next walkStep().
  follower.stop();
  direction = seat.dir * 90.0;
  // Brings the angle into 0 to 360: a facing of -1 gives -90 and then 270.
  direction = std::fmod(std::fmod(direction, 360.0) + 360.0, 360.0);
  localImage = 0;
  switch (((seat.dir % 4) + 4) % 4) {
    case 3: x = seat.x, y = seat.y + 4; break;
    case 1: x = seat.x, y = seat.y - 1; break;
    case 0: x = seat.x + 4, y = seat.y + 2; break;
    default: x = seat.x - 4, y = seat.y + 2; break;
  }
  // Needs the seated y from above; endStep() leaves the depth alone while the guest waits or
  // drinks in its seat.
  depth = -y;
  waitTimer = waitTime_seat * 60;
  InteractiveEvent = true;
  employee_get_target();
}

// --- events ------------------------------------------------------------------------------------

void obj_beveragesShop_customer::step() {
  if (coreGlobal.gamePause) return;
  // Moving comes before the state's step, so a state sees an arrival in the same frame.
  walkStep();
  StateMachine_.step();
  // The exit state may have destroyed the guest in the step just made.
  if (alive()) animate();
}

void obj_beveragesShop_customer::animate() { update_sprite(*this, direction, localImage); }

void obj_beveragesShop_customer::endStep() {
  if (is(State::seat_wait) || is(State::drink)) return;
  depth = -y;
}

void obj_beveragesShop_customer::interactive_event() {
  BusinessDay& d = businessDay;
  // With empty hands nothing happens; otherwise the hands are emptied only after the hand-over has
  // used the drink.
  if (!d.carrying()) return;
  handOver(*this, d.finishProduct, d.ingredientSpr);
  d.carryIngredients.clear();
}

void obj_beveragesShop_customer::cleanUp() {
  follower.stop();
  // A guest that goes before it was graded (taken away from outside) leaves no stale entry
  // behind, or the day could never see the shop empty.
  BusinessDay& d = businessDay;
  for (auto* list : {&d.cusCurrentList, &d.cusList_order, &d.cusList_wait}) std::erase(*list, id());
  // Only in these three states does the guest hold a seat; seatIndex alone keeps its old value
  // after the seat is freed.
  if (seatIndex >= 0 && (is(State::findSeat) || is(State::seat_wait) || is(State::drink)))
    d.freeSeat(static_cast<int>(seatIndex));
}

// The value waitTimer started from in the present state, so that draw() can turn the time left
// into a share.
double obj_beveragesShop_customer::fullPatience() const {
  if (is(State::seat_wait)) return waitTime_seat * 60;
  return (patiently ? waitTime : waitTime_hidden) * 60;
}

void obj_beveragesShop_customer::draw() {
  if (sprite_index < 0) return;
  const bool waiting = is(State::queue_wait) || is(State::seat_wait);
  // The selection outline takes the place of the shaking, since only one shader is set for the
  // draw.
  if (waiting && select) {
    shader_set_outline(1, storyGlobal.color_select, 1, 1);
    draw_self();
    shader_reset();
    return;
  }
  if (waiting) {
    // The share of patience left: 900 of 1800 is 0.5. A full patience of zero counts as 1 and
    // avoids the division.
    const double left = fullPatience() > 0 ? waitTimer / fullPatience() : 1;
    const ShakeStrength s = shakeFor(left);
    drawShaken(*this, s.distortion, s.speed);
    return;
  }
  if (is(State::exit) && grade == kGradeFailed) {
    drawShaken(*this, 0.015, 20);
    return;
  }
  draw_self();
}

void obj_beveragesShop_customer::drawBubbles() {
  const int order = orderPicture_.get(orderSpr);
  const int timerSpr = keptSprite<"spr_timer3">();
  auto dial = [&](double full) {
    if (timerSpr < 0 || full <= 0) return;
    // With 450 of 1800 left the elapsed share is 0.75, frame 6 of 8; at the very end floor gives
    // 8, which is capped at 7.
    const double elapsed = std::clamp(1 - waitTimer / full, 0.0, 1.0);
    const int frames = sprite_get_number(timerSpr);
    drawBubbleSprite(timerSpr, std::min<double>(frames - 1, std::floor(elapsed * frames)), x, y, true);
  };
  if (is(State::queue_wait)) {
    if (waitTimer <= 0) return;
    drawBubble(x, y, true);
    // A guest on hidden patience shows its order but no dial, and the dial appears only once the
    // wait has begun.
    if (patiently && startWait) dial(waitTime * 60);
    drawBubblePicture(x, y, order, true);
  } else if (is(State::setSeat) || is(State::findSeat)) {
    drawDrinkBubble(x, y, order, true);
  } else if (is(State::seat_wait)) {
    if (waitTimer <= 0) return;
    drawBubble(x, y, true);
    dial(waitTime_seat * 60);
    drawBubblePicture(x, y, order, true);
  } else if ((is(State::drink) || is(State::exit)) && feedbackTimer > 0) {
    const int fb = feedbackPicture_.get(sprFeedback);
    drawBubbleSprite(fb, 0, x, y, true);
  }
}

}  // namespace fw::game
