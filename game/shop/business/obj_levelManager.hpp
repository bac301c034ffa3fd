#pragma once
// obj_levelManager: the shop's favourability levels, placed in room_parent and alive for the
// run. Creates the 21 level thresholds (150, 300 ... 3000, then 999999) and takes the
// favourability and its level from the save.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_levelManager : public Instance {
  FW_OBJECT(obj_levelManager, Instance)
 public:
  obj_levelManager() { persistent = true; }
  void create() override;
};

}  // namespace fw::game
