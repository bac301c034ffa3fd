// The render-surface store: every field is a w x h surface of the current renderer, and an
// update is a chain of shader passes (fluid_shaders.hpp), each drawing one quad over a
// whole surface into a scratch surface that then takes the field's place. Nothing of the
// fields comes back to main memory but the backups and what a test reads.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/fluid/field_store.hpp"
#include "engine/fluid/fluid_shaders.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw::fluid {

namespace {

using gfx::Renderer;

constexpr float kRelaxation[2] = {1.9f, 0.55f};  // as the main-memory store's passes

// A surface of ours: its slot and the serial it had when made, so that a new surface made
// in the slot of a lost one is not taken for ours.
struct Surf {
  int id = -1;
  std::uint64_t serial = 0;
};

// Units of the samplers, as fluid_shaders.hpp lists them.
enum Unit : int { uVel = 1, uAux, uM0, uM1, uFlags, uA0, uA1 };

struct PassShader {
  int id = -1;
  GLint size = -1, step = -1, acc = -1, mode = -1, brush = -1, value = -1;
};

class GpuStore final : public FieldStore {
 public:
  GpuStore(Renderer& r, int w, int h) : r_(r), w_(w), h_(h), halfW_((w + 1) / 2) {
    walls_bytes_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    pair_walls_bytes_.assign(static_cast<std::size_t>(halfW_) * static_cast<std::size_t>(h) * 4, 0);
    setMask(std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0));
  }
  ~GpuStore() override {
    // The renderer may be gone already (a test that ends it first): then so are the surfaces.
    if (Renderer::current() == &r_) lose();
  }

  bool build(std::string* why);

  bool onGpu() const override { return true; }
  bool exists(Field f) const override { return alive(field(f)); }
  void make(Field f, const std::vector<std::uint8_t>& bytes) override {
    Surf& s = field(f);
    if (!ensure(s)) return;
    upload(s, bytes);
  }
  void read(Field f, std::vector<std::uint8_t>& out) override {
    const Surf& s = field(f);
    if (!alive(s)) return;
    const Image img = r_.readSurface(s.id);
    out.assign(img.data(), img.data() + img.byteSize());
  }
  void lose() override {
    for (Surf* s : all()) {
      if (alive(*s)) r_.freeSurface(s->id);
      *s = Surf{};
    }
  }
  void setMask(const std::vector<std::uint8_t>& solid) override;
  void step(const FluidSettings& s) override;
  void addVelocity(float x, float y, float radius, float vx, float vy) override;
  void replaceMaterial(const FluidSettings& s, float x, float y, float radius, const float target[4]) override;
  TextureRef materialTexture() override {
    const Surf& m = field(Field::Material0);
    return alive(m) ? r_.surfaceTexture(m.id) : TextureRef{};
  }

 private:
  Surf& field(Field f) { return fields_[static_cast<std::size_t>(f)]; }
  const Surf& field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
  std::array<Surf*, 15> all() {
    return {&fields_[0],  &fields_[1],  &fields_[2],  &fields_[3], &scratch_[0],
            &scratch_[1], &scratch_[2], &scratch_[3], &scratch_[4], &scratch_[5],
            &walls_,      &half_[0],    &half_[1],    &half_[2],   &pairWalls_};
  }
  bool alive(const Surf& s) const { return s.serial != 0 && r_.surfaceSerial(s.id) == s.serial; }
  bool ensure(Surf& s, bool half = false) {
    if (alive(s)) return true;
    s.id = r_.createSurface(half ? halfW_ : w_, h_);
    s.serial = s.id >= 0 ? r_.surfaceSerial(s.id) : 0;
    return s.serial != 0;
  }
  void upload(const Surf& s, const std::vector<std::uint8_t>& bytes, bool half = false) {
    const int w = half ? halfW_ : w_;
    if (bytes.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h_) * 4) return;
    r_.updateTexture(r_.surfaceTexture(s.id).texture, 0, 0, w, h_, bytes.data());
  }
  // Scratch surfaces are made empty when missing, the walls from the mask.
  bool ready(std::initializer_list<int> scratch) {
    for (int i : scratch)
      if (!ensure(scratch_[static_cast<std::size_t>(i)])) return false;
    if (!alive(walls_)) {
      if (!ensure(walls_)) return false;
      upload(walls_, walls_bytes_);
    }
    return true;
  }
  bool readyHalf() {
    for (Surf& h : half_)
      if (!ensure(h, true)) return false;
    if (!alive(pairWalls_)) {
      if (!ensure(pairWalls_, true)) return false;
      upload(pairWalls_, pair_walls_bytes_, true);
    }
    return true;
  }

  // One pass into `target`, reading the surfaces given per unit.
  void pass(FluidPass p, const Surf& target, std::initializer_list<std::pair<int, const Surf*>> inputs,
            bool half = false);
  void uniform(GLint loc, float a, float b = 0, float c = 0, float d = 0, int n = 4) {
    const float v[4] = {a, b, c, d};
    r_.setUniformFloats(current_, loc, v, n, 1);
  }
  PassShader& use(FluidPass p) {
    PassShader& sh = shaders_[static_cast<std::size_t>(p)];
    current_ = sh.id;
    uniform(sh.size, static_cast<float>(w_), static_cast<float>(h_), 0, 0, 2);
    return sh;
  }

  // Replace blending and the pass shaders for the duration of a chain of passes; what was
  // set before comes back at its end.
  struct Scope {
    explicit Scope(Renderer& r) : r(r), blend(r.blend()), shader(r.shader()) {
      gfx::BlendState replace;
      replace.srcRgb = replace.srcAlpha = GL_ONE;
      replace.dstRgb = replace.dstAlpha = GL_ZERO;
      r.setBlend(replace);
    }
    ~Scope() {
      r.setShader(shader);
      r.setBlend(blend);
    }
    Renderer& r;
    gfx::BlendState blend;
    int shader;
  };

  Renderer& r_;
  int w_, h_;
  Surf fields_[kFieldCount];
  Surf scratch_[6];
  Surf walls_;
  // The pressure solve's half-width surfaces: two pressures in turn, the divergence, and the
  // walls of each pair of cells.
  Surf half_[3];
  Surf pairWalls_;
  int halfW_ = 1;
  std::vector<std::uint8_t> walls_bytes_, pair_walls_bytes_;
  std::array<PassShader, kFluidPassCount> shaders_{};
  int current_ = -1;
  std::vector<gfx::Vertex> quad_, halfQuad_;
};

bool GpuStore::build(std::string* why) {
  for (int i = 0; i < kFluidPassCount; ++i) {
    const FluidPassSource src = fluidPassSource(static_cast<FluidPass>(i));
    int id = r_.findShader(src.name);
    if (id < 0) {
      auto sh = gfx::Shader::build(std::string(src.name), gfx::defaultVertexBody(), src.body,
                                   gfx::GlslTarget::Desktop330, why);
      if (!sh) return false;
      id = r_.addShader(std::move(sh));
    }
    gfx::Shader* sh = r_.shaderObject(id);
    if (!sh) return false;
    for (std::size_t u = 0; u < std::size(kFluidSamplers); ++u) {
      const GLint loc = sh->location(kFluidSamplers[u]);
      if (loc >= 0) r_.setUniformInt(id, loc, static_cast<int>(u) + 1);
    }
    PassShader& p = shaders_[static_cast<std::size_t>(i)];
    p.id = id;
    p.size = sh->location("u_size");
    p.step = sh->location("u_step");
    p.acc = sh->location("u_acc");
    p.mode = sh->location("u_mode");
    p.brush = sh->location("u_brush");
    p.value = sh->location("u_value");
  }
  // One quad over the whole target, in the target's own pixels.
  const float w = static_cast<float>(w_), h = static_cast<float>(h_);
  auto corner = [](float x, float y) {
    gfx::Vertex v{};
    v.x = x;
    v.y = y;
    v.u = x > 0 ? 1.0f : 0.0f;
    v.v = y > 0 ? 1.0f : 0.0f;
    v.rgba = 0xffffffffu;
    return v;
  };
  quad_ = {corner(0, 0), corner(w, 0), corner(0, h), corner(w, h)};
  const float hw = static_cast<float>(halfW_);
  halfQuad_ = {corner(0, 0), corner(hw, 0), corner(0, h), corner(hw, h)};
  return true;
}

void GpuStore::setMask(const std::vector<std::uint8_t>& solid) {
  auto flows = [&](int x, int y) {
    return x > 0 && y > 0 && x < w_ - 1 && y < h_ - 1 &&
           !solid[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)];
  };
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const std::size_t k = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
      const bool f = flows(x, y);
      const int n = f ? flows(x - 1, y) + flows(x + 1, y) + flows(x, y - 1) + flows(x, y + 1) : 0;
      walls_bytes_[k] = f ? 255 : 0;
      walls_bytes_[k + 1] = static_cast<std::uint8_t>(60 * n);
      walls_bytes_[k + 2] = 0;
      walls_bytes_[k + 3] = 255;
    }
  // The same walls for the pairs of the pressure solve (a cell past an odd width is a wall).
  for (int y = 0; y < h_; ++y)
    for (int X = 0; X < halfW_; ++X)
      for (int k = 0; k < 2; ++k) {
        const int x = 2 * X + k;
        const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(halfW_) + static_cast<std::size_t>(X)) * 4 + 2 * static_cast<std::size_t>(k);
        if (x >= w_) {
          pair_walls_bytes_[to] = pair_walls_bytes_[to + 1] = 0;
          continue;
        }
        const std::size_t from = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
        pair_walls_bytes_[to] = walls_bytes_[from];
        pair_walls_bytes_[to + 1] = walls_bytes_[from + 1];
      }
  if (alive(walls_)) upload(walls_, walls_bytes_);
  if (alive(pairWalls_)) upload(pairWalls_, pair_walls_bytes_, true);
}

void GpuStore::pass(FluidPass, const Surf& target, std::initializer_list<std::pair<int, const Surf*>> inputs,
                    bool half) {
  if (!r_.pushTarget(target.id)) return;
  r_.setShader(current_);
  for (const auto& [unit, s] : inputs) r_.bindStage(unit, r_.surfaceTexture(s->id));
  r_.primitive(pr_trianglestrip, {}, half ? halfQuad_ : quad_);
  r_.popTarget();  // draws the pass
}

void GpuStore::step(const FluidSettings& s) {
  Surf& V = field(Field::Velocity);
  Surf& P = field(Field::Pressure);
  Surf& M0 = field(Field::Material0);
  Surf& M1 = field(Field::Material1);
  const bool one = s.material == MaterialKind::Channel16;
  const bool matCorrect = s.materialMacCormack > 0;
  if (!alive(V) || !alive(P) || !alive(M0) || !alive(M1)) return;
  if (!ready({0, 1, 4}) || (matCorrect && !ready({5})) || !readyHalf()) return;
  Scope scope(r_);
  Surf* S = scratch_;
  const float oneChannel = one ? 1.0f : 0.0f;

  // Velocity: carried along itself, corrected, accelerated, dissipated, then made free of
  // divergence by the pressure solve.
  PassShader* sh = &use(FluidPass::AdvectVelocity);
  uniform(sh->step, s.velocityTimeStep, s.velocityMacCormack, static_cast<float>(s.velocityDissipationKind),
          s.velocityDissipation);
  pass(FluidPass::AdvectVelocity, S[0], {{uVel, &V}});
  sh = &use(FluidPass::FinishVelocity);
  uniform(sh->step, s.velocityTimeStep, s.velocityMacCormack, static_cast<float>(s.velocityDissipationKind),
          s.velocityDissipation);
  uniform(sh->acc, s.accX, s.accY, s.accA, s.accB);
  uniform(sh->mode, oneChannel, 0, 0, 0);
  pass(FluidPass::FinishVelocity, S[1], {{uVel, &V}, {uAux, &S[0]}, {uM0, &M0}, {uM1, &M1}, {uFlags, &walls_}});
  Surf* H = half_;  // H[0], H[1] the pressures in turn, H[2] the divergence
  sh = &use(FluidPass::PackStart);
  uniform(sh->mode, 0, 0, s.initialPressure, 0);
  pass(FluidPass::PackStart, H[0], {{uFlags, &walls_}}, true);
  use(FluidPass::PackDivergence);
  pass(FluidPass::PackDivergence, H[2], {{uVel, &S[1]}, {uFlags, &walls_}}, true);
  sh = &use(FluidPass::Relax);
  for (int i = 0; i < s.pressurePasses; ++i) {
    uniform(sh->mode, 0, 0, kRelaxation[i % 2], 0);
    pass(FluidPass::Relax, H[1], {{uAux, &H[0]}, {uA0, &H[2]}, {uFlags, &pairWalls_}}, true);
    std::swap(H[0], H[1]);
  }
  use(FluidPass::Gradient);
  pass(FluidPass::Gradient, V, {{uVel, &S[1]}, {uAux, &H[0]}, {uFlags, &walls_}});
  use(FluidPass::StorePressure);
  pass(FluidPass::StorePressure, P, {{uAux, &H[0]}, {uFlags, &walls_}});

  // Material: carried along the new velocity (high and low bytes drawn apart, each pass
  // working out the whole value), corrected when it asks for MacCormack.
  sh = &use(FluidPass::AdvectMaterial);
  uniform(sh->step, s.materialTimeStep, s.materialMacCormack, static_cast<float>(s.materialDissipationKind),
          s.materialDissipation);
  const float finishNow = matCorrect ? 0.0f : 1.0f;
  uniform(sh->mode, oneChannel, 0, 0, finishNow);
  pass(FluidPass::AdvectMaterial, S[0], {{uVel, &V}, {uM0, &M0}, {uM1, &M1}, {uFlags, &walls_}});
  if (!one) {
    uniform(sh->mode, oneChannel, 1, 0, finishNow);
    pass(FluidPass::AdvectMaterial, S[4], {{uVel, &V}, {uM0, &M0}, {uM1, &M1}, {uFlags, &walls_}});
  }
  if (!matCorrect) {
    std::swap(M0, S[0]);
    if (!one) std::swap(M1, S[4]);
    return;
  }
  sh = &use(FluidPass::FinishMaterial);
  uniform(sh->step, s.materialTimeStep, s.materialMacCormack, static_cast<float>(s.materialDissipationKind),
          s.materialDissipation);
  const Surf* lowA = one ? &S[0] : &S[4];
  uniform(sh->mode, oneChannel, 0, 0, 1);
  pass(FluidPass::FinishMaterial, S[1],
       {{uVel, &V}, {uM0, &M0}, {uM1, &M1}, {uA0, &S[0]}, {uA1, lowA}, {uFlags, &walls_}});
  if (!one) {
    uniform(sh->mode, oneChannel, 1, 0, 1);
    pass(FluidPass::FinishMaterial, S[5],
         {{uVel, &V}, {uM0, &M0}, {uM1, &M1}, {uA0, &S[0]}, {uA1, lowA}, {uFlags, &walls_}});
  }
  std::swap(M0, S[1]);
  if (!one) std::swap(M1, S[5]);
}

void GpuStore::addVelocity(float x, float y, float radius, float vx, float vy) {
  Surf& V = field(Field::Velocity);
  if (!alive(V) || !ready({0})) return;
  Scope scope(r_);
  PassShader& sh = use(FluidPass::BrushVelocity);
  uniform(sh.brush, x, y, radius, 0);
  uniform(sh.value, vx, vy, 0, 0);
  pass(FluidPass::BrushVelocity, scratch_[0], {{uVel, &V}});
  std::swap(V, scratch_[0]);
}

void GpuStore::replaceMaterial(const FluidSettings& s, float x, float y, float radius, const float target[4]) {
  Surf& M0 = field(Field::Material0);
  Surf& M1 = field(Field::Material1);
  const bool one = s.material == MaterialKind::Channel16;
  if (!alive(M0) || !alive(M1) || !ready({0, 4})) return;
  Scope scope(r_);
  PassShader& sh = use(FluidPass::BrushMaterial);
  uniform(sh.brush, x, y, radius, 0);
  uniform(sh.value, target[0], target[1], target[2], target[3]);
  uniform(sh.mode, one ? 1.0f : 0.0f, 0, 0, 0);
  pass(FluidPass::BrushMaterial, scratch_[0], {{uM0, &M0}, {uM1, &M1}});
  if (!one) {
    uniform(sh.mode, 0, 1, 0, 0);
    pass(FluidPass::BrushMaterial, scratch_[4], {{uM0, &M0}, {uM1, &M1}});
  }
  std::swap(M0, scratch_[0]);
  if (!one) std::swap(M1, scratch_[4]);
}

}  // namespace

std::unique_ptr<FieldStore> makeGpuStore(int w, int h) {
  Renderer* r = Renderer::current();
  if (!r || !r->rasterise()) return nullptr;
  auto store = std::make_unique<GpuStore>(*r, w, h);
  std::string why;
  if (!store->build(&why)) {
    log::debugf("fluid passes could not be built ({}); the layer steps in main memory", why);
    return nullptr;
  }
  return store;
}

}  // namespace fw::fluid
