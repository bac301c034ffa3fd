// Walls and small props: the carpet under everything, the cabinet sorted by its foot, the
// sign's key hint, and the floor trigger that opens its node once per stepping on.
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/props/walls_and_props.hpp"
#include "tests/support/game_world.hpp"

using namespace fw::game;

namespace {

// The two service callbacks are replaced with recorders, so a test reads in opened and hints what
// a prop asked for, in order, without a real dialogue box or key hint.
class Props : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // Copied before the callbacks are replaced. services() is shared, and the new callbacks point
    // into this fixture, so they must not outlast it.
    saved_ = services();
    services().openDialogueBox = [this](std::string_view node) { opened.emplace_back(node); };
    services().interactHint = [this](std::string_view key) { hints.emplace_back(key); };
    fw::RoomDef d = fw::test::testRoom("room_floor");
    fw::LayerDef ground;
    ground.type = fw::LayerType::Tiles;
    ground.name = "Tiles_Ground";
    // The carpet test relies on this value: one less than 300 is the 299 it expects.
    ground.depth = 300;
    d.layers.push_back(ground);
    rt.addRoom(d);
    addRoom("room_bare");
    // A 16 x 16 floor plate with its origin at the top-left corner.
    fw::SpriteMeta plate;
    plate.name = "spr_test_plate";
    plate.width = plate.height = 16;
    // The box edges are inclusive: 0 to 15 covers the full 16 pixels.
    plate.bboxRight = plate.bboxBottom = 15;
    plateSprite = fw::assets().addSprite(plate);
  }
  void TearDown() override {
    services() = saved_;
    GameWorld::TearDown();
  }
  // Every call creates another player, which lets the cabinet test place two in one room.
  fw::Instance* player(double x, double y) {
    return rt.find(rt.instance_create_layer(x, y, "Instances", fw::objects().find("obj_player")));
  }

  std::vector<std::string> opened, hints;
  int plateSprite = -1;

 private:
  Services saved_;
};

TEST_F(Props, ACarpetLiesJustAboveTheGroundTiles) {
  ASSERT_TRUE(rt.start(room("room_floor")));
  EXPECT_DOUBLE_EQ(rt.create<obj_carpet>(10, 10)->depth, 299);
}

TEST_F(Props, ACarpetInARoomWithoutGroundSaysSoAndStays) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  // Opened before the carpet is created, because the message is logged during creation. A missing
  // ground layer is reported but does not remove the carpet.
  fw::log::LogCapture log;
  auto* carpet = rt.create<obj_carpet>(10, 10);
  EXPECT_EQ(log.count("no layer Tiles_Ground"), 1);
  EXPECT_TRUE(rt.exists(carpet->id()));
}

// Larger depths are drawn first. At y 100 the cabinet gets depth -100; the walker at y 90 must end
// up above that value and the one at y 110 below it.
TEST_F(Props, ACabinetDrawsOverAWalkerBehindItAndUnderOneInFront) {
  ASSERT_TRUE(rt.start(room("room_floor")));
  auto* cabinet = rt.create<obj_cabinet>(100, 100);
  fw::Instance* behind = player(100, 90);
  fw::Instance* inFront = player(100, 110);
  // Depths are compared only after a frame has run, so that the instances have had their step.
  frames(1);
  EXPECT_DOUBLE_EQ(cabinet->depth, -100);
  EXPECT_GT(behind->depth, cabinet->depth) << "drawn first";
  EXPECT_LT(inFront->depth, cabinet->depth) << "drawn later";
  EXPECT_TRUE(cabinet->Collider);
  EXPECT_TRUE(rt.create<obj_wall>(0, 0)->Collider);
}

TEST_F(Props, ASignWithADialogueStillReadsAsSomethingToUse) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  fw::Value values = fw::Value::record();
  values.rec().set("StartNode", "introduction_14");
  // The record is handed over at creation, so StartNode is already set on the new sign. The second
  // sign is created without it and keeps its default.
  auto* sign = rt.get<obj_introduction>(
      rt.instance_create_layer(50, 50, "Instances", obj_introduction::objectIndex(), &values.rec()));
  auto* plain = rt.create<obj_introduction>(80, 50);
  EXPECT_FALSE(sign->Collider);
  EXPECT_TRUE(sign->InteractiveEvent);
  // Both signs ask for the hint, with or without a node; only the interaction itself depends on
  // StartNode.
  sign->notic_button();
  plain->notic_button();
  EXPECT_EQ(hints, (std::vector<std::string>{"notic_button_interact", "notic_button_interact"}));
  sign->interactive_event();
  plain->interactive_event();
  EXPECT_EQ(opened, std::vector<std::string>{"introduction_14"}) << "a sign left at \"empty\" opens nothing";
}

// The player's point against the plate at (64, 64) .. (79, 79), frame by frame.
TEST_F(Props, AFloorTriggerOpensOncePerSteppingOn) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* trigger = rt.create<obj_introduction_door>(64, 64);
  // The sprite gives the trigger its 16 x 16 area; without it there would be no plate to step on.
  trigger->sprite_index = plateSprite;
  trigger->StartNode = "introduction_2";
  fw::Instance* p = player(40, 70);
  struct Step {
    double x;
    int opened;  // nodes opened so far
  };
  // x 64 opens the first node, and 70 and 79 are still on the plate, so nothing more opens. 80 is
  // just outside and arms the trigger again, which makes the next 70 open the second. 63 is
  // outside on the other side, and 64 opens the third.
  const Step walk[] = {{40, 0}, {64, 1}, {70, 1}, {79, 1}, {80, 1}, {70, 2}, {70, 2}, {63, 2}, {64, 3}};
  for (const Step& s : walk) {
    p->x = s.x;
    frames(1);
    EXPECT_EQ(static_cast<int>(opened.size()), s.opened) << "at x " << s.x;
  }
  EXPECT_FALSE(trigger->Collider);
}

TEST_F(Props, AFloorTriggerLeftEmptyNeverOpens) {
  ASSERT_TRUE(rt.start(room("room_bare")));
  auto* trigger = rt.create<obj_introduction_door>(64, 64);
  trigger->sprite_index = plateSprite;
  // The player stands on the plate from the start and for three frames, yet without a StartNode
  // the collision flag is not set either.
  player(70, 70);
  frames(3);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(trigger->collision);
}

}  // namespace
