#pragma once
// par_scrollable_bar: a paged vertical scroll bar beside a grid or list of buttons that its
// owner shows a window of. The bar moves no content: it keeps `page` (the first visible row)
// and calls the owner back whenever the page changes; the owner then rebuilds its visible
// buttons from that row on. It draws only when the owner calls draw_function.
//
// Geometry (interface pixels; borders in sprite pixels, drawn 4 times larger):
//   barBorder       4 * (scroll_bar_border + up-arrow height + scroll_bar_arrow_border),
//                   kept free for the arrows at each end
//   height_movable  height - 2 * barBorder, the thumb's travel
//   pageCount_total rows = ceil(buttons / buttonCountH); pageCount = the last page
//   pageHeight      travel per row; barHeight = min(buttonCountV * pageHeight, travel)
//
// Step while live (activation set, no dialogue box, no wipe): a left press on the thumb
// starts a drag, the release ends it. While dragging the page moves one row per frame at
// most, once the thumb centred on the cursor lies more than a whole row beyond the page;
// otherwise each wheel notch moves one page. Presses on the track or arrows do nothing.
// scrollable_down_function runs after the page grew, scrollable_up_function after it shrank.
//
// An empty button list counts as one row: no travel, no paging, no division by zero.
#include <functional>
#include <vector>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

class par_scrollable_bar : public Instance {
  FW_OBJECT(par_scrollable_bar, Instance)
 public:
  par_scrollable_bar();

  // --- per-class values (kinds override them in their constructors) -----------------------
  int sprite_scroll_bar_bg;          // spr_bartending_scroll_bar_bg
  int sprite_scroll_bar;             // spr_bartending_scroll_bar
  int sprite_scroll_bar_arrow_up;    // spr_bartending_scroll_bar_arrow_up
  int sprite_scroll_bar_arrow_down;  // spr_bartending_scroll_bar_arrow_down
  double scroll_bar_bg_border = 0;
  double scroll_bar_border = 1;
  double scroll_bar_arrow_border = 4;

  // --- fields -------------------------------------------------------------------------------
  FW_FIELD(InstanceId, parent);  // the owner; kinds use it in their callbacks
  FW_FIELD(bool, dragging, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, activation, true);
  std::function<void()> scrollable_down_function;
  std::function<void()> scrollable_up_function;

  FW_FIELD(double, width, 0);
  FW_FIELD(double, height, 0);
  std::vector<InstanceId> buttonList;
  FW_FIELD(double, buttonCountV, 1);
  FW_FIELD(double, buttonCountH, 1);
  FW_FIELD(double, barBorder, 0);
  FW_FIELD(double, height_movable, 0);
  FW_FIELD(double, buttonCount_total, 0);
  FW_FIELD(double, page, 0);
  FW_FIELD(double, pageCount_total, 0);
  FW_FIELD(double, pageCount, 0);
  FW_FIELD(double, pageHeight, 0);
  FW_FIELD(double, barX, 0);
  FW_FIELD(double, barY, 0);
  FW_FIELD(double, barWidth, 0);
  FW_FIELD(double, barHeight, 0);
  double bgScaleX = 1, bgScaleY = 1, scaleY = 1;
  double arrowY_up = 0, arrowY_down = 0;

  // Lays the bar out over the owner's buttons; page 0. Kinds may replace it.
  virtual void init_function(double x, double y, double width, double height, std::vector<InstanceId> buttonList,
                             double buttonCountV, double buttonCountH, InstanceId parent);
  // Track, arrows and thumb, untinted and opaque (shapes when the sprites are missing).
  virtual void draw_function();

  bool live() const;
  void step() override;
  void draw() override {}

  // Art sizes (sprite pixels) assumed when a sprite is missing.
  static constexpr double kTrackArtW = 6, kTrackArtH = 124;
  static constexpr double kThumbArtW = 6, kThumbArtH = 8;
  static constexpr double kArrowArtW = 6, kArrowArtH = 3;

 private:
  void pageDown();
  void pageUp();
};

// Creates a bar of the given kind at (0, 0), depth 0, runs its init_function and returns it
// (-4 and a debug line for an object that is not a paged bar).
InstanceId create_scrollable_bar(int object, double x, double y, double width, double height,
                                 std::vector<InstanceId> buttonList, double buttonCountV, double buttonCountH,
                                 InstanceId parent);

}  // namespace fw::game
