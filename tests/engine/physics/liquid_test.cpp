/*
 * Exercises the liquid on its own for ids, groups and listing, and inside a stepped world for
 * settling, buoyancy, colour mixing and repeatability. The world scenes share one pattern: build a
 * world and a cup, pour drops or fill a group, step a fixed number of frames, then read positions
 * by index or details by id. Levels are measured only after further steps, because the liquid
 * needs time to come to rest. y grows downwards, so the surface is the smallest y.
 */
#include "engine/physics/liquid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/world.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace fw::physics {
namespace {

using testing::addCup;
using testing::drinkSettings;
using testing::run;

ParticleDef drop(float x, float y, int category = 1, std::uint32_t flags = kColourMixing) {
  ParticleDef d;
  d.position = {x, y};
  // 5 / 0.03125 is 160, downwards, so a poured drop is already falling when it is made.
  d.velocity = {0, 5 / 0.03125f};
  d.category = category;
  d.flags = flags;
  return d;
}

TEST(LiquidIds, DeletedIdsAnswerNothingAndLiveIdsStayTheirs) {
  Liquid l;
  ParticleId a = l.create(drop(1, 1, 1)), b = l.create(drop(2, 2, 2)), c = l.create(drop(3, 3, 3));
  ASSERT_TRUE(l.destroy(a));  // c's record moves into a's place
  ParticleInfo info;
  EXPECT_FALSE(l.read(a, info));
  EXPECT_FALSE(l.destroy(a));
  // An index would now point elsewhere, but c's id must follow its record to the new place.
  ASSERT_TRUE(l.read(c, info));
  EXPECT_EQ(info.category, 3);
  EXPECT_FLOAT_EQ(info.position.x, 3);
  ASSERT_TRUE(l.read(b, info));
  EXPECT_EQ(info.category, 2);
  ParticleId d = l.create(drop(4, 4, 4));  // reuses a's slot
  EXPECT_EQ(d.slot(), a.slot());
  EXPECT_FALSE(d == a);
  EXPECT_FALSE(l.read(a, info));
  EXPECT_FALSE(l.read(ParticleId(), info));        // none
  EXPECT_FALSE(l.read(ParticleId(123456789), info));  // never made
  EXPECT_EQ(l.count(), 3u);
  l.clear();
  EXPECT_FALSE(l.read(b, info));
  EXPECT_EQ(l.count(), 0u);
}

TEST(LiquidGroups, BoxAndCircleFillALatticeListedByKindAndCategory) {
  Liquid l;
  GroupDef box;
  box.centre = {50, 50};
  box.halfWidth = 20;
  box.halfHeight = 10;
  box.flags = kSpring;
  box.category = 99;
  box.solid = true;
  // From side to side 40 / 4.5 = 8.9 leaves room for 9 columns, and 20 / 4.5 = 4.4 for 5 rows,
  // counting the one at the start.
  auto made = l.createGroup(box);
  // Lattice 4.5 px apart: 9 columns by 5 rows.
  EXPECT_EQ(made.size(), 45u);
  GroupDef circle;
  circle.shape = GroupDef::Shape::Circle;
  circle.centre = {0, 0};
  circle.radius = 9;
  circle.flags = kColourMixing;
  circle.category = 1;
  auto round = l.createGroup(circle);
  EXPECT_GT(round.size(), 9u);
  std::vector<std::uint32_t> idx;
  l.collect(kSpring, 99, idx);
  EXPECT_EQ(idx.size(), 45u);
  // idx still holds the 45 from before, so collect must empty it first. Kind and category must
  // both match: the last pairing, of one group's kind with the other's category, lists nothing.
  l.collect(kColourMixing, 1, idx);
  EXPECT_EQ(idx.size(), round.size());
  l.collect(kColourMixing, 99, idx);
  EXPECT_TRUE(idx.empty());
  GroupDef nothing;  // no size
  EXPECT_TRUE(l.createGroup(nothing).empty());
}

TEST(LiquidInCup, AStreamSettlesToALevelAndStaysInTheCup) {
  World w(drinkSettings());
  addCup(w, {80, 100}, 30, 60);
  Liquid& l = w.liquid();
  const int poured = 300;
  for (int i = 0; i < poured; ++i) {
    // x runs from 75 to 85 in turn, a narrow stream rather than a single column, with one drop a
    // frame.
    l.create(drop(80.0f + static_cast<float>(i % 11) - 5, 40));
    w.stepFrame();
  }
  run(w, 240);
  ASSERT_EQ(l.count(), static_cast<std::size_t>(poured));
  float top = 1e9f, bottom = -1e9f, speed = 0;
  for (std::size_t i = 0; i < l.count(); ++i) {
    Vec p = l.positionAt(i);
    EXPECT_GT(p.x, 80 - 30 - 0.5f);
    EXPECT_LT(p.x, 80 + 30 + 0.5f);
    EXPECT_LT(p.y, 130 + 0.5f);  // above the bottom's top face
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
    ParticleInfo info;
    l.read(l.idAt(i), info);
    speed = std::max(speed, std::hypot(info.velocity.x, info.velocity.y));
  }
  EXPECT_LT(speed, 30);  // px/s: at rest, not sloshing
  // The drops pack closer under their weight than they were made: 300 of them stand
  // below the rim at y 70 of the 60 px deep cup.
  EXPECT_GT(top, 70);
  // The surface is level: the highest drop in the left and the right third differ little.
  float leftTop = 1e9f, rightTop = 1e9f;
  for (std::size_t i = 0; i < l.count(); ++i) {
    Vec p = l.positionAt(i);
    // The outer thirds of the 60 px inner width are 50 to 70 and 90 to 110. The slack of 6 is
    // twice the drop radius.
    if (p.x < 70) leftTop = std::min(leftTop, p.y);
    if (p.x > 90) rightTop = std::min(rightTop, p.y);
  }
  EXPECT_LT(std::fabs(leftTop - rightTop), 6);
}

struct FloatCase {
  const char* name;
  float density;
  bool sinks;
};

class ToppingInLiquid : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ToppingInLiquid, FloatsOrSinksByItsDensity) {
  World w(drinkSettings());
  addCup(w, {80, 100}, 30, 60);
  GroupDef fill;
  // Fills x 52 to 108 and y 96 to 128, just inside the walls and above the floor at 130.
  fill.centre = {80, 112};
  fill.halfWidth = 28;
  fill.halfHeight = 16;
  fill.flags = kColourMixing;
  fill.category = 1;
  w.liquid().createGroup(fill);
  run(w, 120);
  // Measured after the liquid has settled, since the ball starts 10 above this level and is judged
  // against it.
  float surface = 1e9f;
  for (std::size_t i = 0; i < w.liquid().count(); ++i) surface = std::min(surface, w.liquid().positionAt(i).y);
  BodyDef bd;
  bd.position = {80, surface - 10};
  BodyId body = w.createBody(bd);
  ShapeDef sd;
  sd.density = GetParam().density;
  w.addCircle(body, {0, 0}, 5, sd);
  run(w, 240);
  float y = w.position(body).y;
  if (GetParam().sinks) {
    EXPECT_GT(y, 120);  // near the bottom at 130
  } else {
    EXPECT_LT(y, surface + 6);  // at the surface
  }
  // Pushing the body moved the liquid too: no drop is inside it.
  Vec c = w.position(body);
  for (std::size_t i = 0; i < w.liquid().count(); ++i) {
    Vec p = w.liquid().positionAt(i);
    EXPECT_GT(std::hypot(p.x - c.x, p.y - c.y), 5.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Densities, ToppingInLiquid,
                         ::testing::Values(FloatCase{"light_jelly_floats", 0.2f, false},
                                           FloatCase{"heavy_pearl_sinks", 4.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LiquidColours, TouchingMixingDropsBlendAndPlainWaterKeepsItsColour) {
  for (std::uint32_t flags : {static_cast<std::uint32_t>(kColourMixing), static_cast<std::uint32_t>(kWater)}) {
    World w(drinkSettings());
    addCup(w, {80, 100}, 12, 60);
    GroupDef red, blue;
    // The cup is 24 wide inside, from 68 to 92. Red spans 69 to 79 and blue 81 to 91, so they
    // start almost touching and meet as they spread.
    red.centre = {74, 120};
    blue.centre = {86, 120};
    red.halfWidth = blue.halfWidth = 5;
    red.halfHeight = blue.halfHeight = 8;
    red.flags = blue.flags = flags;
    red.colour = {255, 0, 0, 1};
    blue.colour = {0, 0, 255, 1};
    auto reds = w.liquid().createGroup(red);
    w.liquid().createGroup(blue);
    run(w, 120);
    ParticleInfo info;
    float minRed = 255;
    for (ParticleId id : reds) {
      ASSERT_TRUE(w.liquid().read(id, info));
      // The least red of the drops is enough: with mixing, at least one must fall below 200, while
      // without it none may move from 255.
      minRed = std::min(minRed, info.colour.r);
    }
    if (flags == kColourMixing) {
      EXPECT_LT(minRed, 200);
    } else {
      EXPECT_FLOAT_EQ(minRed, 255);
    }
  }
}

TEST(LiquidDeterminism, SameCallsGiveTheSameLiquid) {
  auto simulate = [] {
    World w(drinkSettings());
    addCup(w, {80, 100}, 30, 60);
    BodyDef bd;
    bd.position = {82, 40};
    w.addCircle(w.createBody(bd), {0, 0}, 4);
    for (int i = 0; i < 120; ++i) {
      w.liquid().create(drop(80.0f + static_cast<float>((i * 7) % 11) - 5, 30));
      // Every tenth step removes the drop at index 0, then 1, up to 11, so that the effect of
      // removals is part of what must repeat. 12 of the 120 go, leaving 108.
      if (i % 10 == 9) w.liquid().destroy(w.liquid().idAt(static_cast<std::size_t>(i / 10)));
      w.stepFrame();
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < w.liquid().count(); ++i) {
      out.push_back(w.liquid().positionAt(i).x);
      out.push_back(w.liquid().positionAt(i).y);
    }
    return out;
  };
  EXPECT_EQ(simulate(), simulate());
}

}  // namespace
}  // namespace fw::physics
