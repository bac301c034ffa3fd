#pragma once
// obj_gameOver: what the dungeon player's death leaves behind (made at depth -9999). The
// game runs on underneath; the screen only waits.
//
//   draw       the camera's view darkened (black at 0.6); the pause menu kept shut
//   gui draw   "GAME OVER" just above the middle and the prompt of the language below it
//   step       Interact, while no room wipe runs: the death's carry-back (the boba bullet
//              again, no passive skills), the trip home, sfx_UI_select; once
//   room end   the pause menu may open again
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_gameOver : public Instance {
  FW_OBJECT(obj_gameOver, Instance)
 public:
  static constexpr double kDepth = -9999;

  obj_gameOver() { depth = kDepth; }
  void step() override;
  void draw() override;
  void drawGui() override;
  void roomEnd() override;

  // The prompt in a language ("Chinese", "English", "Japanese"; others read English).
  static std::string_view prompt(std::string_view language);

  FW_FIELD(bool, leaving, false);
};

}  // namespace fw::game
