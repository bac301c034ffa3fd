#pragma once
// obj_controls: the controls text of the title, shown and hidden by the Help button (which
// makes it). It rides along with the view at the height it was made at and draws, while
// `help` is set, the localised controls text over a dark plate, centred on its position.
// The settings panel puts itself one depth in front of it.
#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class obj_controls : public Instance {
  FW_OBJECT(obj_controls, Instance)
 public:
  static constexpr double kDepth = -100;       // in front of the title's buttons
  static constexpr double kTextScale = 0.25;   // one glyph pixel per screen pixel at 4x

  FW_FIELD(bool, help, false);

  void create() override;
  void step() override;
  void draw() override;
};

}  // namespace fw::game
