#pragma once
// The marks the stamp fight leaves on the floor (layer "Crack"): the body's ink mark and
// cracks where it landed, and a glove's knuckle dents where it lifted off. Each waits, stays
// 60 plain steps once its wait is over, then fades over 30 more and goes. They count on
// while the game is paused, as the floor does not stop cracking for a menu.
//
//   obj_boss_stamp_crack           waits for the boss's next jump ("rising")
//   obj_boss_stamp_leftHandCrack   waits until the boss is no longer "falling"
//   obj_boss_stamp_rightHandCrack  the same as the left glove's
// With no boss alive a mark keeps waiting; the boss's defeat or its glove's death removes it.
#include <string_view>

#include "engine/runtime/instance.hpp"
#include "engine/runtime/object.hpp"

namespace fw::game {

class StampCrack : public Instance {
  FW_BASE(StampCrack, Instance)
 public:
  static constexpr int kVisibleSteps = 60;
  static constexpr double kFadeStep = 1.0 / 30;

  FW_FIELD(bool, disappear, false);
  FW_FIELD(int, count, kVisibleSteps);
  FW_FIELD(double, alpha, 1);
  FW_FIELD(double, alphaSpd, kFadeStep);

  void create() override;
  void step() override;
  void draw() override;

 protected:
  // Whether the boss's state (its name) lets the mark start to fade.
  virtual bool releasedBy(std::string_view bossState) const = 0;
  virtual std::string_view spriteName() const = 0;
};

class obj_boss_stamp_crack : public StampCrack {
  FW_OBJECT(obj_boss_stamp_crack, StampCrack)

 protected:
  bool releasedBy(std::string_view s) const override { return s == "rising"; }
  std::string_view spriteName() const override { return "spr_boss_stamp_crack"; }
};

class obj_boss_stamp_leftHandCrack : public StampCrack {
  FW_OBJECT(obj_boss_stamp_leftHandCrack, StampCrack)

 protected:
  bool releasedBy(std::string_view s) const override { return s != "falling"; }
  std::string_view spriteName() const override { return "spr_boss_stamp_leftHandCrack"; }
};

class obj_boss_stamp_rightHandCrack : public StampCrack {
  FW_OBJECT(obj_boss_stamp_rightHandCrack, StampCrack)

 protected:
  bool releasedBy(std::string_view s) const override { return s != "falling"; }
  std::string_view spriteName() const override { return "spr_boss_stamp_rightHandCrack"; }
};

}  // namespace fw::game
