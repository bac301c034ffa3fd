// The mixer: the bar's fill and drain step by step, the judgement at the windows' edges,
// the gears' tints and the production through its stages to the dropped boba, Escape, the
// dropped boba's hops, and the rows that do not read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "engine/input/devices.hpp"
#include "game/core/globals.hpp"
#include "game/production/processing/mixer_stages.hpp"
#include "game/production/processing/obj_mixer.hpp"
#include "tests/support/game_world.hpp"

namespace {

namespace g = fw::game;
using g::coreGlobal;

TEST(MixerBar, TheFillGrowsByItsSpeedUnderTheCapAndTheDrainEnds) {
  const g::MixerStage s{0.01, 0.002, 3, 0.5, 0.1, 0.2, 0.3};
  g::MixerBar bar{0, s.rateSpd, false};
  std::vector<double> steps;
  for (int i = 0; i < 100; ++i) {
    const double before = bar.rate;
    bar.fill(s, 1);
    steps.push_back(bar.rate - before);
  }
  EXPECT_NEAR(steps[0], 0.01, 1e-12);
  EXPECT_NEAR(steps[1], 0.0101, 1e-12);
  EXPECT_NEAR(steps[2], 0.0102, 1e-12);
  for (double d : steps) EXPECT_LE(d, 0.03 + 1e-12) << "never more than maxSpd percent a frame";
  EXPECT_EQ(bar.rate, 1) << "the fill stops at a full bar";
  // The drain at 60 frames a second moves by min(spd, maxSpd / 100) too.
  bar.spd = 0.05;
  bar.drain(s, 1);
  EXPECT_NEAR(bar.rate, 0.97, 1e-12);
  // A drain whose speed runs out ends at 0 instead of standing half full.
  g::MixerBar stuck{0.6, 0.0001, true};
  stuck.drain(g::MixerStage{0, 0.01, 3, 0.5, 0.1, 0.2, 0.3}, 1);
  EXPECT_EQ(stuck.rate, 0);
  EXPECT_EQ(stuck.spd, 0);
}

TEST(MixerBar, AStagePassesInsideAnyWindowWithItsEdgesLeftOut) {
  const g::MixerStage s{0.01, 0, 3, 0.5, 0.1, 0.2, 0.3};  // windows 0.45-0.55, 0.4-0.6, 0.35-0.65
  struct Case {
    double rate;
    bool pass;
  } const cases[] = {{0.5, true}, {0.36, true}, {0.35, false}, {0.65, false}, {0.6499, true}, {0.2, false}, {1, false}};
  for (const Case& c : cases) EXPECT_EQ(g::mixerPasses(s, c.rate), c.pass) << c.rate;
  // A full bar passes only when a window reaches past 1.
  EXPECT_TRUE(g::mixerPasses(g::MixerStage{0, 0, 3, 0.9, 0.1, 0.2, 0.3}, 1));
  EXPECT_FALSE(g::mixerPasses(g::MixerStage{0, 0, 3, 0.85, 0.1, 0.2, 0.3}, 1));
}

TEST(MixerDrop, ItHopsLowerEachTimeAndRollsToAStop) {
  g::obj_mixer_drop d;
  d.hspeed_ = 5;
  std::vector<double> zs;
  for (int i = 0; i < 60; ++i) {
    d.move();
    zs.push_back(d.z);
  }
  EXPECT_EQ(zs[0], 24);  // 16 + 8, then the speed falls by 2 a frame
  EXPECT_EQ(zs[1], 30);
  // Bounces: each landing sends it up slower (|v| x 0.6 - 2.8) until it rests at 0.
  int landings = 0;
  for (std::size_t i = 1; i < zs.size(); ++i) landings += zs[i - 1] < 0 || (zs[i] > 0 && zs[i - 1] <= 0);
  EXPECT_GE(landings, 1);
  EXPECT_EQ(d.z, 0);
  EXPECT_EQ(d.zspeed, 0);
  for (int i = 0; i < 100; ++i) d.move();
  EXPECT_EQ(d.hspeed_, 0) << "the roll slows by 0.08 a frame to a stop";
  EXPECT_NEAR(d.x, 5 * 63 - 0.08 * 63 * 62 / 2 + 0.04, 1.0);
}

// Gear rows: 12 and 13 fine, 14 has a stage without numbers, 15 a stage with three window
// numbers, 16 no stages at all.
const char* kCsv =
    "ID,type,sprite,rateSpd,rateAcc,maxSpd,judgmentScope\n"
    "1,1,spr_item_boba,,,,\n"
    "2,0,spr_item_bobo,,,,\n"
    "3,1,spr_item_bobo,,,,\n"
    "12,\"20,\",,,,,\n"
    "13,\"20,21\",,,,,\n"
    "14,\"22,\",,,,,\n"
    "15,\"23,\",,,,,\n"
    "16,,,,,,\n"
    "20,,,0.5,0,60,\"0.5,0.2,0.4,0.6\"\n"
    "21,,,0.5,0,60,\"0.5,0.2,0.4,0.6\"\n"
    "22,,,fast,0,60,\"0.5,0.2,0.4,0.6\"\n"
    "23,,,0.5,0,60,\"0.5,0.2,0.4\"\n";

class MixingGame : public fw::test::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    addRoom("room_parent");
    ASSERT_TRUE(rt.start(0));
    coreGlobal.Localdata = std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv(kCsv));
    coreGlobal.Delta_time = 1;
    fw::input::Devices::setCurrent(&devices);
    mixer = rt.create<g::obj_mixer>(0, 0, "Instances");
    ASSERT_NE(mixer, nullptr);
  }
  void TearDown() override {
    fw::input::Devices::setCurrent(nullptr);
    GameWorld::TearDown();
  }
  // One frame with F held or not, Escape pressed or not.
  void frame(bool f, bool escape = false) {
    devices.beginFrame();
    if (f != fHeld) {
      if (f)
        devices.keyDown(g::obj_mixer::kKeyF);
      else
        devices.keyUp(g::obj_mixer::kKeyF);
      fHeld = f;
    }
    if (escape) devices.keyDown(g::obj_mixer::kKeyEscape);
    rt.runFrame();
    if (escape) {
      devices.beginFrame();
      devices.keyUp(g::obj_mixer::kKeyEscape);
    }
  }
  std::string state() { return mixer->stateMachine()->current(); }
  std::vector<int> tints() {
    std::vector<int> out;
    for (fw::InstanceId id : mixer->gears) out.push_back(rt.get<g::obj_mixer_gear_button>(id)->colour);
    return out;
  }
  fw::input::Devices devices;
  bool fHeld = false;
  g::obj_mixer* mixer = nullptr;
};

TEST_F(MixingGame, TheTablesOfTypeOneAreListedAndAGearIsChosenThenStarted) {
  EXPECT_EQ(mixer->tables, (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(state(), "processingTableList");
  mixer->chooseTable("3");
  EXPECT_EQ(state(), "gear");
  constexpr int G = 65280, W = 16777215;
  mixer->clickGear(2);
  EXPECT_EQ(tints(), (std::vector<int>{G, G, G, W, W}));
  mixer->clickGear(4);
  EXPECT_EQ(tints(), (std::vector<int>{G, G, G, G, G})) << "another gear moves the choice";
  EXPECT_EQ(state(), "gear");
  mixer->clickGear(4);
  EXPECT_EQ(state(), "gear") << "gear 4 has no stages: no production";
  mixer->clickGear(1);
  mixer->clickGear(1);
  EXPECT_EQ(state(), "produce");
}

TEST_F(MixingGame, PassingEveryStageDropsOneBobaAndAMissRepeatsTheStage) {
  mixer->chooseTable("1");
  mixer->clickGear(1);
  mixer->clickGear(1);  // stages 20 and 21: windows up to 0.2-0.8, 0.5 a frame capped at 0.6
  ASSERT_EQ(state(), "produce");
  frame(true);  // 0.5
  frame(false);  // released at 0.5: passed
  EXPECT_EQ(mixer->times, 1);
  EXPECT_TRUE(mixer->complete);
  frame(false);  // the drain: 0.5 - 0.5
  EXPECT_EQ(mixer->rate, 0);
  EXPECT_FALSE(mixer->complete);
  EXPECT_EQ(mixer->color, 16776960) << "the second stage's colour";
  frame(true);
  frame(true);  // full: judged at 1, outside every window
  EXPECT_EQ(mixer->rate, 1);
  EXPECT_EQ(mixer->times, 1) << "a miss";
  frame(false);
  frame(false);
  EXPECT_EQ(mixer->rate, 0);
  EXPECT_EQ(mixer->spd, 0.5) << "the same stage again from its starting speed";
  frame(true);
  frame(false);
  EXPECT_EQ(mixer->times, 2);
  EXPECT_EQ(rt.count<g::obj_mixer_drop>(), 0);
  frame(false);  // every stage passed: the drop, without a drain
  EXPECT_EQ(rt.count<g::obj_mixer_drop>(), 1);
  EXPECT_EQ(state(), "gear");
  // One click on the chosen gear starts again; Escape goes back without a drop.
  mixer->clickGear(1);
  frame(true);
  frame(true, true);
  EXPECT_EQ(state(), "gear");
  EXPECT_EQ(rt.count<g::obj_mixer_drop>(), 1);
  EXPECT_TRUE(rt.exists(mixer->id())) << "the Escape that left production does not close the mixer";
  frame(false, true);
  EXPECT_FALSE(rt.exists(g::obj_mixer::objectIndex())) << "a fresh Escape in the gear state does";
}

TEST_F(MixingGame, GearAndStageRowsThatDoNotReadAreNamed) {
  struct Case {
    int gear;
    const char* row;
    const char* column;
  } const cases[] = {{2, "22", "rateSpd"}, {3, "23", "judgmentScope"}, {4, "16", "type"}};
  for (const Case& c : cases) {
    fw::log::LogCapture log;
    EXPECT_FALSE(g::mixerGear(c.gear).has_value()) << c.gear;
    int naming = 0;
    for (const std::string& line : log.lines())
      naming += line.find(std::string("row ") + c.row) != std::string::npos && line.find(c.column) != std::string::npos;
    EXPECT_GE(naming, 1) << c.row;
  }
  ASSERT_TRUE(g::mixerGear(1).has_value());
  EXPECT_EQ(g::mixerGear(1)->size(), 2u);
}

}  // namespace
