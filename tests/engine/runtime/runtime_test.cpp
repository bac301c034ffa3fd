#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "test_objects.hpp"

using namespace rtest;
using fw::InstanceId;
using fw::Runtime;

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAll();
    trace().clear();
    Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    rt.addRoom(room("room_a"));
    rt.addRoom(room("room_b"));
    rt.start(0);
  }
  void TearDown() override { Runtime::setCurrent(nullptr); }
  Runtime rt;
};

TEST_F(RuntimeTest, EventsRunInFrameOrder) {
  auto id = rt.instance_create_layer(0, 0, "Instances", obj_events::objectIndex());
  rt.find(id)->alarm[0] = 1;
  trace().clear();
  rt.runFrame();
  std::vector<std::string> want = {"obj_events.begin", "obj_events.alarm0", "obj_events.step", "obj_events.end",
                                   "obj_events.draw",  "obj_events.drawend", "obj_events.gui", "obj_events.guiend"};
  EXPECT_EQ(trace(), want);
}

TEST_F(RuntimeTest, CreateRunsInsideTheCreatingCallWithValuesFirst) {
  fw::Record values;
  values.set("tag", "placed");
  values.set("speed", 9);
  auto id = rt.instance_create_layer(4, 5, "Instances", par_thing::objectIndex(), &values);
  ASSERT_EQ(trace().size(), 1u);
  EXPECT_EQ(trace()[0], "par_thing.create:placed");
  auto* p = rt.get<par_thing>(id);
  EXPECT_EQ(p->speed, 9);
  EXPECT_EQ(p->xstart, 4);
  // A child takes its own default and calls its parent's step explicitly.
  auto* c = rt.create<obj_child>(0, 0);
  EXPECT_EQ(c->speed, 3);
  trace().clear();
  rt.runStep();
  std::vector<std::string> want = {"par_thing.step", "obj_child.step", "obj_child.childstep"};
  EXPECT_EQ(trace(), want);
}

TEST_F(RuntimeTest, AlarmsCountFrames) {
  auto* e = rt.create<obj_events>(0, 0);
  e->alarm[3] = 3;
  int fired = -1;
  for (int f = 1; f <= 5; ++f) {
    trace().clear();
    rt.runStep();
    for (auto& t : trace())
      if (t == "obj_events.alarm3") fired = f;
  }
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(e->alarm[3], -1);
}

// An alarm whose event sets others: a later one set to 1 in the same step still rings in
// that step (the pass counts down in index order), an earlier one rings in the next; alarms
// that do not reach 0 keep counting. The rings of each step, by alarm number.
class obj_alarm_chain : public fw::Instance {
  FW_OBJECT(obj_alarm_chain, Instance)
 public:
  std::vector<std::vector<int>> rings{std::vector<int>{}};
  void alarmEvent(int n) override {
    rings.back().push_back(n);
    if (n == 4) {
      alarm[9] = 1;  // later: rings now
      alarm[2] = 1;  // earlier: rings next step
    }
  }
};

TEST_F(RuntimeTest, AlarmsRingInIndexOrderAndSeeAlarmsSetByEarlierOnes) {
  fw::objects().add<obj_alarm_chain>();
  auto* a = rt.create<obj_alarm_chain>(0, 0);
  a->alarm[4] = 3;
  a->alarm[7] = 3;
  a->alarm[11] = 6;
  a->alarm[0] = 5;
  for (int f = 0; f < 7; ++f) {
    rt.runStep();
    a->rings.emplace_back();
  }
  const std::vector<std::vector<int>> want = {{}, {}, {4, 7, 9}, {2}, {0}, {11}, {}, {}};
  EXPECT_EQ(a->rings, want);
  for (int v : a->alarm) EXPECT_EQ(v, -1);
}

// The previous position is the position when the step began, bit for bit: a move made
// after the step (in a draw event, between frames) shows in the next step's value, and
// -0 and NaN are kept as they are.
TEST_F(RuntimeTest, PreviousPositionIsWhereTheStepBegan) {
  auto* e = rt.create<obj_events>(10, 20);
  struct Case {
    double x, y;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{12.5, 20}, Case{-0.0, 0.0}, Case{0.0, -0.0}, Case{nan, 3}, Case{4, 4}, Case{4, 4}}) {
    e->x = c.x;
    e->y = c.y;
    rt.runStep();
    EXPECT_EQ(std::signbit(e->xprevious), std::signbit(c.x));
    EXPECT_EQ(std::signbit(e->yprevious), std::signbit(c.y));
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(e->xprevious));
    } else {
      EXPECT_EQ(e->xprevious, c.x);
    }
    EXPECT_EQ(e->yprevious, c.y);
  }
}

TEST_F(RuntimeTest, LookupsIncludeChildrenAndSkipDeactivated) {
  auto a = rt.instance_create_layer(0, 0, "Instances", par_thing::objectIndex());
  auto b = rt.instance_create_layer(0, 0, "Instances", obj_child::objectIndex());
  EXPECT_EQ(rt.count<par_thing>(), 2);
  EXPECT_EQ(rt.count<obj_child>(), 1);
  EXPECT_EQ(rt.instance_find(par_thing::objectIndex(), 1), b);
  rt.deactivate(a);
  EXPECT_FALSE(rt.exists(a));
  EXPECT_EQ(rt.count<par_thing>(), 1);
  EXPECT_EQ(rt.first<par_thing>()->id(), b);
  EXPECT_NE(rt.findAny(a), nullptr);
  trace().clear();
  rt.runStep();
  // Only b steps (its parent's step traces under b's own object name).
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "par_thing.step"), 0);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "obj_child.step"), 1);
  rt.activate(a);
  EXPECT_EQ(rt.count<par_thing>(), 2);
  EXPECT_EQ(rt.instance_find(obj_events::objectIndex()), fw::kNoInstance);
  EXPECT_EQ(rt.instance_find(fw::noone), fw::kNoInstance);
}

TEST_F(RuntimeTest, StaleIdsNeverReachALaterInstance) {
  auto a = rt.instance_create_layer(0, 0, "Instances", par_thing::objectIndex());
  rt.destroy(a);
  EXPECT_FALSE(rt.exists(a));
  rt.endFrame();
  auto b = rt.instance_create_layer(0, 0, "Instances", par_thing::objectIndex());
  EXPECT_EQ(a.slot(), b.slot());  // the slot is reused ...
  EXPECT_FALSE(rt.exists(a));     // ... but the old id stays dead
  EXPECT_TRUE(rt.exists(b));
  rt.destroy(a);                  // destroying a stale id does nothing
  EXPECT_TRUE(rt.exists(b));
}

// Destroys every other par_thing during the step pass and creates new ones.
class obj_killer : public fw::Instance {
  FW_OBJECT(obj_killer, Instance)
 public:
  void step() override {
    int i = 0;
    runtime().each<par_thing>([&](par_thing& t) {
      if (i++ % 2 == 0) t.instance_destroy();
      runtime().create<par_thing>(0, 0);  // not visited by this walk
    });
  }
};

TEST_F(RuntimeTest, DestructionAndCreationDuringIterationAreSafe) {
  fw::objects().add<obj_killer>();
  for (int i = 0; i < 4; ++i) rt.create<par_thing>(0, 0);
  rt.create<obj_killer>(0, 0);
  trace().clear();
  rt.runStep();
  // The 4 first things stepped before the killer; the killer destroyed 2 and made 4.
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "par_thing.step"), 4);
  EXPECT_EQ(rt.count<par_thing>(), 6);
  EXPECT_EQ(rt.instanceCount(), 7u);
}

TEST_F(RuntimeTest, DestroyRunsDestroyThenCleanUpAtOnce) {
  auto* e = rt.create<obj_events>(0, 0);
  trace().clear();
  e->instance_destroy();
  std::vector<std::string> want = {"obj_events.destroy", "obj_events.cleanup"};
  EXPECT_EQ(trace(), want);
  EXPECT_EQ(rt.count<obj_events>(), 0);
}

// A room whose file cannot be read (too large, over its budget, damaged) is never entered:
// the game stays in its room, the refusal a debug line and the hook that tells the player.
TEST_F(RuntimeTest, ARoomThatCannotBeReadIsRefusedAndTheGameStays) {
  auto* stays = rt.create<obj_events>(0, 0);
  const int unreadable = rt.addRoom("room_unreadable", [](fw::RoomDef&) { return false; });
  std::vector<int> told;
  rt.onRoomRefused = [&](int room) { told.push_back(room); };
  fw::log::LogCapture log;
  rt.room_goto(unreadable);
  rt.endFrame();
  EXPECT_EQ(rt.roomName(), "room_a");
  EXPECT_TRUE(rt.exists(stays->id()));
  EXPECT_EQ(told, std::vector<int>{unreadable});
  EXPECT_EQ(log.count("room_goto: room room_unreadable cannot be entered, its file could not be read; staying in room_a"),
            1);
  ASSERT_NE(rt.roomDef(unreadable), nullptr);
  EXPECT_TRUE(rt.roomDef(unreadable)->unreadable);

  // An earlier request still goes ahead, and a fresh start refuses the room too.
  rt.room_goto(1);
  rt.room_goto(unreadable);
  rt.endFrame();
  EXPECT_EQ(rt.roomName(), "room_b");
  Runtime other;
  other.addRoom("room_unreadable", [](fw::RoomDef&) { return false; });
  EXPECT_FALSE(other.start(0));
}

TEST_F(RuntimeTest, RoomChangeAtEndOfFrameKeepsPersistentInstances) {
  auto* keep = rt.create<obj_events>(0, 0);
  keep->persistent = true;
  auto keepId = keep->id();
  auto gone = rt.create<obj_events>(0, 0)->id();
  auto sleeper = rt.create<obj_events>(0, 0);
  sleeper->persistent = true;
  auto sleeperId = sleeper->id();
  rt.deactivate(sleeperId);

  rt.room_goto(1);
  rt.runStep();
  EXPECT_EQ(rt.room(), 0);  // not before the end of the frame
  trace().clear();
  rt.endFrame();
  EXPECT_EQ(rt.roomName(), "room_b");
  EXPECT_TRUE(rt.exists(keepId));
  EXPECT_FALSE(rt.exists(gone));
  // A deactivated persistent instance lives on, still deactivated, with no room events.
  EXPECT_FALSE(rt.exists(sleeperId));
  ASSERT_NE(rt.findAny(sleeperId), nullptr);
  std::vector<std::string> want = {"obj_events.roomend", "obj_events.roomend", "obj_events.cleanup",
                                   "obj_events.roomstart"};
  EXPECT_EQ(trace(), want);
  rt.activate(sleeperId);
  EXPECT_TRUE(rt.exists(sleeperId));
}

TEST_F(RuntimeTest, PlacedInstancesAreCreatedInOrderWithTheirValues) {
  fw::RoomDef d = room("room_c");
  for (const char* tag : {"first", "second"}) {
    fw::PlacedInstance p;
    p.object = "par_thing";
    p.layer = "Instances";
    p.values = fw::Value::record();
    p.values.rec().set("tag", tag);
    d.instances.push_back(p);
  }
  fw::PlacedInstance bad;
  bad.object = "obj_nowhere";
  bad.layer = "Instances";
  d.instances.push_back(bad);
  int c = rt.addRoom(d);
  fw::log::LogCapture cap;
  rt.room_goto(c);
  trace().clear();
  rt.endFrame();
  std::vector<std::string> want = {"par_thing.create:first", "par_thing.create:second"};
  EXPECT_EQ(trace(), want);
  EXPECT_TRUE(cap.contains("obj_nowhere"));
}

TEST_F(RuntimeTest, RestartAndEndRunCleanUpForEveryone) {
  auto* keep = rt.create<obj_events>(0, 0);
  keep->persistent = true;
  rt.deactivate(rt.create<obj_events>(0, 0)->id());
  bool restarted = false;
  rt.onRestart = [&] { restarted = true; };
  rt.room_goto(1);
  rt.endFrame();
  trace().clear();
  rt.game_restart();
  rt.endFrame();
  EXPECT_TRUE(restarted);
  EXPECT_EQ(rt.room(), 0);
  EXPECT_EQ(rt.instanceCount(), 0u);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "obj_events.cleanup"), 1);

  rt.create<obj_events>(0, 0);
  trace().clear();
  rt.game_end();
  rt.endFrame();
  EXPECT_TRUE(rt.ended());
  std::vector<std::string> want = {"obj_events.gameend", "obj_events.cleanup"};
  EXPECT_EQ(trace(), want);
}

// Draws record their depth so the order can be checked.
class obj_depth : public fw::Instance {
  FW_OBJECT(obj_depth, Instance)
 public:
  void draw() override { trace().push_back("d" + std::to_string(static_cast<int>(depth))); }
};

TEST_F(RuntimeTest, DrawOrderIsByDepthStableAndShareslayers) {
  fw::objects().add<obj_depth>();
  for (double d : {10.0, -5.0, 10.0, 100.0}) rt.instance_create_depth(0, 0, d, obj_depth::objectIndex());
  fw::LayerDef tiles;
  tiles.type = fw::LayerType::Tiles;
  tiles.name = "Ground";
  tiles.depth = 10;
  fw::RoomDef d = room("room_layers");
  d.layers.push_back(tiles);
  int r = rt.addRoom(d);
  rt.room_goto(r);
  rt.endFrame();  // the depth instances were not persistent: make new ones here
  for (double dd : {10.0, -5.0, 10.0, 100.0}) rt.instance_create_depth(0, 0, dd, obj_depth::objectIndex());
  rt.drawLayerHook = [](const fw::Layer& l) { trace().push_back("L" + l.def.name); };
  trace().clear();
  rt.runDraw();
  std::vector<std::string> want = {"d100", "LGround", "d10", "d10", "d-5"};
  EXPECT_EQ(trace(), want);
}

TEST_F(RuntimeTest, TileCellsReadAndWrite) {
  fw::LayerDef tiles;
  tiles.type = fw::LayerType::Tiles;
  tiles.name = "Collision";
  tiles.cols = 4;
  tiles.rows = 3;
  tiles.cells.assign(12, 0);
  fw::RoomDef d = room("room_tiles");
  d.layers.push_back(tiles);
  rt.room_goto(rt.addRoom(d));
  rt.endFrame();
  int lid = rt.layer_get_id("Collision");
  ASSERT_GE(lid, 0);
  rt.tilemap_set(lid, 2, 1, 7);
  EXPECT_EQ(rt.tilemap_get(lid, 2, 1), 7);
  EXPECT_EQ(rt.tilemap_get_at_pixel(lid, 32, 16), 7);
  EXPECT_EQ(rt.tilemap_get_at_pixel(lid, 47.9, 31.9), 7);
  EXPECT_EQ(rt.tilemap_get_at_pixel(lid, 48, 16), 0);
  EXPECT_EQ(rt.tilemap_get(lid, 9, 9), 0);
  rt.tilemap_set(lid, -1, 0, 5);  // ignored
  EXPECT_EQ(rt.layer_get_id("Nope"), -1);
  rt.layer_set_visible(lid, false);
  EXPECT_FALSE(rt.layer_get_visible(lid));
}

TEST_F(RuntimeTest, TimelinesRunMomentsByFrameAndJump) {
  fw::Timeline tl;
  tl.name = "tl_test";
  for (int m : {0, 2, 5}) tl.moments[m] = [m](fw::Instance&) { trace().push_back("m" + std::to_string(m)); };
  tl.moments[3] = [](fw::Instance& in) {
    trace().push_back("m3");
    in.timeline_position = 5;  // jump
  };
  int idx = rt.addTimeline(tl);
  auto* e = rt.create<obj_events>(0, 0);
  e->timeline_index = idx;
  e->timeline_running = true;
  std::vector<std::string> got;
  for (int f = 0; f < 7; ++f) {
    trace().clear();
    rt.runStep();
    for (auto& t : trace())
      if (t[0] == 'm') got.push_back(t);
  }
  std::vector<std::string> want = {"m0", "m2", "m3", "m5"};
  EXPECT_EQ(got, want);
}

TEST_F(RuntimeTest, AnimationAdvancesBySpriteSpeedAndFiresEnd) {
  fw::SpriteMeta m;
  m.name = "spr_anim_test";
  m.frames = 4;
  m.fps = 30;  // half a frame per step at speed 1
  int spr = fw::assets().addSprite(m);
  auto* e = rt.create<obj_events>(0, 0);
  e->sprite_index = spr;
  int ends = 0;
  for (int f = 0; f < 8; ++f) {
    trace().clear();
    rt.runStep();
    ends += static_cast<int>(std::count(trace().begin(), trace().end(), "obj_events.animend"));
  }
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(e->image_index, 0.0);
}

TEST_F(RuntimeTest, FixedStepTimeIsDerivedFromFrames) {
  EXPECT_EQ(rt.deltaFactor(), 1.0);
  for (int i = 0; i < 60; ++i) rt.runFrame();
  EXPECT_NEAR(rt.current_time(), 1000.0, 1e-9);
  rt.setFixedStep(false);
  rt.setFrameMicros(33333.0);
  EXPECT_NEAR(rt.deltaFactor(), 2.0, 1e-3);
}

TEST_F(RuntimeTest, UnknownNamesAreADebugLineAndNone) {
  fw::log::LogCapture cap;
  EXPECT_EQ(fw::objects().find("obj_missing"), fw::noone);
  EXPECT_EQ(fw::assets().find(fw::AssetKind::Sprite, "spr_missing"), fw::noone);
  EXPECT_EQ(rt.findRoom("room_missing"), fw::noone);
  EXPECT_EQ(cap.lines().size(), 3u);
  EXPECT_EQ(rt.instance_create_layer(0, 0, "Instances", 12345), fw::kNoInstance);
}

TEST_F(RuntimeTest, VariablesByNameReachFieldsThenDynamicVars) {
  auto* p = rt.create<par_thing>(0, 0);
  EXPECT_TRUE(p->setVar("speed", 4));
  EXPECT_EQ(p->speed, 4);
  fw::log::LogCapture cap;
  EXPECT_FALSE(p->setVar("speed", "fast"));
  EXPECT_TRUE(cap.contains("speed"));
  EXPECT_EQ(p->speed, 4);
  EXPECT_TRUE(p->setVar("extra", "hello"));
  EXPECT_EQ(p->getVar("extra").str(), "hello");
  EXPECT_EQ(p->getVar("x").real(), 0);
  EXPECT_TRUE(p->getVar("nothing").isUndefined());
}

TEST_F(RuntimeTest, ImageLayersDriftByTheirSpeeds) {
  fw::LayerDef sky;
  sky.type = fw::LayerType::Image;
  sky.name = "Sky";
  sky.hspeed = 0.5;
  sky.vspeed = -1;
  fw::RoomDef d = room("room_sky");
  d.layers.push_back(sky);
  rt.room_goto(rt.addRoom(d));
  rt.endFrame();
  for (int i = 0; i < 4; ++i) rt.runStep();
  const fw::Layer* l = rt.layer(rt.layer_get_id("Sky"));
  ASSERT_NE(l, nullptr);
  EXPECT_DOUBLE_EQ(l->def.xoffset, 2);
  EXPECT_DOUBLE_EQ(l->def.yoffset, -4);
}

// Records what the runtime tells its observer, as "added:<x>", "moved:<x>,<y>", "removed:<x>".
class RecordingObserver : public fw::InstanceObserver {
 public:
  explicit RecordingObserver(std::vector<std::string>& log) : log_(log) {}
  void added(fw::Instance& in) override { log_.push_back("added:" + num(in.x)); }
  void boxChanged(fw::Instance& in) override { log_.push_back("moved:" + num(in.x) + "," + num(in.y)); }
  void removed(fw::Instance& in) override { log_.push_back("removed:" + num(in.x)); }

 private:
  static std::string num(double v) { return std::to_string(static_cast<int>(v)); }
  std::vector<std::string>& log_;
};

TEST_F(RuntimeTest, TheObserverHearsOfInstancesAndOfEveryBoxChange) {
  using Log = std::vector<std::string>;
  auto* first = rt.create<par_thing>(1, 0);
  rt.create<par_thing>(2, 0);
  Log log;
  rt.setObserver(std::make_unique<RecordingObserver>(log));
  EXPECT_EQ(log, (Log{"added:1", "added:2"}));  // the live ones at once, in creation order

  log.clear();
  first->x += 4;
  first->y = 7;
  first->y = 7;          // unchanged: nothing to tell
  first->xstart = 50;    // not a box value
  first->image_angle = 90;
  first->sprite_index = 3;
  EXPECT_TRUE(first->setVar("image_xscale", 2));
  EXPECT_TRUE(first->setVar("mask_index", -1));  // unchanged
  double copy = first->x;
  copy += 1;             // a plain number
  EXPECT_EQ(log, (Log{"moved:5,0", "moved:5,7", "moved:5,7", "moved:5,7", "moved:5,7"}));

  // moveTo: both coordinates, one notice, told after both are set; none when neither moves.
  log.clear();
  first->moveTo(6, 8);
  first->moveTo(6, 8);
  first->moveTo(6, 9);
  EXPECT_EQ(log, (Log{"moved:6,8", "moved:6,9"}));
  first->moveTo(5, 7);

  // Created: added with its position already set, before its create event.
  log.clear();
  rt.create<par_thing>(9, 9);
  EXPECT_EQ(log, (Log{"added:9"}));

  // Destroyed: removed when the memory goes, after the pass.
  log.clear();
  rt.with(par_thing::objectIndex(), [&](fw::Instance& in) {
    if (in.x == 5) rt.destroy(in.id());
  });
  EXPECT_EQ(log, (Log{"removed:5"}));
}

// Rooms added with a reader are read when first needed, once, and a failed read leaves an
// empty room that still answers to its name.
TEST_F(RuntimeTest, RoomsAddedWithAReaderAreReadOnFirstNeed) {
  int reads = 0;
  const int lazy = rt.addRoom("room_lazy", [&reads](fw::RoomDef& d) {
    ++reads;
    d.width = 640;
    d.name = "renamed by the reader";
    return true;
  });
  const int broken = rt.addRoom("room_broken", [](fw::RoomDef& d) {
    d.width = 99;
    return false;
  });
  EXPECT_EQ(rt.findRoom("room_lazy"), lazy);
  EXPECT_EQ(reads, 0) << "knowing the name reads nothing";
  rt.room_goto(lazy);
  rt.runFrame();
  EXPECT_EQ(rt.room(), lazy);
  EXPECT_EQ(reads, 1);
  ASSERT_NE(rt.roomDef(lazy), nullptr);
  EXPECT_EQ(rt.roomDef(lazy)->width, 640);
  EXPECT_EQ(rt.roomDef(lazy)->name, "room_lazy") << "the list's name stands";
  EXPECT_EQ(reads, 1) << "read once";
  ASSERT_NE(rt.roomDef(broken), nullptr);
  EXPECT_EQ(rt.roomDef(broken)->width, fw::RoomDef{}.width);
  EXPECT_EQ(rt.roomDef(broken)->name, "room_broken");
}
