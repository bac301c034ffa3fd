#pragma once
// obj_mainMenu_button_tag: a bookmark tab of the book, one per page (0 backpack, 1 system).
// A button (par_button) whose owner is the book: live while the book takes input. It draws
// nothing itself; the book paints it on its surface (draw_function) and slides it with the
// cover (move_function). A left click on a tab that is not selected turns to its page,
// except while the backpack page holds a stack.
#include "engine/runtime/object.hpp"
#include "game/ui/widgets/par_button.hpp"

namespace fw::game {

class obj_mainMenu_button_tag : public par_button {
  FW_OBJECT(obj_mainMenu_button_tag, par_button)
 public:
  static constexpr double kArtScale = 4;

  obj_mainMenu_button_tag();

  FW_FIELD(int, index, -1);
  FW_FIELD(int, sprite, -4);  // the page's icon
  FW_FIELD(double, moveHeight, 76);
  FW_FIELD(double, offset, 76);  // the slide: 76 hidden behind the cover's edge, 0 out
  FW_FIELD(InstanceId, book);    // the book that made it

  // The icon by index: spr_mainMenu_tagIcon_<index>.
  void init_function();
  // The tab and its icon at (x, y + offset), frame 1 when selected.
  void draw_function(double px, double py) const;
  // offset from 76 at p = 0 to 0 at p = 1.
  void move_function(double p);
  // Selects this tab alone and turns the book to its page.
  void select_page();
};

}  // namespace fw::game
