#pragma once
// The factories of the scroll frames. Each creates its frame at (0, 0), depth 0, lays it
// out with the values given (setup) and returns the instance, which its owner then
// configures in the same step (depth, activation, drawable, content callback).
//
// A frame object made by create_scrollable_frame_list or create_scrollable_frame_Bartending
// must derive from the shared frame machinery (ScrollFrameBase), which takes the layout;
// any other object, or an object that is not registered, gives -4 and a debug line.
#include "engine/runtime/runtime.hpp"
#include "game/ui/widgets/scroll_frame_base.hpp"

namespace fw::game {

// A frame of the given object (par_scrollable_frame_list or a child of it).
InstanceId create_scrollable_frame_list(int object, const ScrollFrameLayout& layout);
InstanceId create_scrollable_frame_list(int object, double scroll_height, double x, double y, double width,
                                        double height, double bar_width = 16, double inset = 4,
                                        double border_offset = 1, double radius = 8, Colour default_col = 16777215,
                                        Colour hover_col = 16776960, Colour drag_col = 16711680,
                                        Colour border_col = 0);

// The earlier plain frame obj_scrollable_frame; its bar column is inset by 2.
InstanceId create_scrollable_frame(double scroll_height, double x, double y, double width, double height,
                                   double bar_width = 16, double inset = 2, double border_offset = 1,
                                   double radius = 8, Colour default_col = 16777215, Colour hover_col = 16776960,
                                   Colour drag_col = 16711680, Colour border_col = 0);

// The drink-making room's frame, obj_scrollable_frame_bartending (found by name).
InstanceId create_scrollable_frame_Bartending(double scroll_height, double x, double y, double width, double height,
                                              double bar_width = 16, double inset = 4, double border_offset = 1,
                                              double radius = 8, Colour default_col = 16777215,
                                              Colour hover_col = 16776960, Colour drag_col = 16711680,
                                              Colour border_col = 0);

// The HUD task bar's frame, without a bar.
InstanceId create_scrollable_frame_taskbar(double scroll_height, double x, double y, double width, double height);

}  // namespace fw::game
