// The paged scroll bar and the segmented slider: pages, steps, and their bounds.
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "game/ui/widgets/par_scrollable_bar.hpp"
#include "game/ui/widgets/par_scrollable_bar_horizontal.hpp"
#include "widget_fixture.hpp"

namespace wtest {
namespace {

using namespace fw::game;

// Default ids that name no instance; for the page figures the length of the list is what counts.
std::vector<fw::InstanceId> buttons(int n) { return std::vector<fw::InstanceId>(static_cast<std::size_t>(n)); }

class ScrollBarTest : public WidgetWorld {
 protected:
  // A bar at (600, 100), 24 x 496 (without its sprites the arrows count 3 art pixels).
  par_scrollable_bar* bar(int count, double perRow, double visible) {
    // The factory takes the visible rows before the buttons per row, the other way round from this
    // helper's parameters.
    auto* b = rt.get<par_scrollable_bar>(create_scrollable_bar(par_scrollable_bar::objectIndex(), 600, 100, 24,
                                                               496, buttons(count), visible, perRow,
                                                               fw::kNoInstance));
    b->scrollable_down_function = [this] { ++downs; };
    b->scrollable_up_function = [this] { ++ups; };
    return b;
  }
  int downs = 0, ups = 0;
};

// Rows are buttons divided by buttons per row, rounded up: 10 / 3 gives 4. The last page is rows
// minus visible rows, 4 - 2 = 2, and never below 0, as with 2 rows and 4 visible.
TEST_F(ScrollBarTest, PagesFollowFromTheButtonsTheRowsAndTheVisibleRows) {
  struct Case {
    const char* name;
    int buttons;
    double perRow, visible;
    double rows, lastPage;
  };
  const std::vector<Case> cases = {
      {"thirteen in a column, four visible", 13, 1, 4, 13, 9},
      {"ten, three per row, two visible", 10, 3, 2, 4, 2},
      {"as many rows as visible", 4, 1, 4, 4, 0},
      {"fewer rows than visible", 2, 1, 4, 2, 0},
      {"no buttons", 0, 1, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    par_scrollable_bar* b = bar(c.buttons, c.perRow, c.visible);
    // The margin at each end. With an arrow of 3 art pixels it is 4 x (1 + 3 + 4) = 32, which
    // leaves 496 - 64 = 432 for the thumb's travel.
    const double border = 4 * (1 + par_scrollable_bar::kArrowArtH + 4);
    EXPECT_DOUBLE_EQ(b->barBorder, border);
    EXPECT_DOUBLE_EQ(b->height_movable, 496 - 2 * border);
    EXPECT_DOUBLE_EQ(b->pageCount_total, c.rows);
    EXPECT_DOUBLE_EQ(b->pageCount, c.lastPage);
    // With no buttons there are 0 rows, and a plain division by the rows would not be finite.
    EXPECT_TRUE(std::isfinite(b->pageHeight));
    // The thumb is as long as the visible rows but is capped at the travel, or a bar with fewer
    // rows than visible would get a thumb longer than its track.
    EXPECT_DOUBLE_EQ(b->barHeight, std::min(c.visible * b->pageHeight, b->height_movable));
    if (c.lastPage == 0) {
      EXPECT_DOUBLE_EQ(b->barHeight, b->height_movable);  // the thumb fills the travel
    }
    rt.destroy(b->id());
  }
}

// A notch of -1 pages down by one. 13 rows with 4 visible have the last page 9; a notch beyond it
// changes nothing and does not call the down function either, so the owner hears just about real
// changes.
TEST_F(ScrollBarTest, WheelNotchesPageToTheLastPageAndNoFurther) {
  par_scrollable_bar* b = bar(13, 1, 4);
  for (int i = 0; i < 9; ++i) wheel(-1);
  EXPECT_DOUBLE_EQ(b->page, 9);
  EXPECT_DOUBLE_EQ(b->barY, 9 * b->pageHeight);
  EXPECT_EQ(downs, 9);
  wheel(-1);
  EXPECT_DOUBLE_EQ(b->page, 9);
  EXPECT_EQ(downs, 9);
  wheel(1);
  EXPECT_DOUBLE_EQ(b->page, 8);
  EXPECT_EQ(ups, 1);
}

TEST_F(ScrollBarTest, NothingPagesWhenAllRowsAreVisible) {
  for (int n : {4, 2, 0}) {
    SCOPED_TRACE(n);
    par_scrollable_bar* b = bar(n, 1, 4);
    wheel(-1);
    wheel(1);
    // The thumb fills the travel here, so this press lands on it and the moves after it try to
    // drag a bar that has nowhere to go.
    pressAt(610, 100 + b->barBorder + 10);
    moveTo(610, 700);
    moveTo(610, 0);
    release();
    EXPECT_DOUBLE_EQ(b->page, 0);
    rt.destroy(b->id());
  }
  EXPECT_EQ(downs + ups, 0);
}

// However far the pointer jumps, the page changes by one row a frame, so the owner gets one call
// per row and can shift its buttons step by step.
TEST_F(ScrollBarTest, DraggingPagesOneRowPerFrameUntilTheThumbCatchesUp) {
  par_scrollable_bar* b = bar(13, 1, 4);
  const double top = 100 + b->barBorder;
  pressAt(612, top + 5);  // on the thumb
  ASSERT_TRUE(b->dragging);
  EXPECT_DOUBLE_EQ(b->page, 0);
  moveTo(612, 1000);  // far below the travel
  // The frame inside moveTo has already paged once, so entry 0 holds page 1.
  std::vector<double> pages{b->page};
  for (int i = 0; i < 12; ++i) {
    frame();
    pages.push_back(b->page);
  }
  // Expects 1, 2, 3 up to 9 and then 9 again: entry 8 is the first at the last page and entry 9
  // shows that it stays there.
  for (int i = 0; i <= 9; ++i) EXPECT_DOUBLE_EQ(pages[static_cast<std::size_t>(i)], i + 1 > 9 ? 9 : i + 1);
  EXPECT_EQ(downs, 9);

  // Within one row of the page's position nothing moves either way.
  const double centred = top + b->page * b->pageHeight + b->barHeight / 2;
  // 0.9 of a row to either side of the thumb's centre. The slack of one row keeps the page from
  // flickering between two values under a still pointer.
  moveTo(612, centred + 0.9 * b->pageHeight);
  moveTo(612, centred - 0.9 * b->pageHeight);
  EXPECT_DOUBLE_EQ(b->page, 9);
  EXPECT_EQ(ups, 0);
  release();
  EXPECT_FALSE(b->dragging);
}

TEST_F(ScrollBarTest, PressesOnTheTrackOrWhileBlockedDoNothing) {
  par_scrollable_bar* b = bar(13, 1, 4);
  pressAt(612, 100 + 400);  // on the track below the thumb
  EXPECT_FALSE(b->dragging);
  release();
  fw::InstanceId box = openDialogueBox();
  wheel(-1);
  EXPECT_DOUBLE_EQ(b->page, 0);
  rt.destroy(box);
  b->activation = false;
  wheel(-1);
  EXPECT_DOUBLE_EQ(b->page, 0);
}

// --- slider --------------------------------------------------------------------------------------

class SliderTest : public WidgetWorld {
 protected:
  // The volume sliders' figures: 320 x 20 at (400, 300), a 40-wide knob, steps of 10, 11 values.
  void SetUp() override {
    WidgetWorld::SetUp();
    s = rt.get<par_scrollable_bar_horizontal>(create_scrollable_bar_horizontal(
        par_scrollable_bar_horizontal::objectIndex(), 400, 300, 320, 20, 40, 10, 11, fw::kNoInstance));
    // Both directions write to the same list, so values holds the whole run of changes in order.
    s->scrollable_down_function = [this] { values.push_back(s->curSegment); };
    s->scrollable_up_function = [this] { values.push_back(s->curSegment); };
  }
  // The cursor that puts the centred knob's left edge at t.
  void dragTo(double t) { moveTo(400 + t + 20, 310); }
  par_scrollable_bar_horizontal* s = nullptr;
  std::vector<double> values;
};

TEST_F(SliderTest, LaysTheScaleOutAcrossTheTrack) {
  // 10 per step x 11 values = 110, one step more than the highest value, 10 x (11 - 1) = 100.
  EXPECT_DOUBLE_EQ(s->segment, 110);
  EXPECT_NEAR(s->barWidth_segment, 309.0909, 1e-4);
  // Pixels per unit of value: 309.0909 / 110 = 2.80992, so a step of 10 moves the knob about 28.1.
  EXPECT_NEAR(s->segmentWidth, 2.80992, 1e-5);
  EXPECT_DOUBLE_EQ(s->maxValue(), 100);
}

// Going up, the knob's left edge must pass the place of the next value; going down, that of the
// value before. From 40 the pointer at just under 50 stays, and just under 30 steps back to 30.
TEST_F(SliderTest, StepsOnlyOnceTheKnobLiesPastTheNextValue) {
  pressAt(410, 310);  // on the knob
  ASSERT_TRUE(s->dragging);
  const double w = s->segmentWidth;
  struct Step {
    double t;
    double value;
  };
  const std::vector<Step> steps = {
      {10 * w - 0.01, 0},  // before the position of 10: stays
      {10 * w + 0.01, 10},
      {20 * w + 0.5, 20},  // one step per frame ...
      {50 * w, 30},        // ... however far the pointer went
      {50 * w, 40},
      {50 * w - 0.01, 40}, // within one step of the value: stays
      {30 * w - 0.01, 30}, // back down, one step per frame
  };
  for (const Step& st : steps) {
    dragTo(st.t);
    EXPECT_DOUBLE_EQ(s->curSegment, st.value) << "t " << st.t;
    // The knob is drawn at the place of its value, not under the pointer, so it moves in whole
    // steps.
    EXPECT_DOUBLE_EQ(s->barX, s->curSegment * w);
  }
  // Seven drags but five entries: the two that stayed called nothing.
  EXPECT_EQ(values, (std::vector<double>{10, 20, 30, 40, 30}));
}

TEST_F(SliderTest, StaysWithinItsValues) {
  pressAt(410, 310);
  for (int i = 0; i < 20; ++i) dragTo(2000);
  EXPECT_DOUBLE_EQ(s->curSegment, 100);
  // 100 x 2.80992 = 280.99; with the knob's width of 40 that ends at 320.99 on a track of 320.
  EXPECT_NEAR(s->barX, 280.99, 0.01);  // its right edge lies 0.99 past the track's end
  for (int i = 0; i < 20; ++i) dragTo(-2000);
  EXPECT_DOUBLE_EQ(s->curSegment, 0);
  // Ten steps up and ten down. The other 20 drags push against an end and make no call.
  EXPECT_EQ(values.size(), 20u);
}

TEST_F(SliderTest, APressOnTheTrackAwayFromTheKnobDoesNothing) {
  // The knob covers x 400 to 440. A press elsewhere on the track does not bring it over, and
  // moving on with the button held does not pick it up.
  pressAt(600, 310);
  EXPECT_FALSE(s->dragging);
  dragTo(200);
  EXPECT_DOUBLE_EQ(s->curSegment, 0);
  release();
  wheel(-1);
  EXPECT_DOUBLE_EQ(s->curSegment, 0);
}

// The last value is 0.1 x 10 = 1, but adding 0.1 ten times in floating point ends slightly below
// it, so the result is compared with a tolerance. The bound must neither cut off the tenth step
// nor let an eleventh through.
TEST_F(SliderTest, FractionalStepsReachTheLastValue) {
  fw::log::LogCapture cap;  // the default callbacks write each new value
  auto* f = rt.get<par_scrollable_bar_horizontal>(create_scrollable_bar_horizontal(
      par_scrollable_bar_horizontal::objectIndex(), 0, 0, 100, 10, 10, 0.1, 11, fw::kNoInstance));
  pressAt(2, 5);
  for (int i = 0; i < 15; ++i) moveTo(500, 5);
  EXPECT_NEAR(f->curSegment, 1.0, 1e-9);
  // Ten changes give ten lines; the last five of the 15 moves write none.
  EXPECT_EQ(cap.lines().size(), 10u);
}

}  // namespace
}  // namespace wtest
