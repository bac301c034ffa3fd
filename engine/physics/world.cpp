/*
 * Wraps a Box2D world so that callers work in room pixels, degrees and handles while the
 * simulation runs in metres and radians. Four dense arrays hold the bodies, their ids, targets and
 * target flags in one shared order, and the slot table maps a handle to its index, so adding or
 * removing a body must treat all four alike. Each update drives bodies with a target by velocity,
 * steps the rigid world and then the liquid; the last update of a game step puts those bodies
 * exactly on their targets.
 */
#include "engine/physics/world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/convex_split.hpp"

namespace fw::physics {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

b2BodyType toBox2d(BodyKind k) {
  switch (k) {
    case BodyKind::Static: return b2_staticBody;
    case BodyKind::Moved: return b2_kinematicBody;
    case BodyKind::Dynamic: break;
  }
  // Dynamic, and any value outside the enum, leaves the switch and ends up here.
  return b2_dynamicBody;
}

}  // namespace

World::World(const WorldSettings& s)
    : FixedStepSystem(std::max(1, s.updatesPerStep), s.updateSeconds > 0 ? s.updateSeconds : 1.0 / 120), s_(s) {
  // The world's scale replaces the one in s.liquid before the settings are handed over, so bodies
  // and drops convert pixels alike.
  s_.liquid.metresPerPixel = s_.metresPerPixel;
  liquid_.setSettings(s_.liquid);
  world_ = std::make_unique<b2World>(b2Vec2(s_.gravity.x, s_.gravity.y));
}

// Defined here because destroying the unique_ptr needs b2World as a complete type, and the header
// only forward-declares it.
World::~World() = default;

b2Body* World::body(BodyId id) const {
  std::int32_t i = slots_.find(id);
  return i < 0 ? nullptr : bodies_[static_cast<std::size_t>(i)];
}

BodyId World::createBody(const BodyDef& d) {
  b2BodyDef bd;
  bd.type = toBox2d(d.kind);
  bd.position = b2Vec2(d.position.x * s_.metresPerPixel, d.position.y * s_.metresPerPixel);
  bd.angle = d.angle * kDegToRad;
  bd.linearDamping = d.linearDamping;
  bd.angularDamping = d.angularDamping;
  bd.fixedRotation = d.fixedRotation;
  b2Body* b = world_->CreateBody(&bd);
  // The new body's index is the array size before the push, so acquire() has to come ahead of the
  // push_backs.
  BodyId id = slots_.acquire(static_cast<std::int32_t>(bodies_.size()));
  // Stored one higher so that zero can mean no tag: 0 is kept as 1, 7 as 8. Negative tags all
  // become zero, which tag() reports as -4.
  b->GetUserData().pointer = static_cast<std::uintptr_t>(d.tag < 0 ? 0 : d.tag + 1);
  bodies_.push_back(b);
  bodyIds_.push_back(id);
  targets_.push_back({});
  hasTarget_.push_back(0);
  return id;
}

bool World::destroyBody(BodyId id) {
  std::int32_t k = slots_.find(id);
  if (k < 0) return false;
  auto i = static_cast<std::size_t>(k);
  world_->DestroyBody(bodies_[i]);
  slots_.release(id);
  std::size_t last = bodies_.size() - 1;
  // Deleting index 0 of three bodies moves index 2 into the hole, and setDense() points the moved
  // body's handle at 0. Without that its handle would still name index 2, which is popped below.
  if (i != last) {
    bodies_[i] = bodies_[last];
    bodyIds_[i] = bodyIds_[last];
    targets_[i] = targets_[last];
    hasTarget_[i] = hasTarget_[last];
    slots_.setDense(bodyIds_[i], static_cast<std::int32_t>(i));
  }
  bodies_.pop_back();
  bodyIds_.pop_back();
  targets_.pop_back();
  hasTarget_.pop_back();
  return true;
}

bool World::addCircle(BodyId id, Vec centre, float radius, const ShapeDef& s) {
  b2Body* b = body(id);
  // The negated comparison refuses NaN as well as zero and negative radii.
  if (!b || !(radius > 0)) return false;
  b2CircleShape c;
  c.m_p = b2Vec2(centre.x * s_.metresPerPixel, centre.y * s_.metresPerPixel);
  c.m_radius = radius * s_.metresPerPixel;
  b2FixtureDef fd;
  fd.shape = &c;
  fd.density = s.density;
  fd.friction = s.friction;
  fd.restitution = s.restitution;
  // Box2D clones the shape into the fixture, so the local may go out of scope.
  b->CreateFixture(&fd);
  return true;
}

bool World::addBox(BodyId id, Vec centre, float halfWidth, float halfHeight, const ShapeDef& s) {
  if (!(halfWidth > 0) || !(halfHeight > 0)) return false;
  std::vector<Vec> o{{centre.x - halfWidth, centre.y - halfHeight},
                     {centre.x + halfWidth, centre.y - halfHeight},
                     {centre.x + halfWidth, centre.y + halfHeight},
                     {centre.x - halfWidth, centre.y + halfHeight}};
  // The outline path also applies its short-edge test, so a box with a side below Box2D's slop
  // adds nothing and gives false.
  return addOutline(id, o, s) > 0;
}

int World::addOutline(BodyId id, const std::vector<Vec>& outline, const ShapeDef& s) {
  b2Body* b = body(id);
  if (!b) return 0;
  int made = 0;
  for (const std::vector<Vec>& piece : splitConvex(outline)) {
    b2Vec2 pts[kMaxPieceVertices];
    int n = 0;
    for (Vec p : piece) pts[n++] = b2Vec2(p.x * s_.metresPerPixel, p.y * s_.metresPerPixel);
    // Box2D welds points closer than half its slop and replaces a degenerate hull with a
    // default box, so a piece with such a short edge is left out instead.
    bool tooSmall = false;
    // With Box2D's default slop of 0.005 m and 0.03125 m per pixel, an edge under 0.16 pixels
    // drops the piece. The modulo includes the edge from the last point back to the first.
    for (int k = 0; k < n; ++k) tooSmall = tooSmall || b2DistanceSquared(pts[k], pts[(k + 1) % n]) < b2_linearSlop * b2_linearSlop;
    // Only this piece is skipped; the result counts the fixtures really made.
    if (tooSmall) continue;
    b2PolygonShape poly;
    poly.Set(pts, n);
    b2FixtureDef fd;
    fd.shape = &poly;
    fd.density = s.density;
    fd.friction = s.friction;
    fd.restitution = s.restitution;
    b->CreateFixture(&fd);
    ++made;
  }
  return made;
}

// The target stays set once reached, so update() keeps holding the body there and overrides
// setVelocity() on it.
void World::setTarget(BodyId id, Vec p) {
  std::int32_t k = slots_.find(id);
  if (k < 0) return;
  auto i = static_cast<std::size_t>(k);
  targets_[i] = {p.x * s_.metresPerPixel, p.y * s_.metresPerPixel};
  hasTarget_[i] = 1;
}

void World::setTransform(BodyId id, Vec p, float angle) {
  std::int32_t k = slots_.find(id);
  if (k < 0) return;
  auto i = static_cast<std::size_t>(k);
  b2Vec2 m(p.x * s_.metresPerPixel, p.y * s_.metresPerPixel);
  bodies_[i]->SetTransform(m, angle * kDegToRad);
  // A body with a target gets it moved along, or the next update would drive it back to the old
  // place.
  if (hasTarget_[i]) targets_[i] = {m.x, m.y};
}

void World::setVelocity(BodyId id, Vec v) {
  if (b2Body* b = body(id)) b->SetLinearVelocity(b2Vec2(v.x * s_.metresPerPixel, v.y * s_.metresPerPixel));
}

Vec World::position(BodyId id) const {
  b2Body* b = body(id);
  if (!b) return {};
  return {b->GetPosition().x / s_.metresPerPixel, b->GetPosition().y / s_.metresPerPixel};
}

float World::angle(BodyId id) const {
  b2Body* b = body(id);
  return b ? b->GetAngle() / kDegToRad : 0;
}

Vec World::velocity(BodyId id) const {
  b2Body* b = body(id);
  if (!b) return {};
  return {b->GetLinearVelocity().x / s_.metresPerPixel, b->GetLinearVelocity().y / s_.metresPerPixel};
}

std::int64_t World::tag(BodyId id) const {
  b2Body* b = body(id);
  if (!b || b->GetUserData().pointer == 0) return -4;
  return static_cast<std::int64_t>(b->GetUserData().pointer) - 1;
}

namespace {

// Box2D reports fixtures by its enlarged broad-phase boxes, and the query area is a square, so
// each fixture's own box is tested again against the circle. Returning true keeps the query going.
struct CircleBoxQuery final : b2QueryCallback {
  b2Vec2 c;
  float r2 = 0;
  std::vector<b2Body*> found;
  bool ReportFixture(b2Fixture* f) override {
    b2Body* b = f->GetBody();
    if (std::find(found.begin(), found.end(), b) != found.end()) return true;
    // The box of this piece of the body (a body of several pieces meets the circle when
    // any piece's box does, so the gap inside a cup does not count as the cup).
    const b2AABB& box = f->GetAABB(0);
    // Clamping the centre gives the box's nearest point. For a box from (0,0) to (2,1) and a
    // circle of radius 1 at (3,2) that is (2,1), squared distance 2, so no hit although the square
    // touches the corner.
    float qx = std::clamp(c.x, box.lowerBound.x, box.upperBound.x);
    float qy = std::clamp(c.y, box.lowerBound.y, box.upperBound.y);
    float dx = c.x - qx, dy = c.y - qy;
    if (dx * dx + dy * dy <= r2) found.push_back(b);
    return true;
  }
};

}  // namespace

void World::bodiesMeetingCircle(Vec centre, float radius, std::vector<BodyId>& out) const {
  out.clear();
  float m = s_.metresPerPixel;
  CircleBoxQuery q;
  q.c = b2Vec2(centre.x * m, centre.y * m);
  // A negative radius counts as zero, which tests just the centre point.
  float r = std::max(radius, 0.0f) * m;
  q.r2 = r * r;
  b2AABB box;
  box.lowerBound = q.c - b2Vec2(r, r);
  box.upperBound = q.c + b2Vec2(r, r);
  world_->QueryAABB(&q, box);
  for (b2Body* b : q.found) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (bodies_[i] == b) {
        out.push_back(bodyIds_[i]);
        break;
      }
    }
  }
}

void World::stepFrame() {
  for (int i = 0; i < subSteps(); ++i) update(subStepSeconds());
}

void World::subStep(fw::Runtime& /*rt*/, double seconds) { update(seconds); }

void World::update(double seconds) {
  auto dt = static_cast<float>(seconds);
  // Moved bodies: velocity that reaches the target at the end of the game step.
  int left = subSteps() - updateInStep_;
  // Dividing by the time left in the game step spreads the way evenly: with two updates the first
  // covers half the distance, and the second covers the other half at the same speed.
  float remaining = dt * static_cast<float>(std::max(left, 1));
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (!hasTarget_[i]) continue;
    b2Body* b = bodies_[i];
    b2Vec2 p = b->GetPosition();
    b->SetLinearVelocity(b2Vec2((targets_[i].x - p.x) / remaining, (targets_[i].y - p.y) / remaining));
  }
  world_->Step(dt, s_.velocityIterations, s_.positionIterations);
  // Runs after the rigid step, so drops meet bodies where they now are, and before the landing
  // below, while driven bodies still have their velocity.
  liquid_.step(dt, s_.gravity.x, s_.gravity.y, world_.get());
  updateInStep_ = (updateInStep_ + 1) % subSteps();
  if (updateInStep_ == 0) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
      if (!hasTarget_[i]) continue;
      b2Body* b = bodies_[i];
      // Land exactly on the target (no drift from rounding) and stand still there.
      b->SetTransform(b2Vec2(targets_[i].x, targets_[i].y), b->GetAngle());
      b->SetLinearVelocity(b2Vec2(0, 0));
    }
  }
}

}  // namespace fw::physics
