#pragma once
// obj_beveragesShop_controller_preparation: the shop's preparation room out of business
// hours. Placed after the room's exits (it may remove them) and before the shop buttons.
//
//   create     the saved furniture (as in the business room; chairs mark nothing here);
//              during the first-day guide, before the day is worked, every exit of the room
//              removed and the clock stopped, so the guide keeps the player here
//   step       first step: the day light off, the camera's target cleared and the view fixed
//              at (8, 8) for the visit. First step without a room wipe, once: during the
//              guide the manager's first line here ("…_firstday7") on the first visit, her
//              second ("…_firstday13") on the second
//   room end   the day light on; the camera back on the player (smoothly) unless the player
//              left for the recipe room (toBartending, set by beveragesShop_bartending); the
//              clock running again if the guide had stopped it
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_beveragesShop_controller_preparation : public Instance {
  FW_OBJECT(obj_beveragesShop_controller_preparation, Instance)
 public:
  void create() override;
  void step() override;
  void draw() override {}
  void roomEnd() override;

  FW_FIELD(bool, init, false);        // the first step without a wipe was handled
  FW_FIELD(bool, deactivate, false);  // the first step was handled
  FW_FIELD(bool, toBartending, false);

  // Whether the guide holds the player in the room: it runs and the day is not worked.
  static bool guideHolds();
};

}  // namespace fw::game
