// The metronome keeps its ticks on the grid of whole beats from its start, one tick a step at
// most, each a frame after its due time; a bar starts every time_signature beats.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/object.hpp"
#include "game/minigames/metronome/oMetronome.hpp"
#include "tests/support/game_world.hpp"

namespace g = fw::game;

namespace {

struct Tick {
  int event;    // 0 bar, 1 beat
  double at;    // milliseconds since the metronome started
};

std::vector<Tick>* heard = nullptr;
double startedAt = 0;

class obj_test_activator : public fw::Instance {
  FW_OBJECT(obj_test_activator, fw::Instance)
 public:
  void userEvent(int n) override {
    if (heard) heard->push_back({n, runtime().current_time() - startedAt});
  }
};

class Metronome : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    fw::objects().add<obj_test_activator>();
    addRoom("room_beat");
    ASSERT_TRUE(rt.start(room("room_beat")));
    anchor = rt.create<g::oEmpty>(10, 20, "Instances");
    heard = &ticks;
  }
  void TearDown() override {
    heard = nullptr;
    GameWorld::TearDown();
  }
  g::oMetronome* start(double bpm, int meter) {
    startedAt = rt.current_time();
    return g::start_metronome_mute(*anchor, bpm, meter, "obj_test_activator");
  }
  // A real-time clock the test moves by hand, with frames of chosen lengths.
  void realTime() {
    rt.setFixedStep(false);
    rt.setClockMillis([this] { return clock; });
  }
  void frameOf(double ms) {
    clock += ms;
    rt.setFrameMicros(ms * 1000);
    rt.runFrame();
  }
  fw::Instance* anchor = nullptr;
  std::vector<Tick> ticks;
  double clock = 0;
};

struct GridCase {
  const char* name;
  double bpm;
  int meter;
  double beatMs;
};

class Grid : public Metronome, public ::testing::WithParamInterface<GridCase> {};

// A bar inside the creation; then every beat in the first step at or past its due time plus
// one frame, bars every `meter` beats.
TEST_P(Grid, TicksFallAFrameAfterTheirDueTimes) {
  const GridCase& c = GetParam();
  g::oMetronome* m = start(c.bpm, c.meter);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 10);
  EXPECT_EQ(m->y, 20);
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0].event, 0);
  EXPECT_EQ(ticks[0].at, 0);
  frames(static_cast<int>(c.beatMs * 9 / (1000.0 / 60)) + 2);
  ASSERT_GE(ticks.size(), 10u);
  const double frameMs = 1000.0 / 60;
  for (std::size_t k = 1; k < 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ticks[k].event, k % static_cast<std::size_t>(c.meter) == 0 ? 0 : 1);
    const double due = k * c.beatMs + frameMs;
    EXPECT_GE(ticks[k].at, due - 1e-6);
    EXPECT_LT(ticks[k].at, due + frameMs);
  }
}

INSTANTIATE_TEST_SUITE_P(Tempos, Grid,
                         ::testing::Values(GridCase{"bpm120_four", 120, 4, 500},
                                           GridCase{"bpm191_three", 191, 3, 60000.0 / 191}),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame of a whole second covers three beats at 191: they follow one a step, none lost or
// doubled, and the later ticks keep their grid times.
TEST_F(Metronome, MissedTicksFollowOneAStepAfterALongFrame) {
  realTime();
  start(191, 3);
  const double beat = 60000.0 / 191;
  for (int i = 0; i < 10; ++i) frameOf(1000.0 / 60);
  const std::size_t before = ticks.size();
  frameOf(1000);
  EXPECT_EQ(ticks.size(), before) << "the second's own frame length holds the tick back";
  frameOf(1000.0 / 60);
  frameOf(1000.0 / 60);
  frameOf(1000.0 / 60);
  EXPECT_EQ(ticks.size(), before + 3) << "one a step";
  for (int i = 0; i < 60; ++i) frameOf(1000.0 / 60);
  // Every due time passed (one frame back) has had its tick, each once, in order.
  const double now = clock - startedAt;
  const std::size_t due = static_cast<std::size_t>((now - 1000.0 / 60) / beat) + 1;
  ASSERT_EQ(ticks.size(), due);
  for (std::size_t k = 1; k < ticks.size(); ++k) {
    EXPECT_EQ(ticks[k].event, k % 3 == 0 ? 0 : 1) << k;
    EXPECT_GE(ticks[k].at, k * beat) << k;
  }
  EXPECT_LT(ticks.back().at, (ticks.size() - 1) * beat + 2 * 1000.0 / 60) << "caught up with the grid";
}

// Destroying the metronome takes its activator with it; nothing is sent afterwards.
TEST_F(Metronome, DestroyingItEndsTheActivator) {
  g::oMetronome* m = start(120, 4);
  const fw::InstanceId activator = m->activator;
  EXPECT_TRUE(rt.exists(activator));
  rt.destroy(m->id());
  EXPECT_FALSE(rt.exists(activator));
  const std::size_t before = ticks.size();
  frames(120);
  EXPECT_EQ(ticks.size(), before);
}

// A bar of one beat: every tick starts a bar.
TEST_F(Metronome, OneBeatABarSendsABarEveryTick) {
  start(240, 1);
  frames(60);
  ASSERT_GE(ticks.size(), 4u);
  for (const Tick& t : ticks) EXPECT_EQ(t.event, 0);
}

// The spawner's placeholder is gone and the metronome carries its id.
TEST_F(Metronome, TheSpawnerLeavesOnlyTheMetronome) {
  const int before = rt.count<g::oEmpty>();
  g::oMetronome* m = start(120, 4);
  EXPECT_EQ(rt.count<g::oEmpty>(), before);
  EXPECT_NE(m->original_id, fw::kNoInstance);
  EXPECT_EQ(m->bpm_ms, 500);
  EXPECT_EQ(m->beat, 2);
  EXPECT_EQ(rt.count<g::oMetronomeMute>(), 1);
}

}  // namespace
