#pragma once
// The physics world of a room: rigid bodies (Box2D underneath) and the liquid particles
// beside them, stepped as a room system in a fixed count of fixed updates per game step
// (two of 1/120 s by default), never scaled by the frame-time factor.
//
// Units: room pixels at the API (y downward), metres inside at `metresPerPixel`; angles
// in degrees, clockwise on screen as the sprites turn.
//
// Kinds of body:
//   Static   never moves (a floor);
//   Dynamic  falls and is pushed (a topping);
//   Moved    goes where the game puts it every step: setTarget() gives where it must be
//            at the end of the next game step and each update drives it there by
//            velocity, so what it sweeps is pushed, not jumped over (a sliding cup).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/handles.hpp"
#include "engine/physics/liquid.hpp"
#include "engine/physics/vec.hpp"
#include "engine/runtime/room_system.hpp"

class b2World;
class b2Body;

namespace fw::physics {

enum class BodyKind : std::uint8_t { Static, Dynamic, Moved };

struct BodyDef {
  BodyKind kind = BodyKind::Dynamic;
  Vec position;          // room pixels
  float angle = 0;       // degrees
  float linearDamping = 0, angularDamping = 0;
  bool fixedRotation = false;
  std::int64_t tag = -4;  // the owner's number (an instance id), returned by queries
};

struct ShapeDef {
  float density = 1, friction = 0.3f, restitution = 0;
};

struct WorldSettings {
  float metresPerPixel = 0.03125f;
  Vec gravity{0, 5};             // metres per second squared
  int velocityIterations = 20;
  int positionIterations = 8;
  int updatesPerStep = 2;
  double updateSeconds = 1.0 / 120;
  LiquidSettings liquid;         // metresPerPixel is taken from above
};

class World final : public fw::FixedStepSystem {
 public:
  explicit World(const WorldSettings& s = {});
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  const WorldSettings& settings() const { return s_; }
  Liquid& liquid() { return liquid_; }
  const Liquid& liquid() const { return liquid_; }

  BodyId createBody(const BodyDef& d);
  // Destroys a live body; false for a deleted or unknown id.
  bool destroyBody(BodyId id);
  bool exists(BodyId id) const { return slots_.find(id) >= 0; }
  std::size_t bodyCount() const { return bodies_.size(); }

  // Shapes, offsets in pixels from the body's origin. False (and nothing added) for a
  // dead body or a shape of no size.
  bool addCircle(BodyId id, Vec centre, float radius, const ShapeDef& s = {});
  bool addBox(BodyId id, Vec centre, float halfWidth, float halfHeight, const ShapeDef& s = {});
  // Any simple outline, split into convex pieces of at most 8 vertices; the piece count.
  int addOutline(BodyId id, const std::vector<Vec>& outline, const ShapeDef& s = {});

  void setTarget(BodyId id, Vec position);  // Moved bodies: where to be after the next step
  void setTransform(BodyId id, Vec position, float angle);  // teleports, keeps velocity
  void setVelocity(BodyId id, Vec pixelsPerSecond);
  Vec position(BodyId id) const;  // (0, 0) for a dead body
  float angle(BodyId id) const;
  Vec velocity(BodyId id) const;
  std::int64_t tag(BodyId id) const;

  // Bodies whose bounding box meets the circle (the box of any of their pieces), in the
  // broad phase's order, each once.
  void bodiesMeetingCircle(Vec centre, float radius, std::vector<BodyId>& out) const;

  // One game step's updates without a runtime (tests, benchmarks).
  void stepFrame();
  void subStep(fw::Runtime& rt, double seconds) override;

 private:
  void update(double seconds);
  b2Body* body(BodyId id) const;

  WorldSettings s_;
  std::unique_ptr<b2World> world_;
  Liquid liquid_;
  SlotTable slots_;
  std::vector<b2Body*> bodies_;      // dense
  std::vector<BodyId> bodyIds_;      // dense, same order
  std::vector<Vec> targets_;         // dense; Moved bodies' goal in metres
  std::vector<std::uint8_t> hasTarget_;
  int updateInStep_ = 0;
};

}  // namespace fw::physics
