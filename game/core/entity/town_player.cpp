/*
 * Keeps the town player's object index and reaches its instances through it, so locking and
 * releasing need only the TownPlayer contract. While the index is negative, both calls visit
 * nobody.
 */
#include "game/core/entity/town_player.hpp"

#include "engine/runtime/runtime.hpp"

namespace fw::game {

namespace {
int gTownPlayerObject = -1;
}

void setTownPlayerObject(int object) { gTownPlayerObject = object; }
int townPlayerObject() { return gTownPlayerObject; }

void eachTownPlayer(Runtime& rt, const std::function<void(Instance&, TownPlayer&)>& fn) {
  if (gTownPlayerObject < 0) return;
  rt.with(gTownPlayerObject, [&](Instance& in) {
    // TownPlayer is not an Instance, so the cast crosses to the object's other base; an instance
    // without the contract is skipped.
    if (auto* p = dynamic_cast<TownPlayer*>(&in)) fn(in, *p);
  });
}

void lockTownPlayers(Runtime& rt, InstanceId owner) {
  eachTownPlayer(rt, [owner](Instance&, TownPlayer& p) { p.lock(owner); });
}

void releaseTownPlayers(Runtime& rt, InstanceId owner) {
  eachTownPlayer(rt, [owner](Instance&, TownPlayer& p) { p.release(owner); });
}

}  // namespace fw::game
