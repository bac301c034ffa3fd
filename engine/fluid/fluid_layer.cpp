#include "engine/fluid/fluid_layer.hpp"

#include <algorithm>
#include <cmath>

namespace fw::fluid {

namespace {

constexpr int kMaxSide = 4096;
constexpr float kVelocityRange = 1;  // cells per time unit at the ends of the 16-bit range
constexpr float kPressureRange = 2;  // pressure at the ends of the 16-bit range
// Relaxation weights of the pressure passes, used in turn: an over-relaxed pass that
// speeds up the smooth part of the error, then an under-relaxed one that damps what it
// roughened. Over one pair every error component shrinks.
constexpr float kRelaxation[2] = {1.9f, 0.55f};

inline float clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

inline void put16(std::uint8_t& hi, std::uint8_t& lo, float value01) {
  auto q = static_cast<std::uint32_t>(std::lround(clamp01(value01) * 65535.0f));
  hi = static_cast<std::uint8_t>(q >> 8);
  lo = static_cast<std::uint8_t>(q & 255u);
}

inline float get16(std::uint8_t hi, std::uint8_t lo) {
  return static_cast<float>((static_cast<std::uint32_t>(hi) << 8) | lo) / 65535.0f;
}

}  // namespace

FluidLayer::FluidLayer(int width, int height) {
  w_ = std::clamp(width, 1, kMaxSide);
  h_ = std::clamp(height, 1, kMaxSide);
  buffer_width = w_;
  buffer_height = h_;
  mask_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0);
  freshBackups();
  buffer_time = 0.5;
  buffer_timer = buffer_time * 60;
  buffersave = true;
  surface_init = false;
}

void FluidLayer::freshBackups() {
  std::size_t n = static_cast<std::size_t>(buffer_width) * static_cast<std::size_t>(buffer_height) * 4;
  surfBuff_pressure.assign(n, 0);
  surfBuff_material_0.assign(n, 0);
  surfBuff_material_1.assign(n, 0);
  surfBuff_velocity.assign(n, 0);
  for (std::size_t i = 0; i < n; i += 4) {
    surfBuff_velocity[i] = 128;  // at rest: both components at half scale
    surfBuff_velocity[i + 1] = 128;
  }
}

void FluidLayer::setMask(const std::vector<std::uint8_t>& solid) {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  mask_.assign(n, 0);
  for (std::size_t i = 0; i < n && i < solid.size(); ++i) mask_[i] = solid[i] ? 1 : 0;
}

bool FluidLayer::solid(int x, int y) const {
  if (x <= 0 || y <= 0 || x >= w_ - 1 || y >= h_ - 1) return true;  // edges are walls
  return mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] != 0;
}

void FluidLayer::checkOne(ByteSurface& s, std::vector<std::uint8_t>& backup, bool velocity) {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4;
  if (!s.alive) {
    s.alive = true;
    if (surface_init && backup.size() == n) {
      s.bytes = backup;
    } else {
      s.bytes.assign(n, 0);
      if (velocity)
        for (std::size_t i = 0; i < n; i += 4) s.bytes[i] = s.bytes[i + 1] = 128;
    }
  } else if (buffersave) {
    backup = s.bytes;
  }
}

void FluidLayer::surfaceCheck() {
  checkOne(pressure_, surfBuff_pressure, false);
  checkOne(velocity_, surfBuff_velocity, true);
  checkOne(material0_, surfBuff_material_0, false);
  checkOne(material1_, surfBuff_material_1, false);
  surface_init = true;
  buffersave = false;
}

void FluidLayer::loseSurfaces() {
  for (ByteSurface* s : {&velocity_, &pressure_, &material0_, &material1_}) {
    s->alive = false;
    s->bytes.clear();
    s->bytes.shrink_to_fit();
  }
}

void FluidLayer::clear() {
  loseSurfaces();
  freshBackups();
  surface_init = true;
}

void FluidLayer::decode() {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  u_.resize(n);
  v_.resize(n);
  p_.resize(n);
  for (auto& m : m_) m.resize(n);
  const std::uint8_t* vb = velocity_.bytes.data();
  const std::uint8_t* pb = pressure_.bytes.data();
  const std::uint8_t* m0 = material0_.bytes.data();
  const std::uint8_t* m1 = material1_.bytes.data();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = i * 4;
    u_[i] = (get16(vb[k], vb[k + 2]) - 0.5f) * 2 * kVelocityRange;
    v_[i] = (get16(vb[k + 1], vb[k + 3]) - 0.5f) * 2 * kVelocityRange;
    p_[i] = (get16(pb[k], pb[k + 1]) - 0.5f) * 2 * kPressureRange;
    if (s_.material == MaterialKind::Colour16) {
      for (int c = 0; c < 4; ++c) m_[c][i] = get16(m0[k + static_cast<std::size_t>(c)], m1[k + static_cast<std::size_t>(c)]);
    } else {
      m_[0][i] = get16(m0[k], m0[k + 1]);
    }
  }
}

void FluidLayer::encode() {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  std::uint8_t* vb = velocity_.bytes.data();
  std::uint8_t* pb = pressure_.bytes.data();
  std::uint8_t* m0 = material0_.bytes.data();
  std::uint8_t* m1 = material1_.bytes.data();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t k = i * 4;
    put16(vb[k], vb[k + 2], u_[i] / (2 * kVelocityRange) + 0.5f);
    put16(vb[k + 1], vb[k + 3], v_[i] / (2 * kVelocityRange) + 0.5f);
    put16(pb[k], pb[k + 1], p_[i] / (2 * kPressureRange) + 0.5f);
    pb[k + 2] = pb[k + 3] = 0;
    if (s_.material == MaterialKind::Colour16) {
      for (std::size_t c = 0; c < 4; ++c) put16(m0[k + c], m1[k + c], m_[c][i]);
    } else {
      put16(m0[k], m0[k + 1], m_[0][i]);
      m0[k + 2] = 0;
      m0[k + 3] = 255;
    }
  }
}

float FluidLayer::sample(const std::vector<float>& f, float x, float y) const {
  x = std::clamp(x, 0.0f, static_cast<float>(w_ - 1));
  y = std::clamp(y, 0.0f, static_cast<float>(h_ - 1));
  int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int xx, int yy) { return f[static_cast<std::size_t>(yy) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(xx)]; };
  float a = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
  float b = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
  return a + (b - a) * fy;
}

// dst = src carried along the velocity for dt. With a MacCormack weight above 0 the
// forward step is traced back again and a share of the round-trip error is put back,
// limited to the values around the traced point so no new extremes appear.
void FluidLayer::advect(const std::vector<float>& src, std::vector<float>& dst, float dt, float weight,
                        std::vector<float>& tmpA, std::vector<float>& tmpB) {
  std::size_t n = src.size();
  tmpA.resize(n);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
      tmpA[i] = sample(src, static_cast<float>(x) - u_[i] * dt, static_cast<float>(y) - v_[i] * dt);
    }
  }
  if (weight <= 0) {
    dst = tmpA;
    return;
  }
  tmpB.resize(n);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
      tmpB[i] = sample(tmpA, static_cast<float>(x) + u_[i] * dt, static_cast<float>(y) + v_[i] * dt);
    }
  }
  dst.resize(n);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
      float bx = std::clamp(static_cast<float>(x) - u_[i] * dt, 0.0f, static_cast<float>(w_ - 1));
      float by = std::clamp(static_cast<float>(y) - v_[i] * dt, 0.0f, static_cast<float>(h_ - 1));
      int x0 = static_cast<int>(bx), y0 = static_cast<int>(by);
      int x1 = std::min(x0 + 1, w_ - 1), y1 = std::min(y0 + 1, h_ - 1);
      auto at = [&](int xx, int yy) { return src[static_cast<std::size_t>(yy) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(xx)]; };
      float lo = std::min(std::min(at(x0, y0), at(x1, y0)), std::min(at(x0, y1), at(x1, y1)));
      float hi = std::max(std::max(at(x0, y0), at(x1, y0)), std::max(at(x0, y1), at(x1, y1)));
      dst[i] = std::clamp(tmpA[i] + weight * 0.5f * (src[i] - tmpB[i]), lo, hi);
    }
  }
}

void FluidLayer::project() {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  div_.assign(n, 0);
  const std::size_t W = static_cast<std::size_t>(w_);
  for (int y = 1; y < h_ - 1; ++y) {
    for (int x = 1; x < w_ - 1; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x);
      if (solid(x, y)) continue;
      float uR = solid(x + 1, y) ? 0 : u_[i + 1], uL = solid(x - 1, y) ? 0 : u_[i - 1];
      float vD = solid(x, y + 1) ? 0 : v_[i + W], vU = solid(x, y - 1) ? 0 : v_[i - W];
      div_[i] = 0.5f * (uR - uL + vD - vU);
    }
  }
  tmp0_.resize(n);
  std::vector<float>* a = &p_;
  std::vector<float>* b = &tmp0_;
  for (int pass = 0; pass < s_.pressurePasses; ++pass) {
    float omega = kRelaxation[pass % 2];
    *b = *a;
    for (int y = 1; y < h_ - 1; ++y) {
      for (int x = 1; x < w_ - 1; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x);
        if (solid(x, y)) continue;
        float pc = (*a)[i];
        float pl = solid(x - 1, y) ? pc : (*a)[i - 1];
        float pr = solid(x + 1, y) ? pc : (*a)[i + 1];
        float pu = solid(x, y - 1) ? pc : (*a)[i - W];
        float pd = solid(x, y + 1) ? pc : (*a)[i + W];
        float jac = (pl + pr + pu + pd - div_[i]) * 0.25f;
        (*b)[i] = pc + omega * (jac - pc);
      }
    }
    std::swap(a, b);
  }
  if (a != &p_) p_ = *a;
  for (int y = 1; y < h_ - 1; ++y) {
    for (int x = 1; x < w_ - 1; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x);
      if (solid(x, y)) continue;
      float pc = p_[i];
      float pl = solid(x - 1, y) ? pc : p_[i - 1], pr = solid(x + 1, y) ? pc : p_[i + 1];
      float pu = solid(x, y - 1) ? pc : p_[i - W], pd = solid(x, y + 1) ? pc : p_[i + W];
      u_[i] -= 0.5f * (pr - pl);
      v_[i] -= 0.5f * (pd - pu);
    }
  }
  // The pressure is only known up to a constant: keep it centred in its stored range.
  float mean = 0;
  for (float p : p_) mean += p;
  mean /= static_cast<float>(n);
  for (float& p : p_) p = std::clamp(p - mean, -kPressureRange, kPressureRange);
}

void FluidLayer::stepVelocity() {
  // Both components are traced along the old velocity; div_ is free scratch until the
  // projection below fills it.
  advect(u_, tmp1_, s_.velocityTimeStep, s_.velocityMacCormack, tmp2_, tmp3_);
  advect(v_, div_, s_.velocityTimeStep, s_.velocityMacCormack, tmp2_, tmp3_);
  u_.swap(tmp1_);
  v_.swap(div_);
  const std::vector<float>& amount = s_.material == MaterialKind::Colour16 ? m_[3] : m_[0];
  std::size_t n = u_.size();
  for (std::size_t i = 0; i < n; ++i) {
    float k = s_.accA + s_.accB * amount[i];
    u_[i] += s_.accX * k;
    v_[i] += s_.accY * k;
    if (s_.velocityDissipationKind == 0) {
      u_[i] *= s_.velocityDissipation;
      v_[i] *= s_.velocityDissipation;
    } else if (s_.velocityDissipation > 0) {
      float m = std::sqrt(u_[i] * u_[i] + v_[i] * v_[i]);
      float k2 = m > s_.velocityDissipation ? (m - s_.velocityDissipation) / m : 0;
      u_[i] *= k2;
      v_[i] *= k2;
    }
    u_[i] = std::clamp(u_[i], -kVelocityRange, kVelocityRange);
    v_[i] = std::clamp(v_[i], -kVelocityRange, kVelocityRange);
  }
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (solid(x, y)) {
        std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
        u_[i] = v_[i] = 0;
      }
  project();
}

void FluidLayer::stepMaterial() {
  int channels = s_.material == MaterialKind::Colour16 ? 4 : 1;
  for (int c = 0; c < channels; ++c) {
    advect(m_[c], tmp1_, s_.materialTimeStep, s_.materialMacCormack, tmp2_, tmp3_);
    m_[c].swap(tmp1_);
    for (float& m : m_[c]) {
      if (s_.materialDissipationKind == 0) m *= s_.materialDissipation;
      else m = std::max(0.0f, m - s_.materialDissipation);
      m = clamp01(m);
    }
  }
}

void FluidLayer::update(double frameFactor) {
  surfaceCheck();
  decode();
  stepVelocity();
  stepMaterial();
  encode();
  if (buffer_timer > 0) {
    buffer_timer -= frameFactor;
  } else {
    buffer_timer = buffer_time * 60;
    buffersave = true;
  }
}

namespace {

template <typename F>
void forBrush(int w, int h, float cx, float cy, float radius, F&& f) {
  if (!(radius > 0) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  int x0 = std::max(0, static_cast<int>(std::floor(cx - radius)));
  int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + radius)));
  int y0 = std::max(0, static_cast<int>(std::floor(cy - radius)));
  int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + radius)));
  float r2 = radius * radius;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      float q = (dx * dx + dy * dy) / r2;
      if (q >= 1) continue;
      float wgt = (1 - q) * (1 - q);
      f(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x), wgt);
    }
  }
}

}  // namespace

void FluidLayer::addVelocity(float x, float y, float radius, float vx, float vy) {
  surfaceCheck();
  std::uint8_t* vb = velocity_.bytes.data();
  forBrush(w_, h_, x, y, radius, [&](std::size_t i, float wgt) {
    std::size_t k = i * 4;
    float u = (get16(vb[k], vb[k + 2]) - 0.5f) * 2 * kVelocityRange + vx * wgt;
    float v = (get16(vb[k + 1], vb[k + 3]) - 0.5f) * 2 * kVelocityRange + vy * wgt;
    put16(vb[k], vb[k + 2], u / (2 * kVelocityRange) + 0.5f);
    put16(vb[k + 1], vb[k + 3], v / (2 * kVelocityRange) + 0.5f);
  });
}

void FluidLayer::replaceMaterial(float x, float y, float radius, float r, float g, float b, float a) {
  surfaceCheck();
  std::uint8_t* m0 = material0_.bytes.data();
  std::uint8_t* m1 = material1_.bytes.data();
  float target[4] = {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
  bool colour = s_.material == MaterialKind::Colour16;
  forBrush(w_, h_, x, y, radius, [&](std::size_t i, float wgt) {
    std::size_t k = i * 4;
    if (colour) {
      for (std::size_t c = 0; c < 4; ++c) {
        float m = get16(m0[k + c], m1[k + c]);
        put16(m0[k + c], m1[k + c], m + (target[c] - m) * wgt);
      }
    } else {
      float m = get16(m0[k], m0[k + 1]);
      put16(m0[k], m0[k + 1], m + (target[3] - m) * wgt);
      m0[k + 3] = 255;
    }
  });
}

float FluidLayer::velocityX(int x, int y) const {
  if (!velocity_.alive || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  return (get16(velocity_.bytes[k], velocity_.bytes[k + 2]) - 0.5f) * 2 * kVelocityRange;
}

float FluidLayer::velocityY(int x, int y) const {
  if (!velocity_.alive || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  return (get16(velocity_.bytes[k + 1], velocity_.bytes[k + 3]) - 0.5f) * 2 * kVelocityRange;
}

float FluidLayer::material(int x, int y, int channel) const {
  if (!material0_.alive || x < 0 || y < 0 || x >= w_ || y >= h_ || channel < 0 || channel > 3) return 0;
  std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
  if (s_.material == MaterialKind::Channel16) return channel == 0 ? get16(material0_.bytes[k], material0_.bytes[k + 1]) : 0;
  auto c = static_cast<std::size_t>(channel);
  return get16(material0_.bytes[k + c], material1_.bytes[k + c]);
}

}  // namespace fw::fluid
