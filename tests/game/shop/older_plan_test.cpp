// The older recipe-plan screens: the binder's layout and key moves as rules, its scroll
// frame, and the board placed with `earlier` driven with the keys and the mouse: opening at
// once, choosing a recipe and its count in the drawer or the details panel, and the complete
// button writing the plan.
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/log.hpp"
#include "game/core/audio/sound_system.hpp"

#include "game/shop/plan/obj_button_selectRecipes_menu_old.hpp"
#include "game/shop/plan/obj_button_selectRecipes_old.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_details.hpp"
#include "game/shop/plan/obj_selectRecipes_menu_old.hpp"
#include "game/shop/plan/plan_rules.hpp"
#include "game/ui/widgets/obj_scrollable_frame_bartending.hpp"
#include "game/ui/widgets/scroll_frame_factories.hpp"
#include "tests/game/shop/plan_world.hpp"

using namespace plantest;
namespace vk = fw::input::vk;

namespace {

// --- rules -------------------------------------------------------------------------------------

TEST(BinderLayout, ContentHeightCountsWholeRowsAndNeverGoesBelowTheFrame) {
  // The height is the number of rows, rounded up, times the row height, plus 8, and at least 488.
  // Ten cards at three a row make 4 rows: 4 * 160 + 8 = 648. Nine make exactly 488. Five record
  // cards at two a row make 3 * 248 + 8 = 752.
  const BinderLayout ids{3, 160}, records{2, 248};
  const struct {
    BinderLayout layout;
    int cards;
    double height;
  } cases[] = {{ids, 0, 488},  {ids, 1, 488},  {ids, 9, 488},      {ids, 10, 648},     {ids, 12, 648},
               {ids, 13, 808}, {records, 4, 504}, {records, 2, 488}, {records, 5, 752}};
  for (const auto& c : cases)
    EXPECT_EQ(c.layout.contentHeight(c.cards), c.height) << c.cards << " cards, " << c.layout.perRow << " a row";
}

TEST(BinderMove, MovesByRowsAndCardsWrappingAndSkippingWhatCannotBeChosen) {
  const std::vector<bool> all(7, true);
  //                          0     1      2     3      4     5     6
  const std::vector<bool> some{true, false, true, false, true, true, false};
  // Up and Down jump a row of three. A jump past the end goes to card 0, and one past the start
  // goes to the last card, without keeping the column. From there locked cards are skipped one at
  // a time in the direction of the move: Down from 0 reaches 3, which is locked, and ends on 4. An
  // index of -1 means that no card is chosen.
  const struct {
    const char* what;
    const std::vector<bool>* passable;
    int from;
    BinderMove move;
    int to;
  } cases[] = {
      {"down from none", &all, -1, BinderMove::Down, 0},
      {"down a row", &all, 1, BinderMove::Down, 4},
      {"down from the last row wraps to 0", &all, 5, BinderMove::Down, 0},
      {"down wraps to 0 and skips forward", &some, 5, BinderMove::Down, 0},
      {"down lands on a skipped card and goes on", &some, 0, BinderMove::Down, 4},
      {"up from none takes the last", &all, -1, BinderMove::Up, 6},
      {"up from the first row wraps to the last and skips back", &some, 1, BinderMove::Up, 5},
      {"up a row", &all, 4, BinderMove::Up, 1},
      {"right past the last wraps to 0", &all, 6, BinderMove::Right, 0},
      {"right skips forward", &some, 2, BinderMove::Right, 4},
      {"left below 0 wraps to the last", &all, 0, BinderMove::Left, 6},
      {"left wraps and skips back", &some, 0, BinderMove::Left, 5},
  };
  for (const auto& c : cases) EXPECT_EQ(binderMove(c.from, c.move, *c.passable, 3), c.to) << c.what;
  EXPECT_EQ(binderMove(-1, BinderMove::Down, {}, 3), -1) << "no cards";
  // Nothing passable: one turn round the list, no endless loop.
  EXPECT_EQ(binderMove(0, BinderMove::Right, std::vector<bool>(4, false), 3), 1);
}

TEST(BinderScroll, ShowsTheWholeRowMovingAsLittleAsNeeded) {
  // A ratio is the scrolled distance over H - F. The fourth row ends at 640, so 640 - 488 = 152 px
  // have to go, a ratio of 0.475. The last row ends at 800 and needs 312 px, a ratio of 0.975 and
  // not 1, because 8 px of content lie below it.
  const double F = 488, H = 808;  // 13 cards: two frames' worth of travel is 320
  const struct {
    const char* what;
    double ratio;
    int row;
    double to;
  } cases[] = {
      {"a row in view stays", 0, 1, 0},
      {"the fourth row scrolls until its bottom shows", 0, 3, (4 * 160 - F) / (H - F)},
      {"the last row shows its bottom", 0, 4, (5 * 160 - F) / (H - F)},
      {"back to the first row from the bottom", 1, 0, 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(binderRatioShowing(c.ratio, c.row, 160, F, H), c.to) << c.what;
  // Content no taller than the frame does not scroll, and nothing divides by zero.
  EXPECT_EQ(binderRatioShowing(0.5, 2, 160, F, F), 0);
}

// --- the frame -------------------------------------------------------------------------------------

class BinderFrameTest : public PlanWorld {
 protected:
  // The factory makes the frame inactive, so it is switched on here for the wheel to reach it. The
  // mouse position (200, 300) that the tests use lies inside this frame. A null result is passed
  // on for the caller to assert.
  obj_scrollable_frame_bartending* frameOf(double contentHeight) {
    auto* f = rt.get<obj_scrollable_frame_bartending>(create_scrollable_frame_Bartending(contentHeight, 100, 80, 428, 488));
    if (f) f->activation = true;
    return f;
  }
};

TEST_F(BinderFrameTest, TheFactoryMakesTheBindersFrameStartingInactive) {
  auto* f = rt.get<obj_scrollable_frame_bartending>(create_scrollable_frame_Bartending(648, 0, 0, 428, 488));
  ASSERT_TRUE(f);
  EXPECT_FALSE(f->activation);
  // The bar is 16 px wide and sits 4 px in from the right edge of a 428 px frame, so it runs from
  // 408 to 424.
  EXPECT_EQ(f->scroll_bar_x1, 428 - 4 - 16);
  EXPECT_EQ(f->scroll_bar_x2, 428 - 4);
}

TEST_F(BinderFrameTest, AWheelNotchAtTwiceTheFrameMovesATenthAndTheKnobRunsBetweenTheArrows) {
  auto* f = frameOf(2 * 488);
  ASSERT_TRUE(f);
  frame([&] { devices.mouseMove(200, 300); });
  // The knob is measured from the frame's own top: the frame stands at y 80, yet the knob starts
  // at 32, just under the upper arrow.
  EXPECT_DOUBLE_EQ(f->scrollable_bar_y1, 32);
  frame([&] {
    devices.mouseMove(200, 300);
    devices.mouseWheel(-1);
  });
  EXPECT_NEAR(f->scroll_ratio_y, 0.1, 1e-9);
  // The ratio is the value that drives the rest; the knob and the offset are worked out from it
  // when a frame runs, hence the idle. At ratio 1 the content has moved by its full travel, 976 -
  // 488 = 488 px upward.
  f->scroll_ratio_y = 1;
  idle(1);
  EXPECT_DOUBLE_EQ(f->scrollable_bar_y2, 488 - 32);
  EXPECT_DOUBLE_EQ(f->scroll_offset_y, -488);
}

TEST_F(BinderFrameTest, ContentAsTallAsTheFrameDoesNotScroll) {
  auto* f = frameOf(488);
  ASSERT_TRUE(f);
  // With no travel left, three notches must leave the ratio at 0 and not divide by zero. The knob
  // then fills the whole space between the arrows, from 32 to 456.
  frame([&] {
    devices.mouseMove(200, 300);
    devices.mouseWheel(-3);
  });
  EXPECT_EQ(f->scroll_ratio_y, 0);
  EXPECT_EQ(f->scroll_offset_y, 0);
  EXPECT_DOUBLE_EQ(f->scrollable_bar_y1, 32);
  EXPECT_DOUBLE_EQ(f->scrollable_bar_y2, 488 - 32);
}

// --- the older board -------------------------------------------------------------------------------

class OlderPlanTest : public PlanWorld {
 protected:
  void SetUp() override {
    PlanWorld::SetUp();
    // Half a second of silence, 500 samples at a rate of 1000, stands in for each sound. Its only
    // use is to make isPlaying answer, as the mixer has no output.
    fw::audio::Pcm quiet;
    quiet.rate = 1000;
    quiet.samples.assign(500, 0);
    for (const char* sound : {"sfx_ui_number_change", "sfx_UI_select", "sfx_selection_complete"})
      mix.addSound(sound, fw::audio::Group::Effects, quiet);
    setMixer(&mix);
  }
  void TearDown() override {
    // The world is torn down while the mixer is still set, so anything that plays or stops a sound
    // on the way out finds one. The pointer is cleared afterwards because `mix` goes away with the
    // fixture.
    PlanWorld::TearDown();
    setMixer(nullptr);
  }
  // Asking also stops every sound, so each call answers only for what was played since the one
  // before. A test can call it and ignore the answer to start from silence.
  bool numberSounded() {
    const bool on = mix.isPlaying(mix.findQuiet("sfx_ui_number_change"));
    mix.stopAll();
    return on;
  }
  // The mixer's clock reads this member, so it is declared first and has its value before `mix` is
  // built. It stays at 0 here, so a sound that has started does not run out between a key press
  // and the check.
  double t = 0;
  fw::audio::Mixer mix{fw::audio::Mixer::Options{
      .output = fw::audio::Mixer::Output::None, .voices = 8, .clock = [this] { return t; }}};

  // The board as a room places it with `earlier`; it slides in by itself.
  obj_selectRecipes* openEarlier(const char* cards = "") {
    // Creating the board also brings its binder into being, and that is why the binder can be
    // swapped for another kind straight away. The 31 frames carry a slide to its end, and the
    // tests wait the same time after the binder and the drawer move.
    fw::Record board;
    board.set("earlier", fw::Value(true));
    auto* p = rt.create<obj_selectRecipes>(0, 0, "Instances", &board);
    if (*cards) {
      fw::Record binder;
      binder.set("cards", fw::Value(cards));
      // The record kind: the binder replaced by one with the property before it opens.
      rt.destroy(binder_()->id());
      rt.create<obj_selectRecipes_menu_old>(0, 0, "Instances", &binder);
    }
    idle(31);
    return p;
  }
  obj_selectRecipes_menu_old* binder_() const { return rt.first<obj_selectRecipes_menu_old>(); }
  obj_button_selectCount_old* picker() const { return rt.first<obj_button_selectCount_old>(); }
  obj_selectRecipes_menu_details* details() const { return rt.first<obj_selectRecipes_menu_details>(); }
  obj_button_selectRecipes_old* oldSlot(int i) const {
    // The bounds check turns a missing slot into a null pointer, which a test can assert on,
    // instead of a read past the end of the list.
    const auto& list = planGlobal.buttonList_selectRecipes;
    return i < static_cast<int>(list.size()) ? rt.get<obj_button_selectRecipes_old>(list[static_cast<std::size_t>(i)])
                                             : nullptr;
  }
  // A press of the left button held over slot i for a frame, then let go.
  void clickSlot(int i) {
    // Slots are 184 px apart, so slot 0 is pressed at x 268 and slot 3 at x 820, both at y 346.
    // The release, the move away and the 30 idle frames together give the binder time to finish
    // sliding out before the helper returns.
    const double x = 96 + 92 + 184 * i + 80, y = 112 + 84 + 150;
    frame([&] {
      devices.mouseMove(x, y);
      devices.mouseButton(1, true);
    });
    frame([&] { devices.mouseButton(1, false); });
    // Out of the way: the binder's cards hover under the mouse.
    frame([&] { devices.mouseMove(1270, 710); });
    idle(30);
  }
  // Entries are joined with single spaces in plan order. An unfilled place shows as 0 and a plan
  // with no entries gives an empty string, so one comparison checks values, order and length.
  std::string planText() const {
    std::string s;
    for (const fw::Value& v : shopGlobal.optionalRecipe) s += (s.empty() ? "" : " ") + v.debugString();
    return s;
  }
};

TEST_F(OlderPlanTest, OpensAtOnceWithFiveUsableRecordSlotsAndTheCompleteButton) {
  // The plan has three entries but the board still makes five slots. The first entry is 0 and
  // fills nothing, the second fills slot 1 and the third names a recipe that does not exist.
  shopGlobal.optionalRecipe = {fw::Value(0), planned("Beverage_Menu_0002", 3), planned("Beverage_Menu_9999", 2)};
  openEarlier();
  ASSERT_TRUE(panel());
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
  ASSERT_EQ(planGlobal.buttonList_selectRecipes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(oldSlot(i)) << i;
    EXPECT_TRUE(oldSlot(i)->usable) << i;
    EXPECT_TRUE(oldSlot(i)->activation) << i;
  }
  EXPECT_EQ(oldSlot(1)->key(), "Beverage_Menu_0002");
  EXPECT_EQ(oldSlot(1)->count, 3);
  EXPECT_EQ(oldSlot(2)->key(), "") << "an id no menu row holds is left out";
  EXPECT_FALSE(rt.first<obj_button_selectRecipes>()) << "none of the live slot cards";
  EXPECT_TRUE(rt.first<obj_button_selectRecipes_complete>());
  // The board's own keys open nothing.
  tap(vk::Right);
  tap(vk::Escape);
  idle(2);
  EXPECT_TRUE(binder_()->StateMachine.is(PlanState::hide));
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
}

// Input is handed from one screen to the next: the slot click moves it from the board to the
// binder, F from the binder to the drawer, and a second F confirms the count and sends it back to
// the board. A last F there presses the complete button. The idle after each slide is needed, as
// the next screen takes keys only once it is in place.
TEST_F(OlderPlanTest, ASlotClickThenDownFRightRightFAndFWritesThePlan) {
  hold("Items_0100", 10);
  openEarlier();
  clickSlot(0);
  ASSERT_TRUE(binder_()->StateMachine.is(PlanState::activation));
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::hide));
  EXPECT_EQ(oldSlot(0)->activation, false) << "the board stops taking input, so a held button fires once";
  tap(vk::Down);
  EXPECT_EQ(binder_()->select_index, 0);
  tap('F');
  idle(31);
  ASSERT_TRUE(picker()->StateMachine.is(PlanState::activation));
  EXPECT_FALSE(binder_()->activation);
  tap(vk::Right);
  tap(vk::Right);
  EXPECT_EQ(picker()->count, 2);
  tap('F');
  // The slot is filled in the same frame as the confirm, before the drawer and the binder have
  // slid away. The plan itself is checked only after the board's own F.
  EXPECT_EQ(oldSlot(0)->key(), "Beverage_Menu_0001");
  EXPECT_EQ(oldSlot(0)->count, 2);
  idle(31);
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
  EXPECT_TRUE(binder_()->StateMachine.is(PlanState::hide));
  EXPECT_FALSE(picker()) << "the drawer goes with the binder";
  tap('F');
  EXPECT_EQ(planText(), "[\"Beverage_Menu_0001\",2]");
  idle(31);
  EXPECT_FALSE(panel());
  EXPECT_FALSE(binder_());
}

TEST_F(OlderPlanTest, AFilledSlotReopensOnItsRecipeWithItsCount) {
  hold("Items_0100", 6);
  shopGlobal.optionalRecipe = {planned("Beverage_Menu_0001", 3)};
  openEarlier();
  clickSlot(0);
  EXPECT_EQ(binder_()->select_index, 0);
  EXPECT_TRUE(binder_()->card(0)->Selected);
  EXPECT_FALSE(binder_()->card(0)->inMenu) << "the edited slot's own recipe may be chosen again";
  // The slot already has a recipe, so the drawer comes out along with the binder, without a key
  // press, and starts from the slot's count. One Right then makes it 4.
  ASSERT_TRUE(picker()->out());
  EXPECT_EQ(picker()->count, 3);
  idle(31);
  EXPECT_EQ(binder_()->card(0)->count, std::vector<int>{3}) << "6 held, 3 being chosen";
  tap(vk::Right);
  tap('F');
  idle(31);
  EXPECT_EQ(oldSlot(0)->count, 4);
}

TEST_F(OlderPlanTest, TheBackButtonClosesTheBinderAndGivesTheBoardItsInputBack) {
  hold("Items_0100", 2);
  openEarlier();
  clickSlot(1);
  tap(vk::Down);
  ASSERT_EQ(planGlobal.selectedButton_selectRecipes, -1) << "a move only hovers";
  tap(vk::Escape);
  // Escape only starts the slide. The cards, the scroll frame and the back button are checked
  // after it has ended, when the binder has dropped them and cleared the list and the frame id
  // that other screens read.
  EXPECT_TRUE(binder_()->StateMachine.is(PlanState::moveIn));
  idle(31);
  EXPECT_TRUE(binder_()->StateMachine.is(PlanState::hide));
  EXPECT_TRUE(panel()->StateMachine.is(PlanState::activation));
  EXPECT_TRUE(planGlobal.buttonList_recipe_selectRecipes.empty());
  EXPECT_FALSE(planGlobal.frame_selectRecipes.valid());
  EXPECT_FALSE(rt.first<obj_scrollable_frame_bartending>());
  EXPECT_FALSE(rt.first<obj_button_back_selectRecipes_menu>());
  EXPECT_FALSE(oldSlot(1)->selected);
  EXPECT_EQ(oldSlot(1)->key(), "") << "leaving without a count plans nothing";
  // The board takes the mouse again: the binder opens once more.
  clickSlot(3);
  EXPECT_TRUE(binder_()->StateMachine.is(PlanState::activation));
}

TEST_F(OlderPlanTest, CompleteWritesOnlyTheSlotsThatHoldARecord) {
  shopGlobal.optionalRecipe = {fw::Value(0), planned("Beverage_Menu_0001", 2), fw::Value(0),
                               planned("Beverage_Menu_0003", 4)};
  openEarlier();
  tap('F');
  // Slots 0 and 2 are written as 0 to keep the later records in their places, while the empty
  // fifth slot adds nothing: five slots, four entries.
  EXPECT_EQ(planText(), "0 [\"Beverage_Menu_0001\",2] 0 [\"Beverage_Menu_0003\",4]");

  shopGlobal.optionalRecipe = {planned("Beverage_Menu_0001", 2)};
  idle(31);
  openEarlier();
  // Emptying the only filled slot must give a plan with no entries, not a row of zeros.
  oldSlot(0)->empty();
  tap('F');
  EXPECT_TRUE(shopGlobal.optionalRecipe.empty()) << planText();
}

TEST_F(OlderPlanTest, KeysMoveOnlyWhileSomeCardCanTakeACount) {
  shopGlobal.usableRecipe = learnedUpTo(12);
  openEarlier();
  clickSlot(0);
  ASSERT_EQ(binder_()->cardCount(), 12);
  auto* f = rt.get<obj_scrollable_frame_bartending>(binder_()->frame);
  ASSERT_TRUE(f);
  // Twelve cards at three a row make 4 rows: 4 * 160 + 8 = 648 px, so the frame has 160 px to
  // scroll.
  EXPECT_EQ(f->scroll_height, 648);
  tap(vk::Down);
  EXPECT_EQ(binder_()->select_index, -1) << "an empty backpack: nothing can be chosen";

  // Only the last recipe can be made: Up from nothing lands on it, Down wraps and skips
  // forward to it again, and the frame shows its row whole.
  hold("Items_0101", 3);
  // The stock changed after the cards were made, so each card is set up again and the binder then
  // works out the counts anew. Without this the cards would still be judged by the empty backpack.
  for (int i = 0; i < binder_()->cardCount(); ++i) binder_()->card(i)->init_function();
  binder_()->ingredients_count_update();
  tap(vk::Up);
  EXPECT_EQ(binder_()->select_index, 11);
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, (4 * 160 - 488) / (648.0 - 488)) << "just far enough for the fourth row";
  idle(1);
  EXPECT_DOUBLE_EQ(f->scroll_offset_y, -(4 * 160 - 488));
  tap(vk::Left);
  EXPECT_EQ(binder_()->select_index, 3) << "back over the locked cards to the other brown-sugar one";
  tap(vk::Down);
  EXPECT_EQ(binder_()->select_index, 11) << "three on would be 6, locked: on to 11";
  tap(vk::Down);
  EXPECT_EQ(binder_()->select_index, 3) << "past the last wraps to 0 and skips forward";
  // At 0.95 the frame is scrolled by 152 px and shows 152 to 640. Card 3 is in the second row, 160
  // to 320, so it fits without a move.
  EXPECT_DOUBLE_EQ(f->scroll_ratio_y, 0.95) << "the second row is still whole in view: no scrolling";
}

TEST_F(OlderPlanTest, WithNoRecipeTheBinderIsAnEmptyFrameAndKeysDoNothing) {
  // This one id makes no card, so the list is not empty and yet the binder has nothing to show.
  // Its frame keeps the least height, 488, and F with no card chosen must not bring out the
  // drawer.
  shopGlobal.usableRecipe = {"Beverage_Menu_0000"};
  openEarlier();
  clickSlot(0);
  ASSERT_TRUE(binder_()->StateMachine.is(PlanState::activation));
  EXPECT_EQ(binder_()->cardCount(), 0);
  EXPECT_EQ(rt.get<obj_scrollable_frame_bartending>(binder_()->frame)->scroll_height, 488);
  tap(vk::Down);
  tap('F');
  EXPECT_EQ(binder_()->select_index, -1);
  EXPECT_TRUE(picker()->StateMachine.is(PlanState::hide));
}

TEST_F(OlderPlanTest, TheMouseHoversACardAndAPressBringsOutTheDrawer) {
  hold("Items_0100", 4);
  hold("Items_0121", 4);
  openEarlier();
  clickSlot(2);
  auto* f = rt.get<obj_scrollable_frame_bartending>(binder_()->frame);
  ASSERT_TRUE(f);
  // The second card: frame corner + 136 + 8 across, + 12 down, somewhere inside.
  const double cx = f->x + 136 + 8 + 60, cy = f->y + 12 + 70;
  // The pointer is moved first and given another frame, so the hover is settled before the press.
  // Hovering only sets select_index; it is the click that selects the card, shows its recipe and
  // starts the drawer.
  frame([&] { devices.mouseMove(cx, cy); });
  idle(1);
  EXPECT_EQ(binder_()->select_index, 1);
  EXPECT_TRUE(binder_()->card(1)->hover);
  EXPECT_FALSE(binder_()->card(0)->hover);
  clickAt(cx, cy);
  EXPECT_TRUE(binder_()->card(1)->Selected);
  EXPECT_EQ(shown(), "Beverage_Menu_0002");
  EXPECT_TRUE(picker()->StateMachine.is(PlanState::moveOut));
  EXPECT_FALSE(f->activation) << "the frame waits while the drawer is out";
}

TEST_F(OlderPlanTest, ACardWithoutItsFrameIsReportedOnceAndLeftOut) {
  fw::log::LogCapture cap;
  auto* card = rt.create<obj_button_selectRecipes_menu_old_2>(0, 0);
  card->menuID = "Beverage_Menu_0001";
  card->init_function();
  // Setting up the card and then running three frames gives the missing frame several chances to
  // be noticed. The count of 1 shows that the card reports it once and then stays quiet.
  idle(3);
  EXPECT_EQ(cap.count("no scroll frame"), 1);
}

TEST_F(OlderPlanTest, DrawerCountRules) {
  hold("Items_0100", 1);
  openEarlier();
  clickSlot(0);
  tap(vk::Down);
  tap('F');
  idle(31);
  obj_button_selectCount_old* p = picker();
  ASSERT_TRUE(p);
  tap(vk::Left);
  EXPECT_EQ(p->count, 0) << "0 stays";
  EXPECT_FALSE(p->button_confirm.activation);
  tap('F');
  EXPECT_TRUE(p->StateMachine.is(PlanState::activation)) << "no confirm at 0";
  tap(vk::Right);
  EXPECT_EQ(p->count, 1);
  EXPECT_TRUE(p->button_confirm.activation);
  // The answer is thrown away on purpose: the call silences the sound of the accepted press, so
  // the check after the next Right can only hear the refused one.
  numberSounded();
  tap(vk::Right);
  EXPECT_EQ(p->count, 1) << "one boba held: the second is refused";
  EXPECT_TRUE(numberSounded()) << "a refused press still sounds";
  EXPECT_EQ(binder_()->card(0)->count, std::vector<int>{0}) << "the update ran and left nothing";

  // Back slides the drawer in and empties the slot being edited.
  tap(vk::Escape);
  idle(31);
  EXPECT_TRUE(p->StateMachine.is(PlanState::hide));
  EXPECT_TRUE(binder_()->activation);
  EXPECT_EQ(oldSlot(0)->key(), "");
  EXPECT_EQ(planGlobal.selectedButton_selectRecipes, -1);
}

TEST_F(OlderPlanTest, TheDetailsPanelsMaximumStopsAtTen) {
  hold("Items_0100", 13);
  openEarlier("record");
  clickSlot(0);
  // With record cards the count is chosen in the details panel instead of the drawer. The keys are
  // the same up to there, and Up then jumps to the largest count allowed.
  ASSERT_TRUE(binder_()->recordCards());
  ASSERT_TRUE(rt.first<obj_button_selectRecipes_menu_old>());
  tap(vk::Down);
  tap('F');
  EXPECT_TRUE(details()->StateMachine.is(PlanState::moveOut));
  idle(31);
  obj_selectRecipes_menu_details* d = details();
  ASSERT_TRUE(d->StateMachine.is(PlanState::activation));
  // Stopping at 8 makes the limit matter: with 5 more still possible the stock alone would allow
  // 13, so a result of 10 can only come from the cap.
  for (int i = 0; i < 8; ++i) tap(vk::Right);
  ASSERT_EQ(d->count, 8);
  // 13 held, 8 chosen: 5 left, and 8 + 5 is held to 10.
  ASSERT_FALSE(d->ingredientsCount.empty());
  tap(vk::Up);
  EXPECT_EQ(d->count, 10);
  tap('F');
  EXPECT_EQ(oldSlot(0)->count, 10);
  EXPECT_EQ(oldSlot(0)->key(), "Beverage_Menu_0001");
}

}  // namespace
