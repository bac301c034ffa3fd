// The player's room: the morning guides, the door's and beds' signs and hints by the clock,
// the door's trip, and the side view (selection, camera anchor, key hints, poster zoom) on a
// fixture room of furniture.
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/keycodes.hpp"
#include "engine/input/verbs.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/contracts/services.hpp"
#include "game/story/story_globals.hpp"
#include "game/town/rooms/furniture.hpp"
#include "game/town/rooms/obj_myRoom.hpp"
#include "game/ui/input/verb_table.hpp"
#include "game/ui/ui_globals.hpp"
#include "tests/support/travel_world.hpp"

using namespace fw::game;
namespace vk = fw::input::vk;

namespace {

// Runs the room's objects in a travel world and records what they ask of the rest of the game.
// SetUp swaps the dialogue, hint and sign services for recorders, so a test acts through frame(),
// steps() or a direct call and then reads opened, hints and signs beside the objects' own fields.
// Time passes only through the frames a test runs, so the frame counts in the tests are exact. The
// services, the current devices and the current verbs are shared by the whole process, which is
// why TearDown puts back or clears each of them before the base class tears down the world.
class MyRoom : public ttest::TravelWorld {
 protected:
  void SetUp() override {
    TravelWorld::SetUp();
    fw::input::Devices::setCurrent(&devices);
    fw::input::Verbs::setCurrent(&verbs);
    devices.os().setHeadless(true);
    verbs.setTable(gameVerbTable());
    saved_ = services();
    services().openDialogueBox = [this](std::string_view node) { opened.emplace_back(node); };
    services().interactHint = [this](std::string_view key) { hints.emplace_back(key); };
    savedQuests_ = questServices();
    // Returns a real instance, not just a record of the call: the tests follow questSign with
    // rt.exists(), so the sign needs an id that lives and can be destroyed. An obj_cell merely
    // stands in as the body.
    questServices().drawSign = [this](double sx, double sy) {
      signs.push_back({sx, sy});
      return rt.instance_create_layer(sx, sy, "Instances", fw::objects().find("obj_cell"));
    };
    addRoom("room_livingroom_2F");
  }
  void TearDown() override {
    services() = saved_;
    questServices() = savedQuests_;
    fw::input::Verbs::setCurrent(nullptr);
    fw::input::Devices::setCurrent(nullptr);
    TravelWorld::TearDown();
  }
  // One frame; `key`, when given, goes down in it and up in a second frame.
  void frame(int key = 0) {
    // The order matters: beginFrame opens a new input frame, the key event lands in it,
    // verbs.update turns it into verbs, and only then does the game's frame read them. A call with
    // a key costs two game frames, which the tests that count hints or draws have to include.
    devices.beginFrame();
    if (key) devices.keyDown(key);
    verbs.update();
    rt.runFrame();
    if (!key) return;
    devices.beginFrame();
    devices.keyUp(key);
    verbs.update();
    rt.runFrame();
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  template <typename T>
  T* place(double x, double y) {
    return rt.create<T>(x, y, "Instances");
  }

  // Declared before verbs, which is built from it: members are constructed in the order of
  // declaration.
  fw::input::Devices devices;
  fw::input::Verbs verbs{devices};
  std::vector<std::string> opened, hints;
  struct Sign {
    double x, y;
  };
  std::vector<Sign> signs;

 private:
  Services saved_;
  QuestServices savedQuests_;
};

// --- the morning guides ---------------------------------------------------------------------------

struct GuideCase {
  const char* name;
  double day;
  bool paused, wipe;
  const char* node;  // "" when none opens
};

class MorningGuides : public MyRoom, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(MorningGuides, OpenOncePerRunOnTheFirstTwoMornings) {
  const GuideCase c = GetParam();
  for (int controller : {obj_myroom_controller::objectIndex(), obj_myRoom::objectIndex()}) {
    SCOPED_TRACE(fw::objects().get(controller)->name);
    rt.destroyObject(-1);
    opened.clear();
    // The flags are globals, so they outlive the pass over the first controller; cleared here,
    // each controller starts as on a fresh run.
    storyGlobal.guideUI_firstDay_morning = storyGlobal.guideUI_secondDay_morning = false;
    startIn("room_myroom");
    coreGlobal.GameDays = c.day;
    coreGlobal.gamePause = c.paused;
    // The wipe is started before the controller exists, and the five steps below end well inside
    // it, so a guide that did not wait would show up in opened.
    if (c.wipe) {
      setTarget("room_a");
      createTransition();
    }
    rt.instance_create_layer(0, 0, "Instances", controller);
    steps(5);
    const std::vector<std::string> want = *c.node ? std::vector<std::string>{c.node} : std::vector<std::string>{};
    EXPECT_EQ(opened, want);
    if (!*c.node || c.paused) continue;
    // Shown once: a second stay in the room the same run opens nothing.
    opened.clear();
    rt.destroyObject(controller);
    rt.instance_create_layer(0, 0, "Instances", controller);
    steps(3);
    EXPECT_TRUE(opened.empty());
  }
  // The pause flag is global and would carry over into the next test.
  coreGlobal.gamePause = false;
}

INSTANTIATE_TEST_SUITE_P(
    Days, MorningGuides,
    ::testing::Values(GuideCase{"FirstDay", 1, false, false, "Guide_firstday_myroom_morning"},
                      GuideCase{"SecondDay", 2, false, false, "Guide_secondday_myroom_morning"},
                      GuideCase{"ThirdDay", 3, false, false, ""}, GuideCase{"Paused", 1, true, false, ""},
                      GuideCase{"DuringAWipe", 1, false, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The steps add up to tripFrames() - 2 at the first check, (cover + 2) + (trip - cover - 4), so
// the wipe is still there and nothing may have opened. Four more make tripFrames() + 2, just past
// its end, and the guide has opened without the controller being created again.
TEST_F(MyRoom, AMorningGuideWaitsForTheWipeToEnd) {
  startIn("room_myroom");
  coreGlobal.GameDays = 2;
  setTarget("room_myroom", 100, 100);
  createTransition();
  steps(coverFrames() + 2);  // arrived under the wipe
  place<obj_myroom_controller>(0, 0);
  steps(tripFrames() - coverFrames() - 4);
  EXPECT_TRUE(rt.exists<obj_transition>());
  EXPECT_TRUE(opened.empty());
  steps(4);
  EXPECT_EQ(opened, std::vector<std::string>{"Guide_secondday_myroom_morning"});
}

// --- the clock on the door and the beds -----------------------------------------------------------

struct ClockCase {
  // Seconds since midnight: 66600 / 3600 = 18.5, which is 18:30. The count runs on past 86400, so
  // 90000 is one o'clock in the night of the same game day.
  double time;
  bool doorSign, bedSign;
};

class EveningSigns : public MyRoom, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(EveningSigns, DoorByDayBedsFrom1830) {
  const ClockCase c = GetParam();
  startIn("room_myroom");
  auto* door = place<obj_door>(40, 200);
  auto* bed = place<obj_bed>(100, 200);
  auto* myBed = place<obj_myroom_bed>(160, 200);
  coreGlobal.GameTime = c.time;
  steps(2);  // the value follows the clock; the sign follows the value a step later
  EXPECT_EQ(door->HasQuest, c.doorSign);
  EXPECT_EQ(rt.exists(door->questSign), c.doorSign);
  EXPECT_EQ(door->image_index, c.doorSign ? 0 : 1);
  EXPECT_EQ(bed->HasQuest, c.bedSign);
  EXPECT_EQ(rt.exists(bed->questSign), c.bedSign);
  EXPECT_EQ(myBed->HasQuest, c.bedSign);
  hints.clear();
  bed->notic_button();
  myBed->notic_button();
  door->notic_button();
  // The three objects push the same key, so only the number of entries tells the cases apart:
  // three when obj_bed hints too, two when it keeps silent.
  const std::vector<std::string> both{"notic_button_interact", "notic_button_interact", "notic_button_interact"};
  const std::vector<std::string> noBedHint{"notic_button_interact", "notic_button_interact"};
  EXPECT_EQ(hints, c.bedSign ? both : noBedHint) << "obj_bed hints only from 18:30; the others always";
}

// The times sit on both sides of each edge. The door's sign holds from 21600 (6:00) up to but not
// including 66600, and the beds' sign takes over at 66600 exactly, so no time has both.
INSTANTIATE_TEST_SUITE_P(Clock, EveningSigns,
                         ::testing::Values(ClockCase{21599, false, false}, ClockCase{21600, true, false},
                                           ClockCase{66540, true, false},  // 18:29
                                           ClockCase{66599, true, false}, ClockCase{66600, false, true},  // 18:30
                                           ClockCase{90000, false, true}));

TEST_F(MyRoom, SignsStandAtTheirOwnOffsetsOneAtATime) {
  startIn("room_myroom");
  auto* door = place<obj_door>(40, 200);
  // 30000 is 8:20, inside the door's hours; 70000 further down is 19:26, outside them. Going out
  // and back in is what makes a second sign.
  coreGlobal.GameTime = 30000;
  steps(5);
  ASSERT_EQ(signs.size(), 1u) << "one sign however long the value stays set";
  EXPECT_DOUBLE_EQ(signs[0].x, 40);
  EXPECT_DOUBLE_EQ(signs[0].y, 200 - 135);
  coreGlobal.GameTime = 70000;
  steps(2);
  EXPECT_FALSE(rt.exists(door->questSign));
  coreGlobal.GameTime = 30000;
  steps(2);
  EXPECT_EQ(signs.size(), 2u) << "set again, a new sign";
}

TEST_F(MyRoom, TheBedOpensItsSleepNodeAtAnyHour) {
  startIn("room_myroom");
  auto* bed = place<obj_bed>(100, 200);
  // 8:20 in the morning, when the bed shows neither sign nor hint; using it still opens the node.
  coreGlobal.GameTime = 30000;
  bed->interactive_event();
  EXPECT_EQ(opened, std::vector<std::string>{"Guide_sleep"});
}

TEST_F(MyRoom, TheDoorSendsThePlayerDownstairsFacingDown) {
  startIn("room_myroom");
  auto* player = makePlayer(100, 100);
  player->direction = 0;
  auto* door = place<obj_door>(40, 200);
  door->interactive_event();
  EXPECT_TRUE(rt.exists<obj_transition>());
  EXPECT_EQ(coreGlobal.target_room, room("room_livingroom_2F"));
  EXPECT_DOUBLE_EQ(coreGlobal.target_x, 244);
  EXPECT_DOUBLE_EQ(coreGlobal.target_y, 52);
  EXPECT_DOUBLE_EQ(coreGlobal.target_direction, 270);
  // The player turns as soon as the door is used, before the wipe has covered anything;
  // target_direction carries the same facing for the arrival.
  EXPECT_DOUBLE_EQ(player->direction, 270);
  steps(tripFrames() + 2);
  EXPECT_EQ(rt.roomName(), "room_livingroom_2F");
  EXPECT_DOUBLE_EQ(player->x, 244);
  EXPECT_DOUBLE_EQ(player->y, 52);
  EXPECT_TRUE(opened.empty()) << "no dialogue without a StartNode";
}

// --- the side view ------------------------------------------------------------------------------

// Bed at the left, poster, computer, door at the right: the list reads bed, poster, computer,
// door whatever the creation order.
class SideView : public MyRoom {
 protected:
  // The furniture goes in before obj_myRoom, because the list and the first selection are already
  // there when its creation returns: the first test reads them without running a step. The camera
  // anchor is not placed here either; it comes with obj_myRoom and is looked up afterwards.
  void build() {
    startIn("room_myroom");
    player = makePlayer(144, 120);
    door = place<obj_door>(280, 150);
    computer = place<obj_computer>(200, 150);
    bed = place<obj_bed>(40, 150);
    poster = place<obj_poster>(120, 60);
    room_ = place<obj_myRoom>(0, 0);
    anchor = rt.first<obj_cameraFollow_myroom>();
  }
  obj_player* player = nullptr;
  obj_door* door = nullptr;
  obj_computer* computer = nullptr;
  obj_bed* bed = nullptr;
  obj_poster* poster = nullptr;
  obj_myRoom* room_ = nullptr;
  obj_cameraFollow_myroom* anchor = nullptr;
};

TEST_F(SideView, ListsTheBedFirstThenByXAndStartsAtTheComputer) {
  build();
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(room_->entityXList, (std::vector<double>{40, 120, 200, 280}));
  EXPECT_EQ(room_->curEntity, 2);
  EXPECT_TRUE(computer->select);
  EXPECT_FALSE(door->select || bed->select || poster->select);
  EXPECT_EQ(coreGlobal._cam_mode, "FOLLOW_TARGET");
  steps(1);
  EXPECT_FALSE(player->active()) << "the walker is put away on the first step";
}

TEST_F(SideView, SelectionWrapsAndTheAnchorRetargets) {
  build();
  steps(1);
  struct Move {
    int key;
    int index;
    double xTo, yTo;
  };
  // Starting from the computer, index 2 of 0 to 3. Only the door pulls the anchor sideways, to x
  // 280, and only the bed pulls it down, to y 260; for the two between them it rests at (160, 90).
  const Move moves[] = {{vk::Right, 3, 280, 90},  // the door, last
                        {vk::Right, 0, 160, 260},  // wraps to the bed
                        {vk::Left, 3, 280, 90},    // Left from the first selects the last
                        {vk::Left, 2, 160, 90},    {vk::Left, 1, 160, 90}};
  for (const Move& m : moves) {
    frame(m.key);
    EXPECT_EQ(room_->curEntity, m.index);
    EXPECT_DOUBLE_EQ(anchor->xTo, m.xTo);
    EXPECT_DOUBLE_EQ(anchor->yTo, m.yTo);
  }
}

TEST_F(SideView, TheAnchorEasesAFifthOfTheWayAndSnapsWithinHalfAPixel) {
  build();
  // Index 0 of 4 entries is the bed. From y 90 the way is 170, so the first step reaches 90 + 34 =
  // 124. What is left shrinks to 170 * 0.8^n, which drops under half a pixel at the 27th step,
  // well within the 41 run here.
  anchor->retarget(0, 4);  // (160, 260)
  steps(1);
  EXPECT_DOUBLE_EQ(anchor->y, 90 + 170 * 0.2);
  steps(40);
  EXPECT_DOUBLE_EQ(anchor->y, 260) << "snapped, not creeping forever";
  coreGlobal.gamePause = true;
  anchor->retarget(2, 4);
  steps(3);
  EXPECT_DOUBLE_EQ(anchor->y, 260) << "holds still while paused";
  coreGlobal.gamePause = false;
}

TEST_F(SideView, TheHintFollowsTheSelection) {
  build();
  steps(1);
  hints.clear();
  // Set by hand as if an earlier hint were still showing: selecting something without a hint has
  // to clear it.
  uiGlobal.display_keyNotic = true;
  steps(1);
  EXPECT_TRUE(hints.empty()) << "the computer has none";
  EXPECT_FALSE(uiGlobal.display_keyNotic);
  // Two entries in two frames mean the door is already asked in the frame of the press, after the
  // selection has moved.
  frame(vk::Right);  // two frames: the door's hint every frame it is selected
  EXPECT_EQ(hints, (std::vector<std::string>{"notic_button_interact", "notic_button_interact"}));
}

TEST_F(SideView, InteractOnTheDoorTravelsAndGivesThePlayerBack) {
  build();
  steps(1);
  frame(vk::Right);
  frame(fw::input::vk::letter('F'));
  EXPECT_TRUE(rt.exists<obj_transition>());
  EXPECT_EQ(coreGlobal.target_room, room("room_livingroom_2F"));
  steps(tripFrames() + 2);
  EXPECT_EQ(rt.roomName(), "room_livingroom_2F");
  // The pointer stays good across the room change: it is the same player, put away by the side
  // view's first step and made active again by the trip.
  EXPECT_TRUE(player->active());
  EXPECT_EQ(coreGlobal._cam_mode, "SMOOTH_TO_TARGET");
}

TEST_F(SideView, ThePosterZoomsToTheMiddleOfTheViewAndHoldsTheSelection) {
  build();
  steps(1);
  frame(vk::Left);  // the poster
  ASSERT_TRUE(poster->select);
  frame(fw::input::vk::letter('F'));
  EXPECT_TRUE(poster->inspecting);
  EXPECT_TRUE(room_->intState);
  // Two draws from frame() and 13 here make 15 of the 30 that a full zoom takes. Halfway, the
  // scale is 2 between 1 and 3, x is 140 between 120 and 160, and y is 75 between 60 and 90.
  steps(13);  // the press and its release frame drew twice
  EXPECT_NEAR(poster->progress, 15.0 / 30, 1e-9);
  EXPECT_NEAR(poster->zoom_scale, 2, 1e-9);
  EXPECT_NEAR(poster->zoom_x, 120 + (160 - 120) * 0.5, 1e-9);
  EXPECT_NEAR(poster->zoom_y, 60 + (90 - 60) * 0.5, 1e-9);
  // 45 draws in all, past the 30 needed: progress stops at 1 instead of running on.
  steps(30);
  EXPECT_DOUBLE_EQ(poster->progress, 1);
  EXPECT_DOUBLE_EQ(poster->zoom_scale, 3);
  EXPECT_DOUBLE_EQ(poster->depth, obj_poster::kDepthInspected);
  // Left, Right and Interact do nothing while inspecting.
  frame(vk::Left);
  frame(vk::Right);
  EXPECT_EQ(room_->curEntity, 1);
  frame(vk::Escape);  // Back
  EXPECT_FALSE(poster->inspecting);
  EXPECT_FALSE(room_->intState);
  EXPECT_DOUBLE_EQ(poster->zoom_scale, 1);
  steps(1);
  // Back at minus its y of 60, so the poster sorts among the furniture again rather than in front
  // for the inspection.
  EXPECT_DOUBLE_EQ(poster->depth, -60);
  frame(vk::Left);
  EXPECT_EQ(room_->curEntity, 0) << "the selection moves again";
}

TEST_F(SideView, ADialogueBoxHoldsTheSelection) {
  build();
  steps(1);
  rt.instance_create_layer(0, 0, "Instances", fw::objects().find("obj_textbox"));
  frame(vk::Right);
  EXPECT_EQ(room_->curEntity, 2);
}

}  // namespace

// --- the old arrangement mode -------------------------------------------------------------------

TEST_F(MyRoom, TheOldArrangementModeWalksAThreeByThreeGridOfCells) {
  startIn("room_myroom");
  std::vector<obj_cell*> cells;
  for (int i = 0; i < 9; ++i) {
    // Each cell gets its index with the creation call. Index i stands in column i % 3 and row i /
    // 3, so cell 4 is the middle one at (72, 72).
    fw::Value values = fw::Value::record();
    values.rec().set("index", static_cast<double>(i));
    cells.push_back(rt.get<obj_cell>(rt.instance_create_layer(40.0 + 32 * (i % 3), 40.0 + 32 * (i / 3), "Instances",
                                                              obj_cell::objectIndex(), &values.rec())));
  }
  auto* mode = place<obj_myRoom_deprecated>(0, 0);
  EXPECT_EQ(mode->current(), 6) << "column 0 of the bottom row";
  // A long press of Interact enters the mode.
  devices.beginFrame();
  // Pressed by hand because frame() would release the key in the next frame. With no keyUp the key
  // stays held through the loop, which stops as soon as the mode is entered and gives up after 60
  // frames.
  devices.keyDown(fw::input::vk::letter('F'));
  verbs.update();
  rt.runFrame();
  for (int i = 0; i < 60 && !mode->arranging; ++i) {
    devices.beginFrame();
    verbs.update();
    rt.runFrame();
  }
  devices.beginFrame();
  devices.keyUp(fw::input::vk::letter('F'));
  verbs.update();
  rt.runFrame();
  ASSERT_TRUE(mode->arranging);
  struct Move {
    int key;
    int cell;
  };
  // Left and Right step by one through all nine cells and wrap: 6 to 5, and 8 to 0. Up and Down
  // step by three and stay put when that leaves the grid: 5 to 8, but 8 + 3 = 11 remains 8, and 0
  // - 3 remains 0.
  const Move moves[] = {{vk::Left, 5},   // wraps into the row above, its last column
                        {vk::Down, 8},   // down to the bottom row
                        {vk::Down, 8},   // clamped
                        {vk::Right, 0},  // past the last cell, around to the first
                        {vk::Up, 0},     // clamped at the top
                        {vk::Right, 1}};
  for (const Move& m : moves) {
    frame(m.key);
    EXPECT_EQ(mode->current(), m.cell);
  }
  // Image 1 marks the current cell, and the last move ended on 1; every cell passed on the way
  // must be back at image 0.
  for (obj_cell* c : cells) EXPECT_EQ(c->image_index, c->index == 1 ? 1 : 0) << c->index;
  // The float is a sine of the running time, at most one pixel either way around the cell's
  // resting y of 72.
  EXPECT_NEAR(cells[4]->y, 40 + 32 + std::sin(rt.current_time() * 0.004), 1e-6) << "the markers float";
  frame(vk::Escape);
  EXPECT_FALSE(mode->arranging);
}
