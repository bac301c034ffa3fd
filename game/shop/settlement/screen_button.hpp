#pragma once
// screen_button: the continue button of the result screens (the shop's settlement and the
// dungeon's run summary). The screen owns it and calls Draw from its interface draw, which
// is where a press is taken, so the look and the press agree on the frame.
//
//   looks    frame 2 while inactive; active, frame 1 while the interface cursor is over the
//            drawn picture's painted part, frame 0 otherwise (the picture at scale 4 from its
//            top-left)
//   press    while active: the Interact verb pressed this frame, wherever the cursor is, or
//            the left mouse button pressed with the cursor over the picture; nothing while a
//            dialogue box or a room wipe is on screen. The action runs, then sfx_UI_select
//            plays (restarted).
#include <functional>

namespace fw::game {

struct screen_button {
  static constexpr double kArtScale = 4;

  double x = 0, y = 0;  // top-left corner, interface pixels
  int spr = -4;         // frames: normal, hovered, disabled
  int button_index = 0;
  std::function<void()> func;        // none by default
  std::function<void()> updateFunc;  // none by default
  bool activation = false;

  double width() const;  // drawn size (the picture's at scale 4; 0 without one)
  double height() const;
  // Where the picture's painted part (its sprite's box) is drawn: a picture may carry a clear
  // margin so that, placed by its corner, its button lands where the screen wants it.
  struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  Box drawnBox() const;
  // The cursor is over the painted part.
  bool hovered() const;
  // A press this frame (see above), ignoring whether the button is active.
  bool button_pressed() const;
  // The cursor is over the picture: records this button's index in `current`.
  bool choose_button(int& current) const;
  void update_position(double nx, double ny) {
    x = nx;
    y = ny;
  }
  // The frame the button shows now.
  int frame() const;
  // Takes a press while active, then draws the frame for the state. Answers whether the
  // action ran.
  bool Draw();
};

}  // namespace fw::game
