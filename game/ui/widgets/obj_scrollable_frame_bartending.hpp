#pragma once
// obj_scrollable_frame_bartending: the recipe binder's frame, made only by
// create_scrollable_frame_Bartending. It scrolls as the other frames do (wheel, a knob dragged
// in the bar column) and takes input only while its owner activates it (it starts inactive)
// and neither the dialogue box nor the room wipe is up.
//
// Its bar is drawn with sprites at scale 4 over a lightly shaded column: the track, an arrow
// at either end (pictures only, clicking them does nothing) and the knob, which runs between
// the arrows: its top is at 32 at the top of the range and its bottom at height - 32 at the
// bottom. Above the frame it draws the binder's title plate at (x + 20, y - 132).
//
// Content no taller than the frame does not scroll: the knob fills the track, the offset stays
// 0 and neither the wheel nor a drag moves it. A surface lost with the device is made again at
// the next draw.
#include <string>

#include "game/ui/widgets/scroll_frame_base.hpp"

namespace fw::game {

class obj_scrollable_frame_bartending : public ScrollFrameBase {
  FW_OBJECT(obj_scrollable_frame_bartending, ScrollFrameBase)
 public:
  // The knob's travel keeps 32 px free at each end (4 x this border in sprite pixels).
  static constexpr double kKnobEndBorder = 8;

  // Written on the title plate, centred (its owner's words, already translated).
  std::string title;
  Colour title_col = make_colour_rgb(122, 52, 72);
  double title_scale = 0.75;

  obj_scrollable_frame_bartending();
  void update_position(double nx, double ny) {
    x = nx;
    y = ny;
  }
  void drawGui() override;
};

}  // namespace fw::game
