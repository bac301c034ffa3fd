#pragma once
// The town player as every module may hold it: obj_player (town) fulfils this contract and
// the town module names its object here, so the wipe, the game manager and anything below
// town lock and release the player without knowing its class.
//
// lock(owner) puts the player into "lock" and remembers the owner; release(owner) forgets
// it, and the player leaves "lock" only at the last release, into the state it had before
// the first lock (else "idle"). Owners are instance ids; releasing an owner that holds no
// lock does nothing.
#include <functional>

#include "engine/runtime/ids.hpp"

namespace fw {
class Instance;
class Runtime;
}  // namespace fw

namespace fw::game {

class TownPlayer {
 public:
  virtual void lock(InstanceId owner) = 0;
  virtual void release(InstanceId owner) = 0;
  virtual bool locked() const = 0;
  // Where the player is drawn (it trails x, y while walking): the lights centre on it.
  virtual double drawnX() const = 0;
  virtual double drawnY() const = 0;

 protected:
  ~TownPlayer() = default;
};

// The town player's object index (-1 until the town module registers it).
void setTownPlayerObject(int object);
int townPlayerObject();

// Every active town player of the current room, in creation order.
void eachTownPlayer(Runtime& rt, const std::function<void(Instance&, TownPlayer&)>& fn);
void lockTownPlayers(Runtime& rt, InstanceId owner);
void releaseTownPlayers(Runtime& rt, InstanceId owner);

}  // namespace fw::game
