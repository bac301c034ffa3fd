#include "game/story/cutscene/start_cutscene.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/globals.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"

namespace fw::game {

namespace {

// Scripts may write a chain as 0 instead of "0".
std::string nameOf(const Value& v) {
  if (v.isReal() && v.real() == std::floor(v.real())) return std::to_string(static_cast<long long>(v.real()));
  return v.str();
}

}  // namespace

void start_cutscene(const Value& cutscene, const Value& chain, const Value& room) {
  Runtime& r = rt();
  int target = -4;
  if (room.isString()) {
    target = r.findRoom(room.str());  // writes the debug line for an unknown name
    if (target < 0) return;
  } else if (room.isReal()) {
    target = static_cast<int>(room.real());
    if (!r.roomDef(target)) {
      log::debugf("start_cutscene: no room {}", room.debugString());
      return;
    }
  } else {
    return;
  }
  // A chain the tables lack loads nothing (get_cutscene says so): no trip to a room that
  // would play whatever was loaded before.
  if (!get_cutscene(nameOf(cutscene), nameOf(chain))) return;
  coreGlobal.target_room = target;
  createTransition();
}

}  // namespace fw::game
