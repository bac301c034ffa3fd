#include "game/dungeon/combat/bullets/par_bullet_boba.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/gfx/draw.hpp"
#include "engine/particles/particles.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/core_globals.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/town/collision/tile_probes.hpp"
#include "game/dungeon/world/props/par_destructibleWall.hpp"

namespace fw::game {

using collision::Box;

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;
// Against walls a side is pushed out at most this far; a bullet that needs more ends.
constexpr int kWallPushCap = 16;
// Against an enemy the push-out has no cap of its own; this only stops a shape that never
// frees the edge from holding the step.
constexpr int kShapePushLimit = 1024;
// Stepping back retraces the bullet's own path; one that started inside a wall (a sago
// shot's offset muzzle) may find no free point behind it, and ends after this many pixels.
constexpr int kStepBackLimit = 256;

// The "Collision" layer's cells, looked up once a step: the probes then read the cells
// directly (three points per edge, the same rule as tilemap_get_at_h_line / _v_line).
struct TileView {
  const int* cells = nullptr;
  int cols = 0, rows = 0;
  double cw = 16, ch = 16, icw = 1.0 / 16, ich = 1.0 / 16;
  explicit TileView(const Runtime& r) {
    const Layer* l = r.layer(dungeonGlobal.collisionMap);
    if (!l || l->def.type != LayerType::Tiles || l->def.cellW <= 0 || l->def.cellH <= 0 || l->def.cells.empty()) return;
    cells = l->def.cells.data();
    cols = l->def.cols;
    rows = l->def.rows;
    cw = l->def.cellW;
    ch = l->def.cellH;
    icw = 1 / cw;
    ich = 1 / ch;
  }
  // Column and row of a coordinate; -1 outside the layer (NaN included).
  int col(double px) const {
    if (!(px >= 0)) return -1;
    const double c = px * icw;
    return c < cols ? static_cast<int>(c) : -1;
  }
  int row(double py) const {
    if (!(py >= 0)) return -1;
    const double r = py * ich;
    return r < rows ? static_cast<int>(r) : -1;
  }
  bool cell(int c, int r) const {
    return c >= 0 && r >= 0 &&
           cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] != 0;
  }
  // The three-point probes of all four edges at once: the corners are shared, so eight
  // points in all.
  unsigned edges(const Box& b) const;
  bool at(double px, double py) const {
    if (!cells || !(px >= 0) || !(py >= 0)) return false;
    const double cx = std::floor(px / cw), cy = std::floor(py / ch);
    if (cx >= cols || cy >= rows) return false;
    return cells[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(cx)] != 0;
  }
  bool hline(double y, double x1, double x2) const { return at(x1, y) || at(x2, y) || at((x1 + x2) / 2, y); }
  bool vline(double x, double y1, double y2) const { return at(x, y1) || at(x, y2) || at(x, (y1 + y2) / 2); }
};

// The wall probe: three tile points per edge, or the solid piece on the edge line with
// Collider set.
struct WallProbe {
  TileView tiles;
  bool solidNear = false;
  explicit WallProbe(const Runtime& r) : tiles(r) {}
  bool hline(double y, double x1, double x2) const {
    return tiles.hline(y, x1, x2) || (solidNear && bullet_solid_on_line(x1, y, x2, y));
  }
  bool vline(double x, double y1, double y2) const {
    return tiles.vline(x, y1, y2) || (solidNear && bullet_solid_on_line(x, y1, x, y2));
  }
  // The solid pieces' own tests start with the same cheap look at the cells under the box,
  // so this only says whether there are pieces at all.
  void near(const Box&) { solidNear = bullet_solid_object() >= 0; }
  static constexpr int cap = kWallPushCap;
};

// The enemy probe: its exact shape on the edge line.
struct ShapeProbe {
  InstanceId victim;
  bool hline(double y, double x1, double x2) const { return collision_line(x1, y, x2, y, victim, true) != kNoInstance; }
  bool vline(double x, double y1, double y2) const { return collision_line(x, y1, x, y2, victim, true) != kNoInstance; }
  void near(const Box&) {}
  static constexpr int cap = kShapePushLimit;
};

unsigned TileView::edges(const Box& b) const {
  if (!cells) return 0;
  const int c0 = col(b.left), c1 = col(b.right), cm = col((b.left + b.right) / 2);
  const int r0 = row(b.top), r1 = row(b.bottom), rm = row((b.top + b.bottom) / 2);
  const bool tl = cell(c0, r0), tr = cell(c1, r0), bl = cell(c0, r1), br = cell(c1, r1);
  unsigned e = 0;
  if (tl || tr || cell(cm, r0)) e |= par_bullet_boba::kTop;
  if (bl || br || cell(cm, r1)) e |= par_bullet_boba::kBottom;
  if (tl || bl || cell(c0, rm)) e |= par_bullet_boba::kLeft;
  if (tr || br || cell(c1, rm)) e |= par_bullet_boba::kRight;
  return e;
}

unsigned edgesTouching(const std::optional<Box>& box, const WallProbe& p) {
  if (!box) return 0;
  unsigned e = p.tiles.edges(*box);
  if (!p.solidNear || e == 15) return e;
  static_assert(par_bullet_boba::kTop == 1 && par_bullet_boba::kBottom == 2 && par_bullet_boba::kLeft == 4 &&
                par_bullet_boba::kRight == 8);
  return e | bullet_solid_edges(box->left, box->top, box->right, box->bottom, e);
}

template <typename Probe>
unsigned edgesTouching(const std::optional<Box>& box, const Probe& p) {
  if (!box) return 0;
  unsigned e = 0;
  if (p.hline(box->top, box->left, box->right)) e |= par_bullet_boba::kTop;
  if (p.hline(box->bottom, box->left, box->right)) e |= par_bullet_boba::kBottom;
  if (p.vline(box->left, box->top, box->bottom)) e |= par_bullet_boba::kLeft;
  if (p.vline(box->right, box->top, box->bottom)) e |= par_bullet_boba::kRight;
  return e;
}

bool oppositePair(unsigned e) {
  return e == (par_bullet_boba::kTop | par_bullet_boba::kBottom) ||
         e == (par_bullet_boba::kLeft | par_bullet_boba::kRight);
}

}  // namespace

par_bullet_boba::par_bullet_boba() {
  FireCD = -1;
  BulletSpd = -1;
  BulletRange = 9999;
  Damage = 0;
  BulletRebound = true;
  ReboundMaxTime = 2;
  SfxShoot = "sfx_shoot_bubble";
  SfxRebound = "sfx_bulletRebound_bubble";
  FreezeTime = 1.5;
}

void par_bullet_boba::create() {
  par_bullet::create();
  if (dungeonGlobal.attributePromotion.freeze) buildTrail();
}

void par_bullet_boba::step() {
  if (coreGlobal.gamePause) return;
  sprite.flick(direction, 0, 0);
  sprite.update();
  if (trail_ && dungeonGlobal.attributePromotion.freeze) placeTrail();
  moveTo(x + xSpd * coreGlobal.Delta_time, y + ySpd * coreGlobal.Delta_time);
  const double dx = x - xstart, dy = y - ystart;
  if (dx * dx + dy * dy > BulletRange * BulletRange) {
    instance_destroy();
    return;
  }
  wallContact();
}

void par_bullet_boba::endStep() {
  if (const auto box = ownBox()) depth = -box->bottom;
  if (trail_ && dungeonGlobal.attributePromotion.freeze) trail_->depth = depth - 1;
}

void par_bullet_boba::wallContact() {
  const auto box = ownBox();
  // Far from every wall (most bullets on most steps) none of the probes below can touch.
  if (!box || bullet_walls_clear(box->left - 1, box->top - 1, box->right + 1, box->bottom + 1)) return;
  WallProbe probe(runtime());
  probe.near(*box);
  contact(probe, true, depth - 1, box);
}

void par_bullet_boba::contact_event(Instance& victim) {
  if (!alive()) return;
  ShapeProbe probe{victim.id()};
  contact(probe, false, victim.depth - 1, ownBox());
}

template <typename Probe>
void par_bullet_boba::contact(Probe& probe, bool walls, double effectDepth, const std::optional<Box>& here) {
  unsigned e = edgesTouching(here, probe);
  if (!e) return;
  // A breakable prop it rebounds off or stops at takes the hit (it never overlaps a wall).
  if (walls && here) props_hit_by_bullet(*this, here->left, here->top, here->right, here->bottom);
  if (!alive()) return;
  if (!(BulletRebound && reboundTimes < ReboundMaxTime)) {
    bullet_effect("spr_hitEffect", x, y, walls ? depth - 1 : effectDepth);
    instance_destroy();
    return;
  }
  // A: all four edges touch; B: exactly one opposite pair. Step back along the heading
  // while the set stays that way; free then, the bullet turns right round.
  if (e == 15 || oppositePair(e)) {
    const bool all = e == 15;
    const double bx = -std::cos(direction * kDegToRad), by = std::sin(direction * kDegToRad);
    int n = 0;
    while ((all ? e == 15 : oppositePair(e)) && n < kStepBackLimit) {
      x += bx;
      y += by;
      const auto box = ownBox();
      if (walls && box) probe.near(*box);
      e = edgesTouching(box, probe);
      ++n;
    }
    if (all ? e == 15 : oppositePair(e)) {
      instance_destroy();  // no free point behind it
      return;
    }
    if (!e) {
      xSpd = -xSpd;
      ySpd = -ySpd;
      direction = point_direction(0, 0, xSpd, ySpd);
      squash(1.5, 0.4);
      if (walls) effectDepth = depth - 1;
      reboundDone();
      bullet_effect("spr_hitEffect", x, y, effectDepth);
      return;
    }
  }
  // Side rules: a side counts while its opposite side does not touch.
  const bool top = e & kTop, bottom = e & kBottom, left = e & kLeft, right = e & kRight;
  auto pushOut = [&](double dx, double dy, Edge edge) {
    for (int n = 1;; ++n) {
      x += dx;
      y += dy;
      const auto box = ownBox();
      if (walls && box) probe.near(*box);
      if (!(edgesTouching(box, probe) & edge)) return true;
      if (n >= Probe::cap) return false;
    }
  };
  auto side = [&](double a, double b, bool vertical, double dx, double dy, Edge edge) {
    squash(a, b);
    if (vertical) ySpd = -ySpd;
    else xSpd = -xSpd;
    if (!pushOut(dx, dy, edge)) {
      instance_destroy();  // wedged deeper than a push-out may reach: no effect, no count
      return false;
    }
    direction = point_direction(0, 0, xSpd, ySpd);
    return true;
  };
  if (top && !bottom && !side(xScale, yScale, true, 0, 1, kTop)) return;
  if (bottom && !top && !side(xScale, yScale, true, 0, -1, kBottom)) return;
  if (left && !right && !side(yScale, xScale, false, 1, 0, kLeft)) return;
  if (right && !left && !side(yScale, xScale, false, -1, 0, kRight)) return;
  reboundDone();
  bullet_effect("spr_hitEffect", x, y, walls ? depth - 1 : effectDepth);
}

std::optional<Box> par_bullet_boba::ownBox() {
  // A turned box costs trigonometry; its shape only changes with the angle, the scales and
  // the mask, so its place relative to the origin is kept until one of them does.
  const int mask = mask_index >= 0 ? mask_index.get() : sprite_index.get();
  if (!boxKnown_ || boxAngle_ != image_angle || boxXs_ != image_xscale || boxYs_ != image_yscale || boxMask_ != mask) {
    boxKnown_ = true;
    boxAngle_ = image_angle;
    boxXs_ = image_xscale;
    boxYs_ = image_yscale;
    boxMask_ = mask;
    boxRel_ = collision::instanceBoxAt(*this, 0, 0);
  }
  if (!boxRel_) return std::nullopt;
  return Box{boxRel_->left + x, boxRel_->top + y, boxRel_->right + x, boxRel_->bottom + y};
}

void par_bullet_boba::squash(double a, double b) { sprite.stretch(a, b, bounce, oscillations); }

void par_bullet_boba::reboundDone() {
  if (!SfxRebound.empty()) bullet_sound(reboundSound_.get(SfxRebound));
  reboundTimes += 1;
}

void par_bullet_boba::draw() {
  if (sprite_index < 0) return;
  int colour = 16777215;
  if (dungeonGlobal.attributePromotion.freeze) {
    const double t = static_cast<double>(runtime().frame()) * 1000.0 / 60.0;
    const double p = std::abs(std::sin(t * spdOutline));
    colour = static_cast<int>(std::lround(50 * p)) | (static_cast<int>(std::lround(12 + 175 * p)) << 8) |
             (static_cast<int>(std::lround(153 + 102 * p)) << 16);
  }
  draw_sprite_effect_outline_ext(*this, sprite_index, image_index, x, y, sprite, outlineThickness(), colour, 1, 0.5,
                                 outlineResolution(), outlineRoundness(), true);
}

void draw_sprite_effect_outline_ext(const Instance& self, int spr, double subimage, double x, double y,
                                    const Sprite_Effect& effect, double thickness, int outlineColour,
                                    double outlineAlpha, double tolerance, double /*resolution*/,
                                    double /*roundness*/, bool /*useUvs*/) {
  shader_set_outline(thickness, static_cast<Colour>(outlineColour), outlineAlpha, tolerance);
  draw_sprite_ext(spr, subimage, x + effect.x_shift, y + effect.y_shift, effect.x_scale * self.image_xscale,
                  effect.y_scale * self.image_yscale, effect.angle, static_cast<Colour>(effect.color), effect.alpha);
  shader_reset();
}

// --- freeze trail --------------------------------------------------------------------------

par_bullet_boba::Trail par_bullet_boba::freezeTrail(double s) const {
  return {6 / s, 24 / s, 0.5 * s, 0.7 * s, -0.02 * s, s};
}

void par_bullet_boba::buildTrail() {
  trail_ = &runtime().addSystem<particles::ParticleSystem>(rng(Stream::Effects), depth - 1, false);
  const double s = std::min(dungeonGlobal.attributePromotion.bulletSize, 2.0);
  const Trail t = freezeTrail(s);
  particles::ParticleType p;
  p.sprite = keptSprite<"spr_part_bullet_freeze">();
  p.dirMin = 0;
  p.dirMax = 359;
  p.speedMin = 0.1;
  p.speedMax = 0.4;
  p.orientMin = 0;
  p.orientMax = 359;
  p.orientIncr = rng(Stream::Effects).random_range(-15, 15);
  p.colourStops = 3;
  p.colour[0] = static_cast<Colour>(16711680);
  p.colour[1] = static_cast<Colour>(16776960);
  p.colour[2] = static_cast<Colour>(16777215);
  p.alphaStops = 2;
  p.alpha[0] = 0.8;
  p.alpha[1] = 0;
  p.lifeMin = t.lifeMin;
  p.lifeMax = t.lifeMax;
  p.sizeMin = t.sizeMin;
  p.sizeMax = t.sizeMax;
  p.sizeIncr = t.sizeIncr;
  trailType_ = trail_->addType(p);
  trailEmitter_ = trail_->addEmitter();
  trail_->stream(trailEmitter_, trailType_, t.rate);
}

void par_bullet_boba::placeTrail() {
  const auto box = ownBox();
  if (!box) return;
  const double fx = sprite_width() / 2 * std::cos(direction * kDegToRad);
  const double fy = -sprite_height() / 2 * std::sin(direction * kDegToRad);
  trail_->setRegion(trailEmitter_, box->left + fx, box->top + fy, box->right + fx, box->bottom + fy,
                    particles::Region::Ellipse, particles::Distribution::Linear);
}

void par_bullet_boba::cleanUp() {
  if (trail_) {
    runtime().removeSystem(*trail_);
    trail_ = nullptr;
  }
}

}  // namespace fw::game
