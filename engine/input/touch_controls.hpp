#pragma once
// On-screen touch controls: circles in interface coordinates that drive verbs directly.
//  - a button drives its verb while a finger is inside it (the rim counts as inside), also
//    for the one frame of a tap shorter than a frame;
//  - a stick is taken by a finger that touches down inside it and follows that finger
//    until it lifts, wherever it slides; its offset from the centre, divided by the radius
//    and held to the circle, is the stick's x and y (-1 .. 1, down positive) and drives its
//    four verbs (left, right, up, down) past a small dead zone.
// A finger steering a stick presses no button. Controls are added and removed by the
// screens' layouts; ids are never reused within a run.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/touch.hpp"

namespace fw::input {

struct TouchControl {
  enum class Kind { Button, Stick };
  int id = -1;
  Kind kind = Kind::Button;
  double x = 0, y = 0, radius = 0;
  std::array<std::string, 4> verbs;  // a button uses [0]; a stick left, right, up, down
  int finger = -1;                   // the finger steering a stick
  double stickX = 0, stickY = 0;     // a stick's offset, -1 .. 1
  bool touched = false;              // a button is touched / a stick is steered
};

class TouchControls {
 public:
  int addButton(double x, double y, double radius, std::string verb);
  int addStick(double x, double y, double radius, std::string left, std::string right, std::string up,
               std::string down);
  bool remove(int id);
  void clear() { controls_.clear(); }
  std::size_t size() const { return controls_.size(); }
  const TouchControl* find(int id) const;
  const std::vector<TouchControl>& all() const { return controls_; }

  // Follows the frame's touches (call once per frame, after the touch events).
  void update(const TouchPoints& touches);
  // Every verb a control drives this frame, with its strength 0 .. 1.
  void forEachDrive(const std::function<void(const std::string& verb, double value)>& fn) const;

  // Share of the radius a stick ignores around its centre (0.2 unless set).
  void setStickDeadZone(double dz);

 private:
  void updateStick(TouchControl& c, const TouchPoints& touches);
  std::vector<TouchControl> controls_;
  int nextId_ = 0;
  double deadZone_ = 0.2;
};

}  // namespace fw::input
