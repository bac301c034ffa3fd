#pragma once
// Room systems: things that live with a room but are not instances (a physics world, a
// particle or bullet store, a light map, a liquid layer). They hold many small records
// in their own arrays and step them in tight loops, instead of one instance each.
//
// Life cycle (see Runtime's "room systems" section):
//   made      by a maker at room entry (after the room's layers exist, before its placed
//             instances are created, so create events can use them) or on demand with
//             Runtime::addSystem(); begin() runs when it is added
//   stepped   once per game step at its phase: after the instances' begin step, step or
//             end step pass; systems of one phase in the order they were added
//   drawn     at `depth` among the instances in the draw pass (drawGui in the interface
//             pass); at equal depth: layers, then systems, then instances
//   ended     with the room: after the instances' room end and clean-up, end() runs and
//             it is freed; a persistent system is kept and hears roomStart() in the next
//             room; restart and game end end every system
#include <cstdint>

namespace fw {

class Runtime;

class RoomSystem {
 public:
  enum class Phase : std::uint8_t { AfterBeginStep, AfterStep, AfterEndStep };

  virtual ~RoomSystem() = default;

  virtual void begin(Runtime& /*rt*/) {}
  virtual void step(Runtime& /*rt*/) {}
  virtual void draw(Runtime& /*rt*/) {}
  virtual void drawGui(Runtime& /*rt*/) {}
  // A persistent system entering another room (after the placed instances, before their
  // room start).
  virtual void roomStart(Runtime& /*rt*/) {}
  virtual void end(Runtime& /*rt*/) {}

  Phase phase = Phase::AfterStep;
  double depth = 0;  // higher draws first, as an instance's depth
  bool visible = true;
  bool persistent = false;

  bool ended() const { return ended_; }

 private:
  friend class Runtime;
  bool ended_ = false;
};

// A system stepped in a fixed count of fixed-length sub-steps per game step (a physics
// world): the same count and length whatever the frame took, never scaled by the
// frame-time factor, so a replay with the same inputs gives the same world.
class FixedStepSystem : public RoomSystem {
 public:
  FixedStepSystem(int subSteps, double subStepSeconds) : subSteps_(subSteps), subStepSeconds_(subStepSeconds) {}

  void step(Runtime& rt) final {
    for (int i = 0; i < subSteps_; ++i) subStep(rt, subStepSeconds_);
  }
  virtual void subStep(Runtime& rt, double seconds) = 0;

  int subSteps() const { return subSteps_; }
  double subStepSeconds() const { return subStepSeconds_; }

 private:
  int subSteps_;
  double subStepSeconds_;
};

}  // namespace fw
