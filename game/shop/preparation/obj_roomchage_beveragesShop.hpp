#pragma once
// obj_roomchage_beveragesShop: the tea shop's front door in the business region. An exit
// (exit_area.hpp) that lets the town player in only while the shop is open
// (shopGlobal.open_beveragesShop, which the manager's day sets): each step, with the player
// in its area, the shop open and no wipe running, the trip to its target room and point, the
// player's own facing kept. While the shop is closed it does nothing at all.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"
#include "game/town/exits/exit_area.hpp"

namespace fw::game {

class obj_roomchage_beveragesShop : public ExitArea {
  FW_OBJECT(obj_roomchage_beveragesShop, ExitArea)
 public:
  void step() override;
};

}  // namespace fw::game
