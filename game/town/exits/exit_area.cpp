/*
 * Resolves an exit's destination once, finds the player standing in its area and fills in the
 * travel request. Derived exits call playerInside first and pass its result to writeTargets, which
 * leaves starting the wipe to them.
 */
#include "game/town/exits/exit_area.hpp"

#include "engine/collision/instance_shape.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/entity/town_player.hpp"
#include "game/core/globals.hpp"

namespace fw::game {

collision::Box townPlayerBox(const Instance& player) {
  if (auto box = collision::instanceBox(player)) return *box;
  // Without a mask the box spans 8 pixels before the position and 7 after it, which is 16 with
  // both edges counted.
  return {player.x - 8, player.y - 8, player.x + 7, player.y + 7};
}

double townPlayerFacing(Instance& player) {
  const Value d = player.getVar("direction");
  return d.isNumber() ? d.real() : 270;
}

std::string_view townPlayerState(const Instance& player) {
  const StateMachine* m = player.stateMachine();
  return m ? m->current() : std::string_view{};
}

void ExitArea::create() {
  Runtime& r = runtime();
  room_ = -4;
  if (target_room.isString()) {
    // The search runs through every room, so if two share a name the last one wins.
    for (int i = 0; i < r.roomCount(); ++i)
      if (r.roomDef(i)->name == target_room.str()) room_ = i;
  } else if (target_room.isNumber() && r.roomDef(static_cast<int>(target_room.real()))) {
    // A fractional index is cut to its whole part, both here and in the check above.
    room_ = static_cast<int>(target_room.real());
  }
  // A room of a part still to be written, or a wrong value: the exit stays shut.
  if (room_ < 0)
    log::debugf("{} at ({}, {}): no room {} to lead to; the exit stays shut", object_name(), x.get(), y.get(),
                target_room.debugString());
}

collision::Box ExitArea::area() const { return {x, y, x + width - 1, y + height - 1}; }

Instance* ExitArea::playerInside() const {
  Instance* found = nullptr;
  const collision::Box a = area();
  eachTownPlayer(runtime(), [&](Instance& p, TownPlayer&) {
    // The walk over the players goes on after a match; testing found keeps the first.
    if (!found && collision::boxesOverlap(a, townPlayerBox(p))) found = &p;
  });
  return found;
}

void ExitArea::writeTargets(Instance& player) const {
  coreGlobal.target_room = room_;
  coreGlobal.target_x = target_x;
  coreGlobal.target_y = target_y;
  coreGlobal.target_direction = townPlayerFacing(player);
}

}  // namespace fw::game
