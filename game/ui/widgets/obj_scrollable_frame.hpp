#pragma once
// obj_scrollable_frame: the earlier plain frame, made only by create_scrollable_frame. It
// starts inactive, is live while activated and no dialogue box exists (a room wipe does not
// stop it), has no sprites and no drawable flag: it always shades its bar column and draws
// a rounded thumb. Its bar column's left edge lies `inset` further right than the other
// frames' and its thumb is not shortened by end margins.
#include "game/ui/widgets/scroll_frame_base.hpp"

namespace fw::game {

class obj_scrollable_frame : public ScrollFrameBase {
  FW_OBJECT(obj_scrollable_frame, ScrollFrameBase)
 public:
  obj_scrollable_frame() { activation = false; }
  void update_position(double nx, double ny) {
    x = nx;
    y = ny;
  }

  bool live() const override;
  void drawGui() override;

 protected:
  double barColumnLeft(double right, const ScrollFrameLayout& l) const override {
    return right - l.bar_width + l.inset;
  }
  bool thumbShortened() const override { return false; }
};

}  // namespace fw::game
