#pragma once
// obj_scrollable_frame_taskbar: the frame that hosts the HUD's quest task bar. It scrolls
// like the other frames but has no bar: its bar column has no width and lies on the
// window's right edge, and it draws nothing but the content. It hides through the
// instance's visibility rather than a drawable flag. The HUD lays it out again at every
// room start and whenever the task list changes.
#include "game/ui/widgets/scroll_frame_base.hpp"

namespace fw::game {

class obj_scrollable_frame_taskbar : public ScrollFrameBase {
  FW_OBJECT(obj_scrollable_frame_taskbar, ScrollFrameBase)
 public:
  using ScrollFrameBase::setup;
  // Bar width, inset, border offset, radius and every colour are 0.
  void setup(double scroll_height, double x, double y, double width, double height);
  void update_position(double nx, double ny) {
    x = nx;
    y = ny;
  }

  void drawGui() override;

 protected:
  bool thumbShortened() const override { return false; }
};

}  // namespace fw::game
