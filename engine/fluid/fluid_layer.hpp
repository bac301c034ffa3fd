#pragma once
// A fluid layer: a grid of cells (one per room pixel) carrying a velocity, a pressure and
// a material (coloured ink, or one channel), stepped by semi-Lagrangian advection with a
// MacCormack correction, a pressure projection by Jacobi passes on a scheduled
// relaxation, dissipation and an acceleration that may depend on the material.
//
// Fields. The four lasting fields are w x h surfaces of 4 bytes a cell, each value kept at
// 16-bit precision as two 8-bit channels:
//   velocity    r = x high, g = y high, b = x low, a = y low; 0.5 (bytes 128, 128, 0, 0) at rest
//   pressure    r = high, g = low
//   material 0  the high bytes of the ink's r, g, b, a (one-channel ink: r high, g low, a 255)
//   material 1  the low bytes of the ink's r, g, b, a
// Where they live is the layer's store (field_store.hpp): render surfaces stepped by shader
// passes when a renderer draws (the game on GL), or byte blocks in main memory stepped on
// the CPU when nothing draws (a run without a window, --no-draw, the logic tests). Both
// keep the same bytes, so the backups below work alike.
//
// Backups. The graphics device may drop surfaces at any time (surface_lose_all(): a lost
// context). The layer keeps a main-memory copy of each lasting field, refreshed every
// `buffer_time` seconds, and refills a lost field from it at the next surface check, which
// starts every update and every brush. clear() renews the backups, so a cleared layer
// cannot come back with old ink.
//
// Resting. A layer given a rest rule (setRest) stops stepping once it has been left alone
// for the rule's number of updates, its fields hold no motion and no ink above the rule's
// thresholds, and they came out of the last stretch between two backups as they went in: a
// step would leave them as they are, so not stepping changes nothing, now or after the next
// wake (a cleared layer on surfaces still settles by rounding steps for about two seconds).
// It then keeps its fields, and so its picture, until something wakes it: a brush, a clear, a
// new mask or settings, or wake() from its owner. The test is made on the backups right after
// a copy (so it reads no surface of its own, and a resting layer's backups are its fields
// exactly: a device lost while it rests costs nothing); the copy is brought forward when the
// quiet stretch ends. While it rests the backup timer stands. Without a rule a layer steps at
// every update.
//
// Call flow of update(): surfaceCheck -> (resting: nothing more) -> rest test -> store step
// (velocity: advect, accelerate, dissipate, project; material: advect, dissipate) -> backup
// timer.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fluid/field_store.hpp"
#include "engine/gfx/render_types.hpp"

namespace fw::fluid {

enum class Backend : std::uint8_t {
  Automatic,  // surfaces when a renderer is current and draws, else main memory
  Cpu,
  Gpu,        // falls back to Cpu (with a debug line) when no renderer draws
};

// When a layer may rest: after `quietUpdates` updates without a wake, once no cell moves
// faster than `motion` (cells per time unit) and no material channel holds more than `ink`
// (0..1). A negative `quietUpdates` never rests.
struct RestRule {
  int quietUpdates = -1;
  float motion = 0;
  float ink = 0;
};

class FluidLayer {
 public:
  // A new layer: fresh backups, buffer_timer 30, buffersave set, surface_init clear.
  // Sizes are clamped to 1..4096.
  explicit FluidLayer(int width, int height, Backend backend = Backend::Automatic);
  ~FluidLayer();
  FluidLayer(FluidLayer&&) noexcept;
  FluidLayer& operator=(FluidLayer&&) noexcept;

  void setup(const FluidSettings& s) {
    s_ = s;
    wake();
  }
  const FluidSettings& settings() const { return s_; }
  // Walls: a w x h grid, non-zero where a cell is solid (no flow, no ink). The layer's
  // edges are walls too: it does not wrap.
  void setMask(const std::vector<std::uint8_t>& solid);

  // One update; `frameFactor` only drives the backup timer (the time steps are fixed).
  void update(double frameFactor = 1);

  void setRest(const RestRule& r) {
    rest_ = r;
    wake();
  }
  const RestRule& restRule() const { return rest_; }
  // Steps again from the next update, and counts the quiet updates afresh.
  void wake() {
    resting_ = false;
    quiet_ = 0;
  }
  bool resting() const { return resting_; }
  // Updates that stepped the fields, since the layer was made.
  long steps() const { return steps_; }
  void clear();
  void surfaceCheck();
  // Every surface of the layer gone, as a lost graphics device does (on the GPU store
  // they are freed; surface_lose_all() has the same effect).
  void loseSurfaces();

  // Brushes: a soft disc of radius `radius` cells around (x, y) (cells = room pixels); the
  // weight falls smoothly from 1 at the centre to 0 at the rim.
  void addVelocity(float x, float y, float radius, float vx, float vy);
  // Material moved towards (r, g, b, a), all 0..1, by the brush's weight. A one-channel
  // layer takes a.
  void replaceMaterial(float x, float y, float radius, float r, float g, float b, float a);

  int width() const { return w_; }
  int height() const { return h_; }
  bool onGpu() const;
  // The first material field as a texture for a shader (on the CPU store, uploaded into a
  // texture of the layer's own); invalid while nothing draws or the field is lost.
  TextureRef materialTexture();

  bool fieldExists(Field f) const;
  // The field's bytes as they stand (read back from its surface on the GPU store); empty
  // while it is lost.
  const std::vector<std::uint8_t>& fieldBytes(Field f) const;
  // Values of a cell decoded from the fields (0 when lost or out of range).
  float velocityX(int x, int y) const;
  float velocityY(int x, int y) const;
  float pressure(int x, int y) const;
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
  std::vector<std::uint8_t>& backupOf(Field f);
  void touched() const;
  // The backups hold no motion and no ink above the rest rule's thresholds.
  bool backupsQuiet() const;
  std::size_t backupHash() const;

  int w_ = 1, h_ = 1;
  FluidSettings s_;
  std::unique_ptr<FieldStore> store_;
  // Read-back cache of fieldBytes(), dropped by every change.
  mutable std::vector<std::uint8_t> read_[kFieldCount];
  mutable bool readValid_[kFieldCount] = {false, false, false, false};
  RestRule rest_;
  bool resting_ = false;
  int quiet_ = 0;            // updates since the last wake
  bool backupsCurrent_ = false;  // every backup holds its field's bytes as they stand
  // The flow and ink backups' hash at the last copy, and whether that copy found them as the
  // one before left them.
  std::size_t backupHash_ = 0;
  bool backupsSteady_ = false;
  long steps_ = 0;
};

}  // namespace fw::fluid
