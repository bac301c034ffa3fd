#include "engine/physics/liquid.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

namespace {

constexpr float kLatticeStride = 0.75f;  // of a diameter: how close a group's drops are made
constexpr float kRestWeight = 1.0f;      // crowding of a drop at rest in a settled liquid
constexpr float kMaxWeight = 5.0f;
constexpr float kMaxStepShare = 0.5f;    // of a diameter: the farthest a drop moves in one update

inline std::uint32_t hashCell(std::int32_t ix, std::int32_t iy, std::uint32_t mask) {
  return ((static_cast<std::uint32_t>(ix) * 73856093u) ^ (static_cast<std::uint32_t>(iy) * 19349663u)) & mask;
}

inline float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

Liquid::Liquid(const LiquidSettings& s) { setSettings(s); }

void Liquid::setSettings(const LiquidSettings& s) {
  s_ = s;
  mpp_ = s.metresPerPixel > 0 ? s.metresPerPixel : 0.03125f;
  r_ = std::max(s.radius, 0.01f) * mpp_;
  d_ = 2 * r_;
  float stride = kLatticeStride * d_;
  mass_ = std::max(s.density, 1e-6f) * stride * stride;
}

ParticleId Liquid::create(const ParticleDef& d) {
  auto i = static_cast<std::int32_t>(id_.size());
  ParticleId id = slots_.acquire(i);
  px_.push_back(d.position.x * mpp_);
  py_.push_back(d.position.y * mpp_);
  vx_.push_back(d.velocity.x * mpp_);
  vy_.push_back(d.velocity.y * mpp_);
  weight_.push_back(0);
  Colour c = d.colour;
  c.r = clampf(c.r, 0, 255);
  c.g = clampf(c.g, 0, 255);
  c.b = clampf(c.b, 0, 255);
  c.a = clampf(c.a, 0, 1);
  col_.push_back(c);
  cat_.push_back(d.category);
  flags_.push_back(d.flags);
  id_.push_back(id);
  return id;
}

std::vector<ParticleId> Liquid::createGroup(const GroupDef& g) {
  std::vector<ParticleId> made;
  float stridePx = kLatticeStride * 2 * std::max(s_.radius, 0.01f);
  float hw = g.shape == GroupDef::Shape::Box ? g.halfWidth : g.radius;
  float hh = g.shape == GroupDef::Shape::Box ? g.halfHeight : g.radius;
  if (!(hw > 0) || !(hh > 0) || !std::isfinite(hw) || !std::isfinite(hh)) return made;
  // Bound the lattice so a mistyped size cannot ask for millions of drops.
  if (hw / stridePx * hh / stridePx > 250000) return made;
  for (float y = -hh; y <= hh + 1e-4f; y += stridePx) {
    for (float x = -hw; x <= hw + 1e-4f; x += stridePx) {
      if (g.shape == GroupDef::Shape::Circle && x * x + y * y > g.radius * g.radius) continue;
      ParticleDef d;
      d.flags = g.flags;
      d.position = {g.centre.x + x, g.centre.y + y};
      d.velocity = g.velocity;
      d.colour = g.colour;
      d.category = g.category;
      made.push_back(create(d));
    }
  }
  if ((g.flags & kSpring) || g.solid) {
    float reach = d_ * 1.01f;
    for (std::size_t a = 0; a < made.size(); ++a) {
      auto ia = static_cast<std::size_t>(slots_.find(made[a]));
      for (std::size_t b = a + 1; b < made.size(); ++b) {
        auto ib = static_cast<std::size_t>(slots_.find(made[b]));
        float dx = px_[ib] - px_[ia], dy = py_[ib] - py_[ia];
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist < reach) springs_.push_back({made[a], made[b], dist, clampf(g.strength, 0, 1)});
      }
    }
  }
  return made;
}

void Liquid::removeAt(std::size_t i) {
  std::size_t last = id_.size() - 1;
  slots_.release(id_[i]);
  if (i != last) {
    px_[i] = px_[last];
    py_[i] = py_[last];
    vx_[i] = vx_[last];
    vy_[i] = vy_[last];
    weight_[i] = weight_[last];
    col_[i] = col_[last];
    cat_[i] = cat_[last];
    flags_[i] = flags_[last];
    id_[i] = id_[last];
    slots_.setDense(id_[i], static_cast<std::int32_t>(i));
  }
  px_.pop_back();
  py_.pop_back();
  vx_.pop_back();
  vy_.pop_back();
  weight_.pop_back();
  col_.pop_back();
  cat_.pop_back();
  flags_.pop_back();
  id_.pop_back();
}

bool Liquid::destroy(ParticleId id) {
  std::int32_t i = slots_.find(id);
  if (i < 0) return false;
  removeAt(static_cast<std::size_t>(i));
  return true;
}

void Liquid::clear() {
  slots_.clear();
  px_.clear();
  py_.clear();
  vx_.clear();
  vy_.clear();
  weight_.clear();
  col_.clear();
  cat_.clear();
  flags_.clear();
  id_.clear();
  springs_.clear();
}

bool Liquid::read(ParticleId id, ParticleInfo& out) const {
  std::int32_t k = slots_.find(id);
  if (k < 0) return false;
  auto i = static_cast<std::size_t>(k);
  out.position = {px_[i] / mpp_, py_[i] / mpp_};
  out.velocity = {vx_[i] / mpp_, vy_[i] / mpp_};
  out.colour = col_[i];
  out.category = cat_[i];
  out.flags = flags_[i];
  return true;
}

void Liquid::collect(std::uint32_t flags, int category, std::vector<std::uint32_t>& out) const {
  out.clear();
  for (std::size_t i = 0; i < id_.size(); ++i) {
    if ((flags_[i] & flags) == flags && cat_[i] == category) out.push_back(static_cast<std::uint32_t>(i));
  }
}

void Liquid::buildGrid() {
  std::size_t n = id_.size();
  std::uint32_t table = 64;
  while (table < 2 * n) table <<= 1;
  bucketMask_ = table - 1;
  cellOf_.resize(n);
  bucketStart_.assign(table + 1, 0);
  sorted_.resize(n);
  float inv = 1.0f / d_;
  for (std::size_t i = 0; i < n; ++i) {
    auto ix = static_cast<std::int32_t>(std::floor(px_[i] * inv));
    auto iy = static_cast<std::int32_t>(std::floor(py_[i] * inv));
    std::uint32_t b = hashCell(ix, iy, bucketMask_);
    cellOf_[i] = b;
    ++bucketStart_[b + 1];
  }
  for (std::uint32_t b = 0; b < table; ++b) bucketStart_[b + 1] += bucketStart_[b];
  // Counting sort, stable in dense order; bucketStart_ is shifted back afterwards.
  for (std::size_t i = 0; i < n; ++i) sorted_[bucketStart_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
  for (std::uint32_t b = table; b > 0; --b) bucketStart_[b] = bucketStart_[b - 1];
  bucketStart_[0] = 0;
}

void Liquid::findPairs() {
  pairs_.clear();
  std::size_t n = id_.size();
  float inv = 1.0f / d_, d2 = d_ * d_;
  for (std::size_t i = 0; i < n; ++i) {
    auto ix = static_cast<std::int32_t>(std::floor(px_[i] * inv));
    auto iy = static_cast<std::int32_t>(std::floor(py_[i] * inv));
    std::uint32_t seen[9];
    int nSeen = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        std::uint32_t b = hashCell(ix + dx, iy + dy, bucketMask_);
        bool dup = false;
        for (int k = 0; k < nSeen; ++k) dup = dup || seen[k] == b;
        if (dup) continue;
        seen[nSeen++] = b;
        for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
          std::uint32_t j = sorted_[k];
          if (j <= i) continue;
          float ddx = px_[j] - px_[i], ddy = py_[j] - py_[i];
          float q = ddx * ddx + ddy * ddy;
          if (q >= d2) continue;
          float dist = std::sqrt(q);
          float nx = 0, ny = -1;
          if (dist > 1e-7f) {
            nx = ddx / dist;
            ny = ddy / dist;
          } else if (i % 2) {
            ny = 1;  // two drops in one spot: part them along y, alternating
          }
          pairs_.push_back({static_cast<std::uint32_t>(i), j, 1 - dist / d_, nx, ny});
        }
      }
    }
  }
}

namespace {

struct FixtureCollector final : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    if (!f->IsSensor()) out->push_back(f);
    return true;
  }
};

// Distance from a fixture's surface to the point p, with the outward normal and the
// surface point; false when farther than `reach`.
bool surfaceContact(const b2Fixture* f, b2Vec2 p, float reach, float& sep, b2Vec2& normal, b2Vec2& point) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(shape);
    b2Vec2 centre = b2Mul(xf, c->m_p);
    b2Vec2 delta = p - centre;
    float dist = delta.Length();
    sep = dist - c->m_radius;
    if (sep > reach) return false;
    normal = dist > 1e-7f ? b2Vec2(delta.x / dist, delta.y / dist) : b2Vec2(0, -1);
    point = centre + c->m_radius * normal;
    return true;
  }
  if (shape->GetType() != b2Shape::e_polygon) return false;
  auto* poly = static_cast<const b2PolygonShape*>(shape);
  b2Vec2 lp = b2MulT(xf, p);
  float maxS = -1e30f;
  int best = 0;
  for (int k = 0; k < poly->m_count; ++k) {
    float s = b2Dot(poly->m_normals[k], lp - poly->m_vertices[k]);
    if (s > maxS) {
      maxS = s;
      best = k;
    }
  }
  float skin = poly->m_radius;
  if (maxS > reach + skin) return false;
  b2Vec2 ln, lc;
  if (maxS <= 0) {
    ln = poly->m_normals[best];
    lc = lp - maxS * ln;
    sep = maxS - skin;
  } else {
    float bestD2 = 1e30f;
    for (int k = 0; k < poly->m_count; ++k) {
      b2Vec2 a = poly->m_vertices[k], b = poly->m_vertices[(k + 1) % poly->m_count];
      b2Vec2 ab = b - a;
      float t = b2Dot(lp - a, ab) / std::max(b2Dot(ab, ab), 1e-12f);
      t = clampf(t, 0, 1);
      b2Vec2 q = a + t * ab;
      float d2 = b2DistanceSquared(lp, q);
      if (d2 < bestD2) {
        bestD2 = d2;
        lc = q;
      }
    }
    float dist = std::sqrt(bestD2);
    ln = dist > 1e-7f ? b2Vec2((lp.x - lc.x) / dist, (lp.y - lc.y) / dist) : poly->m_normals[best];
    sep = dist - skin;
    if (sep > reach) return false;
  }
  normal = b2Mul(xf.q, ln);
  point = b2Mul(xf, lc);
  return true;
}

}  // namespace

void Liquid::findBodyContacts(b2World* world) {
  contacts_.clear();
  fixtures_.clear();
  std::size_t n = id_.size();
  if (!world || n == 0) return;
  float minX = px_[0], maxX = px_[0], minY = py_[0], maxY = py_[0];
  for (std::size_t i = 1; i < n; ++i) {
    minX = std::min(minX, px_[i]);
    maxX = std::max(maxX, px_[i]);
    minY = std::min(minY, py_[i]);
    maxY = std::max(maxY, py_[i]);
  }
  b2AABB box;
  box.lowerBound = b2Vec2(minX - d_, minY - d_);
  box.upperBound = b2Vec2(maxX + d_, maxY + d_);
  FixtureCollector cb;
  cb.out = &fixtures_;
  world->QueryAABB(&cb, box);
  float inv = 1.0f / d_;
  for (b2Fixture* f : fixtures_) {
    const b2AABB& fb = f->GetAABB(0);
    auto ix0 = static_cast<std::int32_t>(std::floor((fb.lowerBound.x - d_) * inv));
    auto iy0 = static_cast<std::int32_t>(std::floor((fb.lowerBound.y - d_) * inv));
    auto ix1 = static_cast<std::int32_t>(std::floor((fb.upperBound.x + d_) * inv));
    auto iy1 = static_cast<std::int32_t>(std::floor((fb.upperBound.y + d_) * inv));
    auto consider = [&](std::uint32_t i) {
      float sep;
      b2Vec2 nrm, pt;
      if (!surfaceContact(f, b2Vec2(px_[i], py_[i]), d_, sep, nrm, pt)) return;
      contacts_.push_back({i, f, clampf(1 - sep / d_, 0, 1.5f), nrm.x, nrm.y, sep, pt.x, pt.y});
    };
    double cells = (static_cast<double>(ix1) - ix0 + 1) * (static_cast<double>(iy1) - iy0 + 1);
    if (cells > static_cast<double>(n)) {
      // A body larger than the crowd: test every drop near its box.
      for (std::uint32_t i = 0; i < n; ++i) {
        if (px_[i] < fb.lowerBound.x - d_ || px_[i] > fb.upperBound.x + d_ || py_[i] < fb.lowerBound.y - d_ ||
            py_[i] > fb.upperBound.y + d_)
          continue;
        consider(i);
      }
      continue;
    }
    for (std::int32_t cy = iy0; cy <= iy1; ++cy) {
      for (std::int32_t cx = ix0; cx <= ix1; ++cx) {
        std::uint32_t b = hashCell(cx, cy, bucketMask_);
        for (std::uint32_t k = bucketStart_[b]; k < bucketStart_[b + 1]; ++k) {
          std::uint32_t i = sorted_[k];
          // Another cell may share the bucket: take a drop only in its own cell.
          if (static_cast<std::int32_t>(std::floor(px_[i] * inv)) != cx ||
              static_cast<std::int32_t>(std::floor(py_[i] * inv)) != cy)
            continue;
          consider(i);
        }
      }
    }
  }
}

void Liquid::step(float dt, float gravityX, float gravityY, b2World* world) {
  std::size_t n = id_.size();
  if (n == 0 || !(dt > 0)) return;
  float gx = gravityX * s_.gravityScale * dt, gy = gravityY * s_.gravityScale * dt;
  for (std::size_t i = 0; i < n; ++i) {
    vx_[i] += gx;
    vy_[i] += gy;
  }
  buildGrid();
  findPairs();
  findBodyContacts(world);

  // Crowding, then pressure pushing crowded drops apart and away from bodies.
  std::fill(weight_.begin(), weight_.end(), 0.0f);
  for (const Pair& p : pairs_) {
    weight_[p.a] += p.w;
    weight_[p.b] += p.w;
  }
  for (const BodyContact& c : contacts_) weight_[c.i] += c.w;
  float speedUnit = d_ / dt;  // one diameter per update
  float ps = s_.pressureStrength * speedUnit;
  for (std::size_t i = 0; i < n; ++i) weight_[i] = std::max(0.0f, std::min(weight_[i], kMaxWeight) - kRestWeight);
  for (const Pair& p : pairs_) {
    float f = ps * (weight_[p.a] + weight_[p.b]) * p.w;
    vx_[p.a] -= f * p.nx;
    vy_[p.a] -= f * p.ny;
    vx_[p.b] += f * p.nx;
    vy_[p.b] += f * p.ny;
  }
  for (const BodyContact& c : contacts_) {
    float f = ps * (weight_[c.i] + s_.pressureStrength * c.w) * c.w;
    vx_[c.i] += f * c.nx;
    vy_[c.i] += f * c.ny;
    b2Body* body = c.fixture->GetBody();
    if (body->GetType() == b2_dynamicBody)
      body->ApplyLinearImpulse(b2Vec2(-mass_ * f * c.nx, -mass_ * f * c.ny), b2Vec2(c.cx, c.cy), true);
  }

  // Damping of approach between drops.
  for (const Pair& p : pairs_) {
    float vn = (vx_[p.b] - vx_[p.a]) * p.nx + (vy_[p.b] - vy_[p.a]) * p.ny;
    if (vn >= 0) continue;
    float f = std::min(s_.damping * p.w, 0.5f) * vn;
    vx_[p.a] += f * p.nx;
    vy_[p.a] += f * p.ny;
    vx_[p.b] -= f * p.nx;
    vy_[p.b] -= f * p.ny;
  }

  // Colour blending between touching colour-mixing drops.
  float mix = s_.colourMixing;
  for (const Pair& p : pairs_) {
    if (!(flags_[p.a] & kColourMixing) || !(flags_[p.b] & kColourMixing)) continue;
    float k = std::min(mix * p.w, 0.5f);
    Colour& a = col_[p.a];
    Colour& b = col_[p.b];
    float dr = (b.r - a.r) * k, dg = (b.g - a.g) * k, db = (b.b - a.b) * k, da = (b.a - a.a) * k;
    a.r += dr, a.g += dg, a.b += db, a.a += da;
    b.r -= dr, b.g -= dg, b.b -= db, b.a -= da;
  }

  // Springs between group mates; a spring whose end was deleted goes.
  for (std::size_t k = 0; k < springs_.size();) {
    const Spring& s = springs_[k];
    std::int32_t a = slots_.find(s.a), b = slots_.find(s.b);
    if (a < 0 || b < 0) {
      springs_[k] = springs_.back();
      springs_.pop_back();
      continue;
    }
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    float dx = px_[ib] - px_[ia], dy = py_[ib] - py_[ia];
    float dist = std::sqrt(dx * dx + dy * dy);
    if (dist > 1e-7f) {
      float f = 0.5f * s.strength * (s.rest - dist) / dt;
      float nx = dx / dist, ny = dy / dist;
      vx_[ia] -= f * nx * 0.5f;
      vy_[ia] -= f * ny * 0.5f;
      vx_[ib] += f * nx * 0.5f;
      vy_[ib] += f * ny * 0.5f;
    }
    ++k;
  }

  // Speed limit, then bodies as hard walls: a drop may come no closer than its radius,
  // and what the wall takes from it pushes a dynamic body back.
  float vmax = kMaxStepShare * speedUnit, vmax2 = vmax * vmax;
  for (std::size_t i = 0; i < n; ++i) {
    float q = vx_[i] * vx_[i] + vy_[i] * vy_[i];
    if (q > vmax2) {
      float k = vmax / std::sqrt(q);
      vx_[i] *= k;
      vy_[i] *= k;
    }
  }
  for (const BodyContact& c : contacts_) {
    b2Body* body = c.fixture->GetBody();
    b2Vec2 vb = body->GetLinearVelocityFromWorldPoint(b2Vec2(c.cx, c.cy));
    float rvx = vx_[c.i] - vb.x, rvy = vy_[c.i] - vb.y;
    float vn = rvx * c.nx + rvy * c.ny;
    float vnMin = c.sep < r_ ? 0.5f * (r_ - c.sep) / dt : -(c.sep - r_) / dt;
    if (vn >= vnMin) continue;
    float dv = vnMin - vn;
    vx_[c.i] += dv * c.nx;
    vy_[c.i] += dv * c.ny;
    if (body->GetType() == b2_dynamicBody)
      body->ApplyLinearImpulse(b2Vec2(-mass_ * dv * c.nx, -mass_ * dv * c.ny), b2Vec2(c.cx, c.cy), true);
  }
  for (std::size_t i = 0; i < n; ++i) {
    px_[i] += vx_[i] * dt;
    py_[i] += vy_[i] * dt;
  }
}

}  // namespace fw::physics
