#pragma once
// What a gun reads each frame of whoever carries it (the dungeon player, a test's holder):
// one typed answer instead of its fields by name.
namespace fw::game {

struct GunHold {
  double direction = 0;         // the aim, degrees (any turn; the gun wraps it)
  double drawX = 0, drawY = 0;  // where the bearer is drawn (its feet)
  double bottomDev = 0;         // the body centre above the feet
  bool magnitudeCursor = false; // a stick or touch aim holds the trigger
  bool fireable = true;         // false while the bearer holds the gun (a pickup, a chair)
  bool shown = true;            // false while the bearer's pose hides the gun and its pack (a pickup)
};

class GunBearer {
 public:
  virtual GunHold gunHold() const = 0;

 protected:
  ~GunBearer() = default;
};

}  // namespace fw::game
