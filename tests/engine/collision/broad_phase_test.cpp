// The collision index against a walk of every instance: the same answers (same instance, same
// order, same ties) over many seeded scenes that move, turn, scale, hide and destroy
// instances between queries, and ask from inside event passes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "collision_world.hpp"
#include "engine/collision/broad_phase.hpp"
#include "engine/collision/instance_query.hpp"

namespace {

using namespace ctest;
using fw::Instance;
using fw::InstanceId;
using fw::collision::Box;
using fw::collision::Circle;
using fw::collision::InstanceQuery;
using fw::collision::Segment;
using fw::collision::Shape;
using fw::collision::Target;
using fw::collision::Vec2;
using Ids = std::vector<InstanceId>;

constexpr int kFieldW = 640, kFieldH = 360;

class BroadPhaseTest : public CollisionWorld {
 protected:
  void SetUp() override {
    CollisionWorld::SetUp();
    // A room of many cells, so that boxes spread over the grid and past its edges.
    fw::RoomDef d;
    d.name = "room_field";
    d.width = kFieldW;
    d.height = kFieldH;
    fw::LayerDef instances;
    instances.name = "Instances";
    d.layers.push_back(instances);
    rt.room_goto(rt.addRoom(d));
    rt.endFrame();
    ASSERT_EQ(rt.room_width(), kFieldW);
  }

  InstanceQuery grid() { return InstanceQuery(rt, InstanceQuery::Search::Grid); }
  InstanceQuery scan() { return InstanceQuery(rt, InstanceQuery::Search::Scan); }
};

// One seeded scene: instances made, changed and queried at random.
class Scene {
 public:
  Scene(fw::Runtime& rt, unsigned seed, std::vector<int> sprites)
      : rt_(rt), rng_(seed), sprites_(std::move(sprites)) {}

  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return real(0, 1) < p; }

  // A position mostly in the room, sometimes past its edges.
  double coord(int size) { return chance(0.1) ? real(-200, size + 200) : real(0, size); }

  void dress(Instance& in) {
    in.sprite_index = chance(0.05) ? -1 : sprites_[static_cast<std::size_t>(pick(static_cast<int>(sprites_.size())))];
    in.mask_index = chance(0.8) ? -1 : chance(0.8) ? sprites_[static_cast<std::size_t>(pick(static_cast<int>(sprites_.size())))] : 999;
    const double scales[] = {1, 1, 1, 2, 0.5, -1, -2.5, 0, 12, 40};
    in.image_xscale = scales[pick(10)];
    in.image_yscale = chance(0.7) ? in.image_xscale.get() : scales[pick(10)];
    const double angles[] = {0, 0, 0, 90, 180, 270, 45, 30, -15};
    in.image_angle = chance(0.2) ? real(0, 360) : angles[pick(9)];
    in.image_index = pick(3);
  }

  void make() {
    const double x = coord(kFieldW), y = coord(kFieldH);
    Instance* in = nullptr;
    switch (pick(3)) {
      case 0: in = rt_.create<obj_wall>(x, y); break;
      case 1: in = rt_.create<par_block>(x, y); break;
      default: in = rt_.create<obj_crate>(x, y); break;
    }
    dress(*in);
  }

  Instance* any() {
    const std::vector<const Instance*> live = rt_.liveInstances();
    if (live.empty()) return nullptr;
    return const_cast<Instance*>(live[static_cast<std::size_t>(pick(static_cast<int>(live.size())))]);
  }

  // One change to the scene, of the kinds game code makes between two queries.
  void change() {
    Instance* in = any();
    if (!in) return make();
    switch (pick(10)) {
      case 0: in->x = coord(kFieldW); in->y = coord(kFieldH); break;   // a jump across the room
      case 8: in->y = chance(0.2) ? std::numeric_limits<double>::quiet_NaN() : coord(kFieldH); break;
      case 1: in->x += real(-6, 6); in->y -= real(-6, 6); break;        // a step
      case 2: dress(*in); break;
      case 3: in->image_angle += 37; break;
      case 4: in->setVar("x", fw::Value(coord(kFieldW))); break;      // by name, as scripts do
      case 5: rt_.deactivate(in->id()); break;
      case 6: rt_.activateAll(); break;
      case 7: rt_.destroy(in->id()); break;
      default: make(); break;
    }
  }

  Target target() {
    switch (pick(7)) {
      case 0: return parObj();
      case 1: return wallObj();
      case 2: return crateObj();
      case 3: return fw::collision::kEveryObject;
      case 4: if (Instance* in = any()) return in->id(); return fw::noone;
      case 5: return chance(0.5) ? -2 : 9999;
      default: return parObj();
    }
  }

  // A probe and the point its list is ordered from.
  Shape probe(Vec2& from) {
    const Vec2 a{coord(kFieldW), coord(kFieldH)};
    const double reach = chance(0.1) ? real(100, 900) : real(0, 40);
    switch (pick(4)) {
      case 0: from = a; return a;
      case 1: {
        const Box b = fw::collision::boxFromCorners(a, {a.x + real(-reach, reach), a.y + real(-reach, reach)});
        from = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        return b;
      }
      case 2: from = a; return Circle{a, chance(0.05) ? -1.0 : reach};
      default: from = a; return Segment{a, {a.x + real(-reach, reach), a.y + real(-reach, reach)}};
    }
  }

  // Asks the same questions of the index and of the walk.
  void compare(const std::string& where) {
    Vec2 from;
    const Shape p = probe(from);
    const Target tg = target();
    const fw::collision::QueryOptions opt{chance(0.6), chance(0.3) ? any() : nullptr};
    InstanceQuery g = InstanceQuery(rt_, InstanceQuery::Search::Grid);
    InstanceQuery s = InstanceQuery(rt_, InstanceQuery::Search::Scan);
    ASSERT_EQ(g.first(p, tg, opt), s.first(p, tg, opt)) << where << " first";
    ASSERT_EQ(g.all(p, tg, opt, from), s.all(p, tg, opt, from)) << where << " nearest first";
    ASSERT_EQ(g.all(p, tg, opt), s.all(p, tg, opt)) << where << " creation order";
    if (Instance* self = any()) {
      const double x = coord(kFieldW), y = coord(kFieldH);
      ASSERT_EQ(g.firstAt(*self, x, y, tg), s.firstAt(*self, x, y, tg)) << where << " place";
      ASSERT_EQ(g.allAt(*self, x, y, tg, true), s.allAt(*self, x, y, tg, true)) << where << " place list";
      ASSERT_EQ(g.allAt(*self, self->x, self->y, tg, false), s.allAt(*self, self->x, self->y, tg, false))
          << where << " place list where it stands";
    }
    hits_ += !s.all(p, tg, opt).empty();
  }

  int hits() const { return hits_; }

 private:
  fw::Runtime& rt_;
  std::mt19937 rng_;
  std::vector<int> sprites_;
  int hits_ = 0;
};

TEST_F(BroadPhaseTest, AnswersAsAWalkOfEveryInstanceDoes) {
  const std::vector<int> sprites = {block, centred, thin, empty, ring, sides};
  int hits = 0, asked = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Scene scene(rt, seed, sprites);
    const int count = 20 + scene.pick(150);
    for (int i = 0; i < count; ++i) scene.make();
    for (int q = 0; q < 40; ++q) {
      const std::string where = "seed " + std::to_string(seed) + " query " + std::to_string(q);
      for (int c = scene.pick(4); c > 0; --c) scene.change();
      ASSERT_NO_FATAL_FAILURE(scene.compare(where));
      ++asked;
    }
    // Inside an event pass: changes and destructions made by the pass's own instances, with
    // the destroyed ones still in the runtime's lists until the pass ends.
    int inPass = 0;
    rt.with(parObj(), [&](Instance&) {
      if (inPass++ >= 10) return;
      scene.change();
      scene.compare("seed " + std::to_string(seed) + " in a pass");
    });
    if (HasFatalFailure()) return;
    // A sprite's facts change under the index: its origin moves every box drawn with it.
    if (seed % 5 == 0) {
      fw::SpriteMeta m = *fw::assets().sprite(centred);
      m.xorigin = m.yorigin = m.xorigin == 8 ? 0 : 8;
      fw::assets().addSprite(m);
      for (int q = 0; q < 20; ++q)
        ASSERT_NO_FATAL_FAILURE(scene.compare("seed " + std::to_string(seed) + " after a sprite change"));
    }
    hits += scene.hits();
    rt.activateAll();
    rt.destroyObject(fw::collision::kEveryObject);
  }
  // The scenes are crowded enough that most questions meet something.
  EXPECT_GT(hits, asked / 3);
}

TEST_F(BroadPhaseTest, SeesEveryMoveAtOnce) {
  // A crate far away, brought next to the probe between two queries of the same frame.
  auto* far = place<obj_crate>(600, 300, block);
  auto* near = place<obj_crate>(100, 100, block);
  EXPECT_EQ(grid().first(Vec2{110, 110}, crateObj()), near->id());
  EXPECT_EQ(grid().first(Vec2{605, 305}, crateObj()), far->id());
  far->x = 95;
  far->y = 95;
  EXPECT_EQ(grid().first(Vec2{605, 305}, crateObj()), fw::kNoInstance);
  EXPECT_EQ(grid().all(Vec2{110, 108}, crateObj(), {}, Vec2{110, 108}), (Ids{near->id(), far->id()}));
  // A new mask, a scale and a turn move the box as well.
  near->image_xscale = 20;  // [100, 419]
  EXPECT_EQ(grid().first(Vec2{400, 105}, crateObj()), near->id());
  near->mask_index = thin;  // [100, 179] x [100, 101]
  EXPECT_EQ(grid().first(Vec2{170, 105}, crateObj()), fw::kNoInstance);
  EXPECT_EQ(grid().first(Vec2{170, 101}, crateObj()), near->id());
  near->image_angle = 90;   // down the left side: [100, 101] x [20, 99]
  EXPECT_EQ(grid().first(Vec2{100, 30}, crateObj()), near->id());
}

TEST_F(BroadPhaseTest, ADestroyedInstanceIsNeverVisitedAfterItsMemoryGoes) {
  auto* a = place<obj_crate>(10, 10, block);
  const InstanceId b = place<obj_crate>(12, 12, block)->id();
  EXPECT_EQ(grid().all(Vec2{14, 14}, crateObj(), {}), (Ids{a->id(), b}));
  rt.destroy(a->id());  // outside a pass: freed at once
  EXPECT_EQ(grid().all(Vec2{14, 14}, crateObj(), {}), (Ids{b}));
  // Its slot taken by a newer instance, which comes after b in creation order.
  const InstanceId c = place<obj_crate>(14, 14, block)->id();
  EXPECT_EQ(grid().all(Vec2{14, 14}, crateObj(), {}), (Ids{b, c}));
}

TEST_F(BroadPhaseTest, AVisitorThatMovesOrMakesInstancesSeesThemAsAWalkWould) {
  auto* a = place<obj_crate>(10, 10, block);
  auto* b = place<obj_crate>(300, 300, block);
  auto* c = place<obj_crate>(12, 12, block);
  std::vector<InstanceId> seen;
  fw::collision::BroadPhase::of(rt).visit(Box{0, 0, 30, 30}, crateObj(), nullptr, [&](Instance& in, const Box&) {
    seen.push_back(in.id());
    if (&in == a) {
      b->x = 5;  // brought into reach: later in creation order, so still to come
      b->y = 5;
      c->x = 500;  // taken out of reach before its turn
      place<obj_crate>(0, 0, block);  // made during the walk: not visited
    }
    return true;
  });
  EXPECT_EQ(seen, (Ids{a->id(), b->id()}));
}

}  // namespace
