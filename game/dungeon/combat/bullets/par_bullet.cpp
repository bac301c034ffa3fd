#include "game/dungeon/combat/bullets/par_bullet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/audio/sound_system.hpp"
#include "game/core/fx/obj_animationEffect.hpp"
#include "game/dungeon/dungeon_globals.hpp"
#include "game/dungeon/world/run/dungeon_sounds.hpp"
#include "game/town/collision/tile_probes.hpp"

namespace fw::game {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

// Width of a sprite's collision box at scale 1, pixels (its last pixel included).
double boxWidth(int sprite) {
  const SpriteMeta* m = assets().sprite(sprite);
  if (!m) return 0;
  return m->bboxRight - m->bboxLeft + 1;
}

bool colliderSet(InstanceId id) {
  Instance* in = rt().find(id);
  if (!in) return false;
  const Value c = in->getVar("Collider");
  return c.truthy();
}

}  // namespace

void par_bullet::create() {
  if (sprite_index < 0 && *kindSprite()) sprite_index = assets().findQuiet(AssetKind::Sprite, kindSprite());
  const AttributePromotion& a = dungeonGlobal.attributePromotion;
  Damage *= a.damage;
  if (speedScales()) BulletSpd *= a.bulletSpd;
  BulletRange *= a.bulletRange;
  FireCD *= a.fireCD;
  ReboundMaxTime += a.reboundTime;
  const double w = boxWidth(sprite_index);
  if (w > 0 && Diameter > 0) {
    const double s = Diameter / w * std::min(a.bulletSize, 2.0);
    image_xscale = s;
    image_yscale = s;
    // Fast small bullets are drawn (and hit) longer along their heading.
    image_xscale *= std::max(1.0, BulletSpd / Diameter * 0.75);
  }
  image_speed = 0;
  image_index = 0;
  xSpd = ySpd = 0;
  player = rt().instance_find(objects().findQuiet("obj_player_dungeonGame"));
}

void par_bullet::endStep() { depth = -bbox_bottom(*this); }

void par_bullet::get_speed() {
  xSpd = BulletSpd * std::cos(direction * kDegToRad);
  ySpd = -BulletSpd * std::sin(direction * kDegToRad);
}

BulletKindValues par_bullet::kindValues() const {
  BulletKindValues v;
  v.object = object_index();
  v.routine = fireRoutine();
  v.FireCD = FireCD;
  v.SfxShoot = SfxShoot;
  v.heatIncrement = heatIncrement;
  v.heatDescentSpd = heatDescentSpd;
  v.overheatingDescentSpd = overheatingDescentSpd;
  v.BulletSpd = BulletSpd;
  return v;
}

void bullet_effect(std::string_view sprite, double x, double y, double depth, double angle) {
  const int s = assets().findQuiet(AssetKind::Sprite, sprite);
  if (s >= 0) animation_creat(s, x, y, depth, angle);
}

void bullet_sound(std::string_view sound, double low, double high, double gain) {
  if (sound.empty()) return;
  if (audio::Mixer* m = mixer()) {
    const int s = m->findQuiet(sound);
    if (s >= 0 && m->isPlaying(s)) m->stopSound(s);
  }
  audio_play_randomPitch(sound, low, high, gain);
}

bool bullet_tile_at(double x, double y) {
  return dungeonGlobal.collisionMap >= 0 && collision_point(x, y, Tilemap{dungeonGlobal.collisionMap});
}

int bullet_solid_object() {
  // Looked up again only when objects were registered since (the solid pieces come with the
  // floor's props).
  static std::size_t seen = 0;
  static int index = -1;
  if (objects().size() != seen) {
    seen = objects().size();
    index = objects().findQuiet("par_solidWall");
  }
  return index;
}

namespace {

// The solid pieces' boxes filed in 64-pixel cells, made again once a frame: a bullet asks it
// whether any piece is near before it runs exact line tests. The pieces stand still, so a
// frame-old picture only misses a piece made in this frame. A byte per 16-pixel cell says
// whether any piece's box reaches it, so the many bullets far from every piece read a byte
// or four and no box.
struct SolidCells {
  static constexpr double kCell = 64, kFine = 16;
  const Runtime* rt = nullptr;
  long frame = -1;
  std::size_t objectsSeen = 0;
  int cols = 0, rows = 0, fineCols = 0, fineRows = 0;
  std::vector<std::vector<collision::Box>> cells;
  std::vector<std::uint8_t> fine;

  // The cell of a coordinate, clamped into [0, n - 1] (NaN to 0). The cell sides are powers
  // of two, so the product is the exact quotient.
  static int cellOf(double v, double side, int n) {
    if (!(v > 0)) return 0;
    const double c = v * (1 / side);
    return c >= n - 1 ? n - 1 : static_cast<int>(c);
  }

  void refresh(Runtime& r, int solid) {
    if (rt == &r && frame == r.frame() && objectsSeen == objects().size()) return;
    rt = &r;
    frame = r.frame();
    objectsSeen = objects().size();
    cols = std::max(1, static_cast<int>(std::ceil(r.room_width() / kCell)) + 1);
    rows = std::max(1, static_cast<int>(std::ceil(r.room_height() / kCell)) + 1);
    fineCols = cols * static_cast<int>(kCell / kFine);
    fineRows = rows * static_cast<int>(kCell / kFine);
    cells.assign(static_cast<std::size_t>(cols * rows), {});
    fine.assign(static_cast<std::size_t>(fineCols * fineRows), 0);
    if (solid < 0) return;
    r.forEach(solid, [&](Instance& in) {
      const auto b = collision::outerBox(in);
      if (!b) return;
      const int c0 = cellOf(b->left, kCell, cols), c1 = cellOf(b->right, kCell, cols);
      const int r0 = cellOf(b->top, kCell, rows), r1 = cellOf(b->bottom, kCell, rows);
      for (int cy = r0; cy <= r1; ++cy)
        for (int cx = c0; cx <= c1; ++cx) cells[static_cast<std::size_t>(cy * cols + cx)].push_back(*b);
      const int f0 = cellOf(b->left, kFine, fineCols), f1 = cellOf(b->right, kFine, fineCols);
      const int g0 = cellOf(b->top, kFine, fineRows), g1 = cellOf(b->bottom, kFine, fineRows);
      for (int cy = g0; cy <= g1; ++cy)
        for (int cx = f0; cx <= f1; ++cx) fine[static_cast<std::size_t>(cy * fineCols + cx)] = 1;
    });
  }
  bool any(const collision::Box& q) const {
    const int f0 = cellOf(q.left, kFine, fineCols), f1 = cellOf(q.right, kFine, fineCols);
    const int g0 = cellOf(q.top, kFine, fineRows), g1 = cellOf(q.bottom, kFine, fineRows);
    bool reached = false;
    for (int cy = g0; cy <= g1 && !reached; ++cy)
      for (int cx = f0; cx <= f1; ++cx) reached |= fine[static_cast<std::size_t>(cy * fineCols + cx)] != 0;
    if (!reached) return false;
    const int c0 = cellOf(q.left, kCell, cols), c1 = cellOf(q.right, kCell, cols);
    const int r0 = cellOf(q.top, kCell, rows), r1 = cellOf(q.bottom, kCell, rows);
    for (int cy = r0; cy <= r1; ++cy)
      for (int cx = c0; cx <= c1; ++cx)
        for (const collision::Box& b : cells[static_cast<std::size_t>(cy * cols + cx)])
          if (b.left <= q.right && q.left <= b.right && b.top <= q.bottom && q.top <= b.bottom) return true;
    return false;
  }
};

SolidCells& solidCells() {
  static SolidCells c;
  return c;
}

}  // namespace

bool bullet_solid_near(double left, double top, double right, double bottom) {
  const int solid = bullet_solid_object();
  if (solid < 0) return false;
  Runtime* r = Runtime::currentPtr();
  if (!r) return false;
  SolidCells& c = solidCells();
  c.refresh(*r, solid);
  return c.any({left, top, right, bottom});
}

bool bullet_solid_on_line(double x1, double y1, double x2, double y2) {
  const int solid = bullet_solid_object();
  if (solid < 0) return false;
  return colliderSet(collision_line(x1, y1, x2, y2, solid, true));
}

bool bullet_solid_at(double x, double y) {
  const int solid = bullet_solid_object();
  if (solid < 0) return false;
  return colliderSet(collision_point(x, y, solid, true));
}

}  // namespace fw::game
