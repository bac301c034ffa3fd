#pragma once
// obj_farming_old: the farm manager of an earlier build (six crops of one day per stage on
// a single "Soil" layer), kept registered but placed in no room. It read save keys
// ("soilDate", "hasCrop", "cropDate") that the save document no longer declares, so it
// cannot run: made anyway, it says so in one debug line and removes itself, leaving the
// farm to obj_farming.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_farming_old : public Instance {
  FW_OBJECT(obj_farming_old, Instance)
 public:
  void create() override;
};

}  // namespace fw::game
