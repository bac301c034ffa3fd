// Particle systems stepped without drawing: life, motion, emitters and repeatability.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/particles.hpp"

namespace fw::particles {
namespace {

// One fixed life, in steps, with the rest left at the type's defaults, so that a test sets only
// what it measures.
ParticleType still(double life) {
  ParticleType t;
  t.lifeMin = t.lifeMax = life;
  return t;
}

TEST(Particles, ALifeOfNStepsEndsAtTheNthStep) {
  Random rng(3);
  ParticleSystem ps(rng);
  const int t = ps.addType(still(5));
  ps.create(10, 10, t, 3);
  for (int i = 0; i < 4; ++i) ps.advance();
  EXPECT_EQ(ps.count(), 3u);
  ps.advance();
  EXPECT_EQ(ps.count(), 0u);
}

TEST(Particles, LifeIsPickedFromItsRange) {
  Random rng(4);
  ParticleSystem ps(rng);
  ParticleType ty = still(0);
  ty.lifeMin = 300;
  ty.lifeMax = 450;
  const int t = ps.addType(ty);
  ps.create(0, 0, t, 500);
  // Both start outside the range of 300 to 450, so the first particle replaces them. With 500
  // picks, some must fall within 20 of either end, which picks bunched near the middle would fail.
  int lo = 1000, hi = 0;
  for (const auto& p : ps.particles()) {
    lo = std::min(lo, p.life);
    hi = std::max(hi, p.life);
  }
  EXPECT_GE(lo, 300);
  EXPECT_LE(hi, 450);
  EXPECT_LT(lo, 320);
  EXPECT_GT(hi, 430);
}

TEST(Particles, GravityGathersSpeedDownTheScreen) {
  Random rng(5);
  ParticleSystem ps(rng);
  ParticleType ty = still(100);
  ty.gravity = 0.5;
  ty.gravityDir = 270;
  const int t = ps.addType(ty);
  ps.create(0, 0, t, 1);
  ps.advance();  // +0.5
  ps.advance();  // +1.0
  ps.advance();  // +1.5
  const auto& p = ps.particles().front();
  // The order within a step shows here: speed grows before the move, giving 0.5 + 1.0 + 1.5 = 3.0.
  // Moving first would give 0 + 0.5 + 1.0 = 1.5.
  EXPECT_NEAR(p.y, 3.0, 1e-4);
  EXPECT_NEAR(p.x, 0.0, 1e-4);
}

TEST(Particles, SpeedAlongTheDirectionWithDegreesUpTheScreen) {
  Random rng(6);
  ParticleSystem ps(rng);
  ParticleType ty = still(100);
  ty.dirMin = ty.dirMax = 90;  // up
  ty.speedMin = ty.speedMax = 2;
  const int t = ps.addType(ty);
  ps.create(0, 0, t, 1);
  ps.advance();
  EXPECT_NEAR(ps.particles().front().y, -2.0, 1e-4);
}

TEST(Particles, ARectangleEmitterSpreadsUniformlyInsideIt) {
  Random rng(7);
  ParticleSystem ps(rng);
  const int t = ps.addType(still(1000));
  const int e = ps.addEmitter();
  ps.setRegion(e, 100, 50, 300, 150);
  ps.burst(e, t, 4000);
  double mx = 0;
  int left = 0;
  for (const auto& p : ps.particles()) {
    ASSERT_GE(p.x, 100);
    ASSERT_LE(p.x, 300);
    ASSERT_GE(p.y, 50);
    ASSERT_LE(p.y, 150);
    mx += p.x;
    if (p.x < 150) ++left;  // the left quarter
  }
  // The middle of 100 to 300 is 200, and x < 150 covers 50 of the 200 px, a quarter. With 4000
  // particles the slack is several standard deviations wide, so a uniform spread stays well within
  // it.
  EXPECT_NEAR(mx / 4000, 200, 5);
  EXPECT_NEAR(left / 4000.0, 0.25, 0.03);
}

TEST(Particles, LinearSpreadGathersTowardTheMiddleAndEllipsesStayInside) {
  Random rng(8);
  ParticleSystem ps(rng);
  const int t = ps.addType(still(1000));
  const int e = ps.addEmitter();
  // Equal sides make the ellipse a circle of radius 100, so the distance from the origin alone
  // tells inside from outside.
  ps.setRegion(e, -100, -100, 100, 100, Region::Ellipse, Distribution::Linear);
  ps.burst(e, t, 4000);
  int inner = 0;
  for (const auto& p : ps.particles()) {
    ASSERT_LE(std::hypot(p.x, p.y), 100.01);
    if (std::hypot(p.x, p.y) < 50) ++inner;
  }
  EXPECT_GT(inner / 4000.0, 0.6);  // a uniform disc would hold a quarter there
}

TEST(Particles, AFractionalRateCarriesOver) {
  Random rng(9);
  ParticleSystem ps(rng);
  const int t = ps.addType(still(1000));
  const int e = ps.addEmitter();
  ps.setRegion(e, 0, 0, 10, 10);
  ps.stream(e, t, 0.25);
  // Twelve steps at 0.25 make 3 particles, where dropping the fraction each step would make none.
  // Their life of 1000 outlasts both loops, so the later count of 3 shows that a rate of 0 adds
  // nothing.
  for (int i = 0; i < 12; ++i) ps.advance();
  EXPECT_EQ(ps.count(), 3u);
  ps.stream(e, t, 0);
  for (int i = 0; i < 12; ++i) ps.advance();
  EXPECT_EQ(ps.count(), 3u);
  ps.clear();
  EXPECT_EQ(ps.count(), 0u);
}

TEST(Particles, StopsBlendOverLife) {
  ParticleType t;
  t.alphaStops = 3;
  t.alpha[0] = 0;
  t.alpha[1] = 0.5;
  t.alpha[2] = 0;
  t.colourStops = 2;
  t.colour[0] = c_white;
  t.colour[1] = c_black;
  EXPECT_DOUBLE_EQ(alphaAt(t, 0), 0);
  EXPECT_DOUBLE_EQ(alphaAt(t, 0.5), 0.5);
  // Three stops lie at 0, 0.5 and 1, so 0.75 is halfway from 0.5 down to 0. The colour's midpoint,
  // 127.5, is expected as 128.
  EXPECT_DOUBLE_EQ(alphaAt(t, 0.75), 0.25);
  EXPECT_EQ(colourAt(t, 0.5), make_colour_rgb(128, 128, 128));
}

TEST(Particles, TheSameSeedGivesTheSameParticles) {
  auto run = [](std::uint64_t seed) {
    Random rng(seed);
    ParticleSystem ps(rng);
    ParticleType ty = still(50);
    ty.dirMin = 0;
    ty.dirMax = 359;
    ty.dirWiggle = 5;
    ty.speedMin = 0.01;
    ty.speedMax = 0.5;
    const int t = ps.addType(ty);
    const int e = ps.addEmitter();
    ps.setRegion(e, 0, 0, 64, 64);
    ps.stream(e, t, 1);
    for (int i = 0; i < 30; ++i) ps.advance();
    double sum = 0;
    // x weighs three times y, so that swapping the two changes the sum.
    for (const auto& p : ps.particles()) sum += p.x * 3 + p.y;
    return sum;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace fw::particles
