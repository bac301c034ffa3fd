// Toasts: size from the measured text, stacking in the HUD's toast list, fading in and out,
// and closing the gap when one goes.
#include <cmath>

#include "engine/textdraw/textdraw.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/language/localisation.hpp"
#include "game/story/notification/obj_notification_delivery.hpp"
#include "game/story/text_scale.hpp"
#include "tests/support/travel_world.hpp"
#include "game/core/globals.hpp"
#include "game/story/story_globals.hpp"
#include "game/ui/ui_globals.hpp"

using namespace fw::game;
using ttest::TravelWorld;

class ToastTest : public TravelWorld {
 protected:
  void SetUp() override {
    TravelWorld::SetUp();
    startIn("room_a");
  }
  par_notification* toast(int i) {
    return rt.get<par_notification>(uiGlobal.noticList.at(static_cast<std::size_t>(i)));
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
  // Scale 1 draws the 16-pixel font at 2, scale 0.5 at 1 (text_scale.hpp).
  EXPECT_DOUBLE_EQ(big->width_bg, 2 * m.width + 40);
  EXPECT_DOUBLE_EQ(big->height_bg, 2 * m.height + 40);
  EXPECT_NEAR(small->width_bg - 60, (big->width_bg - 40) / 2, 0.5) << "the text scale applies to the text only";
  EXPECT_DOUBLE_EQ(small->tween_length, small->height_bg + 5);
  EXPECT_DOUBLE_EQ(small->draw_x, 10);
}

TEST_F(ToastTest, ToastsMadeTogetherStackNewestAtTheBottomAndFadeIn) {
  show_text_notification("first", 0, 1, 20, 10, 10);
  show_text_notification("second", 0, 0.5, 20, 10, 5);
  show_text_notification("third", 0, 0.75, 30, 10, 5);
  ASSERT_EQ(uiGlobal.noticList.size(), 3u);
  par_notification *a = toast(0), *b = toast(1), *c = toast(2);
  const double sa = a->tween_length, sb = b->tween_length, sc = c->tween_length;
  ASSERT_NE(sa, sb);

  frames(7);
  EXPECT_GT(c->draw_y, H - sc) << "still sliding";
  EXPECT_LT(c->draw_y, H);
  EXPECT_GT(c->opacity, 0);
  EXPECT_LT(c->opacity, 1);
  frames(10);  // the exact end one step after the curve's last value
  EXPECT_DOUBLE_EQ(c->draw_y, H - sc);
  EXPECT_DOUBLE_EQ(b->draw_y, H - sc - sb);
  EXPECT_DOUBLE_EQ(a->draw_y, H - sc - sb - sa);
  for (auto* t : {a, b, c}) EXPECT_DOUBLE_EQ(t->opacity, 1);
}

TEST_F(ToastTest, AToastThatGoesLetsOnlyTheOlderOnesMoveDown) {
  show_text_notification("oldest", 0, 1, 20, 10, 10);
  show_text_notification("middle", 0, 0.5, 20, 10, 10);
  show_text_notification("newest", 0, 1, 20, 10, 10);
  frames(17);
  par_notification *a = toast(0), *b = toast(1), *c = toast(2);
  const double ay = a->draw_y, cy = c->draw_y, sb = b->tween_length;

  rt.destroy(b->id());
  frames(17);
  EXPECT_DOUBLE_EQ(a->draw_y, ay + sb);
  EXPECT_DOUBLE_EQ(c->draw_y, cy);
  EXPECT_EQ(toastTexts(), (std::vector<std::string>{"oldest", "newest"}));

  rt.destroy(a->id());  // the top one: nothing else moves
  frames(17);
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
  frames(33);
  EXPECT_FALSE(rt.exists(id));
  EXPECT_TRUE(uiGlobal.noticList.empty());
}

TEST_F(ToastTest, AToastLeftBehindWithItsRoomLeavesTheList) {
  show_text_notification("going", 0);
  rt.room_goto(room("room_b"));
  frames(1);
  EXPECT_TRUE(uiGlobal.noticList.empty());
  show_text_notification("fresh", 0);
  frames(17);
  EXPECT_DOUBLE_EQ(toast(0)->draw_y, H - toast(0)->tween_length) << "stacks as the only toast";
}

// The four layouts: where the text and the sprites go and how big the toast is. The test
// world has no sprite pictures, so a sprite measures 0 x 0 and only the spacing and the
// margins show; the layout rules are what is checked.
TEST_F(ToastTest, TheFourLayoutsPlaceTextAndSpritesByTheirRule) {
  const fw::TextMetrics m = fw::text_renderer().measure("Taro", coreGlobal.Font, 1);
  const double tw = m.width * storyTextScale(0.5), th = m.height * storyTextScale(0.5);
  show_text_notification("Taro", 2, 0.5, 20, 10, 5);
  show_text_notification_frontSprite("Taro", 3, 0, 0.5, 2, 10, 20, 10, 5);
  show_text_notification_backSprite("Taro", 3, 0, 0.5, 2, 10, 20, 10, 5);
  show_text_notification_frontandbackSprite("Taro", 3, 4, 0, 0.5, 2, 3, 10, 20, 10, 5);
  par_notification *plain = toast(0), *front = toast(1), *back = toast(2), *both = toast(3);
  EXPECT_EQ(plain->bgIndex, 2);
  EXPECT_DOUBLE_EQ(plain->width_bg, tw + 40);
  EXPECT_DOUBLE_EQ(plain->height_bg, th + 40);
  EXPECT_DOUBLE_EQ(front->width_bg, 10 + tw + 40);
  EXPECT_DOUBLE_EQ(front->offset_text, 20 + 10);
  EXPECT_DOUBLE_EQ(back->width_bg, 10 + tw + 40);
  EXPECT_DOUBLE_EQ(back->offset_backSprite, tw + 20 + 10);
  EXPECT_DOUBLE_EQ(both->width_bg, 2 * 10 + tw + 40);
  EXPECT_DOUBLE_EQ(both->offset_text, 20 + 10);
  EXPECT_DOUBLE_EQ(both->offset_backSprite, 30 + tw + 10);
  EXPECT_DOUBLE_EQ(both->frontSprite_scale, 2);
  EXPECT_DOUBLE_EQ(both->backSprite_scale, 3);
  for (auto* t : {plain, front, back, both}) EXPECT_DOUBLE_EQ(t->tween_length, t->height_bg + 5);
}

// Toasts count down and fade while the game is paused.
TEST_F(ToastTest, LifeRunsWhileTheGameIsPaused) {
  coreGlobal.gamePause = true;
  show_text_notification("paused", 0);
  const fw::InstanceId id = toast(0)->id();
  frames(300 + 63);
  EXPECT_FALSE(rt.exists(id));
}

// The delivery toast stacks with the others, but lives only once its owner starts its
// countdown: 120 frame units, then a fade of 30 steps.
TEST_F(ToastTest, TheDeliveryToastLivesOnlyWhileItsOwnerCountsDown) {
  show_text_notification("plain", 0);
  obj_notification_delivery* d = show_text_notification_delivery("Order", -4, 1, 1, 1, 10, 20, 10, 10);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(toastTexts(), (std::vector<std::string>{"plain", "Order"}));
  EXPECT_DOUBLE_EQ(d->draw_x_cover, 11);
  EXPECT_DOUBLE_EQ(d->width_cover, d->width_bg - 2);
  EXPECT_DOUBLE_EQ(d->height_cover, d->height_bg - 2);
  const fw::InstanceId id = d->id();
  frames(400);
  ASSERT_TRUE(rt.exists(id)) << "no countdown: it stays";
  EXPECT_EQ(toastTexts(), std::vector<std::string>{"Order"});
  EXPECT_DOUBLE_EQ(d->draw_y_cover, d->draw_y + 1);
  d->countdown = true;
  frames(120);
  EXPECT_TRUE(d->hastween);
  frames(33);
  EXPECT_FALSE(rt.exists(id));

  obj_notification_delivery* e = show_text_notification_delivery("Taken", -4, 2);
  const fw::InstanceId eid = e->id();
  frames(15);
  e->destroy = true;
  e->fadeTo(0, 10);
  frames(13);
  EXPECT_FALSE(rt.exists(eid)) << "destroy: gone once invisible";
}

// A row of three pills drawn by the callers' pattern: right edges at W - 20, W - 30 - w1,
// W - 40 - w1 - w2; each width is round(glyph + 5 + text x scale + 40).
TEST(StoryTextScale, GivenScalesDrawAtWholeScalesOfTheGameFont) {
  EXPECT_EQ(storyTextScale(1), 2);
  EXPECT_EQ(storyTextScale(0.75), 2);
  EXPECT_EQ(storyTextScale(0.6), 1);
  EXPECT_EQ(storyTextScale(0.5), 1);
  EXPECT_EQ(storyTextScale(0.1), 1) << "never below the font's own size";
}

TEST_F(ToastTest, PillsStandInARowFromTheRight) {
  const double W = 1280;
  const char* keys[] = {"notic_obtained", "notic_unlocked", "ingredient_boba"};
  double x = W - 10;
  std::vector<double> rights, widths;
  for (const char* k : keys) {
    rights.push_back(x - 10);
    const double w = draw_notification_guide(k, -4, 0.5, 0.5, x - 10, 720 - 5);
    widths.push_back(w);
    const fw::TextMetrics m = fw::text_renderer().measure(loc(k), coreGlobal.Font, 1);
    EXPECT_DOUBLE_EQ(w, std::round(5 + m.width * storyTextScale(0.5) + 40)) << k;
    x -= w + 10;
  }
  EXPECT_DOUBLE_EQ(rights[0], W - 20);
  EXPECT_DOUBLE_EQ(rights[1], W - 30 - widths[0]);
  EXPECT_DOUBLE_EQ(rights[2], W - 40 - widths[0] - widths[1]);
  EXPECT_NE(widths[0], widths[1]);
}
