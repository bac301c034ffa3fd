#pragma once
// par_scrollable_bar_horizontal: a segmented horizontal slider whose knob is dragged between
// evenly spaced values 0, segmentSingle, ... (segmentCount - 1) * segmentSingle. The
// settings panel's volume sliders are its kinds.
//
//   segment           segmentCount * segmentSingle, the span of the value scale
//   barWidth_segment  width - barWidth + width / segment * segmentSingle
//   segmentWidth      barWidth_segment / segment, track length per value unit
//   knob left edge    curSegment * segmentWidth
//
// Step while live (activation set, no dialogue box, no wipe): a left press on the knob
// starts a drag, the release ends it; the wheel is ignored and a press on the track away
// from the knob does nothing. While dragging the value moves one step per frame at most,
// and only once the knob centred on the cursor lies more than a whole step beyond the
// current value. scrollable_down_function runs after the value grew, scrollable_up_function
// after it shrank; by default both write curSegment to the debug output.
#include <functional>

#include "engine/runtime/object.hpp"
#include "engine/runtime/runtime.hpp"

namespace fw::game {

class par_scrollable_bar_horizontal : public Instance {
  FW_OBJECT(par_scrollable_bar_horizontal, Instance)
 public:
  par_scrollable_bar_horizontal();

  FW_FIELD(InstanceId, parent);
  FW_FIELD(bool, dragging, false);
  FW_FIELD(bool, hover, false);
  FW_FIELD(bool, activation, true);
  std::function<void()> scrollable_down_function;
  std::function<void()> scrollable_up_function;

  FW_FIELD(double, width, 0);
  FW_FIELD(double, height, 0);
  FW_FIELD(double, barWidth, 0);  // knob width
  FW_FIELD(double, segmentSingle, 1);  // the step between values
  FW_FIELD(double, segmentCount, 1);  // number of values
  FW_FIELD(double, barX, 0);
  FW_FIELD(double, barY, 0);
  FW_FIELD(double, barHeight, 0);
  FW_FIELD(double, segment, 0);
  FW_FIELD(double, curSegment, 0);
  FW_FIELD(double, barWidth_segment, 0);
  FW_FIELD(double, segmentWidth, 0);

  // Lays the slider out at value 0. Kinds may replace it to start from a stored value.
  virtual void init_function(double x, double y, double width, double height, double barWidth,
                             double segmentSingle, double segmentCount, InstanceId parent);
  // Black track, grey knob.
  virtual void draw_function();

  // The highest value the slider reaches.
  double maxValue() const { return (segmentCount - 1) * segmentSingle; }
  bool live() const;
  void step() override;
  void draw() override {}
};

// Creates a slider of the given kind at (0, 0), depth 0, runs its init_function and returns
// it (-4 and a debug line for an object that is not a slider).
InstanceId create_scrollable_bar_horizontal(int object, double x, double y, double width, double height,
                                            double barWidth, double segmentSingle, double segmentCount,
                                            InstanceId parent);

}  // namespace fw::game
