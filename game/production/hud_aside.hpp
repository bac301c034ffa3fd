#pragma once
// The HUD, the quest task bar and the money counter put aside while a production window is
// open, and given back as they were when it closes.
#include "engine/runtime/runtime.hpp"

namespace fw::game {

class HudAside {
 public:
  void hide(Runtime& rt);
  // Gives back what hide found; a second call does nothing.
  void restore(Runtime& rt);

 private:
  bool hidden_ = false;
  bool hud_ = true, taskbar_ = true, numroll_ = true;
};

}  // namespace fw::game
