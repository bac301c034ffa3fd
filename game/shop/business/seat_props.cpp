/*
 * Chairs and desks put themselves on the day's seat lists as they are created, so guests find
 * seats in businessDay without searching the room. A chair enters by its id and works out its
 * approach point when asked, while a desk is checked first and copied in as a finished record.
 */
#include "game/shop/business/seat_props.hpp"

#include <cmath>

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/shop/business/business_day.hpp"
#include "game/shop/business/shop_tables.hpp"

namespace fw::game {

bool inBusinessSeatRoom() {
  const std::string& room = rt().roomName();
  return room == "room_beveragesShop" || room == "room_beveragesShop_0";
}

obj_chair::obj_chair() { Collider = false; }

void obj_chair::create() {
  par_entity::create();
  if (sprite_index < 0) sprite_index = spriteOf("spr_chair_old");
  image_speed = 0;
  // An unset dir of -1 shows frame 0.
  image_index = std::max(0.0, dir);
  if (inBusinessSeatRoom()) businessDay.SeatChairs.push_back(id());
}

bool obj_chair::approachPoint(double& ax, double& ay) const {
  // With no bounding box the chair's own position stands in for all four sides. For type 0, a
  // right edge of 116 and y of 90 give (124, 90). On a false return ax and ay are left untouched.
  const auto box = collision::instanceBox(*this);
  const double l = box ? box->left : x, t = box ? box->top : y, r = box ? box->right : x, b = box ? box->bottom : y;
  switch (static_cast<int>(type)) {
    case 0: ax = r + 8, ay = y; return true;
    case 1: ax = x, ay = t - 8; return true;
    case 2: ax = l - 8, ay = y; return true;
    case 3: ax = x, ay = b + 8; return true;
    default: return false;
  }
}

obj_desk::obj_desk() { Collider = false; }  // a marker: guests walk onto it

void obj_desk::create() {
  par_entity::create();
  if (sprite_index < 0) sprite_index = spriteOf("spr_desk_old");
  if (!inBusinessSeatRoom()) return;
  const int number = static_cast<int>(index);
  const double points[] = {seat_x, seat_y, leave_x, leave_y, approach_x, approach_y};
  bool complete = true;
  for (double p : points) complete = complete && std::isfinite(p) && p >= 0;
  if (!complete) {
    log::debugf("{}: desk {} at ({}, {}) lacks its seat, leaving or approach point; left out of the seats",
                rt().roomName(), number, x, y);
    return;
  }
  // A fractional index such as 2.5 becomes 2, differs from index and is refused. Of two desks with
  // one number, the first created keeps it.
  if (number < 1 || number != index || businessDay.deskSeat(number)) {
    log::debugf("{}: desk at ({}, {}) marks seat {}, which is no free seat number; left out", rt().roomName(), x, y,
                index);
    return;
  }
  DeskSeat s{number, seat_x, seat_y, leave_x, leave_y, approach_x, approach_y};
  auto& list = businessDay.deskSeats;
  auto at = list.begin();
  while (at != list.end() && at->number < number) ++at;
  // Goes in before the first higher number, so desks created as 3, 1, 2 are listed as 1, 2, 3.
  list.insert(at, s);
}

}  // namespace fw::game
