// The main-memory store: the four lasting fields as byte blocks, decoded into float rows
// for an update and encoded back after it. What a run without a drawing renderer uses.
#include <algorithm>
#include <cmath>

#include "engine/fluid/field_store.hpp"
#include "engine/gfx/draw.hpp"

namespace fw::fluid {

namespace {

// Relaxation weights of the pressure passes, used in turn: an over-relaxed pass that
// speeds up the smooth part of the error, then an under-relaxed one that damps what it
// roughened. Over one pair every error component shrinks.
constexpr float kRelaxation[2] = {1.9f, 0.55f};

inline float clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

inline void put16(std::uint8_t& hi, std::uint8_t& lo, float value01) {
  auto q = static_cast<std::uint32_t>(clamp01(value01) * 65535.0f + 0.5f);
  hi = static_cast<std::uint8_t>(q >> 8);
  lo = static_cast<std::uint8_t>(q & 255u);
}

inline float get16(std::uint8_t hi, std::uint8_t lo) {
  return static_cast<float>((static_cast<std::uint32_t>(hi) << 8) | lo) / 65535.0f;
}

struct ByteSurface {
  std::vector<std::uint8_t> bytes;
  bool alive = false;
};

class CpuStore final : public FieldStore {
 public:
  CpuStore(int w, int h) : w_(w), h_(h) {
    mask_.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0);
    rebuildFlags();
  }
  ~CpuStore() override {
    if (texture_ >= 0) texture_free(texture_);
  }

  bool onGpu() const override { return false; }
  bool exists(Field f) const override { return surface(f).alive; }
  void make(Field f, const std::vector<std::uint8_t>& bytes) override {
    ByteSurface& s = surface(f);
    s.bytes = bytes;
    s.bytes.resize(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4, 0);
    s.alive = true;
    textureStale_ = true;
  }
  void read(Field f, std::vector<std::uint8_t>& out) override {
    const ByteSurface& s = surface(f);
    if (s.alive) out = s.bytes;
  }
  void lose() override {
    for (ByteSurface* s : {&velocity_, &pressure_, &material0_, &material1_}) {
      s->alive = false;
      s->bytes.clear();
      s->bytes.shrink_to_fit();
    }
    textureStale_ = true;
  }
  void setMask(const std::vector<std::uint8_t>& solid) override {
    mask_ = solid;
    rebuildFlags();
  }
  void step(const FluidSettings& s) override {
    s_ = s;
    decode();
    stepVelocity();
    stepMaterial();
    encode();
    textureStale_ = true;
  }
  void addVelocity(float x, float y, float radius, float vx, float vy) override;
  void replaceMaterial(const FluidSettings& s, float x, float y, float radius, const float target[4]) override;
  TextureRef materialTexture() override {
    if (!material0_.alive) return {};
    const std::uint8_t* px = material0_.bytes.data();
    // Uploaded again only when the field changed (a resting layer's stays as it is).
    if (texture_ < 0 || !texture_exists(texture_)) texture_ = texture_create(w_, h_, px);
    else if (textureStale_) texture_update(texture_, 0, 0, w_, h_, px);
    textureStale_ = false;
    return texture_ >= 0 ? texture_get(texture_) : TextureRef{};
  }

 private:
  ByteSurface& surface(Field f) {
    switch (f) {
      case Field::Pressure: return pressure_;
      case Field::Velocity: return velocity_;
      case Field::Material0: return material0_;
      case Field::Material1: break;
    }
    return material1_;
  }
  const ByteSurface& surface(Field f) const { return const_cast<CpuStore*>(this)->surface(f); }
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
  std::vector<float> fluidCell_;      // 1 for a cell that flows, 0 for a wall (edges included)
  std::vector<float> invNeighbours_;  // 1 / the number of flowing neighbours (0 for a wall)
  Trace back_, fwd_;
  // Scratch (decoded values).
  std::vector<float> u_, v_, p_, div_, tmp0_, tmp1_, tmp2_, tmp3_;
  std::vector<float> m_[4];
  int texture_ = -1;  // the first material field uploaded for the shaders
  bool textureStale_ = true;
};

}  // namespace

void CpuStore::rebuildFlags() {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  fluidCell_.assign(n, 0);
  invNeighbours_.assign(n, 0);
  auto flows = [&](int x, int y) {
    return x > 0 && y > 0 && x < w_ - 1 && y < h_ - 1 &&
           !mask_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      fluidCell_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] =
          flows(x, y) ? 1.0f : 0.0f;
  for (int y = 1; y < h_ - 1; ++y)
    for (int x = 1; x < w_ - 1; ++x) {
      if (!flows(x, y)) continue;
      int k = flows(x - 1, y) + flows(x + 1, y) + flows(x, y - 1) + flows(x, y + 1);
      invNeighbours_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] =
          k ? 1.0f / static_cast<float>(k) : 0.0f;
    }
}

void CpuStore::decode() {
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

void CpuStore::encode() {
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

void CpuStore::trace(float dt, float sign, Trace& t) const {
  std::size_t n = u_.size();
  t.index.resize(n);
  t.fx.resize(n);
  t.fy.resize(n);
  const float maxX = static_cast<float>(w_ - 1), maxY = static_cast<float>(h_ - 1);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x);
      float sx = std::clamp(static_cast<float>(x) + sign * u_[i] * dt, 0.0f, maxX);
      float sy = std::clamp(static_cast<float>(y) + sign * v_[i] * dt, 0.0f, maxY);
      auto x0 = std::min(static_cast<int>(sx), w_ - 2 < 0 ? 0 : w_ - 2);
      auto y0 = std::min(static_cast<int>(sy), h_ - 2 < 0 ? 0 : h_ - 2);
      t.index[i] = static_cast<std::uint32_t>(y0 * w_ + x0);
      t.fx[i] = sx - static_cast<float>(x0);
      t.fy[i] = sy - static_cast<float>(y0);
    }
  }
}

void CpuStore::sampleAlong(const Trace& t, const std::vector<float>& src, std::vector<float>& dst) const {
  std::size_t n = src.size();
  dst.resize(n);
  const std::size_t W = static_cast<std::size_t>(w_ > 1 ? w_ : 0);
  const std::size_t down = h_ > 1 ? W : 0;
  const std::size_t right = w_ > 1 ? 1 : 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = t.index[i];
    float a = src[k] + (src[k + right] - src[k]) * t.fx[i];
    float b = src[k + down] + (src[k + down + right] - src[k + down]) * t.fx[i];
    dst[i] = a + (b - a) * t.fy[i];
  }
}

// dst = src carried along the velocity traced in back_ (and fwd_). With a MacCormack weight
// above 0 the result is carried forward again and a share of the round-trip error is put
// back, limited to the four values around the traced point so no new extremes appear.
void CpuStore::advect(const std::vector<float>& src, std::vector<float>& dst, float weight, std::vector<float>& tmpA,
                        std::vector<float>& tmpB) const {
  if (weight <= 0) {
    sampleAlong(back_, src, dst);
    return;
  }
  sampleAlong(back_, src, tmpA);
  sampleAlong(fwd_, tmpA, tmpB);
  std::size_t n = src.size();
  dst.resize(n);
  const std::size_t W = static_cast<std::size_t>(w_ > 1 ? w_ : 0);
  const std::size_t down = h_ > 1 ? W : 0;
  const std::size_t right = w_ > 1 ? 1 : 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t k = back_.index[i];
    float a = src[k], b = src[k + right], c = src[k + down], d = src[k + down + right];
    float lo = std::min(std::min(a, b), std::min(c, d));
    float hi = std::max(std::max(a, b), std::max(c, d));
    dst[i] = std::clamp(tmpA[i] + weight * 0.5f * (src[i] - tmpB[i]), lo, hi);
  }
}

namespace {

// One pressure pass over the inner rows; separate arrays, so the loop runs in vector lanes.
void relaxRows(const float* __restrict pa, float* __restrict pb, const float* __restrict div,
               const float* __restrict inv, const float* __restrict fl, std::size_t W, std::size_t H, float omega) {
  for (std::size_t y = 1; y + 1 < H; ++y) {
    const std::size_t row = y * W;
#pragma GCC ivdep
    for (std::size_t x = 1; x + 1 < W; ++x) {
      const std::size_t i = row + x;
      const float jac = (pa[i - 1] + pa[i + 1] + pa[i - W] + pa[i + W] - div[i]) * inv[i];
      pb[i] = pa[i] + omega * (jac - pa[i]) * fl[i];
    }
  }
}

}  // namespace

void CpuStore::project() {
  std::size_t n = static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_);
  div_.assign(n, 0);
  if (w_ < 3 || h_ < 3) return;
  const std::size_t W = static_cast<std::size_t>(w_);
  const float* fl = fluidCell_.data();
  // Velocities through walls count as 0.
  for (std::size_t y = 1; y + 1 < static_cast<std::size_t>(h_); ++y) {
    for (std::size_t x = 1; x + 1 < W; ++x) {
      std::size_t i = y * W + x;
      div_[i] = fl[i] * 0.5f * (u_[i + 1] * fl[i + 1] - u_[i - 1] * fl[i - 1] + v_[i + W] * fl[i + W] - v_[i - W] * fl[i - W]);
    }
  }
  // Every solve starts from the initial pressure (its encoded value; 0.5 is 0). Walls keep
  // a pressure of 0 and flowing cells average their flowing neighbours only, which is a wall
  // that lets nothing through (the pressure's slope across it is zero).
  const float start = (s_.initialPressure - 0.5f) * 2 * kPressureRange;
  for (std::size_t i = 0; i < n; ++i) p_[i] = start * fl[i];
  tmp0_.assign(n, 0);
  std::vector<float>* a = &p_;
  std::vector<float>* b = &tmp0_;
  const float* inv = invNeighbours_.data();
  for (int pass = 0; pass < s_.pressurePasses; ++pass) {
    const float omega = kRelaxation[pass % 2];
    relaxRows(a->data(), b->data(), div_.data(), inv, fl, W, static_cast<std::size_t>(h_), omega);
    std::swap(a, b);
  }
  if (a != &p_) p_.swap(*a);
  for (std::size_t y = 1; y + 1 < static_cast<std::size_t>(h_); ++y) {
    for (std::size_t x = 1; x + 1 < W; ++x) {
      std::size_t i = y * W + x;
      // A wall neighbour stands at the cell's own pressure.
      float pc = p_[i];
      float pl = fl[i - 1] ? p_[i - 1] : pc, pr = fl[i + 1] ? p_[i + 1] : pc;
      float pu = fl[i - W] ? p_[i - W] : pc, pd = fl[i + W] ? p_[i + W] : pc;
      u_[i] -= fl[i] * 0.5f * (pr - pl);
      v_[i] -= fl[i] * 0.5f * (pd - pu);
    }
  }
  // Walls slope nothing, so the solve keeps the start's level: no drift to take out.
  for (std::size_t i = 0; i < n; ++i) p_[i] = std::clamp(p_[i] * fl[i], -kPressureRange, kPressureRange);
}

void CpuStore::stepVelocity() {
  // Both components are traced along the old velocity; div_ is free scratch until the
  // projection below fills it.
  trace(s_.velocityTimeStep, -1, back_);
  if (s_.velocityMacCormack > 0) trace(s_.velocityTimeStep, 1, fwd_);
  advect(u_, tmp1_, s_.velocityMacCormack, tmp2_, tmp3_);
  advect(v_, div_, s_.velocityMacCormack, tmp2_, tmp3_);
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
  for (std::size_t i = 0; i < n; ++i) {
    u_[i] *= fluidCell_[i];
    v_[i] *= fluidCell_[i];
  }
  project();
}

void CpuStore::stepMaterial() {
  int channels = s_.material == MaterialKind::Colour16 ? 4 : 1;
  trace(s_.materialTimeStep, -1, back_);
  if (s_.materialMacCormack > 0) trace(s_.materialTimeStep, 1, fwd_);
  for (int c = 0; c < channels; ++c) {
    advect(m_[c], tmp1_, s_.materialMacCormack, tmp2_, tmp3_);
    m_[c].swap(tmp1_);
    const std::size_t n = m_[c].size();
    for (std::size_t i = 0; i < n; ++i) {
      float m = m_[c][i];
      if (s_.materialDissipationKind == 0) m *= s_.materialDissipation;
      else m = std::max(0.0f, m - s_.materialDissipation);
      m_[c][i] = clamp01(m) * fluidCell_[i];  // no ink inside a wall
    }
  }
}

namespace {

template <typename F>
void forBrush(int w, int h, float cx, float cy, float radius, F&& f) {
  if (!(radius > 0) || !std::isfinite(cx) || !std::isfinite(cy)) return;
  // Clamped while still floats: a centre or radius far off the layer must not overflow
  // the conversion to a cell index.
  auto cell = [](float v, int last) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(last) + 1)); };
  int x0 = std::max(0, cell(std::floor(cx - radius), w - 1));
  int x1 = std::min(w - 1, cell(std::ceil(cx + radius), w - 1));
  int y0 = std::max(0, cell(std::floor(cy - radius), h - 1));
  int y1 = std::min(h - 1, cell(std::ceil(cy + radius), h - 1));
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

void CpuStore::addVelocity(float x, float y, float radius, float vx, float vy) {
  textureStale_ = true;
  std::uint8_t* vb = velocity_.bytes.data();
  forBrush(w_, h_, x, y, radius, [&](std::size_t i, float wgt) {
    std::size_t k = i * 4;
    float u = (get16(vb[k], vb[k + 2]) - 0.5f) * 2 * kVelocityRange + vx * wgt;
    float v = (get16(vb[k + 1], vb[k + 3]) - 0.5f) * 2 * kVelocityRange + vy * wgt;
    put16(vb[k], vb[k + 2], u / (2 * kVelocityRange) + 0.5f);
    put16(vb[k + 1], vb[k + 3], v / (2 * kVelocityRange) + 0.5f);
  });
}

void CpuStore::replaceMaterial(const FluidSettings& s, float x, float y, float radius, const float target[4]) {
  s_ = s;
  textureStale_ = true;
  std::uint8_t* m0 = material0_.bytes.data();
  std::uint8_t* m1 = material1_.bytes.data();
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


std::unique_ptr<FieldStore> makeCpuStore(int w, int h) { return std::make_unique<CpuStore>(w, h); }

}  // namespace fw::fluid
