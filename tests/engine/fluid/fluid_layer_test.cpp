#include "engine/fluid/fluid_layer.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace fw::fluid {
namespace {

// The ink layer of the drink room, on a small grid so the tests run fast.
FluidSettings inkSettings() {
  FluidSettings s;
  s.material = MaterialKind::Colour16;
  s.velocityTimeStep = 1.4f;
  s.materialTimeStep = 1.4f;
  s.materialDissipationKind = 0;
  s.materialDissipation = 1;
  s.velocityDissipationKind = 1;
  s.velocityDissipation = 0;
  s.velocityMacCormack = 0.5f;
  s.materialMacCormack = 0;
  s.pressurePasses = 64;
  s.accX = 0;
  s.accY = 0.02f;
  s.accA = 0;
  s.accB = 1;
  return s;
}

FluidLayer madeAndCleared(int w = 40, int h = 30) {
  FluidLayer l(w, h);
  l.clear();
  l.setup(inkSettings());
  return l;
}

bool atRest(const ByteSurface& velocity) {
  for (std::size_t i = 0; i < velocity.bytes.size(); i += 4) {
    if (velocity.bytes[i] != 128 || velocity.bytes[i + 1] != 128 || velocity.bytes[i + 2] || velocity.bytes[i + 3])
      return false;
  }
  return true;
}

TEST(FluidBackup, ANewLayerHasFreshBackupsOfItsSize) {
  FluidLayer l(32, 18);
  EXPECT_EQ(l.buffer_width, 32);
  EXPECT_EQ(l.buffer_height, 18);
  for (const auto* b : {&l.surfBuff_pressure, &l.surfBuff_velocity, &l.surfBuff_material_0, &l.surfBuff_material_1})
    EXPECT_EQ(b->size(), 32u * 18u * 4u);
  EXPECT_EQ(l.surfBuff_velocity[0], 128);
  EXPECT_EQ(l.surfBuff_velocity[1], 128);
  EXPECT_EQ(l.surfBuff_velocity[2], 0);
  EXPECT_EQ(l.surfBuff_velocity[3], 0);
  EXPECT_EQ(l.surfBuff_pressure[0], 0);
  EXPECT_DOUBLE_EQ(l.buffer_timer, 30);
  EXPECT_TRUE(l.buffersave);
  EXPECT_FALSE(l.surface_init);
}

TEST(FluidBackup, TheFirstCheckAfterCreateCopiesNothingAndCopiesComeEvery31Updates) {
  FluidLayer l(16, 16);
  l.setup(inkSettings());
  l.surfaceCheck();  // makes the fields; nothing to copy yet
  EXPECT_TRUE(l.surface_init);
  EXPECT_FALSE(l.buffersave);
  l.replaceMaterial(8, 8, 4, 1, 0, 0, 1);
  // Counting updates: the flag rises in update 31 and the copy is made in update 32.
  int copiedAt = -1;
  for (int step = 1; step <= 70 && copiedAt < 0; ++step) {
    l.update();
    if (l.surfBuff_material_0 != std::vector<std::uint8_t>(l.surfBuff_material_0.size(), 0)) copiedAt = step;
  }
  EXPECT_EQ(copiedAt, 32);
}

// Losses: what comes back after the surfaces are lost at different moments.
struct LossCase {
  const char* name;
  int updatesBeforeLoss;  // after painting red ink
  bool clearFirst;
  bool expectInk;
};

class FluidLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(FluidLoss, ALostFieldComesBackFromItsLastBackup) {
  const LossCase& c = GetParam();
  FluidLayer l = madeAndCleared();
  l.replaceMaterial(20, 10, 5, 1, 0, 0, 1);
  l.addVelocity(20, 10, 5, 0.3f, 0);
  for (int i = 0; i < c.updatesBeforeLoss; ++i) l.update();
  if (c.clearFirst) l.clear();
  std::vector<std::uint8_t> lastCopy = l.surfBuff_material_0;
  l.loseSurfaces();
  EXPECT_FALSE(l.materialSurface(0).alive);
  l.surfaceCheck();
  EXPECT_TRUE(l.materialSurface(0).alive);
  EXPECT_EQ(l.materialSurface(0).bytes, lastCopy);
  float ink = 0;
  for (int y = 0; y < l.height(); ++y)
    for (int x = 0; x < l.width(); ++x) ink += l.material(x, y, 0);
  EXPECT_EQ(ink > 0.5f, c.expectInk);
  if (!c.expectInk) {
    EXPECT_TRUE(atRest(l.velocitySurface()));  // the velocity comes back at rest, not at zero bytes
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, FluidLoss,
    ::testing::Values(
        // Lost before any copy: the fresh backup, no ink.
        LossCase{"before_the_first_copy", 10, false, false},
        // 0.4 s after the copy made in update 32: that copy's ink.
        LossCase{"a_little_after_a_copy", 32 + 24, false, true},
        // Right after a clear: empty fields and velocity at rest.
        LossCase{"right_after_a_clear", 40, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FluidBackup, TwoLayersKeepTheirOwnTimersAndBackups) {
  FluidLayer a = madeAndCleared(), b = madeAndCleared();
  a.replaceMaterial(10, 10, 4, 0, 1, 0, 1);
  for (int i = 0; i < 20; ++i) a.update();
  for (int i = 0; i < 40; ++i) {
    a.update();
    b.update();
  }
  EXPECT_NE(a.buffer_timer, b.buffer_timer);
  EXPECT_NE(a.surfBuff_material_0, b.surfBuff_material_0);
}

TEST(FluidFlow, InkSinksWithTheAccelerationAndWallsHoldIt) {
  FluidLayer l = madeAndCleared(40, 40);
  std::vector<std::uint8_t> mask(40 * 40, 0);
  for (int x = 0; x < 40; ++x) mask[30 * 40 + x] = 1;  // a floor at y 30
  l.setMask(mask);
  l.replaceMaterial(20, 10, 4, 0, 0, 1, 1);
  for (int i = 0; i < 120; ++i) l.update();
  float above = 0, below = 0, inWall = 0;
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 14; ++y) above += l.material(x, y, 3);
    for (int y = 18; y < 30; ++y) below += l.material(x, y, 3);
    inWall += l.material(x, 31, 3) + l.material(x, 35, 3);
  }
  EXPECT_GT(below, above);  // carried down by the acceleration on the ink
  EXPECT_LT(inWall, 0.5f);   // nothing passes the floor
}

TEST(FluidBrush, SoftDiscsFadeToTheRimAndStayInsideTheLayer) {
  FluidLayer l = madeAndCleared(20, 20);
  l.replaceMaterial(10, 10, 4, 1, 1, 1, 1);
  EXPECT_NEAR(l.material(10, 10, 3), 1, 1e-3);
  EXPECT_GT(l.material(12, 10, 3), 0.2f);
  EXPECT_LT(l.material(12, 10, 3), 0.9f);
  EXPECT_EQ(l.material(15, 10, 3), 0);
  l.replaceMaterial(-100, 5, 4, 1, 1, 1, 1);  // off the layer: nothing, no fault
  l.addVelocity(1e30f, 5, 4, 1, 1);
  EXPECT_EQ(l.material(0, 5, 3), 0);
}

}  // namespace
}  // namespace fw::fluid
