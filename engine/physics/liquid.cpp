/*
 * Simulates a liquid as round drops that push on each other and on Box2D bodies. Callers give and
 * read positions and velocities in pixels; inside, they are kept in metres, in parallel arrays
 * where one index means one drop. Each step adds gravity, sorts the drops into a grid, lists the
 * touching pairs and body contacts, changes velocities from those lists and moves the drops last.
 * Sorting and deleting both change a drop's index, so anything that has to last, such as a spring,
 * holds a ParticleId and looks the index up through slots_.
 */
#include "engine/physics/liquid.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

namespace {

constexpr float kLatticeStride = 0.75f;  // of a diameter: how close a group's drops are made
constexpr float kRestWeight = 1.0f;      // crowding of a drop at rest in a settled liquid
// Cap on crowding before the rest weight is taken off, so the excess that drives pressure is at
// most 4.
constexpr float kMaxWeight = 5.0f;
constexpr float kMaxStepShare = 0.5f;    // of a diameter: the farthest a drop moves in one update

inline float clampf(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

Liquid::Liquid(const LiquidSettings& s) { setSettings(s); }

// Derives the metre sizes the simulation uses. A drop's mass is the density times the square of
// lattice it fills: radius 4 pixels at 0.03125 metres per pixel gives a diameter of 0.25, a stride
// of 0.1875 and a mass of about 0.035 times the density. Stored positions are not rescaled, so a
// new scale changes the pixel positions read back for drops already made.
void Liquid::setSettings(const LiquidSettings& s) {
  s_ = s;
  mpp_ = s.metresPerPixel > 0 ? s.metresPerPixel : 0.03125f;
  r_ = std::max(s.radius, 0.01f) * mpp_;
  d_ = 2 * r_;
  float stride = kLatticeStride * d_;
  mass_ = std::max(s.density, 1e-6f) * stride * stride;
}

// Every array grows by one here, which keeps a single index good for all of them. The new drop
// stands at the end, outside the cell order, until the next buildGrid.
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
  // Written as a negated test so that a size that is not a number is turned away as well.
  if (!(hw > 0) || !(hh > 0) || !std::isfinite(hw) || !std::isfinite(hh)) return made;
  // Bound the lattice so a mistyped size cannot ask for millions of drops.
  if (hw / stridePx * hh / stridePx > 250000) return made;
  // The lattice is laid out in pixels from the low corner. Radius 4 gives a stride of 6, so a box
  // of half sizes 12 and 6 gets 5 columns and 3 rows, 15 drops. The small tolerance keeps rounding
  // from losing the last row or column.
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
    // Neighbours in a row or column stand 0.75 diameters apart and get a spring; diagonal ones
    // stand about 1.06 apart and do not. The distance at creation becomes the spring's rest
    // length. Every pair in the group is tested, so the cost grows with the square of its size.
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

// Fills the gap with the last drop, so removal costs the same at any index but changes the order.
// The handle is released first, before id_[i] is overwritten, and the moved drop's slot is then
// pointed at its new index. Springs to the removed drop stay until step finds their handle stale.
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

// For an id that is no longer live, out is left as it was.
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

// A drop needs all the asked flags and may have more, so flags of 0 leaves only the category to
// match. The results are indices and not handles: they hold until the next destroy, clear or step.
void Liquid::collect(std::uint32_t flags, int category, std::vector<std::uint32_t>& out) const {
  out.clear();
  for (std::size_t i = 0; i < id_.size(); ++i) {
    if ((flags_[i] & flags) == flags && cat_[i] == category) out.push_back(static_cast<std::uint32_t>(i));
  }
}

template <typename T>
void Liquid::permute(std::vector<T>& v, std::vector<T>& scratch) {
  // order_[k] names the old index of the record that moves to k, so order_ has to be as long as v.
  // The swap leaves the old storage in scratch for the next use.
  scratch.resize(v.size());
  for (std::size_t k = 0; k < order_.size(); ++k) scratch[k] = v[order_[k]];
  v.swap(scratch);
}

// Needs at least one drop, since the bounds start from the first one; step returns early when
// there are none.
void Liquid::buildGrid() {
  std::size_t n = id_.size();
  float minX = px_[0], maxX = px_[0], minY = py_[0], maxY = py_[0];
  for (std::size_t i = 1; i < n; ++i) {
    minX = std::min(minX, px_[i]);
    maxX = std::max(maxX, px_[i]);
    minY = std::min(minY, py_[i]);
    maxY = std::max(maxY, py_[i]);
  }
  // Cells one diameter wide; a crowd spread very far (a few drops far below the rest) gets
  // wider cells so the grid stays within a bound: fewer, fuller cells, never wrong pairs.
  const double cellBound = std::max<double>(4096.0, 4.0 * static_cast<double>(n));
  cell_ = d_;
  // The cell count is worked out in doubles before anything is cast to an integer. Ten drops
  // spread over 1000 by 1000 diameters would need 1001 x 1001 cells; doubling the width four times
  // brings that to 63 x 63, under the bound of 4096.
  for (;;) {
    double gw = std::floor((maxX - minX) / cell_) + 1, gh = std::floor((maxY - minY) / cell_) + 1;
    if (gw * gh <= cellBound) break;
    cell_ *= 2;
  }
  gridX_ = minX;
  gridY_ = minY;
  gridW_ = static_cast<std::int32_t>((maxX - minX) / cell_) + 1;
  gridH_ = static_cast<std::int32_t>((maxY - minY) / cell_) + 1;
  const auto cells = static_cast<std::size_t>(gridW_) * static_cast<std::size_t>(gridH_);
  cellOf_.resize(n);
  cellStart_.assign(cells + 1, 0);
  float inv = 1.0f / cell_;
  for (std::size_t i = 0; i < n; ++i) {
    // Rounding can put the drop at the far edge one cell too far; the minimum keeps it in the last
    // one.
    auto ix = std::min(static_cast<std::int32_t>((px_[i] - gridX_) * inv), gridW_ - 1);
    auto iy = std::min(static_cast<std::int32_t>((py_[i] - gridY_) * inv), gridH_ - 1);
    std::uint32_t c = static_cast<std::uint32_t>(iy) * static_cast<std::uint32_t>(gridW_) + static_cast<std::uint32_t>(ix);
    cellOf_[i] = c;
    // Counting one place further on lets the running sum below turn counts into starts: cells
    // holding 2, 0 and 3 drops give 0, 2, 2, 5. Cell c then owns the records from cellStart_[c] up
    // to, but not including, cellStart_[c + 1].
    ++cellStart_[c + 1];
  }
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  // Counting sort (stable), then the records are put in cell order.
  order_.resize(n);
  {
    // The copy serves as a write position per cell, because the starts themselves are still needed
    // by findPairs and findBodyContacts.
    uscratch_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) order_[uscratch_[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
  }
  // weight_ is left out because step fills it afresh after the sort. cellOf_ has to move along,
  // since findPairs reads it by the new index. uscratch_ can be used again here, as its write
  // positions have done their work.
  permute(px_, fscratch_);
  permute(py_, fscratch_);
  permute(vx_, fscratch_);
  permute(vy_, fscratch_);
  permute(col_, cscratch_);
  permute(cat_, iscratch_);
  permute(flags_, uscratch_);
  permute(id_, idscratch_);
  permute(cellOf_, uscratch_);
  // Handles given out earlier find their drops again only once every slot has the new index.
  for (std::size_t i = 0; i < n; ++i) slots_.setDense(id_[i], static_cast<std::int32_t>(i));
}

// Relies on the cell order just made by buildGrid. Cells are at least a diameter wide, so drops
// closer than that are in the same cell or in adjoining ones.
void Liquid::findPairs() {
  pairs_.clear();
  std::size_t n = id_.size();
  float d2 = d_ * d_;
  const auto W = static_cast<std::uint32_t>(gridW_);
  const float* px = px_.data();
  const float* py = py_.data();
  auto consider = [&](std::uint32_t i, std::uint32_t j) __attribute__((always_inline)) {
    float ddx = px[j] - px[i], ddy = py[j] - py[i];
    float q = ddx * ddx + ddy * ddy;
    if (q >= d2) return;
    float dist = std::sqrt(q);
    float nx = 0, ny = -1;
    if (dist > 1e-7f) {
      const float inv = 1 / dist;
      nx = ddx * inv;
      ny = ddy * inv;
    } else if (i % 2) {
      ny = 1;  // two drops in one spot: part them along y, alternating
    }
    // The weight runs from 1 for two drops in one spot down to 0 at one diameter apart, and the
    // normal points from i to j.
    pairs_.push_back({i, j, 1 - dist / d_, nx, ny});
  };
  // Each pair once: the rest of the drop's own cell and the cell to its right (one run of
  // the sorted records), then the three cells below (another run).
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t c = cellOf_[i];
    std::uint32_t ix = c % W, iy = c / W;
    // The cell to the right follows directly in the records, so its end is the start of cell c +
    // 2. In the last column c + 1 would be the first cell of the next row, so the run stops at the
    // drop's own cell.
    std::uint32_t endRight = cellStart_[ix + 1 < W ? c + 2 : c + 1];
    for (std::uint32_t j = i + 1; j < endRight; ++j) consider(i, j);
    if (iy + 1 < static_cast<std::uint32_t>(gridH_)) {
      std::uint32_t below = c + W;
      // With 10 columns, a drop in cell 23 looks at cells 32 to 34, from cellStart_[32] to
      // cellStart_[35]. Cells to the left and above are not searched, because drops there have
      // already found this one.
      std::uint32_t from = cellStart_[ix > 0 ? below - 1 : below];
      std::uint32_t to = cellStart_[ix + 1 < W ? below + 2 : below + 1];
      for (std::uint32_t j = from; j < to; ++j) consider(i, j);
    }
  }
}

namespace {

struct FixtureCollector final : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    if (!f->IsSensor()) out->push_back(f);
    // Answering true tells Box2D to go on with the query.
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
    // Measured from the drop's centre, so it is negative when the centre lies inside the shape.
    sep = dist - c->m_radius;
    if (sep > reach) return false;
    normal = dist > 1e-7f ? b2Vec2(delta.x / dist, delta.y / dist) : b2Vec2(0, -1);
    point = centre + c->m_radius * normal;
    return true;
  }
  // Circles and polygons are handled; a fixture of another shape gives no contact.
  if (shape->GetType() != b2Shape::e_polygon) return false;
  auto* poly = static_cast<const b2PolygonShape*>(shape);
  // Moving the point into the body's own frame lets the stored vertices and normals be used
  // without turning each of them.
  b2Vec2 lp = b2MulT(xf, p);
  float maxS = -1e30f;
  int best = 0;
  for (int k = 0; k < poly->m_count; ++k) {
    // The largest signed distance to a face decides the case: 0 or less means the point is inside,
    // and that face is the nearest way out.
    float s = b2Dot(poly->m_normals[k], lp - poly->m_vertices[k]);
    if (s > maxS) {
      maxS = s;
      best = k;
    }
  }
  float skin = poly->m_radius;
  // The distance to a face is never more than the true distance, so this early exit cannot lose a
  // contact.
  if (maxS > reach + skin) return false;
  b2Vec2 ln, lc;
  if (maxS <= 0) {
    ln = poly->m_normals[best];
    lc = lp - maxS * ln;
    sep = maxS - skin;
  } else {
    // Past a corner the face distance is too short: a point 3 beyond one side of a box and 4
    // beyond the next has a face distance of 4 but is 5 away. The nearest point on each edge is
    // therefore searched.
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

// Has to run after buildGrid, as it finds the drops near a fixture through the grid. Without a
// world the list is simply empty.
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
  float inv = 1.0f / cell_;
  for (b2Fixture* f : fixtures_) {
    // Circles and polygons have a single child, so box 0 covers the whole fixture.
    const b2AABB& fb = f->GetAABB(0);
    auto cellX = [&](float x) { return std::clamp(static_cast<std::int32_t>(std::floor((x - gridX_) * inv)), 0, gridW_ - 1); };
    auto cellY = [&](float y) { return std::clamp(static_cast<std::int32_t>(std::floor((y - gridY_) * inv)), 0, gridH_ - 1); };
    float lx = fb.lowerBound.x - d_, ux = fb.upperBound.x + d_, ly = fb.lowerBound.y - d_, uy = fb.upperBound.y + d_;
    // Without this test the clamping would turn a fixture outside the grid into border cells and
    // test their drops for nothing.
    if (ux < gridX_ || uy < gridY_ || lx > gridX_ + static_cast<float>(gridW_) * cell_ ||
        ly > gridY_ + static_cast<float>(gridH_) * cell_)
      continue;
    std::int32_t x0 = cellX(lx), x1 = cellX(ux), y0 = cellY(ly), y1 = cellY(uy);
    for (std::int32_t cy = y0; cy <= y1; ++cy) {
      std::uint32_t row = static_cast<std::uint32_t>(cy) * static_cast<std::uint32_t>(gridW_);
      // The cells x0 to x1 of a row lie next to each other in the records, so one run covers them
      // all.
      for (std::uint32_t i = cellStart_[row + static_cast<std::uint32_t>(x0)];
           i < cellStart_[row + static_cast<std::uint32_t>(x1) + 1]; ++i) {
        float sep;
        b2Vec2 nrm, pt;
        if (!surfaceContact(f, b2Vec2(px_[i], py_[i]), d_, sep, nrm, pt)) continue;
        // The weight is 0 at one diameter from the surface, 0.5 where the drop just touches it, 1
        // with its centre on the surface, and is capped at 1.5 deeper in.
        contacts_.push_back({i, f, clampf(1 - sep / d_, 0, 1.5f), nrm.x, nrm.y, sep, pt.x, pt.y});
      }
    }
  }
}

void Liquid::step(float dt, float gravityX, float gravityY, b2World* world) {
  std::size_t n = id_.size();
  // dt is divided by further down, so a step that is zero, negative or not a number does nothing.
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
  // Colour blending between touching colour-mixing drops rides along the crowding pass:
  // it only reads and writes colours, so the pairs are walked once for both.
  std::fill(weight_.begin(), weight_.end(), 0.0f);
  const float mix = s_.colourMixing;
  for (const Pair& p : pairs_) {
    weight_[p.a] += p.w;
    weight_[p.b] += p.w;
    const bool both = (flags_[p.a] & flags_[p.b] & kColourMixing) != 0;
    // At 0.5 both drops meet at their mean colour; more would carry them past each other. Reds of
    // 0 and 200 with k = 0.25 become 50 and 150, so the sum is kept.
    float k = both ? std::min(mix * p.w, 0.5f) : 0.0f;
    Colour& a = col_[p.a];
    Colour& b = col_[p.b];
    float dr = (b.r - a.r) * k, dg = (b.g - a.g) * k, db = (b.b - a.b) * k, da = (b.a - a.a) * k;
    a.r += dr, a.g += dg, a.b += db, a.a += da;
    b.r -= dr, b.g -= dg, b.b -= db, b.a -= da;
  }
  for (const BodyContact& c : contacts_) weight_[c.i] += c.w;
  float speedUnit = d_ / dt;  // one diameter per update
  float ps = s_.pressureStrength * speedUnit;
  // From here on weight_ holds only the excess over rest: 0.8 becomes 0, 3 becomes 2 and 9 becomes
  // 4. Drops that are not crowded therefore exert no pressure on each other.
  for (std::size_t i = 0; i < n; ++i) weight_[i] = std::max(0.0f, std::min(weight_[i], kMaxWeight) - kRestWeight);
  for (const Pair& p : pairs_) {
    // Both drops get the same push in opposite directions, so a pair's total momentum does not
    // change.
    float f = ps * (weight_[p.a] + weight_[p.b]) * p.w;
    vx_[p.a] -= f * p.nx;
    vy_[p.a] -= f * p.ny;
    vx_[p.b] += f * p.nx;
    vy_[p.b] += f * p.ny;
  }
  for (const BodyContact& c : contacts_) {
    // The extra term from the contact's own weight pushes even a lone drop away from a body,
    // though its excess is 0.
    float f = ps * (weight_[c.i] + s_.pressureStrength * c.w) * c.w;
    vx_[c.i] += f * c.nx;
    vy_[c.i] += f * c.ny;
    b2Body* body = c.fixture->GetBody();
    if (body->GetType() == b2_dynamicBody)
      body->ApplyLinearImpulse(b2Vec2(-mass_ * f * c.nx, -mass_ * f * c.ny), b2Vec2(c.cx, c.cy), true);
  }

  // Damping of approach between drops (a parting pair gets 0: no branch to mispredict on
  // which way each pair moves).
  for (const Pair& p : pairs_) {
    float vn = (vx_[p.b] - vx_[p.a]) * p.nx + (vy_[p.b] - vy_[p.a]) * p.ny;
    // The cap of 0.5 lets each drop lose at most half of the approach, so this cannot make the
    // pair bounce. With one drop at speed 2 heading for one at rest, a share of 0.5 leaves both at
    // 1.
    float f = std::min(s_.damping * p.w, 0.5f) * std::min(vn, 0.0f);
    vx_[p.a] += f * p.nx;
    vy_[p.a] += f * p.ny;
    vx_[p.b] -= f * p.nx;
    vy_[p.b] -= f * p.ny;
  }

  // Springs between group mates; a spring whose end was deleted goes.
  for (std::size_t k = 0; k < springs_.size();) {
    const Spring& s = springs_[k];
    std::int32_t a = slots_.find(s.a), b = slots_.find(s.b);
    if (a < 0 || b < 0) {
      // The last spring takes this place and k stays put, so that spring is looked at next.
      springs_[k] = springs_.back();
      springs_.pop_back();
      continue;
    }
    auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
    float dx = px_[ib] - px_[ia], dy = py_[ib] - py_[ia];
    float dist = std::sqrt(dx * dx + dy * dy);
    if (dist > 1e-7f) {
      // Corrects half of the length error per update at full strength. With a rest length of 0.2
      // and a distance of 0.3, each end moves 0.025 toward the other and the gap shrinks by 0.05.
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
    // The limit comes to one radius per update. Contacts are found up to a diameter from the
    // surface, so a drop held to it cannot reach a resting wall that was not listed.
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
    // Speeds are taken relative to the body at the contact point, so a moving body carries or
    // pushes the drops it meets.
    float rvx = vx_[c.i] - vb.x, rvy = vy_[c.i] - vb.y;
    float vn = rvx * c.nx + rvy * c.ny;
    // The least speed away from the wall. With a radius of 0.125, a drop 0.2 away may close in by
    // 0.075 this update and no more; one only 0.025 away has to move out by at least 0.05, half of
    // its overlap.
    float vnMin = c.sep < r_ ? 0.5f * (r_ - c.sep) / dt : -(c.sep - r_) / dt;
    if (vn >= vnMin) continue;
    float dv = vnMin - vn;
    vx_[c.i] += dv * c.nx;
    vy_[c.i] += dv * c.ny;
    if (body->GetType() == b2_dynamicBody)
      body->ApplyLinearImpulse(b2Vec2(-mass_ * dv * c.nx, -mass_ * dv * c.ny), b2Vec2(c.cx, c.cy), true);
  }
  // Moving comes last, with the finished velocities. The grid, pairs and contacts still describe
  // the places before this move, so the next step builds them again.
  for (std::size_t i = 0; i < n; ++i) {
    px_[i] += vx_[i] * dt;
    py_[i] += vy_[i] * dt;
  }
}

}  // namespace fw::physics
