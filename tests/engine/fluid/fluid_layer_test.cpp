// The fluid layer on both of its stores: render surfaces stepped by shader passes, and main
// memory for runs that draw nothing. Backups, losses (surface_lose_all() on the GPU), clear,
// flow against walls, brushes, and the two stores agreeing on the same strokes.
#include "engine/fluid/fluid_layer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/fluid/fluid_shaders.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"
#include "engine/gfx/shader.hpp"
#include "tests/support/hidden_renderer.hpp"

namespace fw::fluid {
namespace {

// One hidden window and renderer for the binary; the GPU store draws through it.
class GlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { test::openHiddenRenderer(window, renderer, sprites, 64, 64); }
  void TearDown() override { test::closeHiddenRenderer(window, renderer); }
  SpriteSet sprites;
  std::unique_ptr<gfx::Window> window;
  std::unique_ptr<gfx::Renderer> renderer;
};

GlEnvironment* gGl = static_cast<GlEnvironment*>(::testing::AddGlobalTestEnvironment(new GlEnvironment));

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

// The stirring layer: one channel, MacCormack on the material too.
FluidSettings stirSettings() {
  FluidSettings s;
  s.material = MaterialKind::Channel16;
  s.velocityTimeStep = 2;
  s.materialTimeStep = 3;
  s.velocityDissipationKind = 0;
  s.velocityDissipation = 0.98f;
  s.velocityMacCormack = 0.7f;
  s.materialMacCormack = 0.5f;
  s.pressurePasses = 16;
  s.accY = 0.005f;
  s.accA = 0;
  s.accB = 1;
  return s;
}

const char* nameOf(Backend b) { return b == Backend::Gpu ? "gpu" : "cpu"; }

class FluidOn : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gGl->renderer);
    gGl->renderer->makeCurrent();
  }
  FluidLayer made(int w = 40, int h = 30, FluidSettings s = inkSettings()) {
    FluidLayer l(w, h, GetParam());
    EXPECT_EQ(l.onGpu(), GetParam() == Backend::Gpu);
    l.clear();
    l.setup(s);
    return l;
  }
  // A lost device: every surface of the renderer goes; the main-memory store is told.
  void loseAll(FluidLayer& l) {
    if (GetParam() == Backend::Gpu) surface_lose_all();
    else l.loseSurfaces();
  }
};

float totalInk(const FluidLayer& l, int channel) {
  float ink = 0;
  for (int y = 0; y < l.height(); ++y)
    for (int x = 0; x < l.width(); ++x) ink += l.material(x, y, channel);
  return ink;
}

bool atRest(const std::vector<std::uint8_t>& velocity) {
  if (velocity.empty()) return false;
  for (std::size_t i = 0; i < velocity.size(); i += 4)
    if (velocity[i] != 128 || velocity[i + 1] != 128 || velocity[i + 2] || velocity[i + 3]) return false;
  return true;
}

TEST(FluidBackup, ANewLayerHasFreshBackupsOfItsSize) {
  FluidLayer l(32, 18, Backend::Cpu);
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

TEST(FluidBackup, ARendererThatDrawsNothingLeavesTheFieldsInMainMemory) {
  gfx::Renderer& r = *gGl->renderer;
  r.makeCurrent();
  // A run that draws nothing (--no-draw): the automatic choice and a GPU ask both fall back.
  r.setRasterise(false);
  EXPECT_FALSE(FluidLayer(8, 8).onGpu());
  EXPECT_FALSE(FluidLayer(8, 8, Backend::Gpu).onGpu());
  r.setRasterise(true);
  EXPECT_TRUE(FluidLayer(8, 8).onGpu());
  EXPECT_FALSE(FluidLayer(8, 8, Backend::Cpu).onGpu());
}

TEST_P(FluidOn, TheFirstCheckAfterCreateCopiesNothingAndCopiesComeEvery31Updates) {
  FluidLayer l(16, 16, GetParam());
  l.setup(inkSettings());
  l.surfaceCheck();  // makes the fields; nothing to copy yet
  EXPECT_TRUE(l.surface_init);
  EXPECT_FALSE(l.buffersave);
  EXPECT_TRUE(atRest(l.fieldBytes(Field::Velocity)));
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

class FluidLossOn : public ::testing::TestWithParam<std::tuple<Backend, LossCase>> {
 protected:
  void SetUp() override { gGl->renderer->makeCurrent(); }
};

TEST_P(FluidLossOn, ALostFieldComesBackFromItsLastBackup) {
  const auto& [backend, c] = GetParam();
  FluidLayer l(40, 30, backend);
  l.clear();
  l.setup(inkSettings());
  l.replaceMaterial(20, 10, 5, 1, 0, 0, 1);
  l.addVelocity(20, 10, 5, 0.3f, 0);
  for (int i = 0; i < c.updatesBeforeLoss; ++i) l.update();
  if (c.clearFirst) l.clear();
  const std::vector<std::uint8_t> lastInk = l.surfBuff_material_0, lastFlow = l.surfBuff_velocity;
  if (backend == Backend::Gpu) surface_lose_all();
  else l.loseSurfaces();
  // Every lasting field gone, and back at the next check, in the order the check takes them.
  for (Field f : kCheckOrder) EXPECT_FALSE(l.fieldExists(f));
  l.surfaceCheck();
  for (Field f : kCheckOrder) EXPECT_TRUE(l.fieldExists(f));
  EXPECT_EQ(l.fieldBytes(Field::Material0), lastInk);
  EXPECT_EQ(l.fieldBytes(Field::Velocity), lastFlow);
  EXPECT_EQ(totalInk(l, 0) > 0.5f, c.expectInk);
  // Without ink to come back, the velocity comes back at rest, not at zero bytes.
  if (!c.expectInk) {
    EXPECT_TRUE(atRest(l.fieldBytes(Field::Velocity)));
  }
  // And the layer goes on from there.
  l.update();
  EXPECT_EQ(totalInk(l, 0) > 0.5f, c.expectInk);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, FluidLossOn,
    ::testing::Combine(::testing::Values(Backend::Cpu, Backend::Gpu),
                       ::testing::Values(
                           // Lost before any copy: the fresh backup, no ink.
                           LossCase{"before_the_first_copy", 10, false, false},
                           // 0.4 s after the copy made in update 32: that copy's ink.
                           LossCase{"a_little_after_a_copy", 32 + 24, false, true},
                           // Right after a clear: empty fields and velocity at rest.
                           LossCase{"right_after_a_clear", 40, true, false})),
    [](const auto& info) {
      return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

TEST_P(FluidOn, AFieldLostBetweenCopiesComesBackAsItWasAtTheLastCopy) {
  FluidLayer l = made();
  l.replaceMaterial(20, 10, 5, 0, 1, 0, 1);
  for (int i = 0; i < 31; ++i) l.update();
  const std::vector<std::uint8_t> atCopy = l.fieldBytes(Field::Material0);
  l.update();  // the copy, made as update 32 starts
  ASSERT_EQ(l.surfBuff_material_0, atCopy);
  for (int i = 0; i < 24; ++i) l.update();  // 0.4 s on: the ink has moved
  EXPECT_NE(l.fieldBytes(Field::Material0), atCopy);
  loseAll(l);
  l.update();
  // The update started from the copy, not from the moved ink nor from nothing.
  FluidLayer again = made();
  again.replaceMaterial(20, 10, 5, 0, 1, 0, 1);
  EXPECT_GT(totalInk(l, 1), 0.5f * totalInk(again, 1));
}

TEST_P(FluidOn, TwoLayersKeepTheirOwnTimersAndBackups) {
  FluidLayer a = made(), b = made();
  a.replaceMaterial(10, 10, 4, 0, 1, 0, 1);
  for (int i = 0; i < 20; ++i) a.update();
  for (int i = 0; i < 40; ++i) {
    a.update();
    b.update();
  }
  EXPECT_NE(a.buffer_timer, b.buffer_timer);
  EXPECT_NE(a.surfBuff_material_0, b.surfBuff_material_0);
  EXPECT_EQ(b.surfBuff_material_0, std::vector<std::uint8_t>(b.surfBuff_material_0.size(), 0));
}

TEST_P(FluidOn, InkSinksWithTheAccelerationAndWallsHoldIt) {
  FluidLayer l = made(40, 40);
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
  EXPECT_LT(inWall, 0.5f);  // nothing passes the floor
  EXPECT_GT(l.velocityY(20, 20), 0);  // downward: rows count from the top
}

TEST_P(FluidOn, SoftDiscsFadeToTheRimAndStayInsideTheLayer) {
  FluidLayer l = made(20, 20);
  l.replaceMaterial(10, 10, 4, 1, 1, 1, 1);
  EXPECT_NEAR(l.material(10, 10, 3), 1, 1e-3);
  EXPECT_GT(l.material(12, 10, 3), 0.2f);
  EXPECT_LT(l.material(12, 10, 3), 0.9f);
  EXPECT_EQ(l.material(15, 10, 3), 0);
  l.addVelocity(10, 5, 3, 0.5f, 0);
  EXPECT_NEAR(l.velocityX(10, 5), 0.5f, 1e-3);
  EXPECT_NEAR(l.velocityY(10, 5), 0, 1e-3);
  l.replaceMaterial(-100, 5, 4, 1, 1, 1, 1);  // off the layer: nothing, no fault
  l.addVelocity(1e30f, 5, 4, 1, 1);
  l.replaceMaterial(5, 5, std::nanf(""), 1, 1, 1, 1);
  EXPECT_EQ(l.material(0, 5, 3), 0);
  EXPECT_EQ(l.material(-1, 5, 3), 0);  // reads outside answer 0
}

TEST_P(FluidOn, AOneChannelLayerCarriesItsInkWithMacCormack) {
  FluidLayer l = made(40, 30, stirSettings());
  l.replaceMaterial(20, 8, 5, 0, 0, 0, 1);
  l.addVelocity(20, 8, 6, 0, 0.5f);
  const float before = totalInk(l, 0);
  ASSERT_GT(before, 5);
  for (int i = 0; i < 30; ++i) l.update();
  EXPECT_GT(totalInk(l, 0), 0.5f * before);  // no dissipation: most of it stays
  EXPECT_EQ(l.material(20, 8, 3), 0);        // a one-channel layer has no other channels
  float low = 0;
  for (int y = 16; y < 29; ++y)
    for (int x = 0; x < 40; ++x) low += l.material(x, y, 0);
  EXPECT_GT(low, 0.1f);  // pushed down and carried
}

// --- resting ---------------------------------------------------------------------------------

RestRule quickRest() {
  RestRule r;
  r.quietUpdates = 10;
  r.motion = 0.01f;
  r.ink = 1.0f / 1024;
  return r;
}

// Updates until the layer rests: the number of updates it took, or -1.
int updatesToRest(FluidLayer& l, int most) {
  for (int i = 1; i <= most; ++i) {
    l.update();
    if (l.resting()) return i;
  }
  return -1;
}

TEST_P(FluidOn, AStillEmptyLayerRestsAfterItsQuietUpdatesAndIsNoLongerStepped) {
  FluidLayer l = made();
  l.setRest(quickRest());
  // The ten quiet updates, then a backup that finds the fields as the one before left them.
  const int n = updatesToRest(l, 300);
  ASSERT_GT(n, 10);
  EXPECT_EQ(l.steps(), n - 1);
  const std::vector<std::uint8_t> flow = l.fieldBytes(Field::Velocity), ink = l.fieldBytes(Field::Material0);
  const double timer = l.buffer_timer;
  for (int i = 0; i < 100; ++i) l.update();
  EXPECT_TRUE(l.resting());
  EXPECT_EQ(l.steps(), n - 1);
  EXPECT_EQ(l.fieldBytes(Field::Velocity), flow);
  EXPECT_EQ(l.fieldBytes(Field::Material0), ink);
  EXPECT_EQ(l.buffer_timer, timer);  // nothing changes, so nothing is copied
  EXPECT_EQ(l.surfBuff_velocity, flow);
}

// A layer rests only where a step would change nothing: it ends with the very fields of a twin
// that was stepped at every update.
struct TwinCase {
  const char* name;
  FluidSettings (*settings)();
  bool motion;  // a push at the start, which has to die away first
};

class FluidTwinOn : public ::testing::TestWithParam<std::tuple<Backend, TwinCase>> {
 protected:
  void SetUp() override { gGl->renderer->makeCurrent(); }
};

TEST_P(FluidTwinOn, ARestingLayerHasTheFieldsOfATwinSteppedThroughout) {
  const auto& [backend, c] = GetParam();
  FluidLayer resting(40, 30, backend), stepped(40, 30, backend);
  for (FluidLayer* l : {&resting, &stepped}) {
    l->clear();
    l->setup(c.settings());
    if (c.motion) l->addVelocity(20, 15, 6, 0.3f, 0.1f);
  }
  resting.setRest(quickRest());
  for (int i = 0; i < 600; ++i) {
    resting.update();
    stepped.update();
  }
  ASSERT_TRUE(resting.resting());
  EXPECT_LT(resting.steps(), stepped.steps());
  EXPECT_EQ(resting.fieldBytes(Field::Velocity), stepped.fieldBytes(Field::Velocity));
  EXPECT_EQ(resting.fieldBytes(Field::Material0), stepped.fieldBytes(Field::Material0));
  EXPECT_EQ(resting.fieldBytes(Field::Material1), stepped.fieldBytes(Field::Material1));
}

INSTANTIATE_TEST_SUITE_P(Layers, FluidTwinOn,
                         ::testing::Combine(::testing::Values(Backend::Cpu, Backend::Gpu),
                                            ::testing::Values(TwinCase{"ink_left_alone", inkSettings, false},
                                                              TwinCase{"stirring_pushed", stirSettings, true})),
                         [](const auto& info) {
                           return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
                         });

TEST_P(FluidOn, WithoutARuleALayerStepsAtEveryUpdate) {
  FluidLayer l = made();
  for (int i = 0; i < 100; ++i) l.update();
  EXPECT_FALSE(l.resting());
  EXPECT_EQ(l.steps(), 100);
}

TEST_P(FluidOn, InkKeepsALayerSteppingUntilItIsCleared) {
  FluidLayer l = made();
  l.setRest(quickRest());
  l.replaceMaterial(20, 10, 5, 1, 0, 0, 1);
  EXPECT_EQ(updatesToRest(l, 200), -1);
  EXPECT_EQ(l.steps(), 200);
  l.clear();
  EXPECT_GT(updatesToRest(l, 300), 0);
}

TEST_P(FluidOn, MotionKeepsALayerSteppingUntilItDiesAway) {
  // No ink, and a velocity that loses 2 % an update: 0.5 falls under 0.01 in about 200.
  FluidLayer l = made(40, 30, stirSettings());
  l.setRest(quickRest());
  l.addVelocity(20, 15, 6, 0.5f, 0);
  const int n = updatesToRest(l, 1000);
  EXPECT_GT(n, 100);
  EXPECT_LT(n, 1000);
}

TEST_P(FluidOn, ALayerLostWhileRestingComesBackAsItRested) {
  FluidSettings still = inkSettings();
  still.accY = 0;  // nothing moves: the ink stays where it is painted
  still.velocityTimeStep = still.materialTimeStep = 0;
  FluidLayer l = made(40, 30, still);
  RestRule loose = quickRest();
  loose.ink = 1;  // rests with its ink and its flow
  loose.motion = 1;
  l.setRest(loose);
  l.replaceMaterial(20, 10, 5, 0, 1, 0, 1);
  ASSERT_GT(updatesToRest(l, 300), 0);
  const std::vector<std::uint8_t> flow = l.fieldBytes(Field::Velocity), ink = l.fieldBytes(Field::Material0);
  ASSERT_GT(totalInk(l, 1), 1);
  loseAll(l);
  l.update();
  EXPECT_TRUE(l.resting());
  EXPECT_EQ(l.fieldBytes(Field::Velocity), flow);
  EXPECT_EQ(l.fieldBytes(Field::Material0), ink);
}

INSTANTIATE_TEST_SUITE_P(Stores, FluidOn, ::testing::Values(Backend::Cpu, Backend::Gpu),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The two stores run the same scheme: the same strokes end in nearly the same fields.
TEST(FluidStores, SurfacesAndMainMemoryAgreeOnTheSameStrokes) {
  gGl->renderer->makeCurrent();
  // The pressure solve works on pairs of cells: an odd width leaves the last one alone.
  for (const auto& [s, W] : {std::pair{inkSettings(), 48}, std::pair{stirSettings(), 48}, std::pair{inkSettings(), 47}}) {
    FluidLayer cpu(W, 32, Backend::Cpu), gpu(W, 32, Backend::Gpu);
    ASSERT_TRUE(gpu.onGpu());
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(W) * 32, 0);
    for (int y = 20; y < 32; ++y) mask[static_cast<std::size_t>(y * W + 10)] = 1;  // a post
    for (FluidLayer* l : {&cpu, &gpu}) {
      l->clear();
      l->setup(s);
      l->setMask(mask);
      l->replaceMaterial(16, 10, 6, 0.9f, 0.2f, 0.1f, 1);
      l->addVelocity(16, 10, 6, 0.4f, 0.2f);
    }
    for (int i = 0; i < 20; ++i) {
      cpu.update();
      gpu.update();
    }
    double diff = 0, total = 0, flowDiff = 0, pressureDiff = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < W; ++x) {
        for (int c = 0; c < 4; ++c) {
          diff += std::abs(cpu.material(x, y, c) - gpu.material(x, y, c));
          total += cpu.material(x, y, c);
        }
        flowDiff = std::max<double>(flowDiff, std::abs(cpu.velocityX(x, y) - gpu.velocityX(x, y)));
        flowDiff = std::max<double>(flowDiff, std::abs(cpu.velocityY(x, y) - gpu.velocityY(x, y)));
        pressureDiff = std::max<double>(pressureDiff, std::abs(cpu.pressure(x, y) - gpu.pressure(x, y)));
      }
    ASSERT_GT(total, 10) << W;
    // Both round to 16 bits after every pass, in a different order: a few steps of 1/65535.
    EXPECT_LT(diff / total, 0.002) << "material differs, width " << W;
    EXPECT_LT(flowDiff, 0.002) << "velocity differs, width " << W;
    EXPECT_LT(pressureDiff, 0.004) << "pressure differs, width " << W;
  }
}

TEST(FluidShaders, EveryPassBuildsAsGlsl330CoreAndAs300Es) {
  gGl->renderer->makeCurrent();
  for (int i = 0; i < kFluidPassCount; ++i) {
    const FluidPassSource src = fluidPassSource(static_cast<FluidPass>(i));
    for (auto target : {gfx::GlslTarget::Desktop330, gfx::GlslTarget::Es300}) {
      std::string why;
      auto sh = gfx::Shader::build(std::string(src.name), gfx::defaultVertexBody(), src.body, target, &why);
      EXPECT_TRUE(sh) << src.name << (target == gfx::GlslTarget::Es300 ? " (es)" : "") << ": " << why;
    }
  }
}

// What wakes a resting layer: whatever changes its fields, walls or settings, and its owner.
struct WakeCase {
  const char* name;
  void (*disturb)(FluidLayer&);
  bool wakes;
};

class FluidWakeOn : public ::testing::TestWithParam<std::tuple<Backend, WakeCase>> {
 protected:
  void SetUp() override { gGl->renderer->makeCurrent(); }
};

TEST_P(FluidWakeOn, AWokenLayerStepsAtItsNextUpdate) {
  const auto& [backend, c] = GetParam();
  FluidLayer l(40, 30, backend);
  l.clear();
  l.setup(inkSettings());
  l.setRest(quickRest());
  ASSERT_GT(updatesToRest(l, 300), 0);
  const long steps = l.steps();
  c.disturb(l);
  EXPECT_EQ(l.resting(), !c.wakes);
  l.update();
  EXPECT_EQ(l.steps(), steps + (c.wakes ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, FluidWakeOn,
    ::testing::Combine(
        ::testing::Values(Backend::Cpu, Backend::Gpu),
        ::testing::Values(
            WakeCase{"a_brush_of_ink", [](FluidLayer& l) { l.replaceMaterial(20, 10, 5, 1, 1, 1, 1); }, true},
            WakeCase{"a_brush_of_motion", [](FluidLayer& l) { l.addVelocity(20, 10, 5, 0, 0.1f); }, true},
            WakeCase{"a_brush_off_the_layer", [](FluidLayer& l) { l.replaceMaterial(-60, -60, 5, 1, 1, 1, 1); },
                     false},
            WakeCase{"a_clear", [](FluidLayer& l) { l.clear(); }, true},
            WakeCase{"new_walls", [](FluidLayer& l) { l.setMask(std::vector<std::uint8_t>(40 * 30, 0)); }, true},
            WakeCase{"new_settings", [](FluidLayer& l) { l.setup(stirSettings()); }, true},
            WakeCase{"its_owner", [](FluidLayer& l) { l.wake(); }, true},
            WakeCase{"a_lost_device", [](FluidLayer& l) { l.loseSurfaces(); }, false})),
    [](const auto& info) {
      return std::string(nameOf(std::get<0>(info.param))) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace fw::fluid
