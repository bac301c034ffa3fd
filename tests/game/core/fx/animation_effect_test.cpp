// Animation effect players: how long a one-shot lasts at each speed, loops back to frame 0,
// the buff marker's hold, the pause, the interface scale and the creators.
#include <gtest/gtest.h>

#include "engine/runtime/assets.hpp"
#include "fx_fixture.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/core/globals.hpp"

using namespace fw::game;

namespace {

class AnimationEffects : public fxtest::FxWorld {
 protected:
  void SetUp() override {
    FxWorld::SetUp();
    fw::SpriteMeta m;
    m.name = "spr_fx_six";
    m.width = m.height = 8;
    m.frames = 6;
    // With a Delta_time of 1 this rate moves the image 0.2 frames per step, so the six frames last
    // 6 / 0.2 = 30 steps. The step counts below all rest on this.
    m.fps = 12;
    six = fw::assets().addSprite(m);
  }
  // Frames run until the instance is gone (at most `limit`).
  int stepsToEnd(fw::InstanceId id, int limit = 200) {
    for (int n = 1; n <= limit; ++n) {
      // The instance is looked up by id after each frame, since a pointer to it may no longer be
      // valid once it has ended. An instance that outlives the limit gives -1, which fails a lower
      // bound on the step count.
      frames(1);
      if (!rt.exists(id)) return n;
    }
    return -1;
  }
  int six = -1;
};

enum class Member { World, Gui, AntiSilhouette };

// The expected steps are 30 / (acceleration * deltaTime): doubling either one gives 15.
struct OneShotCase {
  const char* name;
  Member member;
  double acceleration, deltaTime;
  int steps;  // about; the sum of the frame steps may land a hair under 6
};

class OneShots : public AnimationEffects, public ::testing::WithParamInterface<OneShotCase> {};

TEST_P(OneShots, EndPastTheLastFrame) {
  const OneShotCase& k = GetParam();
  coreGlobal.Delta_time = k.deltaTime;
  fw::Instance* e = nullptr;
  switch (k.member) {
    case Member::World: {
      auto* w = animation_creat(six, 40, 40, -10);
      // Only the world player takes an acceleration here, so the rows for the other two members
      // must keep it at 1 for their step counts to hold.
      w->acceleration = k.acceleration;
      e = w;
      break;
    }
    case Member::Gui: e = animation_creat_gui(six, 40, 40, -10); break;
    case Member::AntiSilhouette: e = animation_antiSilhouette_creat(six, 40, 40); break;
  }
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->image_speed, 0);  // the player steps the frame itself
  const int n = stepsToEnd(e->id());
  // Thirty additions of 0.2 may sum to slightly less than 6, and the player then needs one more
  // step to pass the end. The upper bound allows for exactly that step.
  EXPECT_GE(n, k.steps);
  EXPECT_LE(n, k.steps + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, OneShots,
    ::testing::Values(OneShotCase{"world", Member::World, 1, 1, 30},
                      OneShotCase{"worldAccelerated", Member::World, 2, 1, 15},
                      OneShotCase{"worldAt30fps", Member::World, 1, 2, 15},
                      OneShotCase{"gui", Member::Gui, 1, 1, 30},
                      OneShotCase{"guiAt30fps", Member::Gui, 1, 2, 15},
                      OneShotCase{"antiSilhouette", Member::AntiSilhouette, 1, 1, 30}),
    [](const ::testing::TestParamInfo<OneShotCase>& i) { return std::string(i.param.name); });

TEST_F(AnimationEffects, APauseHoldsEveryMemberOnItsFrame) {
  auto* once = animation_creat(six, 0, 0, 0);
  auto* loop = animation_sustain_creat_gui(six, 0, 0, 0);
  frames(10);
  // Ten steps of 0.2 give 2. The value is stored so that the checks after the pause can ask for
  // exact equality.
  const double at = once->image_index;
  EXPECT_NEAR(at, 2, 1e-9);
  coreGlobal.gamePause = true;
  // Ten times the one-shot's full life of 30 steps, so a pause that merely slowed it would still
  // let it end.
  frames(300);
  EXPECT_TRUE(rt.exists(once->id()));
  EXPECT_EQ(once->image_index, at);
  EXPECT_EQ(loop->image_index, at);
  coreGlobal.gamePause = false;
  frames(1);
  EXPECT_NEAR(once->image_index, at + 0.2, 1e-9);  // on from where it stopped
}

TEST_F(AnimationEffects, LoopsStartAgainAtExactlyFrameZero) {
  auto* world = animation_sustain_creat(six, 0, 0, 0, 30);
  auto* gui = animation_sustain_creat_gui(six, 0, 0, 0);
  world->image_index = gui->image_index = 5.9;
  // Wrapping by subtraction would leave 0.1 here, so the exact comparison with 0 tells a restart
  // from a wrap.
  frames(1);  // 6.1 of 6: the overshoot is dropped
  EXPECT_EQ(world->image_index, 0.0);
  EXPECT_EQ(gui->image_index, 0.0);
  frames(200);
  EXPECT_TRUE(rt.exists(world->id()));
  EXPECT_EQ(world->image_angle, 30);
}

TEST_F(AnimationEffects, TheBuffMarkerHoldsItsLastFrame) {
  auto* buff = rt.get<obj_animationEffect_buff>(rt.instance_create_depth(0, 0, 0, obj_animationEffect_buff::objectIndex()));
  buff->sprite_index = six;
  frames(200);
  EXPECT_TRUE(rt.exists(buff->id()));
  EXPECT_GE(buff->localImage, 5);
  // Counting stops at the first value of 5 or more. If rounding leaves the sum just under 5, one
  // more step of 0.2 takes it to almost 5.2, which is why the bound is not 5 itself.
  EXPECT_LT(buff->localImage, 5.2 + 1e-9);  // stops counting once there
  EXPECT_EQ(static_cast<int>(buff->image_index), 5);
  // A long frame (factor 20: 4 frames a step) shows the last frame, never a wrapped one.
  auto* fast = rt.get<obj_animationEffect_buff>(rt.instance_create_depth(0, 0, 0, obj_animationEffect_buff::objectIndex()));
  fast->sprite_index = six;
  coreGlobal.Delta_time = 20;
  // The count goes to 4 and then 8. Taken modulo 6 that would show frame 2, while the marker must
  // be held at 5, the last index of six frames.
  frames(2);
  EXPECT_EQ(fast->image_index, 5);
}

TEST_F(AnimationEffects, InterfaceMembersDrawAtFourTimesTheirScale) {
  auto* e = animation_creat_gui(six, 120, 80, -5, 2, 2, 15);
  EXPECT_EQ(e->x, 120);
  EXPECT_EQ(e->y, 80);
  EXPECT_EQ(e->depth, -5);
  EXPECT_EQ(e->image_angle, 15);
  EXPECT_EQ(e->guiXScale(), 8);
  EXPECT_EQ(e->guiYScale(), 8);
  // The factor of four also applies to scales below one: 0.5 becomes 2.
  EXPECT_EQ(animation_sustain_creat_gui(six, 0, 0, 0, 0.5, 1)->guiXScale(), 2);
}

TEST_F(AnimationEffects, CreatorsPlaceTheirPlayers) {
  auto* w = animation_creat(six, 16, 24, 120, 90);
  EXPECT_EQ(w->sprite_index, six);
  EXPECT_EQ(w->depth, 120);
  EXPECT_EQ(w->image_angle, 90);
  EXPECT_EQ(w->acceleration, 1);
  // This creator is given no depth, its last argument being the angle, and its player ends up at
  // depth 0.
  EXPECT_EQ(animation_antiSilhouette_creat(six, 5, 5, 45)->depth, 0);
}

TEST_F(AnimationEffects, AOneShotWithoutASpriteEndsAtOnce) {
  auto* e = animation_creat(-1, 0, 0, 0);
  // The helper counts from 1, so this is the smallest result it can give: the player is gone after
  // its first frame.
  EXPECT_EQ(stepsToEnd(e->id()), 1);
}

}  // namespace
