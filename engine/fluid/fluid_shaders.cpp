/*
 * Assembles the GLSL fragment bodies that move the fluid, each being the shared helpers of kCommon
 * followed by one pass's main. A step carries and corrects the velocity, packs cells in pairs,
 * relaxes the pressure repeatedly, subtracts its slope and stores it, then carries the material
 * along the resulting flow. The passes share no state but the surfaces and uniforms the caller
 * binds, so each one relies on the encoding its predecessor wrote. Values are decoded on entry and
 * encoded on exit with the same helpers, which is why a change of layout belongs in kCommon and in
 * the code that reads the bytes in main memory.
 */
#include "engine/fluid/fluid_shaders.hpp"

#include <array>
#include <string>

namespace fw::fluid {

namespace {

// What every pass shares: its inputs, the 16-bit codes, cell lookups and bilinear taps.
// The samplers are highp: on GLSL ES a sampler defaults to lowp, whose results may keep too
// few bits to tell the 255 steps of a channel apart (desktop GLSL ignores the qualifier).
constexpr std::string_view kCommon = R"(
uniform highp sampler2D f_vel;
uniform highp sampler2D f_aux;
uniform highp sampler2D f_m0;
uniform highp sampler2D f_m1;
uniform highp sampler2D f_flags;
uniform highp sampler2D f_a0;
uniform highp sampler2D f_a1;
uniform vec2 u_size;   // cells across and down
uniform vec4 u_step;   // time step, MacCormack weight, dissipation kind, dissipation value
uniform vec4 u_acc;    // acceleration x, y and its weights a + b * material
uniform vec4 u_mode;   // one-channel material, low bytes wanted, relaxation weight, finish the material
uniform vec4 u_brush;  // centre x, y, radius
uniform vec4 u_value;  // the brush's velocity (x, y) or target material (r, g, b, a)

const float VR = 1.0;  // velocity range
const float PR = 2.0;  // pressure range

// Channels hold exact multiples of 1/255, so the two bytes come back without rounding
// (the error is far below one step of 1/65535).
float d16(float hi, float lo) { return dot(vec2(hi, lo), vec2(65280.0 / 65535.0, 255.0 / 65535.0)); }
vec2 e16(float v) {
  float q = floor(clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
  float hi = floor(q / 256.0);
  return vec2(hi, q - hi * 256.0) / 255.0;
}
ivec2 here() { return ivec2(gl_FragCoord.xy); }
ivec2 lastCell() { return ivec2(u_size) - 1; }

vec2 vel(highp sampler2D s, ivec2 c) {
  vec4 t = texelFetch(s, c, 0);
  return (vec2(d16(t.r, t.b), d16(t.g, t.a)) - 0.5) * (2.0 * VR);
}
vec4 velOut(vec2 v) {
  vec2 x = e16(v.x / (2.0 * VR) + 0.5);
  vec2 y = e16(v.y / (2.0 * VR) + 0.5);
  return vec4(x.x, y.x, x.y, y.y);
}
float presOf(vec2 hl) { return (d16(hl.x, hl.y) - 0.5) * (2.0 * PR); }
vec2 presEnc(float p) { return e16(p / (2.0 * PR) + 0.5); }
float flowAt(ivec2 c) { return texelFetch(f_flags, c, 0).r > 0.5 ? 1.0 : 0.0; }

vec4 mat(highp sampler2D hi, highp sampler2D lo, ivec2 c) {
  vec4 h = texelFetch(hi, c, 0);
  if (u_mode.x > 0.5) return vec4(d16(h.r, h.g), 0.0, 0.0, 0.0);
  vec4 l = texelFetch(lo, c, 0);
  return vec4(d16(h.r, l.r), d16(h.g, l.g), d16(h.b, l.b), d16(h.a, l.a));
}
vec4 matOut(vec4 m) {
  if (u_mode.x > 0.5) return vec4(e16(m.x), 0.0, 1.0);
  vec2 r = e16(m.r);
  vec2 g = e16(m.g);
  vec2 b = e16(m.b);
  vec2 a = e16(m.a);
  return u_mode.y < 0.5 ? vec4(r.x, g.x, b.x, a.x) : vec4(r.y, g.y, b.y, a.y);
}

// The four cells around a sample point (clamped inside the layer) and the fractions.
void tapAt(vec2 p, out ivec2 c0, out ivec2 c1, out vec2 f) {
  vec2 q = clamp(p, vec2(0.0), u_size - 1.0);
  ivec2 top = lastCell();
  c0 = min(ivec2(q), max(top - 1, ivec2(0)));
  c1 = min(c0 + 1, top);
  f = q - vec2(c0);
}
vec2 velLerp(highp sampler2D s, vec2 p) {
  ivec2 a; ivec2 b; vec2 f;
  tapAt(p, a, b, f);
  vec2 top = mix(vel(s, a), vel(s, ivec2(b.x, a.y)), f.x);
  vec2 bottom = mix(vel(s, ivec2(a.x, b.y)), vel(s, b), f.x);
  return mix(top, bottom, f.y);
}
vec4 matLerp(highp sampler2D hi, highp sampler2D lo, vec2 p) {
  ivec2 a; ivec2 b; vec2 f;
  tapAt(p, a, b, f);
  vec4 top = mix(mat(hi, lo, a), mat(hi, lo, ivec2(b.x, a.y)), f.x);
  vec4 bottom = mix(mat(hi, lo, ivec2(a.x, b.y)), mat(hi, lo, b), f.x);
  return mix(top, bottom, f.y);
}
vec4 finishMat(vec4 m, ivec2 c) {
  if (u_step.z < 0.5) m *= u_step.w;
  else m = max(m - u_step.w, 0.0);
  return clamp(m, 0.0, 1.0) * flowAt(c);
}
// The pressure solve works on pairs of cells: texel (X, y) of its surfaces holds cell
// (2X, y) in r, g and cell (2X + 1, y) in b, a, so one fragment relaxes two cells.
float pairP(highp sampler2D s, ivec2 c) {
  vec4 t = texelFetch(s, ivec2(c.x / 2, c.y), 0);
  return presOf(c.x - 2 * (c.x / 2) == 0 ? t.rg : t.ba);
}
float brushWeight(ivec2 c) {
  vec2 d = vec2(c) - u_brush.xy;
  float q = dot(d, d) / (u_brush.z * u_brush.z);
  return q < 1.0 ? (1.0 - q) * (1.0 - q) : 0.0;
}
)";

// Looks backwards along the flow: each cell takes the velocity found where its content was one
// time step ago. With a step of 1 and a velocity of 0.5 to the right, cell 10 samples x = 9.5 and
// gets half of cell 9 and half of cell 10. tapAt clamps points beyond the edge to the layer. Walls
// are not applied yet; kFinishVelocity does that, and it also needs the untouched f_vel beside
// this result to measure the error.
constexpr std::string_view kAdvectVelocity = R"(
void main() {
  ivec2 c = here();
  vec2 u = vel(f_vel, c);
  fw_fragColour = velOut(velLerp(f_vel, vec2(c) - u * u_step.x));
}
)";

// The advected velocity (f_aux), corrected by the share u_step.y of the round trip's error
// and limited to the values around the traced point, so no new extremes appear.
constexpr std::string_view kFinishVelocity = R"(
void main() {
  ivec2 c = here();
  vec2 u = vel(f_vel, c);
  vec2 r = vel(f_aux, c);
  if (u_step.y > 0.0) {
    vec2 there = velLerp(f_aux, vec2(c) + u * u_step.x);
    ivec2 c0; ivec2 c1; vec2 f;
    tapAt(vec2(c) - u * u_step.x, c0, c1, f);
    vec2 v00 = vel(f_vel, c0);
    vec2 v10 = vel(f_vel, ivec2(c1.x, c0.y));
    vec2 v01 = vel(f_vel, ivec2(c0.x, c1.y));
    vec2 v11 = vel(f_vel, c1);
    r = clamp(r + u_step.y * 0.5 * (u - there), min(min(v00, v10), min(v01, v11)), max(max(v00, v10), max(v01, v11)));
  }
  vec4 m = mat(f_m0, f_m1, c);
  float amount = u_mode.x > 0.5 ? m.x : m.a;
  r += u_acc.xy * (u_acc.z + u_acc.w * amount);
  if (u_step.z < 0.5) {
    r *= u_step.w;
  } else if (u_step.w > 0.0) {
    float l = length(r);
    r *= l > u_step.w ? (l - u_step.w) / l : 0.0;
  }
  fw_fragColour = velOut(clamp(r, -VR, VR) * flowAt(c));
}
)";

// The start of a solve, on pairs of cells: walls at 0, flowing cells at the initial pressure
// (u_mode.z, encoded). The cell past the right edge of an odd width is a wall.
constexpr std::string_view kPackStart = R"(
float flowOrNone(ivec2 c) { return c.x <= lastCell().x ? flowAt(c) : 0.0; }
void main() {
  ivec2 x = here();
  float start = (u_mode.z - 0.5) * (2.0 * PR);
  fw_fragColour = vec4(presEnc(start * flowOrNone(ivec2(2 * x.x, x.y))), presEnc(start * flowOrNone(ivec2(2 * x.x + 1, x.y))));
}
)";

// The divergence of the new velocity, on pairs of cells. Velocities through walls count as
// 0; flowing cells never lie on the edge, so their neighbours exist.
constexpr std::string_view kPackDivergence = R"(
float divAt(ivec2 c) {
  if (c.x > lastCell().x || flowAt(c) < 0.5) return 0.0;
  ivec2 l = c - ivec2(1, 0);
  ivec2 r = c + ivec2(1, 0);
  ivec2 t = c - ivec2(0, 1);
  ivec2 b = c + ivec2(0, 1);
  return 0.5 * (vel(f_vel, r).x * flowAt(r) - vel(f_vel, l).x * flowAt(l) +
                vel(f_vel, b).y * flowAt(b) - vel(f_vel, t).y * flowAt(t));
}
void main() {
  ivec2 x = here();
  fw_fragColour = vec4(presEnc(divAt(ivec2(2 * x.x, x.y))), presEnc(divAt(ivec2(2 * x.x + 1, x.y))));
}
)";

// One pressure pass over pairs of cells (f_aux the pressures, f_a0 the divergences, f_flags
// the pairs' walls: r, g of the left cell, b, a of the right). Flowing cells average their
// flowing neighbours (walls hold 0 and do not count), which is a wall that lets nothing
// through.
constexpr std::string_view kRelax = R"(
float relaxed(float pc, float s, float div, vec2 wall) {
  if (wall.x < 0.5) return pc;
  float k = floor(wall.y * 255.0 / 60.0 + 0.5);
  float inv = k > 0.0 ? 1.0 / k : 0.0;
  return pc + u_mode.z * ((s - div) * inv - pc);
}
void main() {
  ivec2 x = here();
  ivec2 top = ivec2((int(u_size.x) + 1) / 2, int(u_size.y)) - 1;
  vec4 c = texelFetch(f_aux, x, 0);
  vec4 wall = texelFetch(f_flags, x, 0);
  if (wall.r < 0.5 && wall.b < 0.5) {
    fw_fragColour = c;
    return;
  }
  vec4 l = texelFetch(f_aux, ivec2(max(x.x - 1, 0), x.y), 0);
  vec4 r = texelFetch(f_aux, ivec2(min(x.x + 1, top.x), x.y), 0);
  vec4 u = texelFetch(f_aux, ivec2(x.x, max(x.y - 1, 0)), 0);
  vec4 d = texelFetch(f_aux, ivec2(x.x, min(x.y + 1, top.y)), 0);
  vec4 dv = texelFetch(f_a0, x, 0);
  float p0 = presOf(c.rg);
  float p1 = presOf(c.ba);
  float s0 = presOf(l.ba) + p1 + presOf(u.rg) + presOf(d.rg);
  float s1 = p0 + presOf(r.rg) + presOf(u.ba) + presOf(d.ba);
  fw_fragColour = vec4(presEnc(relaxed(p0, s0, presOf(dv.rg), wall.rg)), presEnc(relaxed(p1, s1, presOf(dv.ba), wall.ba)));
}
)";

// A wall neighbour stands at the cell's own pressure.
constexpr std::string_view kGradient = R"(
float side(ivec2 n, float pc) { return flowAt(n) > 0.0 ? pairP(f_aux, n) : pc; }
void main() {
  ivec2 c = here();
  vec2 u = vel(f_vel, c);
  if (flowAt(c) > 0.0) {
    float pc = pairP(f_aux, c);
    float pl = side(c - ivec2(1, 0), pc);
    float pr = side(c + ivec2(1, 0), pc);
    float pu = side(c - ivec2(0, 1), pc);
    float pd = side(c + ivec2(0, 1), pc);
    u -= 0.5 * vec2(pr - pl, pd - pu);
  }
  fw_fragColour = velOut(clamp(u, -VR, VR));
}
)";

// Unpacks the solved pairs into one cell per texel: cell 5 comes from texel 2, channels b and a,
// because 5 is odd. Multiplying by flowAt puts walls at pressure 0, which is stored as bytes 128,
// 0 and not as zero bytes. f_aux must be the surface written by the last relaxation pass, which
// after the swap in GpuStore::step is H[0].
constexpr std::string_view kStorePressure = R"(
void main() {
  ivec2 c = here();
  float p = pairP(f_aux, c) * flowAt(c);
  fw_fragColour = vec4(presEnc(clamp(p, -PR, PR)), 0.0, 0.0);
}
)";

// Carries the ink back along the velocity that the pressure solve has already corrected. When no
// MacCormack pass follows, u_mode.w is 1 and dissipation, clamping and walls are applied here;
// otherwise they wait for kFinishMaterial, so they act once per step. Coloured ink needs two draws
// with equal inputs, u_mode.y choosing high or low bytes, or the halves would belong to different
// values. Dissipation of 0.3 gives 0.27 with a factor of 0.9, or 0.2 when 0.1 is subtracted.
constexpr std::string_view kAdvectMaterial = R"(
void main() {
  ivec2 c = here();
  vec2 u = vel(f_vel, c);
  vec4 m = matLerp(f_m0, f_m1, vec2(c) - u * u_step.x);
  if (u_mode.w > 0.5) m = finishMat(m, c);
  fw_fragColour = matOut(m);
}
)";

// Carries the advected ink forward again and compares it with the original; half the difference,
// scaled by u_step.y, corrects the result. If the original is 0.8, the round trip gives 0.7 and
// the weight is 1, an advected 0.6 rises to 0.65. Should the four source cells reach only 0.62,
// the clamp stops it there, so the correction creates no new extremes. The velocity and time step
// must match those of kAdvectMaterial, or the difference would measure something else. Dissipation
// and walls come last, after the limit.
constexpr std::string_view kFinishMaterial = R"(
void main() {
  ivec2 c = here();
  vec2 u = vel(f_vel, c);
  vec4 src = mat(f_m0, f_m1, c);
  vec4 there = matLerp(f_a0, f_a1, vec2(c) + u * u_step.x);
  ivec2 c0; ivec2 c1; vec2 f;
  tapAt(vec2(c) - u * u_step.x, c0, c1, f);
  vec4 m00 = mat(f_m0, f_m1, c0);
  vec4 m10 = mat(f_m0, f_m1, ivec2(c1.x, c0.y));
  vec4 m01 = mat(f_m0, f_m1, ivec2(c0.x, c1.y));
  vec4 m11 = mat(f_m0, f_m1, c1);
  vec4 m = clamp(mat(f_a0, f_a1, c) + u_step.y * 0.5 * (src - there), min(min(m00, m10), min(m01, m11)),
                 max(max(m00, m10), max(m01, m11)));
  fw_fragColour = matOut(finishMat(m, c));
}
)";

// Adds the brush's velocity by weight: at half the radius q is 0.25 and the weight 0.75 * 0.75 =
// 0.5625. The encoding clamps each component to the range, so 0.8 plus 0.5 is stored as 1. Walls
// are not consulted; kFinishVelocity zeroes their velocity in the next step. The weight divides by
// the radius squared, so the radius must not be 0, which brushMeets ensures.
constexpr std::string_view kBrushVelocity = R"(
void main() {
  ivec2 c = here();
  fw_fragColour = velOut(vel(f_vel, c) + u_value.xy * brushWeight(c));
}
)";

// Moves the ink part of the way to the target, so repeated strokes approach it without
// overshooting: at weight 0.5625, ink of 0.2 with a target of 1 becomes 0.65. One-channel ink sits
// in m.x but takes its target from the alpha value. Coloured ink is drawn twice, like the
// advection, and both draws must read the fields from before the brush.
constexpr std::string_view kBrushMaterial = R"(
void main() {
  ivec2 c = here();
  vec4 m = mat(f_m0, f_m1, c);
  float w = brushWeight(c);
  if (u_mode.x > 0.5) m.x += (u_value.a - m.x) * w;
  else m += (u_value - m) * w;
  fw_fragColour = matOut(m);
}
)";

struct Entry {
  // GpuStore::build looks a shader up by this name before compiling, so two passes with one name
  // would end up sharing the first one's program.
  const char* name;
  // Only the pass's own part; it cannot compile without kCommon in front.
  std::string_view main;
};

// Rows are found by the number of their FluidPass, so they must keep the enum's order. Too many
// rows fail to compile, but a forgotten one would leave an entry with a null name and an empty
// body.
constexpr Entry kPasses[kFluidPassCount] = {
    {"fw_fluid_advect_velocity", kAdvectVelocity}, {"fw_fluid_finish_velocity", kFinishVelocity},
    {"fw_fluid_pack_start", kPackStart},           {"fw_fluid_pack_divergence", kPackDivergence},
    {"fw_fluid_relax", kRelax},
    {"fw_fluid_gradient", kGradient},              {"fw_fluid_store_pressure", kStorePressure},
    {"fw_fluid_advect_material", kAdvectMaterial}, {"fw_fluid_finish_material", kFinishMaterial},
    {"fw_fluid_brush_velocity", kBrushVelocity},   {"fw_fluid_brush_material", kBrushMaterial},
};

}  // namespace

FluidPassSource fluidPassSource(FluidPass pass) {
  // Joined once, at the first call, and kept until the program ends, so the views returned below
  // stay valid for callers that hold on to them. kCommon goes first because GLSL needs functions
  // and uniforms declared before their use.
  static const auto bodies = [] {
    std::array<std::string, kFluidPassCount> b;
    for (int i = 0; i < kFluidPassCount; ++i) b[static_cast<std::size_t>(i)] = std::string(kCommon) + std::string(kPasses[i].main);
    return b;
  }();
  const int i = static_cast<int>(pass);
  // FluidPass::Count and numbers outside the enum give an empty name and body.
  if (i < 0 || i >= kFluidPassCount) return {};
  return {kPasses[i].name, bodies[static_cast<std::size_t>(i)]};
}

}  // namespace fw::fluid
