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
  FW_OBJECT(par_scrollable_bar_horizontal)
 public:
  par_scrollable_bar_horizontal();

  InstanceId parent;
  bool dragging = false;
  bool hover = false;
  bool activation = true;
  std::function<void()> scrollable_down_function;
  std::function<void()> scrollable_up_function;

  double width = 0, height = 0;
  double barWidth = 0;       // knob width
  double segmentSingle = 1;  // the step between values
  double segmentCount = 1;   // number of values
  double barX = 0, barY = 0, barHeight = 0;
  double segment = 0;
  double curSegment = 0;
  double barWidth_segment = 0;
  double segmentWidth = 0;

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
  void bindFields(Fields& f) override;
};

// Creates a slider of the given kind at (0, 0), depth 0, runs its init_function and returns
// it (-4 and a debug line for an object that is not a slider).
InstanceId create_scrollable_bar_horizontal(int object, double x, double y, double width, double height,
                                            double barWidth, double segmentSingle, double segmentCount,
                                            InstanceId parent);

}  // namespace fw::game
