/*
 * Tests how room systems run inside the frame of the engine runtime: when they begin, step, draw
 * and end relative to instances, and how layers are handed to the draw hooks. Helper objects and
 * systems append short strings to the shared trace, and a test clears it, drives the runtime by
 * whole frames or single passes, then compares the trace with an exact list. The fixture owns the
 * runtime and makes it current for the length of a test. Room changes are requested first and
 * carried out by endFrame, so tests call the two in that order.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "test_objects.hpp"

using namespace rtest;
using fw::RoomSystem;
using fw::Runtime;

namespace {

// Draws record their depth, as the draw-order test's objects do.
class obj_layered : public fw::Instance {
  FW_OBJECT(obj_layered, Instance)
 public:
  // The cast drops the decimals std::to_string would print for a double, so depth -10 gives
  // "d-10".
  void draw() override { trace().push_back("d" + std::to_string(static_cast<int>(depth))); }
};

// Each hook adds the system's name, a dot and a short tag, so a system named "sys" leaves
// "sys.begin" and later "sys.step". Two systems of this one type can thus be told apart in the
// trace.
class TraceSystem : public RoomSystem {
 public:
  explicit TraceSystem(std::string name) : name_(std::move(name)) {}
  void begin(Runtime&) override { note("begin"); }
  void step(Runtime&) override { note("step"); }
  void draw(Runtime&) override { note("draw"); }
  void drawGui(Runtime&) override { note("gui"); }
  void roomStart(Runtime&) override { note("roomstart"); }
  void end(Runtime&) override { note("end"); }

 private:
  void note(const std::string& what) { trace().push_back(name_ + "." + what); }
  std::string name_;
};

// Counts what its fixed sub-steps are given.
class Stepper : public fw::FixedStepSystem {
 public:
  // Four sub-steps of 1/240 second for each step of the runtime.
  Stepper() : FixedStepSystem(4, 1.0 / 240.0) {}
  void subStep(Runtime&, double seconds) override {
    ++count;
    total += seconds;
  }
  int count = 0;
  double total = 0;
};

// Keeps the trace entries that start with the prefix, in order; rfind from position 0 can match
// nowhere else. Callers include the dot, so "kept." cannot pick up a longer name that begins the
// same way.
std::vector<std::string> only(const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& t : trace())
    if (t.rfind(prefix, 0) == 0) out.push_back(t);
  return out;
}

class RoomSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAll();
    fw::objects().add<obj_layered>();
    trace().clear();
    Runtime::setCurrent(&rt);
    // Fixed stepping is the default for these tests; the sub-step test turns it off again.
    rt.setFixedStep(true);
    fw::RoomDef a = room("room_sys_a");
    fw::PlacedInstance p;
    p.object = "obj_events";
    p.layer = "Instances";
    a.instances.push_back(p);
    rt.addRoom(a);
    rt.addRoom(room("room_sys_b"));
  }
  // Runs before the fixture's members are destroyed, so the current pointer never outlives rt.
  void TearDown() override { Runtime::setCurrent(nullptr); }
  Runtime rt;
};

TEST_F(RoomSystemTest, MadeAtRoomStartSteppedDrawnBetweenInstancesAndEndedWithTheRoom) {
  rt.addSystemMaker([](Runtime& r, const fw::RoomDef& def) {
    if (def.name == "room_sys_a") r.addSystem<TraceSystem>("sys").depth = 0;
  });
  // Room 0 is the one with a placed obj_events. The expected list has no "sys.roomstart": a system
  // made while its room is entered gets begin, and roomStart goes to one kept from an earlier
  // room.
  rt.start(0);
  // Made before the placed instances, so their create events can use it.
  std::vector<std::string> made = {"sys.begin", "obj_events.create", "obj_events.roomstart"};
  EXPECT_EQ(trace(), made);
  ASSERT_NE(rt.system<TraceSystem>(), nullptr);

  // Greater depths draw first, so these two land on either side of the system at depth 0.
  rt.instance_create_depth(0, 0, -10, obj_layered::objectIndex());
  rt.instance_create_depth(0, 0, 10, obj_layered::objectIndex());
  trace().clear();
  rt.runFrame();
  std::vector<std::string> frame = {"obj_events.begin", "obj_events.step", "sys.step",      "obj_events.end",
                                    "d10",              "sys.draw",        "obj_events.draw", "d-10",
                                    "obj_events.drawend", "sys.gui",       "obj_events.gui", "obj_events.guiend"};
  EXPECT_EQ(trace(), frame);

  trace().clear();
  rt.room_goto(1);
  rt.endFrame();
  // Ended after the instances' room end and clean-up; room b makes none.
  std::vector<std::string> left = {"obj_events.roomend", "obj_events.cleanup", "sys.end"};
  EXPECT_EQ(trace(), left);
  EXPECT_EQ(rt.system<TraceSystem>(), nullptr);
  EXPECT_EQ(rt.systemCount(), 0u);
}

TEST_F(RoomSystemTest, APersistentSystemIsKeptAcrossRoomsUntilRestart) {
  rt.start(1);
  auto& kept = rt.addSystem<TraceSystem>("kept");
  kept.persistent = true;
  rt.addSystem<TraceSystem>("local");
  trace().clear();
  rt.room_goto(0);
  rt.endFrame();
  // Both systems have the same type, so the address check proves that the one left is the
  // persistent one.
  EXPECT_EQ(rt.system<TraceSystem>(), &kept);
  EXPECT_EQ(rt.systemCount(), 1u);
  // The kept system hears the new room after its placed instances exist, before their room start.
  std::vector<std::string> want = {"local.end", "obj_events.create", "kept.roomstart", "obj_events.roomstart"};
  EXPECT_EQ(trace(), want);

  trace().clear();
  rt.game_restart();
  rt.endFrame();
  // The restart also makes instances trace, hence the filter. One end and nothing after it shows
  // that persistence does not carry a system through a restart.
  EXPECT_EQ(only("kept."), std::vector<std::string>{"kept.end"});
  EXPECT_EQ(rt.systemCount(), 0u);
}

TEST_F(RoomSystemTest, EachPhaseStepsAfterItsInstancePass) {
  rt.start(1);
  rt.create<obj_events>(0, 0);
  // Added in the order end, begin, step, so the expected order can come only from the phases, not
  // from the order of adding. The third keeps the default phase, which runs after the instances'
  // step.
  rt.addSystem<TraceSystem>("end").phase = RoomSystem::Phase::AfterEndStep;
  rt.addSystem<TraceSystem>("begin").phase = RoomSystem::Phase::AfterBeginStep;
  rt.addSystem<TraceSystem>("step");
  trace().clear();
  rt.runStep();
  std::vector<std::string> want = {"obj_events.begin", "begin.step", "obj_events.step",
                                   "step.step",        "obj_events.end", "end.step"};
  EXPECT_EQ(trace(), want);
}

TEST_F(RoomSystemTest, FixedSubStepsIgnoreTheFrameTime) {
  rt.start(1);
  auto& s = rt.addSystem<Stepper>();
  rt.setFixedStep(false);
  rt.setFrameMicros(33333.0);  // a slow frame: the frame-time factor is 2
  for (int i = 0; i < 3; ++i) rt.runFrame();
  // 3 frames of 4 sub-steps make 12, and 12 times 1/240 is 0.05 seconds. Scaling by the frame-time
  // factor of 2 would change the count or the total.
  EXPECT_EQ(s.count, 12);
  EXPECT_DOUBLE_EQ(s.total, 12.0 / 240.0);
}

TEST_F(RoomSystemTest, ASystemEndedDuringTheFrameIsNotDrawnAndIsFreedAtItsEnd) {
  rt.start(1);
  auto& s = rt.addSystem<TraceSystem>("gone");
  rt.runStep();
  rt.removeSystem(s);
  // The same reference is passed again, which relies on the ended system staying in memory until
  // endFrame.
  rt.removeSystem(s);  // a second end does nothing
  EXPECT_EQ(only("gone.end").size(), 1u);
  trace().clear();
  rt.runDraw();
  rt.runDrawGui();
  EXPECT_TRUE(only("gone.").empty());
  rt.endFrame();
  EXPECT_EQ(rt.systemCount(), 0u);
  EXPECT_EQ(rt.system<TraceSystem>(), nullptr);
}

// Layers next to one another in the draw order reach the run hook together; an instance or
// a system drawn between them ends a run, an invisible layer does not; without the run hook
// each layer goes to the per-layer one.
TEST_F(RoomSystemTest, LayersDrawnBackToBackReachTheRunHookAsOneRun) {
  fw::RoomDef d = room("room_runs");
  auto layer = [&](const char* name, double depth, fw::LayerType type, bool visible = true) {
    fw::LayerDef l;
    l.type = type;
    l.name = name;
    l.depth = depth;
    l.visible = visible;
    d.layers.push_back(l);
  };
  layer("Far", 300, fw::LayerType::Image);
  layer("Hills", 200, fw::LayerType::Image);
  // Sits between Hills and Trees at their depth, so it would split their run if invisible layers
  // counted.
  layer("Hidden", 200, fw::LayerType::Image, false);
  layer("Trees", 200, fw::LayerType::Image);
  layer("Mist", 150, fw::LayerType::Image);
  layer("Ground", 50, fw::LayerType::Tiles);
  const int r = rt.addRoom(d);
  rt.room_goto(r);
  rt.endFrame();
  // Made only after endFrame has entered the room, since instances that are not persistent go with
  // the room they were made in. Depth 250 falls between Far and Hills, and 40 comes after Ground.
  rt.instance_create_depth(0, 0, 250, obj_layered::objectIndex());
  rt.instance_create_depth(0, 0, 40, obj_layered::objectIndex());
  // Depth 160 parts Trees at 200 from Mist at 150. Nothing lies between Mist and Ground, so they
  // share a run although their depths and types differ.
  rt.addSystem<TraceSystem>("sys").depth = 160;

  rt.drawLayerHook = [](const fw::Layer& l) { trace().push_back("L" + l.def.name); };
  rt.drawLayerRunHook = [](std::span<const fw::Layer* const> run) {
    std::string names = "run:";
    // "run:" is 4 characters long, so a comma goes in only once a name has been added.
    for (const fw::Layer* l : run) names += (names.size() > 4 ? "," : "") + l->def.name;
    trace().push_back(names);
  };
  trace().clear();
  rt.runDraw();
  EXPECT_EQ(trace(), (std::vector<std::string>{"run:Far", "d250", "run:Hills,Trees", "sys.draw", "run:Mist,Ground",
                                               "d40"}));

  rt.drawLayerRunHook = nullptr;
  trace().clear();
  rt.runDraw();
  EXPECT_EQ(trace(), (std::vector<std::string>{"LFar", "d250", "LHills", "LTrees", "sys.draw", "LMist", "LGround",
                                               "d40"}));
}

}  // namespace
