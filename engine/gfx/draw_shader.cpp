// Shaders and their uniforms and samplers; the built-in effects in one call.
#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw {

using gfx::Renderer;

namespace {

Renderer* R() { return Renderer::current(); }

// A uniform handle packs the shader id and the location: shader * 65536 + location.
constexpr int kSpan = 65536;
// Shader 2 with location 3 gives 2 * 65536 + 3 = 131075; dividing by kSpan returns 2 and the
// remainder is 3. A missing uniform becomes -1, which the setters ignore.
int handle(int shader, GLint location) { return location < 0 ? -1 : shader * kSpan + location; }

// Sampler units given out per shader; unit 0 is the main texture.
struct SamplerUnits {
  int shader;
  std::string name;
  int unit;
};
// Entries stay for the whole run, so asking again for the same shader and name gives the same
// unit.
std::vector<SamplerUnits> gUnits;

// Takes one to four values, the size of f; the shader_set_uniform_f overloads keep to that. The
// handle is split back into shader and location, so the shader need not be the current one here.
void setFloats(int h, std::initializer_list<double> vs) {
  if (!R() || h < 0) return;
  float f[4];
  int n = 0;
  for (double v : vs) f[n++] = static_cast<float>(v);
  const int shader = h / kSpan;
  const GLint loc = h % kSpan;
  // A handle carries no name, so the margin uniform is recognised by comparing locations. Its
  // first value is noted on the shader object as well as being sent on as a uniform.
  if (gfx::Shader* sh = R()->shaderObject(shader)) {
    // Find the uniform's name for margin tracking (the outline's thickness grows quads).
    if (!sh->marginUniform().empty() && sh->location(sh->marginUniform()) == loc) sh->noteFloat(sh->marginUniform(), f[0]);
  }
  R()->setUniformFloats(shader, loc, f, n, 1);
}

}  // namespace

int shader_create(const std::string& name, std::string_view fragmentBody) {
  if (!R()) return -4;
  std::string why;
  // The body is joined to the engine's default vertex stage. On failure why holds the reason for
  // the log; on success ownership passes to the renderer, whose id is returned.
  auto sh = gfx::Shader::build(name, gfx::defaultVertexBody(), fragmentBody, gfx::GlslTarget::Desktop330, &why);
  if (!sh) {
    log::debugf("shader {} failed: {}", name, why);
    return -4;
  }
  return R()->addShader(std::move(sh));
}

int shader_find(std::string_view name) {
  if (!R()) return -4;
  const int id = R()->findShader(name);
  if (id < 0) log::debugf("unknown shader \"{}\"", name);
  return id;
}

void shader_set(int shader) {
  if (!R()) return;
  if (!R()->shaderObject(shader)) log::debugf("unknown shader {}; the default is used", shader);
  R()->setShader(shader);
}

void shader_reset() {
  if (R()) R()->setShader(kShaderDefault);
}

// With no renderer this answers the default shader, not an error value.
int shader_current() { return R() ? R()->shader() : kShaderDefault; }

int shader_get_uniform(int shader, std::string_view name) {
  gfx::Shader* sh = R() ? R()->shaderObject(shader) : nullptr;
  if (!sh) return -1;
  return handle(shader, sh->location(name));
}

void shader_set_uniform_f(int h, double v0) { setFloats(h, {v0}); }
void shader_set_uniform_f(int h, double v0, double v1) { setFloats(h, {v0, v1}); }
void shader_set_uniform_f(int h, double v0, double v1, double v2) { setFloats(h, {v0, v1, v2}); }
void shader_set_uniform_f(int h, double v0, double v1, double v2, double v3) { setFloats(h, {v0, v1, v2, v3}); }

void shader_set_uniform_f_array(int h, std::span<const float> values) {
  if (!R() || h < 0 || values.empty()) return;
  // One component per element and as many elements as values, where setFloats sends one element of
  // several components.
  R()->setUniformFloats(h / kSpan, h % kSpan, values.data(), 1, static_cast<int>(values.size()));
}

// Gives each sampler name of a shader its own texture unit on first request and points the uniform
// at it; the result is what texture_set_stage expects. Numbering is per shader, so two shaders may
// both use unit 1.
int shader_get_sampler_index(int shader, std::string_view name) {
  gfx::Shader* sh = R() ? R()->shaderObject(shader) : nullptr;
  if (!sh) return -1;
  const GLint loc = sh->location(name);
  if (loc < 0) return -1;
  for (const SamplerUnits& u : gUnits)
    if (u.shader == shader && u.name == name) return u.unit;
  // One past the highest unit this shader has: the first sampler gets 1, and with 1 and 2 taken
  // the next gets 3.
  int unit = 1;
  for (const SamplerUnits& u : gUnits)
    if (u.shader == shader) unit = std::max(unit, u.unit + 1);
  // Units 1 to 15 can be given out, which with unit 0 makes the sixteen that OpenGL 3.3 guarantees
  // a fragment shader. Beyond them the answer is -1.
  if (unit > 15) return -1;
  gUnits.push_back({shader, std::string(name), unit});
  R()->setUniformInt(shader, loc, unit);
  return unit;
}

void texture_set_stage(int sampler, const TextureRef& texture) {
  if (R()) R()->bindStage(sampler, texture);
}

double texture_get_texel_width(const TextureRef& t) {
  // Measures the whole texture, not the part the reference covers: 256 texels wide gives 1/256. An
  // unknown size gives 0 instead of a division by zero.
  const int w = R() ? R()->textureWidth(t.texture) : 0;
  return w > 0 ? 1.0 / w : 0.0;
}

double texture_get_texel_height(const TextureRef& t) {
  const int h = R() ? R()->textureHeight(t.texture) : 0;
  return h > 0 ? 1.0 / h : 0.0;
}

void shader_set_outline(double thickness, Colour colour, double alpha, double tolerance) {
  if (!R()) return;
  shader_set(kShaderOutline);
  // The upper limit matches kMaxThickness in the outline body, whose loops search no further.
  // Going through the ordinary setter also records the thickness as the quads' margin.
  shader_set_uniform_f(shader_get_uniform(kShaderOutline, "u_thickness"), std::clamp(thickness, 0.0, 8.0));
  shader_set_uniform_f(shader_get_uniform(kShaderOutline, "u_outlineColour"), colour_get_red(colour) / 255.0,
                       colour_get_green(colour) / 255.0, colour_get_blue(colour) / 255.0, std::clamp(alpha, 0.0, 1.0));
  shader_set_uniform_f(shader_get_uniform(kShaderOutline, "u_tolerance"), std::clamp(tolerance, 0.0, 1.0));
}

void shader_set_solid(Colour colour, double alpha) {
  if (!R()) return;
  shader_set(kShaderSolid);
  // Colour channels go from 0..255 to 0..1. The alpha multiplies the image's own, so 0.5 halves it
  // and does not replace it.
  shader_set_uniform_f(shader_get_uniform(kShaderSolid, "u_colour"), colour_get_red(colour) / 255.0,
                       colour_get_green(colour) / 255.0, colour_get_blue(colour) / 255.0, std::clamp(alpha, 0.0, 1.0));
}

void shader_set_flash(Colour colour, double amount) {
  if (!R()) return;
  shader_set(kShaderFlash);
  // The flash body reads only the rgb of u_colour, so the 1.0 merely fills the vec4; transparency
  // still comes from the image and vertex colour.
  shader_set_uniform_f(shader_get_uniform(kShaderFlash, "u_colour"), colour_get_red(colour) / 255.0,
                       colour_get_green(colour) / 255.0, colour_get_blue(colour) / 255.0, 1.0);
  // 0 leaves the image as it is, and 1 replaces its colour completely while keeping its shape.
  shader_set_uniform_f(shader_get_uniform(kShaderFlash, "u_amount"), std::clamp(amount, 0.0, 1.0));
}

}  // namespace fw
