#pragma once
// The mouse in interface coordinates (the 1280 x 720 interface space, whatever the window
// size) and in room coordinates through the view rectangle the display code publishes.
//
// Buttons: 1 left, 2 right, 3 middle (4 and 5 the side buttons). Edges and the wheel are
// per frame and cleared by beginFrame(); a press and release within one frame reports both
// edges. The wheel counts notches: positive away from the player (up), negative towards.
namespace fw::input {

namespace mouse {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 3;
inline constexpr int kButtons = 5;
}  // namespace mouse

class Mouse {
 public:
  void beginFrame();
  void move(double guiX, double guiY);
  // Answers whether the event changed anything (a new press, a release of a held button).
  bool button(int button, bool down);
  void wheel(int dy) { wheel_ += dy; }
  void releaseAll();

  double guiX() const { return x_; }
  double guiY() const { return y_; }
  // button 0 asks about any button.
  bool held(int button) const;
  bool pressed(int button) const;
  bool released(int button) const;
  int wheelDelta() const { return wheel_; }
  bool wheelUp() const { return wheel_ > 0; }
  bool wheelDown() const { return wheel_ < 0; }

  // Room coordinates: the view rectangle (top-left and size, room pixels) shown over the
  // whole interface, and the interface size.
  void setView(double x, double y, double w, double h);
  void setGuiSize(double w, double h);
  double guiW() const { return guiW_; }
  double guiH() const { return guiH_; }
  double roomX() const { return toRoomX(x_); }
  double roomY() const { return toRoomY(y_); }
  double toRoomX(double guiX) const { return viewX_ + guiX * viewW_ / guiW_; }
  double toRoomY(double guiY) const { return viewY_ + guiY * viewH_ / guiH_; }

 private:
  static bool valid(int b) { return b >= 1 && b <= mouse::kButtons; }
  static bool query(unsigned bits, int b) { return b == 0 ? bits != 0 : valid(b) && (bits >> b & 1u); }
  double x_ = 0, y_ = 0;
  unsigned held_ = 0, pressed_ = 0, released_ = 0;  // bit n: button n
  int wheel_ = 0;
  double viewX_ = 0, viewY_ = 0, viewW_ = 320, viewH_ = 180;
  double guiW_ = 1280, guiH_ = 720;
};

}  // namespace fw::input
