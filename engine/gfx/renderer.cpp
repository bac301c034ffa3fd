#include "engine/gfx/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/gfx/builtin_shaders.hpp"

namespace fw::gfx {

namespace {
Renderer* gCurrent = nullptr;
constexpr std::size_t kMaxBatchVertices = 1u << 20;
}  // namespace

Affine Affine::placement(double x, double y, double ox, double oy, double xscale, double yscale, double angle) {
  const double r = angle * std::numbers::pi / 180.0;
  const double cs = std::cos(r), sn = std::sin(r);
  // Screen y points down, so a counter-clockwise turn maps (1, 0) to (cos, -sin).
  Affine m;
  m.a = xscale * cs;
  m.b = -xscale * sn;
  m.c = yscale * sn;
  m.d = yscale * cs;
  m.tx = x - (m.a * ox + m.c * oy);
  m.ty = y - (m.b * ox + m.d * oy);
  return m;
}

Rect letterbox(double cw, double ch, double ww, double wh) {
  if (cw <= 0 || ch <= 0 || ww <= 0 || wh <= 0) return Rect{0, 0, ww, wh};
  const double s = std::min(ww / cw, wh / ch);
  const double w = cw * s, h = ch * s;
  return Rect{(ww - w) / 2, (wh - h) / 2, w, h};
}

// ---- life ----

Renderer::Renderer(Window& w, SpriteSet& s) : window_(w), sprites_(s) {}

std::unique_ptr<Renderer> Renderer::create(Window& window, SpriteSet& sprites, std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer(window, sprites));
  if (const char* untrimmed = std::getenv("FW_DRAW_UNTRIMMED"); untrimmed && *untrimmed && *untrimmed != '0')
    r->trimming_ = false;
  if (const char* unoccluded = std::getenv("FW_DRAW_UNOCCLUDED"); unoccluded && *unoccluded && *unoccluded != '0')
    r->occlusion_ = false;
  // Only the default shader now: every draw needs it. The effects are built when first
  // used (a title that draws none of them never compiles them, which the software driver
  // pays for in start time and in the memory each linked program keeps).
  int n = 0;
  builtinShaders(n);
  r->shaders_.resize(static_cast<std::size_t>(n));
  r->pendingBuiltins_ = n - 1;
  std::string why;
  if (!r->buildBuiltin(kShaderDefault, &why)) {
    if (error) *error = why;
    return nullptr;
  }

  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vbo_);
  glGenBuffers(1, &r->ebo_);
  glBindVertexArray(r->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->ebo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(kAttrColour);
  glVertexAttribPointer(kAttrColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glEnableVertexAttribArray(kAttrRect);
  glVertexAttribPointer(kAttrRect, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r0)));

  glGenSamplers(4, r->samplers_);
  for (int i = 0; i < 4; ++i) {
    const bool linear = i & 2, repeat = i & 1;
    glSamplerParameteri(r->samplers_[i], GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(r->samplers_[i], GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(r->samplers_[i], GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(r->samplers_[i], GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  r->glBlend_ = BlendState{0, 0, 0, 0, 0, 0};  // forces the first apply

  Target base;
  base.surface = -1;
  r->targets_.push_back(base);
  r->resetTargetView(r->targets_.back());
  r->bindTarget(r->targets_.back());
  r->rebuildAtlas();
  r->makeCurrent();
  checkGl("renderer start");
  return r;
}

Renderer::~Renderer() {
  for (Surface& s : surfaces_) dropSurfaceGl(s);
  dropSurfaceGl(windowBuffer_);
  for (Texture& t : textures_)
    if (t.alive) glDeleteTextures(1, &t.gl);
  glDeleteSamplers(4, samplers_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ebo_);
  glDeleteVertexArrays(1, &vao_);
  if (gCurrent == this) gCurrent = nullptr;
}

Renderer* Renderer::current() { return gCurrent; }
void Renderer::makeCurrent() { gCurrent = this; }

// ---- frame ----

void Renderer::beginFrame() {
  if (atlasRevision_ != sprites_.revision()) rebuildAtlas();
  stats_ = {};
  flush();
  targets_.resize(1);
  resetTargetView(targets_[0]);
  // The application surface keeps its id through a loss: it is made again in its own slot.
  if (appSurface_ < 0) {
    appSurface_ = createSurface(appW_, appH_);
  } else if (!surfaceExists(appSurface_) && !makeSurfaceGl(surfaces_[static_cast<std::size_t>(appSurface_)], appW_, appH_)) {
    log::debugf("application surface of {}x{} could not be made", appW_, appH_);
  }
  pushTarget(appSurface_);
  clear(c_black, 1.0);
}

void Renderer::presentSurface(int surface, const Rect& to) {
  const TextureRef tex = surfaceTexture(surface);
  if (!tex.valid()) return;
  const BlendState keep = blend_;
  const int keepShader = shader_;
  const bool keepLinear = linear_;
  setShader(kShaderDefault);
  setFilter(false);
  setBlend(blendForFactors(bm_one, bm_zero));
  const Affine m = Affine::placement(to.x, to.y, 0, 0, to.w / tex.width, to.h / tex.height, 0);
  const std::uint32_t white[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
  texturedQuad(tex, tex.width, tex.height, m, white);
  setBlend(keep);
  setShader(keepShader);
  setFilter(keepLinear);
}

void Renderer::setInterfaceProjection(int guiWidth, int guiHeight, const Rect& area) {
  interfaceArea_ = area;
  if (area.w <= 0 || area.h <= 0) return;
  // The window's full extent, in interface units.
  const double ux = guiWidth / area.w, uy = guiHeight / area.h;
  Target& t = targets_.back();
  setView(-area.x * ux, -area.y * uy, t.width * ux, t.height * uy, 0);
}

void Renderer::beginInterface(int guiWidth, int guiHeight) {
  flush();
  while (targets_.size() > 1) popTarget();
  resetTargetView(targets_[0]);
  bindTarget(targets_[0]);
  clear(c_black, 1.0);
  const Rect area = letterbox(guiWidth, guiHeight, window_.width(), window_.height());
  presentSurface(appSurface_, area);
  setInterfaceProjection(guiWidth, guiHeight, area);
}

void Renderer::endFrame() {
  flush();
  lastFrame_ = stats_;
  if (rasterise_) window_.swap();
}

void Renderer::finish() {
  flush();
  if (rasterise_) glFinish();
}

// ---- state ----

void Renderer::setBlend(const BlendState& b) {
  if (b == blend_) return;
  flush();
  blend_ = b;
}

bool Renderer::buildBuiltin(int id, std::string* error) {
  int n = 0;
  const BuiltinShader* all = builtinShaders(n);
  if (id < 0 || id >= n || id >= static_cast<int>(shaders_.size()) || shaders_[static_cast<std::size_t>(id)]) return false;
  const BuiltinShader& b = all[id];
  std::string why;
  auto sh = Shader::build(std::string(b.name), defaultVertexBody(), b.fragment, GlslTarget::Desktop330, &why);
  if (!sh) {
    if (error) *error = "built-in shader " + std::string(b.name) + ": " + why;
    return false;
  }
  if (!b.marginUniform.empty()) sh->setMarginUniform(std::string(b.marginUniform));
  shaders_[static_cast<std::size_t>(id)] = std::move(sh);
  if (id != kShaderDefault) --pendingBuiltins_;
  return true;
}

// An effect not built yet is built here, on its first use. One that fails to build stays
// empty (its slot then selects the default shader) and is tried once only.
Shader* Renderer::builtinOnDemand(int id) {
  if (pendingBuiltins_ <= 0 || id <= kShaderDefault || id >= static_cast<int>(shaders_.size()) ||
      shaders_[static_cast<std::size_t>(id)] || builtinTried(id))
    return nullptr;
  std::string why;
  if (!buildBuiltin(id, &why)) {
    log::debugf("{}; the default is used", why);
    failedBuiltins_.push_back(id);
    --pendingBuiltins_;
    return nullptr;
  }
  return shaders_[static_cast<std::size_t>(id)].get();
}

bool Renderer::builtinTried(int id) const {
  return std::find(failedBuiltins_.begin(), failedBuiltins_.end(), id) != failedBuiltins_.end();
}

void Renderer::setShader(int id) {
  if (id < 0 || id >= static_cast<int>(shaders_.size())) id = kShaderDefault;
  else if (!shaders_[static_cast<std::size_t>(id)] && !builtinOnDemand(id)) id = kShaderDefault;
  if (id == shader_) return;
  flush();
  shader_ = id;
}

Shader* Renderer::shaderObject(int id) {
  if (id < 0 || id >= static_cast<int>(shaders_.size())) return nullptr;
  if (Shader* sh = shaders_[static_cast<std::size_t>(id)].get()) return sh;
  return builtinOnDemand(id);
}

int Renderer::addShader(std::unique_ptr<Shader> s) {
  const int existing = findShader(s->name());
  if (existing >= 0) {
    flush();
    const std::unique_ptr<Shader>& old = shaders_[static_cast<std::size_t>(existing)];
    if (old && glProgram_ == old->program()) glProgram_ = 0;
    if (!old && existing != kShaderDefault && !builtinTried(existing)) {
      // Replaces an effect never built: it is no longer waiting to be.
      --pendingBuiltins_;
      failedBuiltins_.push_back(existing);
    }
    shaders_[static_cast<std::size_t>(existing)] = std::move(s);
    return existing;
  }
  shaders_.push_back(std::move(s));
  return static_cast<int>(shaders_.size()) - 1;
}

int Renderer::findShader(std::string_view name) const {
  for (std::size_t i = 0; i < shaders_.size(); ++i)
    if (shaders_[i] && shaders_[i]->name() == name) return static_cast<int>(i);
  // An effect not built yet answers by its name too.
  int n = 0;
  const BuiltinShader* all = builtinShaders(n);
  for (int i = 0; i < n && i < static_cast<int>(shaders_.size()); ++i)
    if (!shaders_[static_cast<std::size_t>(i)] && !builtinTried(i) && all[i].name == name) return i;
  return -4;
}

void Renderer::setFilter(bool linear) {
  if (linear == linear_) return;
  flush();
  linear_ = linear;
}

void Renderer::setRepeat(bool repeat) {
  if (repeat == repeat_) return;
  flush();
  repeat_ = repeat;
}

void Renderer::setUniformFloats(int shader, GLint location, const float* v, int count, int arrayLength) {
  Shader* sh = shaderObject(shader);
  if (!sh || location < 0 || count < 1 || count > 4) return;
  flush();
  if (glProgram_ != sh->program()) {
    glUseProgram(sh->program());
    glProgram_ = sh->program();
  }
  switch (count) {
    case 1: glUniform1fv(location, arrayLength, v); break;
    case 2: glUniform2fv(location, arrayLength, v); break;
    case 3: glUniform3fv(location, arrayLength, v); break;
    case 4: glUniform4fv(location, arrayLength, v); break;
  }
}

void Renderer::setUniformInt(int shader, GLint location, int v) {
  Shader* sh = shaderObject(shader);
  if (!sh || location < 0) return;
  flush();
  if (glProgram_ != sh->program()) {
    glUseProgram(sh->program());
    glProgram_ = sh->program();
  }
  glUniform1i(location, v);
}

void Renderer::bindStage(int unit, const TextureRef& tex) {
  if (unit < 1 || unit > 15) return;
  flush();
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, textureExists(tex.texture) ? textures_[static_cast<std::size_t>(tex.texture)].gl : 0);
  glBindSampler(static_cast<GLuint>(unit), samplerFor(linear_, repeat_));
  glActiveTexture(GL_TEXTURE0);
}

// ---- geometry ----

TextureRef Renderer::white() const {
  const Atlas::Slot s = atlas_.white();
  if (s.page < 0 || s.page >= static_cast<int>(atlasTextures_.size())) return {};
  const float pw = static_cast<float>(atlas_.pageWidth(s.page)), ph = static_cast<float>(atlas_.pageHeight(s.page));
  return TextureRef{atlasTextures_[static_cast<std::size_t>(s.page)], s.x / pw, s.y / ph, (s.x + s.w) / pw,
                    (s.y + s.h) / ph, s.w, s.h};
}

void Renderer::use(const TextureRef& tex, GLenum mode) { use(tex, mode, Clip{}); }

void Renderer::use(const TextureRef& tex, GLenum mode, const Clip& clip, bool join) {
  const bool same = tex.texture == batchTexture_ && mode == batchMode_ && verts_.size() <= kMaxBatchVertices;
  if (same && clip == batchClip_) {
    if (!join) batchSealed_ = true;
    return;
  }
  // Clipped draws share a batch when their boxes join edge to edge into one box (copies of a
  // repeated layer side by side): the box round them all then holds no pixel that neither
  // holds. Any other box ends the batch, since every draw of a batch runs over its whole box.
  // Parts of a cut quad never join: the quad would be drawn twice over its other parts.
  if (same && join && !batchSealed_ && clip.on && batchClip_.on) {
    Clip u;
    u.on = true;
    u.x = std::min(clip.x, batchClip_.x);
    u.y = std::min(clip.y, batchClip_.y);
    u.w = std::max(clip.x + clip.w, batchClip_.x + batchClip_.w) - u.x;
    u.h = std::max(clip.y + clip.h, batchClip_.y + batchClip_.h) - u.y;
    if (u.area() == clip.area() + batchClip_.area()) {
      batchClip_ = u;
      return;
    }
  }
  flush();
  batchTexture_ = tex.texture;
  batchMode_ = mode;
  batchClip_ = clip;
  batchSealed_ = !join;
}

void Renderer::pushIndexed(const Vertex* v, int n, const std::uint32_t* idx, int ni) {
  const auto base = static_cast<std::uint32_t>(verts_.size());
  verts_.insert(verts_.end(), v, v + n);
  for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
}

// A fragment of zero colour (what the default shader makes of a clear texel, whatever the
// vertex colour) leaves the target as it was when the blend adds nothing to it: the source
// factor times zero is zero, and the destination factor is one at a zero source (or the
// equation is max). Per-corner colours are left alone: a smaller quad would interpolate them
// differently.
bool Renderer::zeroFragmentKeepsTarget(const std::uint32_t colours[4]) const {
  if (!trimming_ || shader_ != kShaderDefault || repeat_) return false;
  if (colours[1] != colours[0] || colours[2] != colours[0] || colours[3] != colours[0]) return false;
  constexpr std::uint32_t kAdd = 0x8006, kMax = 0x8008, kReverseSubtract = 0x800B;
  constexpr std::uint32_t kOne = 1, kOneMinusSrcColour = 0x0301, kOneMinusSrcAlpha = 0x0303;
  auto keeps = [&](std::uint32_t equation, std::uint32_t dst) {
    if (equation == kMax) return true;
    if (equation != kAdd && equation != kReverseSubtract) return false;
    return dst == kOne || dst == kOneMinusSrcColour || dst == kOneMinusSrcAlpha;
  };
  return keeps(blend_.equationRgb, blend_.dstRgb) && keeps(blend_.equationAlpha, blend_.dstAlpha);
}

void Renderer::texturedQuad(const TextureRef& tex, double w, double h, const Affine& m,
                            const std::uint32_t colours[4], const PixelBox* visible, const PixelBox* opaque) {
  if (!textureExists(tex.texture) || w <= 0 || h <= 0) return;
  // Effects that paint outside the image (outlines) get a quad grown by their margin, in
  // texels of the image; uv then runs past 0..1 and the shader sees transparency there.
  double grow = 0;
  if (const Shader* sh = shaderObject(shader_)) grow = std::ceil(std::clamp<double>(sh->margin(), 0.0, 8.0));
  const double sx = tex.width > 0 ? w / tex.width : 1.0, sy = tex.height > 0 ? h / tex.height : 1.0;
  const double gx = grow * sx, gy = grow * sy;
  double x0 = -gx, y0 = -gy, x1 = w + gx, y1 = h + gy;
  float u0 = static_cast<float>(-gx / w), v0 = static_cast<float>(-gy / h);
  float u1 = static_cast<float>(1 + gx / w), v1 = static_cast<float>(1 + gy / h);
  if (probing_) {
    if (opaque && grow == 0) recordCover(tex, sx, sy, m, colours, *opaque);
    return;
  }
  Clip clip;
  bool cuttable = false;
  // Large images only: below this many texels the saving does not pay for a draw call.
  constexpr long kTrimFromTexels = 64 * 64;
  if (visible && grow == 0 && static_cast<long>(tex.width) * tex.height >= kTrimFromTexels &&
      zeroFragmentKeepsTarget(colours)) {
    if (visible->empty()) return;  // nothing in it would show
    cuttable = true;
    // One clear texel kept round the box: linear filtering reaches up to a texel out.
    const int l = std::max(0, visible->left - 1), t = std::max(0, visible->top - 1);
    const int r = std::min(tex.width, visible->right + 2), b = std::min(tex.height, visible->bottom + 2);
    // Only worth it when the box leaves a quarter of the image or more out.
    if (static_cast<long>(r - l) * (b - t) * 4 <= static_cast<long>(tex.width) * tex.height * 3) {
      clip = targetBox(m, l * sx, t * sy, r * sx, b * sy);
      if (clip.w <= 0 || clip.h <= 0) return;  // the visible part misses the target
    }
  }
  Vertex q[4];
  m.apply(x0, y0, q[0].x, q[0].y);
  m.apply(x1, y0, q[1].x, q[1].y);
  m.apply(x0, y1, q[2].x, q[2].y);
  m.apply(x1, y1, q[3].x, q[3].y);
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    q[i].u = us[i];
    q[i].v = vs[i];
    q[i].rgba = colours[i];
    q[i].r0 = tex.u0;
    q[i].r1 = tex.v0;
    q[i].r2 = tex.u1;
    q[i].r3 = tex.v1;
  }
  static constexpr std::uint32_t kIdx[6] = {0, 1, 2, 2, 1, 3};
  if (cuttable && !covered_.empty() && targets_.size() == coveredTarget_ &&
      targets_.back().revision == coveredRevision_) {
    // What the quad may touch, less what later draws paint over: the quad is drawn whole
    // once per part kept, each clipped to its part.
    const Clip box = clip.on ? clip : targetBox(m, x0, y0, x1, y1);
    const PixelRect whole{box.x, box.y, box.w, box.h};
    // Each part is a draw of its own (and on the software driver a copy of the whole draw
    // state held until the frame is drawn): a cut must spare a share of the target per part.
    const long minGain = static_cast<long>(targets_.back().width) * targets_.back().height / kCutGainShare;
    subtractRects(whole, covered_, kMaxCutPieces, pieces_, minGain);
    if (pieces_.empty()) return;  // all of it is painted over
    if (pieces_.size() > 1 || pieces_[0] != whole) {
      for (const PixelRect& p : pieces_) {
        use(tex, GL_TRIANGLES, Clip{true, p.x, p.y, p.w, p.h}, false);
        pushIndexed(q, 4, kIdx, 6);
      }
      return;
    }
  }
  use(tex, GL_TRIANGLES, clip);
  pushIndexed(q, 4, kIdx, 6);
}

// ---- hidden parts ----

void Renderer::beginCoverProbe() {
  probing_ = true;
  probed_.clear();
}

void Renderer::endCoverProbe(std::vector<PixelRect>& covers) {
  probing_ = false;
  covers.insert(covers.end(), probed_.begin(), probed_.end());
  probed_.clear();
}

void Renderer::setCovered(std::span<const PixelRect> covers) {
  covered_.assign(covers.begin(), covers.end());
  // The largest first: they take the most out before the number of parts runs out.
  std::stable_sort(covered_.begin(), covered_.end(),
                   [](const PixelRect& a, const PixelRect& b) { return a.area() > b.area(); });
  coveredTarget_ = targets_.size();
  coveredRevision_ = targets_.empty() ? 0 : targets_.back().revision;
}

void Renderer::recordCover(const TextureRef& tex, double sx, double sy, const Affine& m,
                           const std::uint32_t colours[4], const PixelBox& opaque) {
  if (!occlusion_ || opaque.empty() || targets_.empty()) return;
  // Only a fragment that is the texel itself at full alpha, blended "over", replaces the
  // pixel whatever it held.
  if (shader_ != kShaderDefault || repeat_ || !(blend_ == BlendState{})) return;
  for (int i = 0; i < 4; ++i)
    if (colours[i] != 0xFFFFFFFFu) return;
  const Target& t = targets_.back();
  const Mat4& p = t.projection;
  if (m.b != 0 || m.c != 0 || t.vangle != 0 || p[1] != 0 || p[4] != 0) return;
  // The box in texels, end exclusive; under linear filtering a sample mixes the texels up to
  // one away, so the texels on the box's rim may mix in what lies outside it.
  int l = std::max(0, opaque.left), top = std::max(0, opaque.top);
  int r = std::min(tex.width, opaque.right + 1), b = std::min(tex.height, opaque.bottom + 1);
  if (linear_) ++l, ++top, --r, --b;
  if (r <= l || b <= top) return;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  const double xs[2] = {l * sx, r * sx}, ys[2] = {top * sy, b * sy};
  for (double x : xs)
    for (double y : ys) {
      const double wx = m.a * x + m.tx, wy = m.d * y + m.ty;
      const double px = (p[0] * wx + p[12] + 1) * 0.5 * t.width, py = (p[5] * wy + p[13] + 1) * 0.5 * t.height;
      lo[0] = std::min(lo[0], px);
      hi[0] = std::max(hi[0], px);
      lo[1] = std::min(lo[1], py);
      hi[1] = std::max(hi[1], py);
    }
  if (!(hi[0] - lo[0] < 1e9 && hi[1] - lo[1] < 1e9)) return;  // not finite
  auto clampTo = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  // The projection is kept in floats: an edge a hair off a pixel line is taken on it (the
  // pixel of margin below covers far more than that).
  auto snap = [](double v) {
    const double n = std::round(v);
    return std::abs(v - n) < 1e-4 ? n : v;
  };
  // Pixels wholly inside, then one more in on every side.
  const int x0 = clampTo(std::ceil(snap(lo[0])) + 1, t.width), x1 = clampTo(std::floor(snap(hi[0])) - 1, t.width);
  const int y0 = clampTo(std::ceil(snap(lo[1])) + 1, t.height), y1 = clampTo(std::floor(snap(hi[1])) - 1, t.height);
  if (x1 > x0 && y1 > y0) probed_.push_back(PixelRect{x0, y0, x1 - x0, y1 - y0});
}

// The target pixels that the local rectangle (x0, y0)..(x1, y1), placed by `m`, can touch:
// its corners through the target's projection, rounded outward with a pixel to spare.
Renderer::Clip Renderer::targetBox(const Affine& m, double x0, double y0, double x1, double y1) const {
  const Target& t = targets_.back();
  const Mat4& p = t.projection;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  const double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  for (int i = 0; i < 4; ++i) {
    const double wx = m.a * xs[i] + m.c * ys[i] + m.tx, wy = m.b * xs[i] + m.d * ys[i] + m.ty;
    const double nx = p[0] * wx + p[4] * wy + p[12], ny = p[1] * wx + p[5] * wy + p[13];
    const double px = (nx + 1) * 0.5 * t.width, py = (ny + 1) * 0.5 * t.height;
    lo[0] = std::min(lo[0], px);
    hi[0] = std::max(hi[0], px);
    lo[1] = std::min(lo[1], py);
    hi[1] = std::max(hi[1], py);
  }
  auto clampTo = [](double v, int limit) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(limit))); };
  Clip c;
  c.on = true;
  c.x = clampTo(std::floor(lo[0]) - 1, t.width);
  c.y = clampTo(std::floor(lo[1]) - 1, t.height);
  c.w = clampTo(std::ceil(hi[0]) + 1, t.width) - c.x;
  c.h = clampTo(std::ceil(hi[1]) + 1, t.height) - c.y;
  return c;
}

void Renderer::quad(const TextureRef& tex, const float xy[8], float u0, float v0, float u1, float v1,
                    std::uint32_t rgba) {
  if (probing_ || !textureExists(tex.texture)) return;
  Vertex q[4];
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i)
    q[i] = Vertex{xy[i * 2], xy[i * 2 + 1], us[i], vs[i], rgba, tex.u0, tex.v0, tex.u1, tex.v1};
  static constexpr std::uint32_t kIdx[6] = {0, 1, 2, 2, 1, 3};
  use(tex, GL_TRIANGLES);
  pushIndexed(q, 4, kIdx, 6);
}

void Renderer::primitive(PrimitiveKind kind, const TextureRef& texIn, const std::vector<Vertex>& vs) {
  const TextureRef tex = texIn.valid() ? texIn : white();
  if (probing_ || !textureExists(tex.texture) || vs.empty()) return;
  std::vector<Vertex> v = vs;
  for (Vertex& x : v) {
    x.r0 = tex.u0;
    x.r1 = tex.v0;
    x.r2 = tex.u1;
    x.r3 = tex.v1;
  }
  const int n = static_cast<int>(v.size());
  std::vector<std::uint32_t> idx;
  GLenum mode = GL_TRIANGLES;
  switch (kind) {
    case pr_pointlist:
      mode = GL_POINTS;
      for (int i = 0; i < n; ++i) idx.push_back(static_cast<std::uint32_t>(i));
      break;
    case pr_linelist:
      mode = GL_LINES;
      for (int i = 0; i + 1 < n; i += 2) idx.insert(idx.end(), {std::uint32_t(i), std::uint32_t(i + 1)});
      break;
    case pr_linestrip:
      mode = GL_LINES;
      for (int i = 0; i + 1 < n; ++i) idx.insert(idx.end(), {std::uint32_t(i), std::uint32_t(i + 1)});
      break;
    case pr_trianglelist:
      for (int i = 0; i + 2 < n; i += 3)
        idx.insert(idx.end(), {std::uint32_t(i), std::uint32_t(i + 1), std::uint32_t(i + 2)});
      break;
    case pr_trianglestrip:
      // Alternate the winding as GL does; culling is off, so only coverage matters.
      for (int i = 0; i + 2 < n; ++i)
        idx.insert(idx.end(), {std::uint32_t(i), std::uint32_t(i + 1), std::uint32_t(i + 2)});
      break;
    case pr_trianglefan:
      for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0u, std::uint32_t(i), std::uint32_t(i + 1)});
      break;
    default: log::debugf("unknown primitive kind {}", static_cast<int>(kind)); return;
  }
  if (idx.empty()) return;
  use(tex, mode);
  pushIndexed(v.data(), n, idx.data(), static_cast<int>(idx.size()));
}

GLuint Renderer::samplerFor(bool linear, bool repeat) const { return samplers_[(linear ? 2 : 0) + (repeat ? 1 : 0)]; }

void Renderer::applyState(const TextureRef& tex) {
  Shader* sh = shaderObject(shader_);
  if (!sh) sh = shaderObject(kShaderDefault);
  if (glProgram_ != sh->program()) {
    glUseProgram(sh->program());
    glProgram_ = sh->program();
  }
  const Target& t = targets_.back();
  if (sh->projectionRevision != t.revision) {
    glUniformMatrix4fv(sh->location("u_projection"), 1, GL_FALSE, t.projection.data());
    sh->projectionRevision = t.revision;
  }
  const Texture* tx = textureExists(tex.texture) ? &textures_[static_cast<std::size_t>(tex.texture)] : nullptr;
  const GLuint gl = tx ? tx->gl : 0;
  if (glTexture_ != gl) {
    glBindTexture(GL_TEXTURE_2D, gl);
    glTexture_ = gl;
  }
  if (tx) {
    const float tw = 1.0f / static_cast<float>(tx->w), th = 1.0f / static_cast<float>(tx->h);
    if (sh->texelW != tw || sh->texelH != th) {
      glUniform2f(sh->location("u_texelSize"), tw, th);
      sh->texelW = tw;
      sh->texelH = th;
    }
  }
  const float rep = repeat_ ? 1.0f : 0.0f;
  if (sh->repeat != rep) {
    glUniform1f(sh->location("u_repeat"), rep);
    sh->repeat = rep;
  }
  const GLuint sampler = samplerFor(linear_, repeat_);
  if (glSampler_ != sampler) {
    glBindSampler(0, sampler);
    glSampler_ = sampler;
  }
  if (!(glBlend_ == blend_)) {
    glBlendEquationSeparate(blend_.equationRgb, blend_.equationAlpha);
    glBlendFuncSeparate(blend_.srcRgb, blend_.dstRgb, blend_.srcAlpha, blend_.dstAlpha);
    glBlend_ = blend_;
  }
}

void Renderer::countDrawCall(int vertices) {
  ++stats_.drawCalls;
  stats_.vertices += vertices;
}

void Renderer::flush() {
  if (indices_.empty()) {
    verts_.clear();
    return;
  }
  if (!rasterise_) {
    countDrawCall(static_cast<int>(verts_.size()));
    verts_.clear();
    indices_.clear();
    return;
  }
  TextureRef tex;
  tex.texture = batchTexture_;
  applyState(tex);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Orphan and refill: the driver hands back fresh memory instead of waiting on the GPU.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                  indices_.data());
  if (batchClip_.on) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(batchClip_.x, batchClip_.y, batchClip_.w, batchClip_.h);
  }
  glDrawElements(batchMode_, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
  if (batchClip_.on) glDisable(GL_SCISSOR_TEST);
  countDrawCall(static_cast<int>(verts_.size()));
  verts_.clear();
  indices_.clear();
}

}  // namespace fw::gfx
