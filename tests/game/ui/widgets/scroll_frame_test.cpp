// Scroll frames: scrolling by wheel, drag and verbs, the thumb's geometry, the variants and
// the rows inside a frame. Drawing and clipping are in scroll_frame_draw_test.cpp.
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/input/keycodes.hpp"
#include "game/ui/widgets/obj_scrollable_frame.hpp"
#include "game/ui/widgets/obj_scrollable_frame_bartending.hpp"
#include "game/ui/widgets/obj_scrollable_frame_taskbar.hpp"
#include "game/ui/widgets/par_button_scroll_frame.hpp"
#include "game/ui/widgets/par_scrollable_frame_list.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"
#include "widget_fixture.hpp"

namespace wtest {
namespace {

namespace vk = fw::input::vk;
using namespace fw::game;

// The default frame is used for most of the arithmetic below: 800 of content in a window of 200
// leaves 600 to scroll. scroll_ratio_y runs from 0 to 1 over that distance and scroll_offset_y
// from 0 to -600.
class ScrollFrameTest : public WidgetWorld {
 protected:
  // A list frame at (100, 50), 300 x 200, over content 800 tall; bar column x 280 .. 296.
  par_scrollable_frame_list* listFrame(double scrollHeight = 800, double height = 200) {
    auto id = create_scrollable_frame_list(par_scrollable_frame_list::objectIndex(), scrollHeight, 100, 50, 300,
                                           height);
    return rt.get<par_scrollable_frame_list>(id);
  }
};

TEST_F(ScrollFrameTest, WheelNotchesMoveByAFifthOfTheWindowAndStopAtTheEnd) {
  auto* f = listFrame();
  // The thumb's figures are worked out in a step, so one has to pass before they are read.
  frame();
  // The thumb's share of the window is the window's share of the content: 200 x 200 / 800 = 50.
  EXPECT_DOUBLE_EQ(f->scrollable_bar_height, 50);
  wheel(-1);
  // A fifth of the window is 40, and the ratio grows by 40 / 800 = 0.05. Applied to the 600 that
  // can scroll, this moves the content by 30, not 40.
  EXPECT_NEAR(f->scroll_ratio_y, 0.05, 1e-12);
  EXPECT_NEAR(f->scroll_offset_y, -30, 1e-9);
  // With the first notch this makes 20 x 0.05 = 1. The notches after it are cut off at the end, so
  // the first ones back up take effect at once.
  for (int i = 0; i < 19; ++i) wheel(-1);
  EXPECT_NEAR(f->scroll_ratio_y, 1, 1e-12);
  EXPECT_NEAR(f->scroll_offset_y, -600, 1e-9);
  wheel(-1);
  wheel(-3);
  EXPECT_NEAR(f->scroll_offset_y, -600, 1e-9);
  wheel(2);  // two notches up in one frame
  EXPECT_NEAR(f->scroll_ratio_y, 0.9, 1e-12);
}

// Hovering is not needed for the wheel: the frame has hover_frame false here and scrolls all the
// same. Where several live frames exist, activation is what has to tell them apart.
TEST_F(ScrollFrameTest, WheelScrollsALiveFrameWhereverThePointerIs) {
  auto* f = listFrame();
  moveTo(900, 600);
  wheel(-1);
  EXPECT_FALSE(f->hover_frame);
  EXPECT_NEAR(f->scroll_ratio_y, 0.05, 1e-12);
}

TEST_F(ScrollFrameTest, DraggingPastTheWindowPinsTheContentToAnEnd) {
  auto* f = listFrame();
  frame();
  // The thumb spans 0 to 50 at the top, so local y 25 is its middle and the press itself moves
  // nothing.
  pressAt(388, 75);  // on the thumb (frame-local 288, 25)
  EXPECT_TRUE(f->dragging);
  moveTo(388, 2000);
  frame();  // the new ratio reaches the offset one step later
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 1);
  EXPECT_DOUBLE_EQ(f->scroll_offset_y, -600);
  moveTo(388, -500);
  frame();
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 0);
  EXPECT_DOUBLE_EQ(f->scroll_offset_y, 0);
  release();
  EXPECT_FALSE(f->dragging);
}

TEST_F(ScrollFrameTest, APressOnTheTrackMakesTheThumbJumpUnderThePointer) {
  auto* f = listFrame();
  frame();
  pressAt(388, 200);  // frame-local y 150, far below the thumb
  EXPECT_TRUE(f->dragging);
  // The thumb is centred on the pointer: half its length, 25, comes off 150, and the rest is
  // divided by its travel of 200 - 50 = 150. That gives 0.833.
  EXPECT_NEAR(f->scroll_ratio_y, (150.0 - 25) / 150, 1e-12);
  // The thumb's edges follow the new ratio one step later, as the offset does.
  frame();
  EXPECT_NEAR((f->scrollable_bar_y1 + f->scrollable_bar_y2) / 2, 150, 1e-9);
}

TEST_F(ScrollFrameTest, APressOutsideTheBarColumnStartsNoDrag) {
  auto* f = listFrame();
  pressAt(200, 100);  // inside the window, left of the bar
  EXPECT_TRUE(f->hover_frame);
  EXPECT_FALSE(f->dragging);
}

// A drag starts with a press and not with a held button. Otherwise a frame switched back on would
// jump to wherever the pointer has gone in the meantime.
TEST_F(ScrollFrameTest, DeactivatingMidDragEndsTheDragAndKeepsThePosition) {
  auto* f = listFrame();
  frame();
  pressAt(388, 75);
  // Local y 100 gives (100 - 25) / 150 = 0.5, so there is a position to keep.
  moveTo(388, 150);
  const double ratio = f->scroll_ratio_y;
  ASSERT_GT(ratio, 0);
  f->activation = false;
  frame([&] { devices.mouseMove(388, 250); });
  EXPECT_FALSE(f->dragging);
  EXPECT_FALSE(f->hover_frame);
  f->activation = true;
  frame([&] { devices.mouseMove(388, 260); });  // button still held, but no new press
  EXPECT_FALSE(f->dragging);
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, ratio);
}

TEST_F(ScrollFrameTest, DialogueBoxAndWipeStopTheFrame) {
  auto* f = listFrame();
  fw::InstanceId box = openDialogueBox();
  wheel(-1);
  rt.destroy(box);
  fw::InstanceId wipe = startTransition();
  wheel(-1);
  rt.destroy(wipe);
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 0);
}

// When the content is no taller than the window, the distance to scroll and the thumb's travel are
// both 0, and the divisions for ratio and thumb have nothing to divide by. Each case tries the
// wheel, a press in the bar column and a drag, and the frame has to stay at the top.
TEST_F(ScrollFrameTest, ContentThatFitsNeverScrollsAndNeverDividesByZero) {
  struct Case {
    const char* name;
    double scrollHeight, height;
  };
  const std::vector<Case> cases = {
      {"content exactly as tall as the window", 200, 200},
      {"content shorter than the window", 120, 200},
      {"no content at all", 0, 200},
      {"a window of no height", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* f = listFrame(c.scrollHeight, c.height);
    wheel(-1);
    pressAt(388, 60);
    moveTo(388, 230);
    frame();
    release();
    EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 0);
    EXPECT_DOUBLE_EQ(f->scroll_offset_y, 0);
    // The NaN checks are made apart because a bad thumb figure need not show in the ratio or the
    // offset.
    EXPECT_FALSE(std::isnan(f->scrollable_bar_height));
    EXPECT_FALSE(std::isnan(f->scrollable_bar_y1));
    EXPECT_DOUBLE_EQ(f->scrollable_bar_height, c.height);  // the thumb fills the column
    rt.destroy(f->id());
  }
}

TEST_F(ScrollFrameTest, EndMarginsShortenTheThumbsTravelAndLength) {
  auto* f = listFrame(800, 400);
  // Counted in art pixels, 4 to one: the margin is 8 x 4 = 32 at each end.
  f->scroll_bar_border = 8;
  frame();
  EXPECT_DOUBLE_EQ(f->scrollable_bar_y1, 32);
  // Without margins the thumb would be 400 x 400 / 800 = 200. The two margins take 64 of the 400,
  // which leaves 0.84 of the column, so the thumb shrinks by the same factor to 168.
  EXPECT_NEAR(f->scrollable_bar_y2 - f->scrollable_bar_y1, 200 * 0.84, 1e-9);
  // The window is 400 here, so a notch is 80 / 800 = 0.1 and ten reach the end.
  for (int i = 0; i < 10; ++i) wheel(-1);
  ASSERT_DOUBLE_EQ(f->scroll_ratio_y, 1);
  EXPECT_NEAR(f->scrollable_bar_y2, 400 - 32, 1e-9);
}

// setup sets the geometry and the scroll position afresh but leaves alone what the owner chose:
// the contents callback, drawable and activation. An owner can call it again for new text without
// attaching the rest once more.
TEST_F(ScrollFrameTest, SetupAgainReturnsToTheTopAndKeepsTheOwnersSettings) {
  auto* f = listFrame();
  int drawn = 0;
  f->set_contents([&](double) { ++drawn; });
  f->drawable = false;
  for (int i = 0; i < 5; ++i) wheel(-1);
  ASSERT_GT(f->scroll_ratio_y, 0);
  ScrollFrameLayout l;
  l.scroll_height = 900;
  l.x = 10;
  l.y = 20;
  l.width = 200;
  l.height = 300;
  f->setup(l);
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 0);
  EXPECT_EQ(f->surf, -1);
  EXPECT_FALSE(f->drawable);
  EXPECT_TRUE(f->activation);
  EXPECT_TRUE(static_cast<bool>(f->frame_contents));
  // The list frame's bar sits 4 inside the window: 200 - 4 = 196 on the right, 16 less on the
  // left, and 300 - 4 = 296 at the bottom.
  EXPECT_DOUBLE_EQ(f->scroll_bar_x2, 196);
  EXPECT_DOUBLE_EQ(f->scroll_bar_x1, 180);
  EXPECT_DOUBLE_EQ(f->scroll_bar_y2, 296);
}

TEST_F(ScrollFrameTest, PopupFrameScrollsWhileDownSelectIsHeldAndStopsAtTheBottom) {
  auto* f = rt.get<obj_scrollable_frame_popup>(
      create_scrollable_frame_list(obj_scrollable_frame_popup::objectIndex(), 800, 100, 50, 300, 200));
  EXPECT_FALSE(f->activation);  // pop-ups switch it on when their text is ready
  // Pressed while the frame is still inactive and held from then on. That the scrolling starts
  // after activation shows that the held state drives it, not the press.
  frame([&] { devices.keyDown(vk::Down); });
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 0);
  f->activation = true;
  for (int i = 1; i <= 25; ++i) {
    frame();
    // 0.05 a frame reaches 1 at frame 20; the last five frames check that it stays there.
    EXPECT_NEAR(f->scroll_ratio_y, std::min(1.0, 0.05 * i), 1e-9) << "frame " << i;
  }
  frame([&] {
    devices.keyUp(vk::Down);
    devices.keyDown(vk::Up);
  });
  // The change of keys acts in the same frame: 1 - 0.05 = 0.95.
  EXPECT_NEAR(f->scroll_ratio_y, 0.95, 1e-9);
}

TEST_F(ScrollFrameTest, LivePopupFrameDragsFromAPressAnywhere) {
  auto* f = rt.get<obj_scrollable_frame_popup>(
      create_scrollable_frame_list(obj_scrollable_frame_popup::objectIndex(), 800, 100, 50, 300, 200));
  pressAt(1000, 600);  // not live yet
  EXPECT_FALSE(f->dragging);
  release();
  f->activation = true;
  pressAt(1000, 600);  // far outside the window, on some other button
  EXPECT_TRUE(f->dragging);
  // Local y 550 would give (550 - 25) / 150 = 3.5, which is limited to 1.
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 1);  // the pointer lies below the window
  release();
  EXPECT_FALSE(f->dragging);
}

TEST_F(ScrollFrameTest, TaskbarFrameHasNoBarAndAnUnshortenedThumb) {
  auto* f = rt.get<obj_scrollable_frame_taskbar>(create_scrollable_frame_taskbar(400, 20, 30, 200, 100));
  ASSERT_NE(f, nullptr);
  // Both edges of the column lie at the window's right side, so the bar has no width.
  EXPECT_DOUBLE_EQ(f->scroll_bar_x1, 200);
  EXPECT_DOUBLE_EQ(f->scroll_bar_x2, 200);
  // Set on purpose to show that this kind ignores it; the thumb reaches the very bottom, 75 + 25 =
  // 100.
  f->scroll_bar_border = 8;
  for (int i = 0; i < 20; ++i) wheel(-1);
  EXPECT_DOUBLE_EQ(f->scrollable_bar_y1, 75);  // (100 - 25) * 1, no margins
  EXPECT_DOUBLE_EQ(f->scroll_offset_y, -300);
  f->update_position(50, 60);
  EXPECT_DOUBLE_EQ(f->x, 50);
  EXPECT_DOUBLE_EQ(f->y, 60);
}

// The plain frame differs from the list frame in two ways that matter to its owner: it has to be
// switched on, and a room wipe does not stop it. A dialogue box stops both.
TEST_F(ScrollFrameTest, PlainFrameStartsInactiveAndKeepsScrollingUnderAWipe) {
  auto* f = rt.get<obj_scrollable_frame>(create_scrollable_frame(800, 100, 50, 300, 200));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->activation);
  // Inset 2: the column's right edge is 298, its left edge 298 - 16 + 2.
  EXPECT_DOUBLE_EQ(f->scroll_bar_x2, 298);
  EXPECT_DOUBLE_EQ(f->scroll_bar_x1, 284);
  f->activation = true;
  fw::InstanceId wipe = startTransition();
  wheel(-1);
  EXPECT_NEAR(f->scroll_ratio_y, 0.05, 1e-12);
  rt.destroy(wipe);
  fw::InstanceId box = openDialogueBox();
  wheel(-1);
  // Still the value from the notch under the wipe, so the second notch did nothing.
  EXPECT_NEAR(f->scroll_ratio_y, 0.05, 1e-12);
  rt.destroy(box);
}

TEST_F(ScrollFrameTest, FactoriesRefuseObjectsThatAreNoFrames) {
  fw::log::LogCapture cap;
  EXPECT_EQ(create_scrollable_frame_list(obj_test_owner::objectIndex(), 800, 0, 0, 100, 100), fw::kNoInstance);
  // The refusal must leave no stray instance behind, besides returning no id.
  EXPECT_EQ(rt.count(obj_test_owner::objectIndex()), 0);
  EXPECT_EQ(cap.count("scroll frame"), 1);
  // The recipe binder's factory makes its own frame kind.
  EXPECT_TRUE(rt.get<obj_scrollable_frame_bartending>(create_scrollable_frame_Bartending(800, 0, 0, 100, 100)));
}

// --- rows ----------------------------------------------------------------------------------------

class ScrollRowTest : public ScrollFrameTest {
 protected:
  // Rows 50 tall with a gap of 10 inside the list frame at (100, 50), 300 x 200.
  par_button_scroll_frame* row(par_scrollable_frame_list* f, int index) {
    // A row places itself from its index and its frame's offset: index x (height + interval), so
    // row 4 starts at 4 x 60 = 240 below the window's top while nothing is scrolled.
    auto* r = make<par_button_scroll_frame>();
    r->scrool_frame = f->id();
    r->index = index;
    r->width = 250;
    r->height = 50;
    r->interval = 10;
    r->click_function = [this, index] { clicked.push_back(index); };
    return r;
  }
  std::vector<int> clicked;
};

// Being under the pointer is not enough for a row; the pointer must also lie within the frame's
// window, or rows scrolled out of sight would take clicks meant for what lies there.
TEST_F(ScrollRowTest, RowsFollowTheScrollAndHoverOnlyInsideTheWindow) {
  auto* f = listFrame();
  auto* r0 = row(f, 0);
  auto* r4 = row(f, 4);  // frame-local 240 .. 290: below the 200-high window
  moveTo(150, 50 + 260);
  EXPECT_DOUBLE_EQ(r4->y, 50 + 240);
  EXPECT_FALSE(r4->hover);  // on its position, but outside the window
  clickAt(150, 50 + 260);
  EXPECT_TRUE(clicked.empty());

  // 4 x 0.05 = 0.2 of 600 moves the rows up by 120. Row 4 then covers local 120 to 170, inside the
  // window, and row 0 has gone above it.
  for (int i = 0; i < 4; ++i) wheel(-1);  // ratio 0.2: offset -120
  moveTo(150, 50 + 260 - 120);
  EXPECT_DOUBLE_EQ(r4->y, 50 + 240 - 120);
  EXPECT_TRUE(r4->hover);
  EXPECT_FALSE(r0->hover);
  clickAt(150, 50 + 260 - 120);
  EXPECT_EQ(clicked, std::vector<int>{4});
}

TEST_F(ScrollRowTest, RowsTakeNoInputWhileTheirFrameIsInactiveOrGone) {
  auto* f = listFrame();
  auto* r0 = row(f, 0);
  int inactive = 0;
  r0->deactivation_function = [&] { ++inactive; };
  f->activation = false;
  clickAt(150, 60);
  EXPECT_FALSE(r0->hover);
  // One call for each of the two frames of clickAt.
  EXPECT_EQ(inactive, 2);
  f->activation = true;
  // A row whose frame is gone stays dead, unlike a par_button, which falls back on its own flag
  // when its owner is destroyed.
  rt.destroy(f->id());
  clickAt(150, 60);
  EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollRowTest, DrawFrameDrawsEveryRowInListOrderWithTheOffset) {
  auto* f = listFrame();
  std::vector<std::pair<int, double>> drawn;
  std::vector<fw::InstanceId> rows;
  // The order is mixed so that a function sorting by index would fail.
  for (int i : {2, 0, 1}) {
    auto* r = row(f, i);
    r->draw_function = [&drawn, i](double offset) { drawn.emplace_back(i, offset); };
    rows.push_back(r->id());
  }
  // The offset is handed to the rows as given; the frame itself has not scrolled, so -30 can come
  // from nowhere but this argument.
  draw_frame(-30, rows);
  EXPECT_EQ(drawn, (std::vector<std::pair<int, double>>{{2, -30}, {0, -30}, {1, -30}}));
}

}  // namespace
}  // namespace wtest
