#pragma once
// Particle systems: many small drawn specks (motes, sparks, splashes) as records in one
// room system (engine/runtime/room_system.hpp), stepped in one loop over a contiguous array
// and drawn in one batch. No instance, no callback and no allocation per particle.
//
//   ParticleType     how a particle looks and moves over its life (below)
//   Emitter          a region (rectangle or ellipse, uniform or denser toward the middle)
//                    that streams a rate of particles every step (fractions carry over, so
//                    0.25 makes one every fourth step) or bursts a count at once
//   ParticleSystem   the types, emitters and live particles; a room system drawn at its
//                    depth, kept across rooms when made persistent
//
// Steps: every game step, as frames: particles and emitters are not scaled by the
// frame-time factor. Each step: emitters stream, then every particle ages by one, dies at
// the end of its life, moves by its speed along its direction plus the gravity gathered
// so far, and its size, speed, direction and orientation change by their per-step amounts.
// Random numbers come from the generator handed in (the game's effects stream), so a run
// with a fixed seed repeats.
//
// Limits: at most kMaxParticles live particles (further ones are not made) and kMaxTypes /
// kMaxEmitters of each.
#include <cstdint>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/runtime/room_system.hpp"
#include "engine/sprites/colour.hpp"

namespace fw::particles {

struct ParticleType {
  // Shape: one pixel (sprite -1) or a sprite frame (random frame when `randomFrame`).
  int sprite = -1;
  bool randomFrame = false;
  double sizeMin = 1, sizeMax = 1, sizeIncr = 0;  // scale; per-step change
  // Colour and alpha over life: 1, 2 or 3 stops (start, middle, end), blended linearly.
  int colourStops = 1;
  Colour colour[3] = {c_white, c_white, c_white};
  int alphaStops = 1;
  double alpha[3] = {1, 1, 1};
  bool additive = false;
  // Life in steps, a whole number picked from the range.
  double lifeMin = 100, lifeMax = 100;
  // Motion: degrees (0 right, 90 up the screen) and pixels per step; wiggle sways the value
  // around its course by up to that much.
  double dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
  double speedMin = 0, speedMax = 0, speedIncr = 0;
  double orientMin = 0, orientMax = 0, orientIncr = 0;  // a sprite's turn
  double gravity = 0, gravityDir = 270;                 // pixels per step per step
};

enum class Region : std::uint8_t { Rectangle, Ellipse };
enum class Distribution : std::uint8_t { Uniform, Linear };

class ParticleSystem : public RoomSystem {
 public:
  static constexpr std::size_t kMaxParticles = 100000;
  static constexpr int kMaxTypes = 256, kMaxEmitters = 256;

  explicit ParticleSystem(Random& rng, double depth = 0, bool persistent = false);

  int addType(const ParticleType& t);  // -1 past the limit
  ParticleType* type(int id);
  int addEmitter();                    // -1 past the limit
  bool setRegion(int emitter, double x0, double y0, double x1, double y1, Region shape = Region::Rectangle,
                 Distribution dist = Distribution::Uniform);
  // n particles of `type` a step (fractional; 0 stops it).
  bool stream(int emitter, int type, double perStep);
  bool burst(int emitter, int type, int n);
  // n particles at a point.
  void create(double x, double y, int type, int n);
  // Every live particle removed; emitters and types stay.
  void clear() { parts_.clear(); }
  std::size_t count() const { return parts_.size(); }

  // One step of the whole system (what the runtime calls through step()).
  void advance();
  // Draws every live particle (what the runtime calls through draw()).
  void drawParticles();

  // RoomSystem
  void step(Runtime&) override { advance(); }
  void draw(Runtime&) override { drawParticles(); }

  struct Particle {
    float x, y, dir, speed, orient, size;
    float gx, gy;       // velocity gathered from gravity
    float phase;        // the wiggle's sway
    std::uint16_t type, frame;
    std::int32_t age, life;
  };
  const std::vector<Particle>& particles() const { return parts_; }

 private:
  struct Emitter {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Region shape = Region::Rectangle;
    Distribution dist = Distribution::Uniform;
    int type = -1;
    double rate = 0, carry = 0;
  };
  void spawn(const Emitter& e, int type, int n);
  void spawnAt(double x, double y, int type);
  double pick(Distribution d);

  Random& rng_;
  std::vector<ParticleType> types_;
  std::vector<Emitter> emitters_;
  std::vector<Particle> parts_;
};

// A stop list's value at life fraction f (0..1).
Colour colourAt(const ParticleType& t, double f);
double alphaAt(const ParticleType& t, double f);

}  // namespace fw::particles
