#pragma once
// Where a fluid layer's fields live and how they are stepped: the settings, the four
// lasting fields, and the store interface with its two kinds (main memory, render surfaces).
// The layer (fluid_layer.hpp) owns one store and adds the backups on top of it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gfx/render_types.hpp"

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

// The lasting fields, in the order a surface check visits them.
enum class Field : std::uint8_t { Pressure, Velocity, Material0, Material1 };
inline constexpr int kFieldCount = 4;
inline constexpr Field kCheckOrder[kFieldCount] = {Field::Pressure, Field::Velocity, Field::Material0,
                                                   Field::Material1};

// Ranges of the stored values: a value v is kept as v / (2 * range) + 0.5 in 16 bits.
inline constexpr float kVelocityRange = 1;  // cells per time unit
inline constexpr float kPressureRange = 2;

// Largest side of a layer; the stores and their loops rely on it.
inline constexpr int kMaxSide = 4096;

class FieldStore {
 public:
  virtual ~FieldStore() = default;
  virtual bool onGpu() const = 0;
  virtual bool exists(Field f) const = 0;
  // Makes the field (again) and fills it with `bytes` (w x h x 4).
  virtual void make(Field f, const std::vector<std::uint8_t>& bytes) = 0;
  // The field's bytes into `out` (resized to w x h x 4); nothing when it is lost.
  virtual void read(Field f, std::vector<std::uint8_t>& out) = 0;
  // Every field, scratch and wall surface gone.
  virtual void lose() = 0;
  // w x h cells, 1 where solid (already normalised by the layer).
  virtual void setMask(const std::vector<std::uint8_t>& solid) = 0;
  // One velocity update and one material update. The fields exist (the layer checked).
  virtual void step(const FluidSettings& s) = 0;
  // Brushes on existing fields; the disc (x, y, radius) meets the layer.
  virtual void addVelocity(float x, float y, float radius, float vx, float vy) = 0;
  virtual void replaceMaterial(const FluidSettings& s, float x, float y, float radius, const float target[4]) = 0;
  virtual TextureRef materialTexture() = 0;
};

std::unique_ptr<FieldStore> makeCpuStore(int w, int h);
// nullptr when no renderer is current and drawing, or its surfaces cannot be made.
std::unique_ptr<FieldStore> makeGpuStore(int w, int h);

}  // namespace fw::fluid
