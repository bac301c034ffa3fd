/*
 * Adds the widget classes to the registry that objects() returns, one call per class. The frame
 * factories later create instances from the object indices, so this has to run before a widget is
 * made.
 */
#include "game/ui/widgets/register.hpp"

#include "game/ui/widgets/obj_input_textbox.hpp"
#include "game/ui/widgets/obj_scrollable_frame.hpp"
#include "game/ui/widgets/obj_scrollable_frame_bartending.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"
#include "game/ui/widgets/par_button.hpp"
#include "game/ui/widgets/par_button_scroll_frame.hpp"
#include "game/ui/widgets/par_page.hpp"
#include "game/ui/widgets/par_scrollable_bar.hpp"
#include "game/ui/widgets/par_scrollable_bar_horizontal.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"

namespace fw::game {

void registerWidgetObjects() {
  ObjectRegistry& o = objects();
  o.add<par_button>();
  o.add<par_page>();
  o.add<par_scrollable_frame_list>();
  // This class derives from par_scrollable_frame_list, so it stays after the line that adds its
  // parent.
  o.add<obj_scrollable_frame_popup>();
  o.add<obj_scrollable_frame_taskbar>();
  o.add<obj_scrollable_frame>();
  o.add<par_button_scroll_frame>();
  o.add<par_scrollable_bar>();
  o.add<par_scrollable_bar_horizontal>();
  o.add<obj_input_textbox>();
  o.add<obj_scrollable_frame_bartending>();
}

}  // namespace fw::game
