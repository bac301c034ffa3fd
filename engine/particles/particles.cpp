/*
 * Makes, moves and draws particles held as plain records in one array. Emitters and direct calls
 * both end in spawnAt, which rolls a particle's starting values from its type; advance then ages
 * and moves the records, and drawParticles reads colour and alpha from the share of life used up.
 * Types and emitters are named by their index and are not removed one by one, so a particle's
 * stored type index stays good. Every roll comes from the one shared generator, so the order of
 * the rolls is part of what a fixed seed repeats.
 */
#include "engine/particles/particles.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/gfx/renderer.hpp"

namespace fw::particles {

namespace {

constexpr double kRad = std::numbers::pi / 180.0;

// Blends along one, two or three stops; any count above 2 is taken as 3. With three, f = 0.25 lies
// halfway between the first and second stop and f = 0.75 halfway between the second and third.
template <typename T>
T stops(int n, const T v[3], double f, T (*mix)(T, T, double)) {
  if (n <= 1) return v[0];
  if (n == 2) return mix(v[0], v[1], f);
  return f < 0.5 ? mix(v[0], v[1], f * 2) : mix(v[1], v[2], (f - 0.5) * 2);
}
Colour mixColour(Colour a, Colour b, double f) { return merge_colour(a, b, f); }
double mixReal(double a, double b, double f) { return a + (b - a) * f; }

}  // namespace

Colour colourAt(const ParticleType& t, double f) { return stops<Colour>(t.colourStops, t.colour, f, mixColour); }
double alphaAt(const ParticleType& t, double f) { return stops<double>(t.alphaStops, t.alpha, f, mixReal); }

// The generator is held by reference, so it has to outlive the system.
ParticleSystem::ParticleSystem(Random& rng, double d, bool keep) : rng_(rng) {
  depth = d;
  persistent = keep;
  phase = Phase::AfterStep;
}

int ParticleSystem::addType(const ParticleType& t) {
  if (types_.size() >= kMaxTypes) {
    log::debugf("particles: no more than {} particle types", kMaxTypes);
    return -1;
  }
  types_.push_back(t);
  return static_cast<int>(types_.size()) - 1;
}

// The pointer leads into the vector of types, so a later addType may leave it dangling; keep the
// id instead.
ParticleType* ParticleSystem::type(int id) {
  return id >= 0 && id < static_cast<int>(types_.size()) ? &types_[static_cast<std::size_t>(id)] : nullptr;
}

int ParticleSystem::addEmitter() {
  if (emitters_.size() >= kMaxEmitters) {
    log::debugf("particles: no more than {} emitters", kMaxEmitters);
    return -1;
  }
  emitters_.push_back({});
  return static_cast<int>(emitters_.size()) - 1;
}

bool ParticleSystem::setRegion(int id, double x0, double y0, double x1, double y1, Region shape, Distribution dist) {
  if (id < 0 || id >= static_cast<int>(emitters_.size())) return false;
  Emitter& e = emitters_[static_cast<std::size_t>(id)];
  // Sorted corners keep the half width and half height in spawn from going negative, whichever way
  // round the caller gives them.
  e.x0 = std::min(x0, x1);
  e.x1 = std::max(x0, x1);
  e.y0 = std::min(y0, y1);
  e.y1 = std::max(y0, y1);
  e.shape = shape;
  e.dist = dist;
  return true;
}

bool ParticleSystem::stream(int id, int t, double perStep) {
  if (id < 0 || id >= static_cast<int>(emitters_.size())) return false;
  Emitter& e = emitters_[static_cast<std::size_t>(id)];
  e.type = t;
  // A rate that is negative, infinite or not a number counts as 0, which stops the stream. The
  // type is not checked here: advance passes over an emitter whose type does not exist.
  e.rate = std::isfinite(perStep) ? std::max(0.0, perStep) : 0;
  // Without this a stopped stream would keep its fraction and give a particle early when started
  // again.
  if (e.rate == 0) e.carry = 0;
  return true;
}

bool ParticleSystem::burst(int id, int t, int n) {
  if (id < 0 || id >= static_cast<int>(emitters_.size()) || !type(t)) return false;
  spawn(emitters_[static_cast<std::size_t>(id)], t, n);
  return true;
}

void ParticleSystem::create(double x, double y, int t, int n) {
  if (!type(t)) return;
  for (int i = 0; i < n; ++i) spawnAt(x, y, t);
}

// Uniform in [-1, 1], or denser toward 0 (a triangle) for the linear distribution.
double ParticleSystem::pick(Distribution d) {
  if (d == Distribution::Uniform) return rng_.random_range(-1, 1);
  // The difference of two even picks lies near 0 more often than near either end.
  return (rng_.random(1) - rng_.random(1));
}

void ParticleSystem::spawn(const Emitter& e, int t, int n) {
  const double cx = (e.x0 + e.x1) / 2, cy = (e.y0 + e.y1) / 2, hw = (e.x1 - e.x0) / 2, hh = (e.y1 - e.y0) / 2;
  for (int i = 0; i < n; ++i) {
    // Both picks are made for an ellipse as well, though it replaces them; they still use up
    // random numbers.
    double u = pick(e.dist), v = pick(e.dist);
    if (e.shape == Region::Ellipse) {
      // A point in the unit disc, at a radius spread as the distribution says.
      const double a = rng_.random(2 * std::numbers::pi);
      // The square root spreads points evenly over the area. A plain even radius would put half of
      // them within radius 0.5, which holds only a quarter of the disc.
      const double r = e.dist == Distribution::Uniform ? std::sqrt(rng_.random(1)) : std::fabs(pick(e.dist));
      u = r * std::cos(a);
      v = r * std::sin(a);
    }
    spawnAt(cx + u * hw, cy + v * hh, t);
  }
}

void ParticleSystem::spawnAt(double x, double y, int t) {
  // A full system returns before any roll, so particles that are not made use no random numbers
  // from here.
  if (parts_.size() >= kMaxParticles) return;
  const ParticleType& ty = types_[static_cast<std::size_t>(t)];
  Particle p{};
  p.x = static_cast<float>(x);
  p.y = static_cast<float>(y);
  // The tiny addition gives the range some width even when minimum and maximum are equal.
  p.dir = static_cast<float>(rng_.random_range(ty.dirMin, ty.dirMax + 1e-12));
  p.speed = static_cast<float>(rng_.random_range(ty.speedMin, ty.speedMax + 1e-12));
  p.orient = static_cast<float>(rng_.random_range(ty.orientMin, ty.orientMax + 1e-12));
  p.size = static_cast<float>(rng_.random_range(ty.sizeMin, ty.sizeMax + 1e-12));
  p.phase = static_cast<float>(rng_.random(2 * std::numbers::pi));
  p.type = static_cast<std::uint16_t>(t);
  const int frames = ty.sprite >= 0 ? std::max(1, sprite_get_number(ty.sprite)) : 1;
  p.frame = static_cast<std::uint16_t>(ty.randomFrame ? rng_.irandom(frames - 1) : 0);
  // Life is at least 1, so the division by it in drawParticles cannot be by zero.
  p.life = static_cast<std::int32_t>(std::max(1.0, std::round(rng_.random_range(ty.lifeMin, ty.lifeMax + 1e-9))));
  parts_.push_back(p);
}

void ParticleSystem::advance() {
  for (Emitter& e : emitters_) {
    if (e.rate <= 0 || !type(e.type)) continue;
    e.carry += e.rate;
    // The small addition makes up for rounding: ten steps at 0.1 add up to just under 1 and should
    // still give a particle on the tenth.
    const int n = static_cast<int>(std::floor(e.carry + 1e-9));
    e.carry -= n;
    spawn(e, e.type, n);
  }
  // Survivors are moved down to index w, which never passes i, so the array closes up in place and
  // keeps its order of creation.
  std::size_t w = 0;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    Particle p = parts_[i];
    if (++p.age >= p.life) continue;  // its life is over: not kept
    const ParticleType& t = types_[p.type];
    const double g = t.gravity;
    // Gravity gathers in gx and gy apart from speed, so turning the particle does not turn its
    // fall. With gravity 0.1 at 270 degrees it falls 0.1 in the first step and 0.2 in the second.
    p.gx += static_cast<float>(g * std::cos(t.gravityDir * kRad));
    p.gy -= static_cast<float>(g * std::sin(t.gravityDir * kRad));
    // The sway is added to a copy of the direction, so it does not build up in p.dir. At 0.2
    // radians a step one full sway takes about 31 steps.
    const double d = (p.dir + t.dirWiggle * std::sin(p.phase + p.age * 0.2)) * kRad;
    p.x += static_cast<float>(p.speed * std::cos(d)) + p.gx;
    p.y -= static_cast<float>(p.speed * std::sin(d)) - p.gy;
    p.speed = std::max(0.0f, p.speed + static_cast<float>(t.speedIncr));
    p.dir += static_cast<float>(t.dirIncr);
    p.orient += static_cast<float>(t.orientIncr);
    p.size = std::max(0.0f, p.size + static_cast<float>(t.sizeIncr));
    parts_[w++] = p;
  }
  parts_.resize(w);
}

void ParticleSystem::drawParticles() {
  gfx::Renderer* R = gfx::Renderer::current();
  if (!R || parts_.empty()) return;
  const gfx::BlendState old = R->blend();
  bool additive = false;
  R->setBlend(gfx::blendFor(bm_normal));
  for (const Particle& p : parts_) {
    const ParticleType& t = types_[p.type];
    // The blend changes only where neighbouring particles differ in it, so mixing additive and
    // normal types finely costs more switches.
    if (t.additive != additive) {
      additive = t.additive;
      R->setBlend(gfx::blendFor(additive ? bm_add : bm_normal));
    }
    const double f = static_cast<double>(p.age) / p.life;
    const Colour c = colourAt(t, f);
    const double a = alphaAt(t, f);
    if (t.sprite >= 0) {
      draw_sprite_ext(t.sprite, p.frame, p.x, p.y, p.size, p.size, p.orient, c, a);
    } else {
      // One world pixel (times the size), snapped so motes stay crisp.
      const float s = std::max(1.0f, std::round(p.size)), x = std::floor(p.x), y = std::floor(p.y);
      const float xy[8] = {x, y, x + s, y, x, y + s, x + s, y + s};
      R->quad(R->white(), xy, 0, 0, 1, 1, gfx::packColour(c, a));
    }
  }
  // The batch goes out while the particles' blend is still set; only then does the caller's blend
  // come back.
  R->flush();
  R->setBlend(old);
}

}  // namespace fw::particles
