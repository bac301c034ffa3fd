#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <unordered_set>

#include "engine/runtime/runtime.hpp"
#include "test_objects.hpp"

using namespace rtest;
using fw::InstanceId;
using fw::Runtime;

namespace {

std::vector<InstanceId>& drawn() {
  static std::vector<InstanceId> d;
  return d;
}
std::vector<InstanceId>& drawnGui() {
  static std::vector<InstanceId> d;
  return d;
}

class obj_sorted : public fw::Instance {
  FW_OBJECT(obj_sorted, Instance)
 public:
  void draw() override { drawn().push_back(id()); }
  void drawGui() override { drawnGui().push_back(id()); }
};

// Inherits its parent's step without declaring one.
class obj_heir : public par_thing {
  FW_OBJECT(obj_heir, par_thing)
};

class InstanceLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAll();
    fw::objects().add<obj_sorted>();
    fw::objects().add<obj_heir>();
    trace().clear();
    drawn().clear();
    drawnGui().clear();
    Runtime::setCurrent(&rt);
    rt.setFixedStep(true);
    rt.addRoom(room("room_loop"));
    rt.start(0);
  }
  void TearDown() override { Runtime::setCurrent(nullptr); }

  // What a full stable sort of every drawable instance gives: higher depth first, equal
  // depths in creation order.
  std::vector<InstanceId> expectedOrder() const {
    std::vector<const fw::Instance*> live = rt.liveInstances();
    std::erase_if(live, [](const fw::Instance* in) { return !in->active() || !in->visible; });
    std::stable_sort(live.begin(), live.end(),
                     [](const fw::Instance* a, const fw::Instance* b) { return a->depth > b->depth; });
    std::vector<InstanceId> ids;
    for (const fw::Instance* in : live) ids.push_back(in->id());
    return ids;
  }
  Runtime rt;
};

TEST_F(InstanceLoopTest, InheritedAndFactoryMadeEventsAreHeard) {
  rt.create<obj_heir>(0, 0);
  // A type made by a plain factory is treated as having every event.
  int plain = fw::objects().addType("obj_plain_events", -1, [] { return std::make_unique<obj_events>(); });
  rt.instance_create_layer(0, 0, "Instances", plain);
  trace().clear();
  rt.runFrame();
  std::vector<std::string> want = {"obj_plain_events.begin", "obj_heir.step",      "obj_plain_events.step",
                                   "obj_plain_events.end",   "obj_plain_events.draw", "obj_plain_events.drawend",
                                   "obj_plain_events.gui",   "obj_plain_events.guiend"};
  EXPECT_EQ(trace(), want);
}

struct Scene {
  int instances;
  int changesPerFrame;  // small scenes sort few moved instances, large ones many
};

class RandomScenes : public InstanceLoopTest, public ::testing::WithParamInterface<Scene> {};

// Random scenes over many frames: depth changes (to few values, so ties are common, with
// negative, fractional and signed-zero depths), creations, destructions, hiding and
// deactivation; each frame's draw and interface order must equal a full stable sort, and
// look-ups must see exactly the live instances.
TEST_P(RandomScenes, KeptDrawOrderMatchesAFullSort) {
  const Scene scene = GetParam();
  std::mt19937 rng(12345);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const double depths[] = {-20.5, -10, -0.0, 0, 10, 20.25, 1e6};
  auto depth = [&] { return depths[pick(7)]; };
  std::vector<InstanceId> ids;
  for (int i = 0; i < scene.instances; ++i)
    ids.push_back(rt.instance_create_depth(0, 0, depth(), obj_sorted::objectIndex()));
  for (int frame = 0; frame < 200; ++frame) {
    for (int op = 0; op < scene.changesPerFrame; ++op) {
      fw::Instance* in = ids.empty() ? nullptr : rt.findAny(ids[static_cast<std::size_t>(pick(static_cast<int>(ids.size())))]);
      switch (pick(6)) {
        case 0:
          ids.push_back(rt.instance_create_depth(0, 0, depth(), obj_sorted::objectIndex()));
          break;
        case 1:
          if (in) rt.destroy(in->id());
          break;
        case 2:
          if (in) in->visible = !in->visible;
          break;
        case 3:
          if (in) in->active() ? rt.deactivate(in->id()) : rt.activate(in->id());
          break;
        default:
          if (in) in->depth = depth();
      }
    }
    std::erase_if(ids, [&](InstanceId id) { return !rt.findAny(id); });
    ASSERT_EQ(rt.instanceCount(), ids.size());
    drawn().clear();
    drawnGui().clear();
    const std::vector<InstanceId> want = expectedOrder();
    rt.runFrame();
    ASSERT_EQ(drawn(), want) << "frame " << frame;
    ASSERT_EQ(drawnGui(), want) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandomScenes, ::testing::Values(Scene{40, 8}, Scene{400, 300}));

// Many instances moved at once are sorted by only the bytes in which their depths differ:
// depth sets that differ in one byte only (the lowest, the sign), or not at all.
TEST_F(InstanceLoopTest, ManyMovedAtOnceSortLikeAFullSort) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<double>> sets = {
      {7},                                            // one depth: nothing to sort by
      {1, std::nextafter(1.0, 2.0)},                  // the lowest byte alone
      {-3, 3},                                        // the sign alone
      {-inf, inf, 0, -1e300, 1e-300, -0.5, 180.25},  // every byte
  };
  std::vector<fw::Instance*> all;
  for (int i = 0; i < 200; ++i) all.push_back(rt.get<fw::Instance>(rt.instance_create_depth(0, 0, 0, obj_sorted::objectIndex())));
  std::mt19937 rng(7);
  for (const std::vector<double>& set : sets) {
    for (fw::Instance* in : all) in->depth = set[std::uniform_int_distribution<std::size_t>(0, set.size() - 1)(rng)];
    drawn().clear();
    const std::vector<InstanceId> want = expectedOrder();
    rt.runFrame();
    EXPECT_EQ(drawn(), want) << "depths from " << set.front() << " (" << set.size() << " values)";
  }
}

// Draws and ends its draw, with no interface events: the interface order holds only the
// obj_sorted instances, and the draw end pass calls these alone.
std::vector<InstanceId>& drawnEnd() {
  static std::vector<InstanceId> d;
  return d;
}
class obj_plainsorted : public fw::Instance {
  FW_OBJECT(obj_plainsorted, Instance)
 public:
  void draw() override { drawn().push_back(id()); }
  void drawEnd() override { drawnEnd().push_back(id()); }
};

// Large scenes, where most of each frame's moves are sorted at once, over depths whose keys
// differ in few bits or in all of them: NaN (drawn as 0), both zeros, infinities, the
// smallest and largest numbers, quarters and whole numbers of both signs. Slots of the dead
// are taken by new instances, often at the depth the dead one had. Each frame's draw, draw
// end and interface orders must equal a stable sort of the drawable instances.
TEST_F(InstanceLoopTest, LargeScenesWithUnusualDepthsMatchAStableSort) {
  fw::objects().add<obj_plainsorted>();
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double depths[] = {nan, -0.0, 0, inf, -inf, 5e-324, -5e-324, 1e300, -1e300, 0.25, -0.25, -180, 179.75, 3, -3, 1000};
  std::mt19937 rng(2024);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // Early frames draw from all the depths; later ones from a few nearby quarters (the keys
  // then differ in only their high bits) or from the first four (mostly zeros and NaN).
  int from = 0, count = 16;
  auto depth = [&] { return depths[from + pick(count)]; };
  std::vector<InstanceId> ids;
  auto make = [&] {
    const int object = pick(3) ? obj_sorted::objectIndex() : obj_plainsorted::objectIndex();
    ids.push_back(rt.instance_create_depth(0, 0, depth(), object));
  };
  for (int i = 0; i < 3000; ++i) make();
  auto placed = [](const fw::Instance* in) { return std::isnan(in->depth) ? 0.0 : in->depth; };
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 20) from = 9, count = 2;
    if (frame == 40) from = 0, count = 4;
    for (InstanceId id : ids) {
      fw::Instance* in = rt.findAny(id);
      const int roll = pick(100);
      if (roll < 60) {
        in->depth = depth();
      } else if (roll < 63) {
        rt.destroy(id);
        make();  // takes a slot freed at an earlier frame's end, when there is one
      } else if (roll < 65) {
        in->visible = !in->visible;
      } else if (roll < 66) {
        in->active() ? rt.deactivate(id) : rt.activate(id);
      }
    }
    std::erase_if(ids, [&](InstanceId id) { return !rt.findAny(id); });
    std::vector<const fw::Instance*> live = rt.liveInstances();
    std::erase_if(live, [](const fw::Instance* in) { return !in->active() || !in->visible; });
    std::stable_sort(live.begin(), live.end(),
                     [&](const fw::Instance* a, const fw::Instance* b) { return placed(a) > placed(b); });
    std::vector<InstanceId> want, wantEnd, wantGui;
    for (const fw::Instance* in : live) {
      want.push_back(in->id());
      (in->object_index() == obj_sorted::objectIndex() ? wantGui : wantEnd).push_back(in->id());
    }
    drawn().clear();
    drawnEnd().clear();
    drawnGui().clear();
    rt.runFrame();
    ASSERT_EQ(drawn(), want) << "frame " << frame;
    ASSERT_EQ(drawnEnd(), wantEnd) << "frame " << frame;
    ASSERT_EQ(drawnGui(), wantGui) << "frame " << frame;
  }
}

// A slot freed by a death is taken by the next instance made; made at the dead one's depth,
// it is still a new instance to the order, drawn after the older ones of that depth.
TEST_F(InstanceLoopTest, AnInstanceInADeadOnesSlotAtItsDepthIsPlacedAnew) {
  const InstanceId first = rt.instance_create_depth(0, 0, 5, obj_sorted::objectIndex());
  const InstanceId second = rt.instance_create_depth(0, 0, 5, obj_sorted::objectIndex());
  rt.runFrame();
  rt.destroy(first);
  rt.runFrame();
  const InstanceId third = rt.instance_create_depth(0, 0, 5, obj_sorted::objectIndex());
  ASSERT_EQ(third.slot(), first.slot());
  drawn().clear();
  drawnGui().clear();
  rt.runFrame();
  EXPECT_EQ(drawn(), (std::vector<InstanceId>{second, third}));
  EXPECT_EQ(drawnGui(), (std::vector<InstanceId>{second, third}));
}

// Instances destroyed during the draw pass are skipped when their turn comes; ones made
// during it wait for the next frame.
class obj_drawkiller : public fw::Instance {
  FW_OBJECT(obj_drawkiller, Instance)
 public:
  InstanceId victim;
  void draw() override {
    drawn().push_back(id());
    runtime().destroy(victim);
    runtime().instance_create_depth(0, 0, -100, obj_sorted::objectIndex());
  }
};

TEST_F(InstanceLoopTest, DestructionAndCreationDuringTheDrawPass) {
  fw::objects().add<obj_drawkiller>();
  auto* killer = rt.get<obj_drawkiller>(rt.instance_create_depth(0, 0, 10, obj_drawkiller::objectIndex()));
  InstanceId victim = rt.instance_create_depth(0, 0, 0, obj_sorted::objectIndex());
  killer->victim = victim;
  rt.runDraw();
  EXPECT_EQ(drawn(), std::vector<InstanceId>{killer->id()});
  rt.endFrame();
  EXPECT_EQ(rt.instanceCount(), 2u);
  drawn().clear();
  killer->victim = fw::kNoInstance;
  rt.runDraw();
  ASSERT_EQ(drawn().size(), 2u);  // the killer, then the one it made last frame
  EXPECT_EQ(drawn()[0], killer->id());
  EXPECT_FALSE(drawn()[1] == victim);
}

// Deactivation during the draw pass: one deactivated before its turn is skipped; one
// deactivated and activated again before its turn is drawn, as if nothing had happened.
class obj_drawsleeper : public fw::Instance {
  FW_OBJECT(obj_drawsleeper, Instance)
 public:
  InstanceId sleeper, napper;
  void draw() override {
    drawn().push_back(id());
    runtime().deactivate(sleeper);
    runtime().deactivate(napper);
    runtime().activate(napper);
  }
};

TEST_F(InstanceLoopTest, DeactivationDuringTheDrawPass) {
  fw::objects().add<obj_drawsleeper>();
  auto* s = rt.get<obj_drawsleeper>(rt.instance_create_depth(0, 0, 10, obj_drawsleeper::objectIndex()));
  const InstanceId sleeper = rt.instance_create_depth(0, 0, 0, obj_sorted::objectIndex());
  const InstanceId napper = rt.instance_create_depth(0, 0, -5, obj_sorted::objectIndex());
  s->sleeper = sleeper;
  s->napper = napper;
  rt.runDraw();
  EXPECT_EQ(drawn(), (std::vector<InstanceId>{s->id(), napper}));
  rt.runDrawGui();  // only obj_sorted has an interface draw: the sleeper sleeps there too
  EXPECT_EQ(drawnGui(), std::vector<InstanceId>{napper});
  rt.endFrame();
  drawn().clear();
  s->sleeper = s->napper = fw::kNoInstance;
  rt.activate(sleeper);
  rt.runDraw();
  EXPECT_EQ(drawn(), (std::vector<InstanceId>{s->id(), sleeper, napper}));
}

}  // namespace

namespace {

// Makes layers while drawing: the layer list grows under the draw pass.
class obj_layermaker : public fw::Instance {
  FW_OBJECT(obj_layermaker, Instance)
 public:
  void draw() override {
    for (int i = 0; i < 64; ++i) runtime().layer_create(0, "Made" + std::to_string(i));
    trace().push_back("maker");
  }
};

TEST_F(InstanceLoopTest, LayersMadeDuringTheDrawPassLeaveItsLayersIntact) {
  fw::objects().add<obj_layermaker>();
  fw::LayerDef ground;
  ground.type = fw::LayerType::Tiles;
  ground.name = "Ground";
  ground.depth = -50;  // drawn after the maker
  fw::RoomDef d = room("room_maker");
  d.layers.push_back(ground);
  rt.room_goto(rt.addRoom(d));
  rt.endFrame();
  rt.instance_create_depth(0, 0, 0, obj_layermaker::objectIndex());
  rt.drawLayerHook = [](const fw::Layer& l) { trace().push_back("L" + l.def.name); };
  trace().clear();
  rt.runDraw();
  EXPECT_EQ(trace(), (std::vector<std::string>{"maker", "LGround"}));
}

}  // namespace

namespace {

// ---- the timeline, alarm and animation passes visit only instances that have one --------
//
// A model of a pass over every instance (creation order, each checked when reached) runs
// beside the runtime through random scenes: timelines, alarms and sprites switched on and off
// between frames and by the visited instances themselves (on older and younger ones),
// deaths, deactivation, and instances made by a visit (not visited until the next frame).
// Each frame, the instances the runtime's pass served must be the model's, in its order.

enum class Watch { Timeline, Sprite, Alarm };
enum class Act { None, Set, Clear, Destroy, Create };

std::vector<InstanceId>& served() {
  static std::vector<InstanceId> s;
  return s;
}

class obj_watched : public fw::Instance {
  FW_OBJECT(obj_watched, Instance)
 public:
  static inline Watch kind = Watch::Timeline;
  static inline int timelineIndex = -1, spriteIndex = -1;
  static inline bool preset = false;  // the next one made has its timeline or sprite at once
  obj_watched() {
    if (preset) turn(*this, true);
  }
  static void turn(fw::Instance& in, bool on) {
    if (kind == Watch::Alarm) {
      in.alarm[0] = on ? 1 : -1;  // rings at the next alarm pass
      return;
    }
    if (kind == Watch::Sprite) {
      in.sprite_index = on ? spriteIndex : -1;
      in.image_index = 0;
      return;
    }
    in.timeline_index = on ? timelineIndex : -1;
    in.timeline_running = true;
    in.timeline_loop = true;
    in.timeline_position = 0;
  }
  void serve() {
    served().push_back(id());
    fw::Instance* t = runtime().findAny(target);
    switch (act) {
      case Act::Set:
      case Act::Clear:
        if (t) turn(*t, act == Act::Set);
        break;
      case Act::Destroy:
        if (t) runtime().destroy(t->id());
        break;
      case Act::Create:  // once
        preset = true;
        runtime().instance_create_depth(0, 0, 0, objectIndex());
        preset = false;
        act = Act::None;
        break;
      case Act::None:
        break;
    }
  }
  void animationEnd() override { serve(); }  // one frame at 60 fps: every step
  void alarmEvent(int) override {
    alarm[0] = 1;  // rings every step until someone clears it (itself too, by serving)
    serve();
  }
  Act act = Act::None;
  InstanceId target;
};

struct Model {
  InstanceId id;
  bool alive = true, active = true, has = false;
  Act act = Act::None;
  std::size_t target = 0;
};

class WatchedPasses : public InstanceLoopTest, public ::testing::WithParamInterface<Watch> {};

TEST_P(WatchedPasses, ServeExactlyWhatAPassOverEveryInstanceWould) {
  fw::objects().add<obj_watched>();
  obj_watched::kind = GetParam();
  fw::Timeline tl;
  tl.name = "tl_watched";
  tl.moments[0] = [](fw::Instance& in) { static_cast<obj_watched&>(in).serve(); };
  obj_watched::timelineIndex = rt.addTimeline(tl);
  fw::SpriteMeta m;
  m.name = "spr_watched";
  m.frames = 1;
  m.fps = 60;
  obj_watched::spriteIndex = fw::assets().addSprite(m);

  std::mt19937 rng(777);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::vector<Model> model;
  std::unordered_set<std::int64_t> known;
  auto make = [&](bool preset) {
    obj_watched::preset = preset;
    const InstanceId id = rt.instance_create_depth(0, 0, 0, obj_watched::objectIndex());
    obj_watched::preset = false;
    model.push_back({id, true, true, preset});
    known.insert(id.v);
  };
  // Each one's act when served, on a random other (older or younger, often near).
  auto arm = [&](std::size_t at) {
    Model& who = model[at];
    who.act = static_cast<Act>(pick(5));
    const int span = static_cast<int>(model.size());
    who.target = static_cast<std::size_t>(std::clamp(static_cast<int>(at) + pick(17) - 8, 0, span - 1));
    auto* in = rt.get<obj_watched>(who.id);
    in->act = who.act;
    in->target = model[who.target].id;
  };
  for (int i = 0; i < 60; ++i) make(pick(2) == 0);
  for (std::size_t i = 0; i < model.size(); ++i) arm(i);

  int servedInAll = 0;
  for (int frame = 0; frame < 300; ++frame) {
    for (int op = 0; op < 6; ++op) {
      const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(model.size())));
      Model& who = model[at];
      fw::Instance* in = rt.findAny(who.id);
      switch (pick(5)) {
        case 0:
          make(pick(2) == 0);
          arm(model.size() - 1);
          break;
        case 1:
          if (in && pick(3) == 0) {
            rt.destroy(who.id);
            who.alive = false;
          }
          break;
        case 2:
          if (in) {
            who.active = !who.active;
            who.active ? rt.activate(who.id) : rt.deactivate(who.id);
          }
          break;
        default:
          if (in) {
            who.has = !who.has;
            obj_watched::turn(*in, who.has);
          }
      }
    }
    // The model's pass: every instance made before it, in creation order, checked when reached.
    std::vector<InstanceId> want;
    const std::size_t before = model.size();
    std::size_t made = 0;
    for (std::size_t i = 0; i < before; ++i) {
      Model& who = model[i];
      if (!who.alive || !who.active || !who.has) continue;
      want.push_back(who.id);
      Model& t = model[who.target];
      if (who.act == Act::Set && t.alive) t.has = true;
      if (who.act == Act::Clear && t.alive) t.has = false;
      if (who.act == Act::Destroy) t.alive = false;
      if (who.act == Act::Create) {
        ++made;
        who.act = Act::None;
      }
    }
    served().clear();
    rt.runFrame();
    ASSERT_EQ(served(), want) << "frame " << frame;
    servedInAll += static_cast<int>(want.size());
    // Instances the visits made: the live ones the model does not know, in creation order.
    std::vector<InstanceId> fresh;
    for (const fw::Instance* in : rt.liveInstances())
      if (!known.contains(in->id().v)) fresh.push_back(in->id());
    ASSERT_EQ(fresh.size(), made);
    for (InstanceId id : fresh) {
      model.push_back({id, true, true, true});
      known.insert(id.v);
      arm(model.size() - 1);
    }
    for (Model& who : model)
      if (who.alive && !rt.findAny(who.id)) who.alive = false;  // made and destroyed in one pass
  }
  EXPECT_GT(servedInAll, 1000);  // the scenes kept the passes busy
}

INSTANTIATE_TEST_SUITE_P(Kinds, WatchedPasses, ::testing::Values(Watch::Timeline, Watch::Sprite, Watch::Alarm),
                         [](const ::testing::TestParamInfo<Watch>& i) {
                           return std::string(i.param == Watch::Timeline ? "Timeline"
                                              : i.param == Watch::Sprite ? "Sprite"
                                                                         : "Alarm");
                         });

}  // namespace
