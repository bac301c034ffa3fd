#pragma once
// A fluid layer: a grid of cells (one per room pixel) carrying a velocity, a pressure and
// a material (coloured ink, or one channel), stepped by semi-Lagrangian advection with a
// MacCormack correction, a pressure projection by Jacobi passes on a scheduled
// relaxation, dissipation and an acceleration that may depend on the material.
//
// Surfaces. The lasting fields live in byte surfaces of w x h x 4 bytes, each value kept
// at 16-bit precision as two 8-bit channels:
//   velocity    r = x high, g = y high, b = x low, a = y low; 0.5 (bytes 128, 128, 0, 0) at rest
//   pressure    r = high, g = low
//   material 0  the high bytes of the ink's r, g, b, a (one-channel ink: r high, g low)
//   material 1  the low bytes of the ink's r, g, b, a
// A surface may be lost at any time (loseSurfaces(): the graphics device dropped its
// memory). The layer keeps a main-memory backup of each lasting field, refreshed every
// `buffer_time` seconds, and refills a lost field from it at the next surface check, which
// starts every update and every brush. clear() renews the backups, so a cleared layer
// cannot come back with old ink.
//
// Call flow of update(): surfaceCheck -> decode -> velocity (advect, accelerate,
// dissipate, project) -> material (advect, dissipate) -> encode -> backup timer.
#include <cstdint>
#include <vector>

namespace fw::fluid {

enum class MaterialKind : std::uint8_t { Colour16, Channel16 };

struct FluidSettings {
  MaterialKind material = MaterialKind::Colour16;
  float velocityTimeStep = 1;
  float materialTimeStep = 1;
  // Dissipation kind 0 multiplies by the value every update (1: none); kind 1 subtracts the
  // value from the magnitude every update (0: none).
  int materialDissipationKind = 0;
  float materialDissipation = 1;
  int velocityDissipationKind = 0;
  float velocityDissipation = 1;
  float velocityMacCormack = 0.5f;  // 0: plain semi-Lagrangian, 1: full correction
  float materialMacCormack = 0;
  int pressurePasses = 32;
  float initialPressure = 0.5f;  // the encoded pressure a solve starts from
  // Acceleration added every update: (x, y) * (a + b * material amount).
  float accX = 0, accY = 0, accA = 1, accB = 0;
};

// One lasting field's surface: w x h RGBA bytes, or lost.
struct ByteSurface {
  std::vector<std::uint8_t> bytes;
  bool alive = false;
};

class FluidLayer {
 public:
  // A new layer: fresh backups, buffer_timer 30, buffersave set, surface_init clear.
  // Sizes are clamped to 1..4096.
  FluidLayer(int width, int height);

  void setup(const FluidSettings& s) { s_ = s; }
  const FluidSettings& settings() const { return s_; }
  // Walls: a w x h grid, non-zero where a cell is solid (no flow, no ink). The layer's
  // edges are walls too: it does not wrap.
  void setMask(const std::vector<std::uint8_t>& solid);

  // One update; `frameFactor` only drives the backup timer (the time steps are fixed).
  void update(double frameFactor = 1);
  void clear();
  void surfaceCheck();
  // Every lasting surface (and the scratch) gone, as a lost graphics device does.
  void loseSurfaces();

  // Brushes: a soft disc of radius `radius` * scale cells around (x, y) (cells = room
  // pixels); the weight falls smoothly from 1 at the centre to 0 at the rim.
  void addVelocity(float x, float y, float radius, float vx, float vy);
  // Material moved towards (r, g, b, a), all 0..1, by the brush's weight. A one-channel
  // layer takes a.
  void replaceMaterial(float x, float y, float radius, float r, float g, float b, float a);

  int width() const { return w_; }
  int height() const { return h_; }
  const ByteSurface& velocitySurface() const { return velocity_; }
  const ByteSurface& pressureSurface() const { return pressure_; }
  const ByteSurface& materialSurface(int i) const { return i ? material1_ : material0_; }
  // Values of a cell decoded from the surfaces (0 when lost or out of range).
  float velocityX(int x, int y) const;
  float velocityY(int x, int y) const;
  float material(int x, int y, int channel) const;  // 0..1

  // The backup fields, named as the drink room's code reads them.
  int buffer_width = 0, buffer_height = 0;
  std::vector<std::uint8_t> surfBuff_pressure, surfBuff_velocity, surfBuff_material_0, surfBuff_material_1;
  double buffer_time = 0.5;
  double buffer_timer = 30;
  bool buffersave = true;
  bool surface_init = false;

 private:
  void freshBackups();
  void checkOne(ByteSurface& s, std::vector<std::uint8_t>& backup, bool velocity);
  void decode();
  void encode();
  void stepVelocity();
  void stepMaterial();
  void project();
  // A trace: for every cell the bilinear sample point (top-left cell and fractions).
  struct Trace {
    std::vector<std::uint32_t> index;
    std::vector<float> fx, fy;
  };
  void trace(float dt, float sign, Trace& t) const;
  void sampleAlong(const Trace& t, const std::vector<float>& src, std::vector<float>& dst) const;
  void advect(const std::vector<float>& src, std::vector<float>& dst, float weight, std::vector<float>& tmpA,
              std::vector<float>& tmpB) const;
  void rebuildFlags();

  int w_ = 1, h_ = 1;
  FluidSettings s_;
  ByteSurface velocity_, pressure_, material0_, material1_;
  std::vector<std::uint8_t> mask_;
  std::vector<float> fluidCell_;   // 1 for a cell that flows, 0 for a wall (edges included)
  std::vector<float> invNeighbours_;  // 1 / the number of flowing neighbours (0 for a wall)
  Trace back_, fwd_;
  // Scratch (decoded values; not backed up).
  std::vector<float> u_, v_, p_, div_, tmp0_, tmp1_, tmp2_, tmp3_;
  std::vector<float> m_[4];
};

}  // namespace fw::fluid
