// Value tweens: the sixteen curves, the tweener's writes and end, replacement by owner and
// name, the pause, and bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "fx_fixture.hpp"
#include "game/core/fx/tween.hpp"
#include "game/core/globals.hpp"

using namespace fw::game;
using fxtest::FxWorld;

namespace {

// One table row per curve. The expected numbers all come from a start of 10, a change of 100 and a
// duration of 20, so a quadratic ease-in at half time has covered a quarter of the change: 10 +
// 100 * 0.25 = 35.
struct CurveCase {
  const char* name;
  TweenCurveFn fn;
  double atStart, atHalf, atEnd;  // b = 10, c = 100, d = 20
};

class TweenCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(TweenCurves, ValuesAtTheStartTheMiddleAndTheEnd) {
  const CurveCase& k = GetParam();
  EXPECT_NEAR(k.fn(0, 10, 100, 20), k.atStart, 1e-9);
  // The middle gets a looser tolerance than the ends because some table entries are rounded to
  // five decimals, such as 39.28932 for 10 + 100 * (1 - cos(pi / 4)).
  EXPECT_NEAR(k.fn(10, 10, 100, 20), k.atHalf, 1e-4);
  EXPECT_NEAR(k.fn(20, 10, 100, 20), k.atEnd, 1e-9);
}

// The two back curves leave the range between start and end on purpose: ease-in dips to 1.23025,
// below the start of 10, and ease-out reaches 118.76975, above the end of 110.
INSTANTIATE_TEST_SUITE_P(
    All, TweenCurves,
    ::testing::Values(CurveCase{"linear", tween_type_linear, 10, 60, 110},
                      CurveCase{"easein_quad", tween_type_easein_quad, 10, 35, 110},
                      CurveCase{"easeout_quad", tween_type_easeout_quad, 10, 85, 110},
                      CurveCase{"easeinout_quad", tween_type_easeinout_quad, 10, 60, 110},
                      CurveCase{"easeoutin_quad", tween_type_easeoutin_quad, 10, 60, 110},
                      CurveCase{"easein_cubic", tween_type_easein_cubic, 10, 22.5, 110},
                      CurveCase{"easeout_cubic", tween_type_easeout_cubic, 10, 97.5, 110},
                      CurveCase{"easeinout_cubic", tween_type_easeinout_cubic, 10, 60, 110},
                      CurveCase{"easeoutin_cubic", tween_type_easeoutin_cubic, 10, 60, 110},
                      CurveCase{"easein_sine", tween_type_easein_sine, 10, 39.28932, 110},
                      CurveCase{"easeout_sine", tween_type_easeout_sine, 10, 80.71068, 110},
                      // The exponential curves keep their raw ends: 1/1024 of the change off.
                      CurveCase{"easein_expo", tween_type_easein_expo, 10 + 100.0 / 1024, 13.125, 110},
                      CurveCase{"easeout_expo", tween_type_easeout_expo, 10, 106.875, 10 + 100.0 * 1023 / 1024},
                      CurveCase{"easein_back", tween_type_easein_back, 10, 1.23025, 110},
                      CurveCase{"easeout_back", tween_type_easeout_back, 10, 118.76975, 110},
                      CurveCase{"bounce", tween_type_bounce, 10, 86.5625, 110}),
    [](const ::testing::TestParamInfo<CurveCase>& i) { return std::string(i.param.name); });

TEST(TweenCurvesHalves, TheOutInFormsStartTheirSecondHalfHalfWay) {
  EXPECT_NEAR(tween_type_easeoutin_quad(5, 0, 100, 10), 50, 1e-9);
  // A quarter of the duration is the middle of the first half, where an out quad has covered 0.75
  // of that half's 50: 37.5.
  EXPECT_NEAR(tween_type_easeoutin_quad(2.5, 0, 100, 10), 37.5, 1e-9);  // out quad of the first half
  // Three quarters of the duration is the middle of the second half, where an in cubic has covered
  // 0.125 of the remaining 50: 50 + 6.25.
  EXPECT_NEAR(tween_type_easeoutin_cubic(7.5, 0, 100, 10), 56.25, 1e-9);  // in cubic of the second half
}

using Tween = FxWorld;

// The first frame writes t = 0, so after n frames the value belongs to t = n - 1. A tween of 60
// therefore needs 62 frames: 61 for t = 0 to 60 and one more that writes the exact target and
// removes the tweener.
TEST_F(Tween, WritesEveryCurveValueThenTheExactEnd) {
  auto* o = owner(-40);
  obj_tweener* t = tween(*o, "opacity", 0, 60);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->depth, -40);  // the caller's depth
  frames(1);
  EXPECT_DOUBLE_EQ(o->opacity, 1);  // t = 0
  frames(30);
  EXPECT_NEAR(o->opacity, tween_type_easeout_expo(30, 1, -1, 60), 1e-12);
  frames(30);  // t = 60: the curve stops 1/1024 short
  EXPECT_NEAR(o->opacity, 1.0 / 1024, 1e-12);
  EXPECT_EQ(rt.count<obj_tweener>(), 1);
  frames(1);
  EXPECT_EQ(o->opacity, 0);
  EXPECT_EQ(rt.count<obj_tweener>(), 0);
}

// Each write is computed from the start value stored when the tween began, not from the field's
// present value. The fourth frame has t = 3, so the result is 0 + 100 * 3 / 10 = 30 whatever the
// owner wrote in between.
TEST_F(Tween, AWriteByTheOwnerIsOverwrittenFromTheFirstStartValue) {
  auto* o = owner();
  tween(*o, "draw_y", 100, 10, tween_type_linear);
  frames(3);  // t = 0, 1, 2
  o->draw_y = -500;
  frames(1);
  EXPECT_DOUBLE_EQ(o->draw_y, 30);
}

TEST_F(Tween, ANewTweenOfTheSameVariableReplacesTheOldFromTheValueLastWritten) {
  auto* o = owner();
  tween(*o, "draw_y", 100, 15);
  tween(*o, "opacity", 0, 15);
  frames(5);
  const double reached = o->draw_y;
  // Capturing starts after the first two tweens, so the single message counted below can only come
  // from the replacement.
  fw::log::LogCapture log;
  obj_tweener* again = tween(*o, "draw_y", -20, 15);
  EXPECT_EQ(log.count(kTweenReplacedMessage), 1);
  ASSERT_NE(again, nullptr);
  EXPECT_DOUBLE_EQ(again->tween_StartValue, reached);
  frames(1);
  EXPECT_EQ(rt.count<obj_tweener>(), 2);  // the opacity tween runs on
  // With the frame above this makes 17, the duration of 15 plus the frame for t = 0 and the one
  // for the exact end.
  frames(16);
  EXPECT_EQ(o->draw_y, -20);
  EXPECT_EQ(o->opacity, 0);
}

// A running tween is identified by owner and variable name together, so an equal name on another
// instance must neither replace it nor log a replacement.
TEST_F(Tween, TwoOwnersTweeningOneNameDoNotReplaceEachOther) {
  auto* a = owner();
  auto* b = owner();
  fw::log::LogCapture log;
  tween(*a, "opacity", 0, 10, tween_type_linear);
  tween(*b, "opacity", 0.5, 10, tween_type_linear);
  EXPECT_FALSE(log.contains(kTweenReplacedMessage));
  frames(12);
  EXPECT_EQ(a->opacity, 0);
  EXPECT_EQ(b->opacity, 0.5);
}

// After 16 frames t is 15, where the exponential curve is still 1/1024 short of 50. Had the step
// been scaled by the frame time of 2, the tween would already have ended on exactly 50.
TEST_F(Tween, RunsWhileTheGameIsPausedAndUnscaledByTheFrameTime) {
  coreGlobal.gamePause = true;
  coreGlobal.Delta_time = 2;
  auto* o = owner();
  tween(*o, "draw_y", 50, 15);
  frames(16);
  EXPECT_NEAR(o->draw_y, 50 * 1023.0 / 1024, 1e-9);
  frames(1);
  EXPECT_EQ(o->draw_y, 50);
}

// Once the owner is destroyed, the tweener has to notice on its next frame and remove itself. The
// test reads nothing through the owner pointer after that point.
TEST_F(Tween, AnOwnerGoneEndsTheTweenWithoutWriting) {
  auto* o = owner();
  tween(*o, "opacity", 0, 30);
  frames(2);
  o->instance_destroy();
  frames(1);
  EXPECT_EQ(rt.count<obj_tweener>(), 0);
}

TEST_F(Tween, BadInput) {
  auto* o = owner();
  {
    fw::log::LogCapture log;
    EXPECT_EQ(tween(*o, "no_such_value", 3, 10), nullptr);
    EXPECT_TRUE(log.lines().empty());  // a missing variable is quietly nothing
  }
  {
    fw::log::LogCapture log;
    EXPECT_EQ(tween(*o, "label", 3, 10), nullptr);
    EXPECT_TRUE(log.contains("holds no number"));
    EXPECT_EQ(o->label, "toast");
  }
  // A zero or negative duration writes the target during the call and returns null, since no
  // tweener is left to hand back. Opacity goes back to 1 in each pass so that the second pass
  // proves its own write.
  for (const double d : {0.0, -3.0}) {
    fw::log::LogCapture log;
    o->opacity = 1;
    EXPECT_EQ(tween(*o, "opacity", 0.25, d), nullptr);
    EXPECT_TRUE(log.contains("at once"));
    EXPECT_EQ(o->opacity, 0.25);
  }
  EXPECT_EQ(rt.count<obj_tweener>(), 0);
  frames(1);
}

// The instant set must also end the tween already running on the pair. That one still has most of
// its 30 frames left and would otherwise overwrite 0.75 on the next frame.
TEST_F(Tween, AnInstantSetStopsARunningTweenOfThePair) {
  auto* o = owner();
  tween(*o, "opacity", 0, 30);
  frames(3);
  tween(*o, "opacity", 0.75, 0);
  frames(5);
  EXPECT_EQ(o->opacity, 0.75);
  EXPECT_EQ(rt.count<obj_tweener>(), 0);
}

}  // namespace
