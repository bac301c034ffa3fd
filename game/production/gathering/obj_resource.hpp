#pragma once
// obj_resource: the resource manager, one for the run (placed in room_parent; a second one
// removes itself). It keeps what lies on the ground in the town and what the trees have
// given, rebuilds a room's pick-ups when the room starts and remembers fallen fruit when
// it ends. None of it is saved: a run starts with full trees, nothing scattered, no fruit.
//
//   create             timers of the scattered resources (CSVtest rows with both
//                      "coutdown" and "maxcount"), their positions (rows of the unlocked
//                      areas, in row order then cell order); no refill yet
//   room start         the room's scattered resources and its fallen fruit put down
//   room end           the room's fallen fruit stored at its landing line
//   resourceTimer_update  the gathering day end (each timer and each tree's countdown)
//   resource_update    tops one scattered resource up to its "maxcount" at free positions
//
// Random draws come from the "production" stream.
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

struct ResourcePosition {
  std::string room, x, y;  // x and y as written in the table
};
struct ScatteredResource {
  double x = 0, y = 0;
  std::string id;
};
struct FallenFruit {
  double x = 0, y = 0;  // y is the landing line
  std::string resourceID;
};
struct TreeTimer {
  int countdown = 0;              // days until the tree is full again
  std::vector<int> fallPosX_used;  // the slots its fruit fell from
};
struct ResourceTimer {
  std::string id;
  int daysLeft = 0;
};

class obj_resource : public Instance {
  FW_OBJECT(obj_resource, Instance)
 public:
  obj_resource() { persistent = true; }
  std::vector<std::string> unlockArea{"0"};
  std::vector<ResourceTimer> resourceTimer;  // in row order
  std::map<std::string, std::vector<ResourcePosition>> resourcePositions;
  std::map<std::string, std::map<std::string, ScatteredResource>> resourceScattered;  // room -> "x,y" ->
  std::map<std::string, int> resourceScatteredCount;
  std::map<std::string, std::vector<FallenFruit>> resourceFixed;  // room -> fruit left there
  std::map<int, TreeTimer> resourcePointTimer;                   // tree ID ->

  void create() override;
  void roomStart() override;
  void roomEnd() override;

  void resourceTimer_init();
  void resourcePositions_init();
  void resourceTimer_update();
  void resource_update(const std::string& resourceId);

 private:
  bool duplicate_ = false;
};

// The run's resource manager (nullptr when there is none).
obj_resource* resourceManager();
// The gathering day end, as the resource manager; nothing without one.
void resourceTimer_update();
// A scattered resource's key in its room: its whole x, ",", its whole y.
std::string positionKey(double x, double y);
// The resource row's "sprite", -1 (and a debug line) when it names none.
int resourceSprite(const std::string& resourceId);

}  // namespace fw::game
