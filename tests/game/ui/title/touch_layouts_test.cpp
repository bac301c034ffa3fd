// The on-screen touch layouts: each builder replaces the whole layout, the menu protocol
// keeps a menu opened over a menu from disturbing the layout, and the controls drive verbs.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/ui/input/touch_layouts.hpp"
#include "title_fixture.hpp"
#include "game/core/globals.hpp"

namespace {

using namespace title_test;

// Fixture for the layout tests: the title room is running, the platform is Android, and one host
// instance waits for a builder to be called. The tests call the free builder functions, then read
// the result from two sides: the fields of host and the controls registered with verbs.
class TouchLayouts : public TitleWorld {
 protected:
  void SetUp() override {
    TitleWorld::SetUp();
    // Registered here so that tests can enter it later; the menus builder gives mode 2 there and
    // mode 1 in room_title.
    rt.addRoom(fw::test::testRoom("room_Dungeon"));
    // The platform comes before the host: on Desktop a newly created host does not stay, so host
    // would point at an instance that is gone.
    onAndroid();
    ASSERT_TRUE(rt.start(rt.findRoom("room_title")));
    host = rt.create<obj_virtualButton>(0, 0);
  }
  const std::vector<fw::input::TouchControl>& controls() const { return verbs.touchControls().all(); }
  // Gathers the verbs over the whole layout. Empty verb slots are skipped and repeats merge in the
  // set, so count() on the result is 0 or 1.
  std::set<std::string> drivenVerbs() const {
    std::set<std::string> out;
    for (const auto& c : controls())
      for (const std::string& v : c.verbs)
        if (!v.empty()) out.insert(v);
    return out;
  }
  // Keeps the order of the registry, so two snapshots are equal only if the same ids stand in the
  // same places. That is how a rebuild is told from a layout left alone.
  std::vector<int> ids() const {
    std::vector<int> out;
    for (const auto& c : controls()) out.push_back(c.id);
    return out;
  }
  void enter(const char* room) {
    rt.room_goto(rt.findRoom(room));
    frame();
  }

  // The runtime owns the instance. After rt.destroy(host->id()) a test must not read through this
  // pointer again.
  obj_virtualButton* host = nullptr;
};

// One row per builder. The count in controls is exact, while verbs names just a part of what the
// layout drives, so a new control means changing the count even if no listed verb changes.
struct LayoutCase {
  const char* name;
  const char* room;
  std::function<void()> build;
  // Expected host->vbuttonMod. The same menus builder appears twice in the table, with 1 for the
  // title room and 2 for the dungeon, so the room decides between them.
  int mode;
  bool selectedUI;
  std::size_t controls;
  std::vector<std::string> verbs;  // some of the verbs it must drive
  bool menuButton;
};

class Builders : public TouchLayouts, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Builders, BuildTheirWholeLayout) {
  const LayoutCase& c = GetParam();
  // SetUp has already started room_title, so just the other rooms need a change.
  if (std::string(c.room) != "room_title") enter(c.room);
  // Whatever was on the screen before goes, also controls the host did not make.
  verbs.touchControls().addButton(10, 10, 5, "Accelerate");
  // A full layout is put up first, so that the builder under test has something of the host's to
  // replace. It also leaves selectedUI false, which the Fishing row relies on because that builder
  // does not touch the flag.
  virtualButton_create_dungeon();
  c.build();
  EXPECT_EQ(host->vbuttonMod, c.mode);
  EXPECT_EQ(host->selectedUI, c.selectedUI);
  EXPECT_EQ(controls().size(), c.controls);
  // The host's own list and the registry must agree in size; a control left over from the layout
  // before would make the registry longer.
  EXPECT_EQ(host->shown().size(), c.controls);
  const auto driven = drivenVerbs();
  for (const std::string& v : c.verbs) EXPECT_TRUE(driven.count(v)) << v;
  // Compares presence with the flag in both directions: a layout without a menu button fails if it
  // drives Menu.
  EXPECT_EQ(driven.count("Menu") == 1, c.menuButton);
  EXPECT_FALSE(driven.count("Accelerate"));
  // Building it again leaves exactly one set.
  c.build();
  EXPECT_EQ(controls().size(), c.controls);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, Builders,
    ::testing::Values(
        LayoutCase{"Walking", "room_title", virtualButton_create, 0, false, 8,
                   {"Left", "Right", "Up", "Down", "Roll", "Interact", "Ing_Clear", "Ing_Add", "InHand_Left",
                    "InHand_Right"},
                   true},
        LayoutCase{"TownMenus", "room_title", virtualButton_create_selected, 1, true, 7,
                   {"Left_Select", "Right_Select", "Up_Select", "Down_Select", "Back", "Interact"}, false},
        LayoutCase{"DungeonMenus", "room_Dungeon", virtualButton_create_selected, 2, true, 4,
                   {"Left_Select", "Back", "Interact", "Left_Cursor", "Down_Cursor"}, false},
        LayoutCase{"Dungeon", "room_title", virtualButton_create_dungeon, 3, false, 6,
                   {"Left", "Roll", "Interact", "ChangeBullet", "Right_Cursor"}, true},
        LayoutCase{"Fishing", "room_title", virtualButton_create_fishing, 4, false, 4,
                   {"Down_beat", "Right_beat", "Left_beat", "Up_beat"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchLayouts, WalkingLayoutSitsWhereTheThumbsAre) {
  virtualButton_create();
  EXPECT_DOUBLE_EQ(host->leftStickX, 200);
  EXPECT_DOUBLE_EQ(host->leftStickY, 500);
  EXPECT_DOUBLE_EQ(host->leftStickRadius, 130);
  EXPECT_DOUBLE_EQ(host->face2X, 1160);
  EXPECT_DOUBLE_EQ(host->face2Y, 540);
  EXPECT_DOUBLE_EQ(host->optionsX, 840);
  // The value -1 marks a stick that the layout does not have; in the dungeon menus the same field
  // holds a real position, 1080.
  EXPECT_DOUBLE_EQ(host->rightStickX, -1) << "no aiming stick in town";
  const auto* face2 = verbs.touchControls().find(host->vbutton_face2);
  ASSERT_NE(face2, nullptr);
  EXPECT_DOUBLE_EQ(face2->radius, 58);
  EXPECT_EQ(face2->verbs[0], "Interact");
}

// Builds fishing once after menus and once after walking, since a builder that forced the flag to
// either value would pass one half and fail the other.
TEST_F(TouchLayouts, FishingKeepsTheMenuFlagAsItWas) {
  virtualButton_create_selected();
  virtualButton_create_fishing();
  EXPECT_TRUE(host->selectedUI);
  virtualButton_create();
  virtualButton_create_fishing();
  EXPECT_FALSE(host->selectedUI);
}

// The protocol is a pair: touch_menu_open tells whether a menus layout was already up, and the
// caller hands that answer to touch_menu_close. Here it is false, so closing puts the walking
// layout back.
TEST_F(TouchLayouts, AMenuFromWalkingSwitchesToMenusAndBack) {
  virtualButton_create();
  const bool kept = touch_menu_open();
  EXPECT_FALSE(kept);
  EXPECT_EQ(host->vbuttonMod, 1);
  touch_menu_close(kept);
  EXPECT_EQ(host->vbuttonMod, 0);
}

TEST_F(TouchLayouts, AMenuOverAMenuLeavesItsLayoutInPlace) {
  virtualButton_create_selected();  // a shop screen's menus layout
  // Equal ids are a stronger check than an equal count, because a rebuild of the same layout would
  // also have 7 controls.
  const auto before = ids();
  const bool kept = touch_menu_open();
  EXPECT_TRUE(kept);
  EXPECT_EQ(ids(), before) << "not rebuilt on opening";
  touch_menu_close(kept);
  EXPECT_EQ(ids(), before) << "nor on closing";
  EXPECT_EQ(host->vbuttonMod, 1);
}

// Closing with false gives mode 3 here, where the same call in room_title gives 0, so a menu
// returns to the layout that belongs to the place it was opened in.
TEST_F(TouchLayouts, ThePauseMenuInTheDungeonRestoresTheDungeonLayout) {
  enter("room_Dungeon");
  virtualButton_create_dungeon();
  const bool kept = touch_menu_open();
  EXPECT_EQ(host->vbuttonMod, 2);
  EXPECT_DOUBLE_EQ(host->rightStickX, 1080);
  touch_menu_close(kept);
  EXPECT_EQ(host->vbuttonMod, 3);
}

TEST_F(TouchLayouts, WithoutAHostNothingHappensAndNothingFails) {
  rt.destroy(host->id());
  // Stands for a control from elsewhere. The builders clear the registry when a host exists, so
  // its survival shows that they stop before that step without one.
  const int other = verbs.touchControls().addButton(10, 10, 5, "Accelerate");
  virtualButton_create();
  virtualButton_create_selected();
  virtualButton_create_dungeon();
  virtualButton_create_fishing();
  EXPECT_FALSE(touch_menu_open());
  touch_menu_close(false);
  EXPECT_EQ(controls().size(), 1u);
  EXPECT_NE(verbs.touchControls().find(other), nullptr);
}

TEST_F(TouchLayouts, TheHostStaysOnlyOnAndroid) {
  // The Android host from SetUp has to go first, or the exists check below would find it instead
  // of the new one.
  rt.destroy(host->id());
  devices.os().setOs(fw::input::Os::Desktop);
  const int other = verbs.touchControls().addButton(10, 10, 5, "Accelerate");
  rt.create<obj_virtualButton>(0, 0);
  EXPECT_FALSE(rt.exists<obj_virtualButton>());
  EXPECT_NE(verbs.touchControls().find(other), nullptr) << "a host that left owns no controls";
}

// The presses use the positions the walking layout sets: the Interact button at (1160, 540) and
// the stick centre at (200, 500). Each finger keeps its own number, so the stick can move while
// finger 0 still holds the button.
TEST_F(TouchLayouts, FingersOnTheControlsDriveTheirVerbs) {
  virtualButton_create();
  frame([&] { devices.touch(0, fw::input::touch_phase::Down, 1160, 540); });
  EXPECT_TRUE(verbs.held("Interact"));
  EXPECT_FALSE(verbs.held("Roll"));
  // A second finger takes the stick and pushes it to the right.
  frame([&] { devices.touch(1, fw::input::touch_phase::Down, 200, 500); });
  // 100 to the right of the centre, within the stick's radius of 130, and with no vertical part.
  frame([&] { devices.touch(1, fw::input::touch_phase::Move, 300, 500); });
  EXPECT_TRUE(verbs.held("Right"));
  EXPECT_FALSE(verbs.held("Left"));
  EXPECT_TRUE(verbs.held("Interact"));
  frame([&] {
    devices.touch(0, fw::input::touch_phase::Up, 1160, 540);
    devices.touch(1, fw::input::touch_phase::Up, 300, 500);
  });
  frame();
  EXPECT_FALSE(verbs.held("Interact"));
  EXPECT_FALSE(verbs.held("Right"));
}

TEST_F(TouchLayouts, LeavingTheTitleBuildsTheWalkingLayout) {
  coreGlobal.vorn_cam = rt.camera_create();
  rt.create<obj_title_controller>(0, 0);
  // Creating the host builds no layout by itself: -1 is none of the five modes, and the change of
  // room brings the first one.
  EXPECT_EQ(host->vbuttonMod, -1);
  enter("room_parent");
  ASSERT_TRUE(rt.exists(host->id())) << "the host lives for the whole run";
  EXPECT_EQ(host->vbuttonMod, 0);
  // 8 is the size of the walking layout in the table above.
  EXPECT_EQ(controls().size(), 8u);
}

}  // namespace
