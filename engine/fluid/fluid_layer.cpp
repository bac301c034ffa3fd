/*
 * Holds a grid's fields in a store that steps them, with byte copies in main memory from which
 * lost fields are refilled. Updates and brushes open with surfaceCheck, which makes missing fields
 * and takes the copy that buffersave asks for. A step or accepted brush then marks the copies
 * stale through backupsCurrent_ and drops the read cache through touched. The rest test in update
 * works on those copies, so it can pass only right after they were brought level with the fields.
 */
#include "engine/fluid/fluid_layer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string_view>

#include "engine/core/log.hpp"

namespace fw::fluid {

namespace {

// Joins two bytes into 0..1. Bytes 128, 0 give 32768 / 65535, slightly above 0.5, so a velocity at
// rest decodes to about 0.000015 of its range, not exactly 0.
float get16(std::uint8_t hi, std::uint8_t lo) {
  return static_cast<float>((static_cast<std::uint32_t>(hi) << 8) | lo) / 65535.0f;
}

// The disc meets the layer (a brush wholly outside it paints nothing).
bool brushMeets(int w, int h, float x, float y, float radius) {
  // Writing !(radius > 0) refuses a NaN radius along with zero and negative ones.
  if (!(radius > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return false;
  return x + radius > 0 && y + radius > 0 && x - radius < static_cast<float>(w - 1) + 1 &&
         y - radius < static_cast<float>(h - 1) + 1;
}

}  // namespace

FluidLayer::FluidLayer(int width, int height, Backend backend) {
  w_ = std::clamp(width, 1, kMaxSide);
  h_ = std::clamp(height, 1, kMaxSide);
  // Automatic and Gpu both try the surfaces first; a null store from makeGpuStore leads to main
  // memory.
  if (backend != Backend::Cpu) store_ = makeGpuStore(w_, h_);
  if (!store_) {
    if (backend == Backend::Gpu) log::debugf("fluid layer {}x{}: no renderer draws; its fields stay in main memory", w_, h_);
    store_ = makeCpuStore(w_, h_);
  }
  buffer_width = w_;
  buffer_height = h_;
  freshBackups();
  buffer_time = 0.5;
  buffer_timer = buffer_time * 60;
  buffersave = true;
  surface_init = false;
}

FluidLayer::~FluidLayer() = default;
FluidLayer::FluidLayer(FluidLayer&&) noexcept = default;
FluidLayer& FluidLayer::operator=(FluidLayer&&) noexcept = default;

bool FluidLayer::onGpu() const { return store_->onGpu(); }

void FluidLayer::freshBackups() {
  const std::size_t n = static_cast<std::size_t>(buffer_width) * static_cast<std::size_t>(buffer_height) * 4;
  surfBuff_pressure.assign(n, 0);
  surfBuff_material_0.assign(n, 0);
  surfBuff_material_1.assign(n, 0);
  surfBuff_velocity.assign(n, 0);
  for (std::size_t i = 0; i < n; i += 4) {
    surfBuff_velocity[i] = 128;  // at rest: both components at half scale
    surfBuff_velocity[i + 1] = 128;
  }
}

std::vector<std::uint8_t>& FluidLayer::backupOf(Field f) {
  switch (f) {
    case Field::Pressure: return surfBuff_pressure;
    case Field::Velocity: return surfBuff_velocity;
    case Field::Material0: return surfBuff_material_0;
    case Field::Material1: break;
  }
  return surfBuff_material_1;
}

// Only the flags fall, so a reference handed out by fieldBytes keeps its old bytes until the next
// read refills that vector.
void FluidLayer::touched() const {
  for (bool& v : readValid_) v = false;
}

void FluidLayer::setMask(const std::vector<std::uint8_t>& solid) {
  const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  std::vector<std::uint8_t> m(n, 0);
  // A short grid leaves the remaining cells open, and surplus entries are ignored.
  for (std::size_t i = 0; i < n && i < solid.size(); ++i) m[i] = solid[i] ? 1 : 0;
  store_->setMask(m);
  wake();
  touched();
}

void FluidLayer::surfaceCheck() {
  const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4;
  std::vector<std::uint8_t> initial;
  // The backups hold the fields once every field is copied, or made again from its backup.
  bool current = buffersave || backupsCurrent_;
  for (Field f : kCheckOrder) {
    std::vector<std::uint8_t>& backup = backupOf(f);
    if (!store_->exists(f)) {
      // Made again: from the backup once the layer is set up, else at the field's initial
      // value (which is what a fresh backup holds). A backup of the wrong size (resized by
      // hand) is not trusted.
      if (surface_init && backup.size() == n) {
        // The field returns as it stood at the last copy. It already equals its backup, so it
        // needs no reading even when buffersave is set.
        store_->make(f, backup);
      } else {
        initial.assign(n, 0);
        if (f == Field::Velocity)
          for (std::size_t i = 0; i < n; i += 4) initial[i] = initial[i + 1] = 128;
        store_->make(f, initial);
        // The backup was not written here and may differ, so the copies cannot count as current.
        current = false;
      }
      touched();
    } else if (buffersave) {
      store_->read(f, backup);
    }
  }
  // Hashing every copy is worth its cost only when a rest rule can use the answer.
  if (buffersave && rest_.quietUpdates >= 0) {
    const std::size_t h = backupHash();
    backupsSteady_ = h == backupHash_;
    backupHash_ = h;
  }
  backupsCurrent_ = current;
  surface_init = true;
  buffersave = false;
}

// Pressure is left out: the GPU step starts its solve from initialPressure and only writes the
// stored field. Multiplying between fields makes their order count.
std::size_t FluidLayer::backupHash() const {
  std::size_t h = 0;
  for (const auto* b : {&surfBuff_velocity, &surfBuff_material_0, &surfBuff_material_1}) {
    const std::string_view bytes(reinterpret_cast<const char*>(b->data()), b->size());
    h = h * 1000003u ^ std::hash<std::string_view>{}(bytes);
  }
  return h;
}

bool FluidLayer::backupsQuiet() const {
  const std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4;
  const std::vector<std::uint8_t>& v = surfBuff_velocity;
  const std::vector<std::uint8_t>& m0 = surfBuff_material_0;
  const std::vector<std::uint8_t>& m1 = surfBuff_material_1;
  if (v.size() != n || m0.size() != n || m1.size() != n) return false;
  // Compared in the stored 16-bit units, so the loop decodes nothing.
  auto units = [](float v01) { return static_cast<long>(std::clamp(v01, 0.0f, 1.0f) * 65535.0f); };
  const long half = 32768;  // a velocity of 0
  // With a range of 1, a motion of 0.01 becomes 0.005 * 65535 = 327 units, so stored values from
  // 32441 to 33095 pass. Each component is held to the limit separately.
  const long motion = units(rest_.motion / (2 * kVelocityRange));
  const long ink = units(rest_.ink);
  // High and low bytes take separate places because velocity keeps its low byte two channels
  // along, while coloured ink keeps it in the other field.
  auto at = [](const std::vector<std::uint8_t>& hi, std::size_t i, const std::vector<std::uint8_t>& lo, std::size_t j) {
    return (static_cast<long>(hi[i]) << 8) | lo[j];
  };
  const bool colour = s_.material == MaterialKind::Colour16;
  for (std::size_t k = 0; k < n; k += 4) {
    if (std::abs(at(v, k, v, k + 2) - half) > motion || std::abs(at(v, k + 1, v, k + 3) - half) > motion)
      return false;
    if (colour) {
      for (std::size_t c = 0; c < 4; ++c)
        if (at(m0, k + c, m1, k + c) > ink) return false;
    } else if (at(m0, k, m0, k + 1) > ink) {
      return false;
    }
  }
  return true;
}

// Neither wakes the layer nor marks the backups stale, so a resting layer gets its picture back at
// the next surfaceCheck and rests on.
void FluidLayer::loseSurfaces() {
  store_->lose();
  touched();
}

void FluidLayer::clear() {
  store_->lose();
  freshBackups();
  // Even a layer never set up now refills from the fresh backups.
  surface_init = true;
  backupsCurrent_ = true;  // the fields come back from these very backups
  backupHash_ = backupHash();
  backupsSteady_ = false;
  wake();
  touched();
}

void FluidLayer::update(double frameFactor) {
  surfaceCheck();
  if (resting_) return;
  if (rest_.quietUpdates >= 0 && quiet_ >= rest_.quietUpdates) {
    // Current here means surfaceCheck has just copied the fields, or nothing has changed since the
    // last copy.
    if (backupsCurrent_) {
      if (backupsSteady_ && backupsQuiet()) {
        resting_ = true;
        return;
      }
    } else if (!buffersave) {
      // The next backup brought forward: the rest test reads it.
      buffersave = true;
      // Refilling the timer keeps the regular backup from following at once. While the test keeps
      // failing, this brings a copy every second update.
      buffer_timer = buffer_time * 60;
    }
  }
  store_->step(s_);
  ++steps_;
  // Stops at the largest int, since a layer without a rest rule may count forever.
  if (quiet_ < std::numeric_limits<int>::max()) ++quiet_;
  backupsCurrent_ = false;
  touched();
  // From 30 with a factor of 1, thirty updates reach 0, the thirty-first sets buffersave, and the
  // next surfaceCheck copies.
  if (buffer_timer > 0) {
    buffer_timer -= frameFactor;
  } else {
    buffer_timer = buffer_time * 60;
    buffersave = true;
  }
}

// The check comes first so that the fields exist and a pending backup is taken before the brush
// alters them. A refused brush does not wake the layer.
void FluidLayer::addVelocity(float x, float y, float radius, float vx, float vy) {
  surfaceCheck();
  if (!brushMeets(w_, h_, x, y, radius) || !std::isfinite(vx) || !std::isfinite(vy)) return;
  store_->addVelocity(x, y, radius, vx, vy);
  backupsCurrent_ = false;
  wake();
  touched();
}

void FluidLayer::replaceMaterial(float x, float y, float radius, float r, float g, float b, float a) {
  surfaceCheck();
  if (!brushMeets(w_, h_, x, y, radius)) return;
  // Infinite or NaN channels become 0 here, whereas addVelocity refuses the whole brush.
  auto c01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
  const float target[4] = {c01(r), c01(g), c01(b), c01(a)};
  store_->replaceMaterial(s_, x, y, radius, target);
  backupsCurrent_ = false;
  wake();
  touched();
}

TextureRef FluidLayer::materialTexture() { return store_->materialTexture(); }

bool FluidLayer::fieldExists(Field f) const { return store_->exists(f); }

const std::vector<std::uint8_t>& FluidLayer::fieldBytes(Field f) const {
  const auto i = static_cast<std::size_t>(f);
  if (!readValid_[i]) {
    // Emptied first, so a lost field reads as empty and not as its former bytes.
    read_[i].clear();
    if (store_->exists(f)) store_->read(f, read_[i]);
    readValid_[i] = true;
  }
  return read_[i];
}

namespace {

// Gives the cell's first byte, or SIZE_MAX when it is outside or the bytes are too few, as for a
// lost field. At width 10, cell (3, 2) starts at (2 * 10 + 3) * 4 = 92.
std::size_t cellAt(int w, int h, int x, int y, const std::vector<std::uint8_t>& bytes) {
  if (x < 0 || y < 0 || x >= w || y >= h) return SIZE_MAX;
  const std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
  return k + 4 <= bytes.size() ? k : SIZE_MAX;
}

}  // namespace

float FluidLayer::velocityX(int x, int y) const {
  const auto& b = fieldBytes(Field::Velocity);
  const std::size_t k = cellAt(w_, h_, x, y, b);
  return k == SIZE_MAX ? 0 : (get16(b[k], b[k + 2]) - 0.5f) * 2 * kVelocityRange;
}

float FluidLayer::velocityY(int x, int y) const {
  const auto& b = fieldBytes(Field::Velocity);
  const std::size_t k = cellAt(w_, h_, x, y, b);
  return k == SIZE_MAX ? 0 : (get16(b[k + 1], b[k + 3]) - 0.5f) * 2 * kVelocityRange;
}

float FluidLayer::pressure(int x, int y) const {
  const auto& b = fieldBytes(Field::Pressure);
  const std::size_t k = cellAt(w_, h_, x, y, b);
  return k == SIZE_MAX ? 0 : (get16(b[k], b[k + 1]) - 0.5f) * 2 * kPressureRange;
}

float FluidLayer::material(int x, int y, int channel) const {
  if (channel < 0 || channel > 3) return 0;
  const auto& m0 = fieldBytes(Field::Material0);
  const std::size_t k = cellAt(w_, h_, x, y, m0);
  if (k == SIZE_MAX) return 0;
  if (s_.material == MaterialKind::Channel16) return channel == 0 ? get16(m0[k], m0[k + 1]) : 0;
  const auto& m1 = fieldBytes(Field::Material1);
  // cellAt checked k against the first field only; the second may be lost on its own.
  if (k + 4 > m1.size()) return 0;
  const auto c = static_cast<std::size_t>(channel);
  return get16(m0[k + c], m1[k + c]);
}

}  // namespace fw::fluid
