// The shop's preparation room: the interface root that keeps or removes the shop buttons,
// the controller's guide (exits, clock, the manager's lines), the open-shop button's rules
// through the day, the recipe-plan button and the panel handing the buttons back, the
// interior button's shoulder verb, the key hints per input source, and the shop's door.
#include <string>
#include <vector>

#include "engine/input/keycodes.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/obj_game.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/shop/preparation/beveragesShop_buttons.hpp"
#include "game/shop/preparation/obj_beveragesShop_controller_preparation.hpp"
#include "game/shop/preparation/obj_beveragesShop_ui.hpp"
#include "game/shop/preparation/obj_roomchage_beveragesShop.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/exits/obj_roomchage.hpp"
#include "game/town/player/obj_player.hpp"
#include "tests/game/shop/plan_world.hpp"

using namespace plantest;
namespace vk = fw::input::vk;

namespace {

// Runs the preparation room's real objects against a small world: a game manager, rooms to travel
// to, and a dialogue service replaced by a recorder. Tests set the story and shop globals, build
// the room with enter(), drive it by frames and key taps, then read the buttons' state, the
// recorded lines in opened and the travel target through wentTo(). The globals decide most
// outcomes, so they must be set after the game manager is created, which resets the run state, and
// before the frame that reads them. The object pointers are refreshed by enter() and mean nothing
// once the room has been cleared.
class PreparationRoom : public PlanWorld {
 protected:
  // The order matters: makeGame() starts a fresh run state, so the clock, the unlocked interface
  // and the furniture record are written after it.
  void SetUp() override {
    PlanWorld::SetUp();
    addRooms({"room_beveragesShop_0", "room_beveragesShop_0_layout", "room_businessRegion"});
    // Records each requested dialogue node instead of playing it and reports success, so a test
    // can compare the exact lines asked for, including none at all.
    services().openDialogueBox = [this](std::string_view node) {
      opened.emplace_back(node);
      return true;
    };
    coreGlobal.Save = std::make_shared<SaveFile>("preparation_test");
    makeGame();
    // Game time counts seconds from midnight: 36000 / 3600 is 10:00, well before the 18:30 limit
    // tested below.
    coreGlobal.GameTime = 36000;
    coreGlobal.timeFlow = true;
    shopGlobal.UI_beveragesShop = 1;
    shopGlobal.FurnitureData_beveragesShop = fw::Value::record();
  }
  // The game manager past its first step (which would leave for the opening or my room); its
  // creation starts a fresh run state.
  void makeGame() {
    game = rt.create<obj_game>(0, 0, "Instances");
    game->init = true;
  }
  // The room as its file lays it out: exits, controller, the four buttons, the root.
  void enter(bool withController = true) {
    // The exit comes before the controller because the guide test expects it gone as soon as
    // enter() returns, before a frame has run.
    rt.create<obj_roomchage>(240, 200, "Instances");
    // Without a controller the member becomes null, so tests that call enter(false) must not touch
    // it.
    controller = withController ? rt.create<obj_beveragesShop_controller_preparation>(0, 0, "Instances") : nullptr;
    menu = rt.create<obj_button_beveragesShop_selectRecipes>(262, 128, "Instances");
    open = rt.create<obj_button_beveragesShop_startBusiness>(286, 128, "Instances");
    interior = rt.create<obj_button_beveragesShop_interior>(310, 128, "Instances");
    book = rt.create<obj_button_beveragesShop_recipe>(24, 60, "Instances");
    root = rt.create<obj_beveragesShop_ui>(0, 0, "Instances");
  }
  // The room change is requested first and a frame is run to carry it out, which gives the
  // controller its chance to restore the clock and the view. Only then are the remaining instances
  // removed, so that the next enter() starts from an empty room.
  void leave() {
    rt.room_goto(room("room_businessRegion"));
    frame();
    rt.destroyObject(-1);
  }
  // Needs a transition as well as the matching target, because target_room is a global that can
  // still hold an earlier destination.
  bool wentTo(const char* name) const { return rt.exists<obj_transition>() && coreGlobal.target_room == rt.findRoom(name); }

  obj_game* game = nullptr;
  obj_beveragesShop_controller_preparation* controller = nullptr;
  obj_button_beveragesShop_selectRecipes* menu = nullptr;
  obj_button_beveragesShop_startBusiness* open = nullptr;
  obj_button_beveragesShop_interior* interior = nullptr;
  obj_button_beveragesShop_recipe* book = nullptr;
  obj_beveragesShop_ui* root = nullptr;
  std::vector<std::string> opened;
};

TEST_F(PreparationRoom, TheShopButtonsStandOnlyOnceTheShopsInterfaceIsUnlocked) {
  for (double unlocked : {0.0, 1.0}) {
    SCOPED_TRACE(unlocked);
    rt.destroyObject(-1);
    shopGlobal.UI_beveragesShop = unlocked;
    enter();
    frame();
    // The root is held to the same count as the buttons: with the interface locked it must be gone
    // too.
    const int n = unlocked ? 1 : 0;
    EXPECT_EQ(rt.count<obj_button_beveragesShop_selectRecipes>(), n);
    EXPECT_EQ(rt.count<obj_button_beveragesShop_startBusiness>(), n);
    EXPECT_EQ(rt.count<obj_button_beveragesShop_interior>(), n);
    EXPECT_EQ(rt.count<obj_button_beveragesShop_recipe>(), n);
    EXPECT_EQ(rt.count<obj_beveragesShop_ui>(), n);
  }
}

TEST_F(PreparationRoom, TheGuideHoldsThePlayerAndTheManagerGreetsOnTheFirstTwoVisits) {
  storyGlobal.guide = true;
  // The null entry stands for a visit on which no line may be opened.
  const char* lines[] = {"BeveragesShop_manager_firstday7", "BeveragesShop_manager_firstday13", nullptr};
  for (const char* line : lines) {
    SCOPED_TRACE(line ? line : "a third visit");
    opened.clear();
    enter();
    EXPECT_EQ(rt.count<obj_roomchage>(), 0) << "no way out while the guide runs";
    EXPECT_FALSE(coreGlobal.timeFlow);
    frame();
    EXPECT_EQ(opened, line ? std::vector<std::string>{line} : std::vector<std::string>{});
    leave();
    EXPECT_TRUE(coreGlobal.timeFlow) << "the clock runs again once the room is left";
  }
  // After the day's business the exits stay and the clock keeps running.
  storyGlobal.guideUI_offWork = true;
  // The guide flag is still set here, so this shows that guideUI_offWork alone lifts the guide's
  // hold on exits and clock.
  enter();
  EXPECT_EQ(rt.count<obj_roomchage>(), 1);
  EXPECT_TRUE(coreGlobal.timeFlow);
}

TEST_F(PreparationRoom, TheViewStaysFixedAndComesBackToThePlayerUnlessLeftForTheRecipeRoom) {
  for (bool toRecipes : {false, true}) {
    SCOPED_TRACE(toRecipes);
    coreGlobal._current_target = fw::Value(-4);
    enter();
    frame();
    EXPECT_EQ(coreGlobal._current_target, fw::Value(-4));
    controller->toBartending = toRecipes;
    leave();
    // A number of zero or more counts as a target being followed. Starting from -4, leaving
    // normally must give such a number, while leaving with toBartending set must not.
    EXPECT_EQ(coreGlobal._current_target.isNumber() && coreGlobal._current_target.real() >= 0, !toRecipes);
  }
}

TEST_F(PreparationRoom, TheOpenShopButtonFollowsTheDaysFlow) {
  // Line means the button is unlocked but only brings up the manager's line, Opens means it
  // travels to the shop, and Locked means the press has no effect.
  enum class Answer { Line, Opens, Locked };
  struct Case {
    const char* what;
    bool guide, secondVisit, planOpened, worked;
    double time;
    Answer answer;
  };
  // The time limit is inclusive: 18.5 * 3600 = 66600 still opens and 66601 is locked. The 70000
  // row is later than both yet opens, because the guide ignores the limit. The last row has its
  // plan opened at 10:00, so only the worked day can lock it.
  const Case cases[] = {
      {"guide, first visit", true, false, false, false, 36000, Answer::Line},
      {"guide, second visit", true, true, false, false, 36000, Answer::Opens},
      {"guide, second visit late: no time lock", true, true, false, false, 70000, Answer::Opens},
      {"no plan opened today", false, false, false, false, 36000, Answer::Line},
      {"plan opened, 18:30 sharp", false, false, true, false, 66600, Answer::Opens},
      {"plan opened, just after 18:30", false, false, true, false, 66601, Answer::Locked},
      {"the day is worked", false, false, true, true, 36000, Answer::Locked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.destroyObject(-1);
    ASSERT_TRUE(rt.start(room("room_beveragesShop_0_preparation")));
    opened.clear();
    makeGame();  // a fresh run state: the shop's interface unlocked again below
    shopGlobal.UI_beveragesShop = 1;
    storyGlobal.guide = c.guide;
    storyGlobal.guideUI_beveragesShop_2 = c.secondVisit;
    storyGlobal.guide_startBusiness = c.planOpened;
    storyGlobal.guideUI_offWork = c.worked;
    coreGlobal.GameTime = c.time;
    enter(false);  // without the manager's greeting, which would mark the second visit
    frame();
    // Checked before the press, since a button that answers with the line is unlocked just like
    // one that opens the shop.
    EXPECT_EQ(open->unlock, c.answer != Answer::Locked);
    tap('Z');
    // Gives the press animation time to finish before the outcome is read.
    idle(45);
    EXPECT_EQ(opened, c.answer == Answer::Line ? std::vector<std::string>{"BeveragesShop_manager_firstday8"}
                                                : std::vector<std::string>{});
    EXPECT_EQ(wentTo("room_beveragesShop_0"), c.answer == Answer::Opens);
    if (c.answer == Answer::Opens) {
      EXPECT_FALSE(menu->activation) << "the others wait for the press";
    }
  }
}

TEST_F(PreparationRoom, TheMenuButtonOpensThePlanAndThePanelHandsTheButtonsBack) {
  enter();
  frame();
  tap('C');
  EXPECT_TRUE(menu->pressing());
  EXPECT_FALSE(open->activation);
  EXPECT_FALSE(interior->activation);
  EXPECT_TRUE(storyGlobal.guide_startBusiness);
  EXPECT_FALSE(game->pauseable);
  tap('Z');  // the open-shop button waits for the press
  EXPECT_FALSE(open->pressing());
  idle(80);  // the press animation, then the panel's slide
  ASSERT_TRUE(panel());
  EXPECT_FALSE(menu->activation);
  EXPECT_FALSE(menu->pressing());
  tap(vk::Escape);
  idle(31);
  ASSERT_FALSE(panel());
  // The casts give the list one common element type, as the three button classes differ.
  for (par_button_beveragesShop* b : {static_cast<par_button_beveragesShop*>(menu), static_cast<par_button_beveragesShop*>(open),
                                      static_cast<par_button_beveragesShop*>(interior)}) {
    EXPECT_TRUE(b->activation);
    EXPECT_EQ(b->image_index, 0);
  }
  // At rest again: C opens the plan a second time.
  tap('C');
  idle(45);
  EXPECT_TRUE(panel());
}

TEST_F(PreparationRoom, TheInteriorTakesTheShoulderOnlyFromPadsAndTouchAndIsLockedDuringTheGuide) {
  struct Case {
    InputSource source;
    bool guide, worked, travels;
  };
  // The same key is tapped in every row, so only the source and the story flags can change the
  // result. The last two rows differ in worked alone, which shows that the end of the day's
  // business lifts the guide's lock.
  const Case cases[] = {
      {InputSource::Keyboard, false, false, false}, {InputSource::Gamepad, false, false, true},
      {InputSource::Touch, false, false, true},     {InputSource::Gamepad, true, false, false},
      {InputSource::Gamepad, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.source) << " guide " << c.guide << " worked " << c.worked);
    rt.destroyObject(-1);
    ASSERT_TRUE(rt.start(room("room_beveragesShop_0_preparation")));
    storyGlobal.guide = c.guide;
    storyGlobal.guideUI_offWork = c.worked;
    storyGlobal.guideUI_beveragesShop_1 = storyGlobal.guideUI_beveragesShop_2 = true;
    enter();
    uiGlobal.input_source = c.source;
    frame();
    // Set again so that the tap starts from this row's source even if the frame before it changed
    // the value.
    uiGlobal.input_source = c.source;
    tap('E');
    idle(40);
    EXPECT_EQ(wentTo("room_beveragesShop_0_layout"), c.travels);
    // The position is compared only after travel, as the globals could otherwise hold values from
    // an earlier row.
    if (c.travels) {
      EXPECT_EQ(coreGlobal.target_x, -1);
      EXPECT_EQ(coreGlobal.target_y, -1);
    }
  }
  uiGlobal.input_source = InputSource::Keyboard;
}

TEST_F(PreparationRoom, KeyHintsFollowTheInputSource) {
  struct Case {
    InputSource source;
    std::vector<std::string> glyphs;
  };
  // Touch and pads get a third glyph for the shoulder, in line with the interior button answering
  // only to them; the other sources get two.
  const Case cases[] = {
      {InputSource::Keyboard, {"spr_vk_C", "spr_vk_Z"}},
      {InputSource::Mouse, {"spr_vk_C", "spr_vk_Z"}},
      {InputSource::None, {"spr_vk_C", "spr_vk_Z"}},
      {InputSource::Touch, {"spr_gp_face3_xbox", "spr_gp_face4_xbox", "spr_gp_shoulderr_xbox"}},
      // A pad whose family the verbs do not name shows the PlayStation glyphs.
      {InputSource::Gamepad, {"spr_gp_face3_ps", "spr_gp_face4_ps", "spr_gp_shoulderr_ps"}},
  };
  for (const Case& c : cases) {
    uiGlobal.input_source = c.source;
    std::vector<std::string> glyphs;
    // hints() is static and reads the current input source, so no room has to be built, but the
    // source must be set before the call.
    for (const auto& h : obj_beveragesShop_ui::hints()) glyphs.push_back(h.glyph);
    EXPECT_EQ(glyphs, c.glyphs) << static_cast<int>(c.source);
    EXPECT_EQ(obj_beveragesShop_ui::hints()[0].key, "beveragesShopUI_menu");
  }
  uiGlobal.input_source = InputSource::Keyboard;
}

TEST_F(PreparationRoom, TheShopsDoorLetsThePlayerInOnlyWhileTheShopIsOpen) {
  ASSERT_TRUE(rt.start(room("room_businessRegion")));
  // These values are handed over at creation, so the door has its destination from the start.
  fw::Record values;
  values.set("target_room", "room_beveragesShop_0_preparation");
  values.set("target_x", 252);
  values.set("target_y", 176);
  rt.create<obj_roomchage_beveragesShop>(560, 420, "Instances", &values);
  auto* player = rt.create<obj_player>(568, 426, "Instances");
  ASSERT_NE(player, nullptr);
  player->direction = 90;
  // The closed shop has to come first: once the open door has started a transition, wentTo() could
  // no longer show that a closed one keeps the player out. The player stays in place throughout,
  // so only the flag changes.
  for (bool openShop : {false, true}) {
    SCOPED_TRACE(openShop);
    shopGlobal.open_beveragesShop = openShop;
    idle(3);
    EXPECT_EQ(wentTo("room_beveragesShop_0_preparation"), openShop);
  }
  EXPECT_EQ(coreGlobal.target_x, 252);
  EXPECT_EQ(coreGlobal.target_y, 176);
  // The direction set on the player above is carried over to the arrival.
  EXPECT_EQ(coreGlobal.target_direction, 90);
}

}  // namespace
