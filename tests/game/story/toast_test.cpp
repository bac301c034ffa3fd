// Toasts: size from the measured text, stacking in storyGlobal.noticList, fading in and out,
// and closing the gap when one goes.
#include "engine/textdraw/textdraw.hpp"
#include "tests/support/travel_world.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"

using namespace fw::game;
using ttest::TravelWorld;

class ToastTest : public TravelWorld {
 protected:
  void SetUp() override {
    TravelWorld::SetUp();
    startIn("room_a");
  }
  par_notification* toast(int i) {
    return rt.get<par_notification>(fw::InstanceId::fromReal(storyGlobal.noticList.at(static_cast<std::size_t>(i)).real()));
  }
  static constexpr double H = 720;  // interface height
};

TEST_F(ToastTest, SizeIsTheMeasuredTextAtItsScalePlusTheMarginOnEachSide) {
  show_text_notification("Obtained Boba × 5", 0, 1, 20, 10, 5);
  show_text_notification("Obtained Boba × 5", 0, 0.5, 30, 10, 5);
  par_notification* big = toast(0);
  par_notification* small = toast(1);
  const fw::TextMetrics m = fw::text_renderer().measure("Obtained Boba × 5", coreGlobal.Font, 1);
  ASSERT_GT(m.width, 0);
  EXPECT_DOUBLE_EQ(big->width_bg, m.width + 40);
  EXPECT_DOUBLE_EQ(big->height_bg, m.height + 40);
  EXPECT_NEAR(small->width_bg - 60, (big->width_bg - 40) / 2, 0.5) << "the text scale applies to the text only";
  EXPECT_DOUBLE_EQ(small->tween_length, small->height_bg + 5);
  EXPECT_DOUBLE_EQ(small->draw_x, 10);
}

TEST_F(ToastTest, ToastsMadeTogetherStackNewestAtTheBottomAndFadeIn) {
  show_text_notification("first", 0, 1, 20, 10, 10);
  show_text_notification("second", 0, 0.5, 20, 10, 5);
  show_text_notification("third", 0, 0.75, 30, 10, 5);
  ASSERT_EQ(storyGlobal.noticList.arr().size(), 3u);
  par_notification *a = toast(0), *b = toast(1), *c = toast(2);
  const double sa = a->tween_length, sb = b->tween_length, sc = c->tween_length;
  ASSERT_NE(sa, sb);

  frames(7);
  EXPECT_GT(c->draw_y, H - sc) << "still sliding";
  EXPECT_LT(c->draw_y, H);
  EXPECT_GT(c->opacity, 0);
  EXPECT_LT(c->opacity, 1);
  frames(8);
  EXPECT_DOUBLE_EQ(c->draw_y, H - sc);
  EXPECT_DOUBLE_EQ(b->draw_y, H - sc - sb);
  EXPECT_DOUBLE_EQ(a->draw_y, H - sc - sb - sa);
  for (auto* t : {a, b, c}) EXPECT_DOUBLE_EQ(t->opacity, 1);
}

TEST_F(ToastTest, AToastThatGoesLetsOnlyTheOlderOnesMoveDown) {
  show_text_notification("oldest", 0, 1, 20, 10, 10);
  show_text_notification("middle", 0, 0.5, 20, 10, 10);
  show_text_notification("newest", 0, 1, 20, 10, 10);
  frames(15);
  par_notification *a = toast(0), *b = toast(1), *c = toast(2);
  const double ay = a->draw_y, cy = c->draw_y, sb = b->tween_length;

  rt.destroy(b->id());
  frames(15);
  EXPECT_DOUBLE_EQ(a->draw_y, ay + sb);
  EXPECT_DOUBLE_EQ(c->draw_y, cy);
  EXPECT_EQ(toastTexts(), (std::vector<std::string>{"oldest", "newest"}));

  rt.destroy(a->id());  // the top one: nothing else moves
  frames(15);
  EXPECT_DOUBLE_EQ(c->draw_y, cy);
}

TEST_F(ToastTest, LivesFiveSecondsThenFadesOutAndGoes) {
  show_text_notification("hello", 0);
  const fw::InstanceId id = toast(0)->id();
  frames(299);
  EXPECT_FALSE(rt.get<par_notification>(id)->hastween);
  frames(1);
  EXPECT_TRUE(rt.get<par_notification>(id)->hastween);
  frames(30);
  ASSERT_TRUE(rt.exists(id));
  EXPECT_LT(rt.get<par_notification>(id)->opacity, 1);
  frames(31);
  EXPECT_FALSE(rt.exists(id));
  EXPECT_TRUE(storyGlobal.noticList.arr().empty());
}

TEST_F(ToastTest, AToastLeftBehindWithItsRoomLeavesTheList) {
  show_text_notification("going", 0);
  rt.room_goto(room("room_b"));
  frames(1);
  EXPECT_TRUE(storyGlobal.noticList.arr().empty());
  show_text_notification("fresh", 0);
  frames(15);
  EXPECT_DOUBLE_EQ(toast(0)->draw_y, H - toast(0)->tween_length) << "stacks as the only toast";
}
