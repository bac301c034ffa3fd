#pragma once
// par_scrollable_frame_list: the scroll frame whose kinds are its child objects (they keep
// its behaviour and choose their bar sprites and borders), and its child
// obj_scrollable_frame_popup, the frame of the text pop-ups.
//
// The frame renders its content into a surface of the window's size, draws its bar into
// the same surface and puts the surface on the interface layer. It draws only while
// `drawable` is set. See scroll_frame_base.hpp for the step.
//
// The pop-up frame differs in these points: it starts inactive; the held "Up_Select" and
// "Down_Select" verbs scroll it like a wheel turn in every frame; while live any left press,
// anywhere, starts a drag; and it renders at four times the detail (a surface of 4 x the
// window, drawn at 0.25) so that pop-up text stays sharp. Its content callback draws at four
// times the detail: every position, and the offset it is given, multiplied by 4.
#include "game/ui/widgets/scroll_frame_base.hpp"

namespace fw::game {

class par_scrollable_frame_list : public ScrollFrameBase {
  FW_OBJECT(par_scrollable_frame_list, ScrollFrameBase)
 public:
  FW_FIELD(bool, drawable, true);

  void drawGui() override;

 protected:
  // Surface pixels per interface pixel.
  virtual double detail() const { return 1; }
};

class obj_scrollable_frame_popup : public par_scrollable_frame_list {
  FW_OBJECT(obj_scrollable_frame_popup, par_scrollable_frame_list)
 public:
  static constexpr double kDetail = 4;
  obj_scrollable_frame_popup() { activation = false; }

 protected:
  double detail() const override { return kDetail; }
  void scrollTurns(int& down, int& up) const override;
  bool dragStartsAt(double, double) const override { return true; }
};

}  // namespace fw::game
