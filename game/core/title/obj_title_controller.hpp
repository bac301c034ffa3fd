#pragma once
// obj_title_controller (start-up form): the title room's controller until the title screen
// is built. Enter or the Interact verb starts a new game (Play: the save keeps its
// defaults); C continues (Continue: loads the save first, offered only while the save file
// exists). Both go on to room_parent, where the game manager builds the run.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_title_controller : public Instance {
  FW_OBJECT(obj_title_controller)
 public:
  void step() override;

  static void play();
  static void continueGame();
};

}  // namespace fw::game
