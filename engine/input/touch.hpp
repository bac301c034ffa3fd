#pragma once
// Touch points in interface coordinates, one per finger on the screen.
//
// A finger that lifts stays listed for the frame it lifted in (up = true, held = false) and
// is dropped by the next beginFrame(), so a tap shorter than a frame still shows its down
// and up edges. Finger ids are small integers chosen by whoever feeds the events (the SDL
// translation hands out the lowest free number).
#include <vector>

namespace fw::input {

struct TouchPoint {
  int finger = 0;
  double x = 0, y = 0;  // interface coordinates
  bool held = false;    // on the screen now
  bool down = false;    // touched down this frame
  bool up = false;      // lifted this frame
};

namespace touch_phase {
inline constexpr int Down = 0;
inline constexpr int Move = 1;
inline constexpr int Up = 2;
}  // namespace touch_phase

class TouchPoints {
 public:
  void beginFrame();
  // Answers whether this was a new touch (a finger down that was not on the screen).
  bool event(int finger, int phase, double x, double y);
  void releaseAll();

  const std::vector<TouchPoint>& points() const { return points_; }
  const TouchPoint* find(int finger) const;
  bool anyHeld() const;
  bool anyDown() const;

 private:
  TouchPoint* findMut(int finger);
  std::vector<TouchPoint> points_;
};

}  // namespace fw::input
