#include "game/dungeon/combat/bullets/par_bullet.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/collision/instance_collision.hpp"
#include "engine/collision/instance_shape.hpp"
#include "engine/collision/shape.hpp"
#include "engine/runtime/assets.hpp"
#include "engine/runtime/named.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/core/entity/par_entity.hpp"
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
  return in != nullptr && colliderOf(*in);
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
  player = rt().instance_find(keptObject<"obj_player_dungeonGame">());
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

void bullet_effect(const char* sprite, double x, double y, double depth, double angle) {
  const int s = keptSpriteAt(sprite);
  if (s >= 0) animation_creat(s, x, y, depth, angle);
}

void bullet_sound(std::string_view sound, double low, double high, double gain) {
  if (sound.empty()) return;
  audio::Mixer* m = mixer();
  bullet_sound(m ? m->findQuiet(sound) : -4, low, high, gain);
}

void bullet_sound(int s, double low, double high, double gain) {
  if (audio::Mixer* m = mixer(); m && s >= 0 && m->isPlaying(s)) m->stopSound(s);
  audio_play_randomPitch(s, low, high, gain);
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
    index = keptObject<"par_solidWall">();
  }
  return index;
}

namespace {

// The walls as the bullets meet them, over the room in 16-pixel cells: a byte per cell
// says whether a tile of the "Collision" layer (kTile) or a solid piece's box (kSolid)
// reaches into it, so the many bullets far from every wall read a byte or four and nothing
// else. The solid pieces are kept with their exact shapes and Collider, filed by 64-pixel
// cell, so that the line tests near them need no collision query. The tiles are drawn in
// again as soon as the layer's version moves on (a floor generated, a cell set); the pieces
// are taken once a frame, at the first bullet's question: they stand still, so the frame's
// picture only differs from the room in a piece made, moved, switched or removed during
// that frame, which the bullets meet as it was until the next. Coordinates outside the room
// fall into the edge cells, which hold whatever lies beyond the edge too, so a "clear"
// answer is never wrong.
struct WallCells {
  static constexpr double kCell = 64, kFine = 16;
  static constexpr std::uint8_t kTile = 1, kSolid = 2;
  std::uint64_t runtime = 0;  // Runtime::serial()
  long frame = -1;
  int roomW = -1, roomH = -1;
  int tileLayer = -1;
  std::uint64_t tileVersion = 0;
  int cols = 0, rows = 0, fineCols = 0, fineRows = 0;
  // A solid piece as the frame found it: its outer box, its exact shape (precise masks
  // included, as the collision queries test it) and its Collider.
  struct Piece {
    collision::Box outer;
    collision::Shape shape;
    bool collider = false;

    // The collision query's exact test: the shape's own bounds, then the shape.
    bool meets(const collision::Shape& probe, const collision::Box& reach) const {
      const std::optional<collision::Box> b = collision::bounds(shape);
      return b && collision::boxesOverlap(*b, reach) && collision::overlap(probe, shape);
    }
  };
  std::vector<Piece> pieces;                      // in creation order
  std::uint64_t spritesSeen = 0;                  // AssetRegistry::spriteVersion() when the shapes were made
  std::vector<std::vector<std::uint32_t>> cells;  // pieces by 64-pixel cell
  std::vector<std::uint8_t> fine;
  std::vector<std::uint32_t> solidMarked;  // fine cells holding kSolid

  // The cell of a coordinate, clamped into [0, n - 1] (NaN to 0). The cell sides are powers
  // of two, so the product is the exact quotient.
  static int cellOf(double v, double side, int n) {
    if (!(v > 0)) return 0;
    const double c = v * (1 / side);
    return c >= n - 1 ? n - 1 : static_cast<int>(c);
  }

  std::uint64_t layersSeen = 0;  // Runtime::lastLayerVersion() at the last refresh

  // Solid pieces (and whether their object is registered yet) are looked at again once a
  // frame; tiles at once after any change.
  bool fresh(const Runtime& r) const {
    return frame == r.frame() && runtime == r.serial() && layersSeen == Runtime::lastLayerVersion();
  }
  void refresh(Runtime& r, int solid) {
    if (runtime != r.serial() || roomW != r.room_width() || roomH != r.room_height()) resize(r);
    frame = r.frame();
    layersSeen = Runtime::lastLayerVersion();
    const Layer* tiles = r.layer(dungeonGlobal.collisionMap);
    if (dungeonGlobal.collisionMap != tileLayer || (tiles ? tiles->version : 0) != tileVersion)
      drawTiles(tiles);
    for (std::uint32_t f : solidMarked) fine[f] &= static_cast<std::uint8_t>(~kSolid);
    solidMarked.clear();
    for (auto& c : cells) c.clear();
    pieces.clear();
    spritesSeen = assets().spriteVersion();
    if (solid < 0) return;
    r.forEach(solid, [&](Instance& in) {
      const auto b = collision::outerBox(in);
      if (!b) return;
      const auto index = static_cast<std::uint32_t>(pieces.size());
      pieces.push_back({*b, collision::instanceShape(in), colliderOf(in)});
      const int c0 = cellOf(b->left, kCell, cols), c1 = cellOf(b->right, kCell, cols);
      const int r0 = cellOf(b->top, kCell, rows), r1 = cellOf(b->bottom, kCell, rows);
      for (int cy = r0; cy <= r1; ++cy)
        for (int cx = c0; cx <= c1; ++cx) cells[static_cast<std::size_t>(cy * cols + cx)].push_back(index);
      mark(b->left, b->top, b->right, b->bottom, kSolid, true);
    });
  }
  void resize(Runtime& r) {
    runtime = r.serial();
    roomW = r.room_width();
    roomH = r.room_height();
    cols = std::max(1, static_cast<int>(std::ceil(roomW / kCell)) + 1);
    rows = std::max(1, static_cast<int>(std::ceil(roomH / kCell)) + 1);
    fineCols = cols * static_cast<int>(kCell / kFine);
    fineRows = rows * static_cast<int>(kCell / kFine);
    cells.assign(static_cast<std::size_t>(cols * rows), {});
    fine.assign(static_cast<std::size_t>(fineCols * fineRows), 0);
    solidMarked.clear();
    tileLayer = -1;
    tileVersion = 0;
  }
  void mark(double left, double top, double right, double bottom, std::uint8_t bit, bool remember) {
    const int f0 = cellOf(left, kFine, fineCols), f1 = cellOf(right, kFine, fineCols);
    const int g0 = cellOf(top, kFine, fineRows), g1 = cellOf(bottom, kFine, fineRows);
    for (int cy = g0; cy <= g1; ++cy)
      for (int cx = f0; cx <= f1; ++cx) {
        const auto f = static_cast<std::uint32_t>(cy * fineCols + cx);
        if (remember && !(fine[f] & bit)) solidMarked.push_back(f);
        fine[f] |= bit;
      }
  }
  // A tile covers [c w, (c + 1) w) across: its last point lies just short of the next cell.
  void drawTiles(const Layer* l) {
    tileLayer = dungeonGlobal.collisionMap;
    tileVersion = l ? l->version : 0;
    for (std::uint8_t& f : fine) f &= static_cast<std::uint8_t>(~kTile);
    if (!l || l->def.type != LayerType::Tiles || l->def.cellW <= 0 || l->def.cellH <= 0) return;
    const LayerDef& d = l->def;
    for (int row = 0; row < d.rows; ++row)
      for (int col = 0; col < d.cols; ++col) {
        if (d.cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(d.cols) + static_cast<std::size_t>(col)] == 0)
          continue;
        const double x0 = col * static_cast<double>(d.cellW), y0 = row * static_cast<double>(d.cellH);
        mark(x0, y0, std::nextafter(x0 + d.cellW, x0), std::nextafter(y0 + d.cellH, y0), kTile, false);
      }
  }
  // Whether any fine cell under the rectangle holds one of `bits`.
  bool reached(const collision::Box& q, std::uint8_t bits) const {
    const int f0 = cellOf(q.left, kFine, fineCols), f1 = cellOf(q.right, kFine, fineCols);
    const int g0 = cellOf(q.top, kFine, fineRows), g1 = cellOf(q.bottom, kFine, fineRows);
    const std::uint8_t* row = fine.data() + static_cast<std::size_t>(g0) * static_cast<std::size_t>(fineCols);
    std::uint8_t any = 0;
    for (int cy = g0; cy <= g1; ++cy, row += fineCols)
      for (int cx = f0; cx <= f1; ++cx) any |= row[cx];
    return (any & bits) != 0;
  }
  // Calls fn(index) for each piece filed under the rectangle whose outer box meets it (a
  // piece over two cells may come twice), until fn answers false.
  template <typename F>
  void eachMeeting(const collision::Box& q, F&& fn) const {
    const int c0 = cellOf(q.left, kCell, cols), c1 = cellOf(q.right, kCell, cols);
    const int r0 = cellOf(q.top, kCell, rows), r1 = cellOf(q.bottom, kCell, rows);
    for (int cy = r0; cy <= r1; ++cy)
      for (int cx = c0; cx <= c1; ++cx)
        for (std::uint32_t i : cells[static_cast<std::size_t>(cy * cols + cx)])
          if (collision::boxesOverlap(pieces[i].outer, q) && !fn(i)) return;
  }
  // The first piece in creation order whose exact shape meets the line, as the collision
  // query finds it (kNone: none); kAsk when the sprite table changed since the shapes were
  // made (only the query knows then).
  static constexpr std::uint32_t kNone = ~0u, kAsk = ~0u - 1;
  std::uint32_t firstOnLine(const collision::Segment& line) const {
    const collision::Shape probe = line;
    const std::optional<collision::Box> reach = collision::bounds(probe);
    if (!reach || !reached(*reach, kSolid)) return kNone;
    if (spritesSeen != assets().spriteVersion()) return kAsk;
    std::uint32_t best = kNone;
    eachMeeting(*reach, [&](std::uint32_t i) {
      if (i >= best) return true;
      if (pieces[i].meets(probe, *reach)) best = i;
      return true;
    });
    return best;
  }
};

// Two pictures, so that two runtimes stepped by turns (a test or bench with two rooms side
// by side) do not draw theirs again at every call.
WallCells gWallCells[2];
WallCells* gWalls = &gWallCells[0];

[[gnu::noinline]] WallCells& refreshWallCells(Runtime& r) {
  // The other picture: the runtime's own, or the older one, to be drawn anew.
  if (gWalls->runtime != r.serial()) gWalls = gWalls == &gWallCells[0] ? &gWallCells[1] : &gWallCells[0];
  if (!gWalls->fresh(r)) gWalls->refresh(r, bullet_solid_object());
  return *gWalls;
}

inline WallCells& wallCells(Runtime& r) { return gWalls->fresh(r) ? *gWalls : refreshWallCells(r); }

}  // namespace

bool bullet_walls_clear(double left, double top, double right, double bottom) {
  Runtime* r = Runtime::currentPtr();
  if (!r) return false;
  return !wallCells(*r).reached({left, top, right, bottom}, WallCells::kTile | WallCells::kSolid);
}

bool bullet_solid_on_line(double x1, double y1, double x2, double y2) {
  const int solid = bullet_solid_object();
  if (solid < 0) return false;
  // The frame's picture of the pieces answers (see WallCells).
  if (Runtime* r = Runtime::currentPtr()) {
    const WallCells& w = wallCells(*r);
    const std::uint32_t first = w.firstOnLine(collision::Segment{{x1, y1}, {x2, y2}});
    if (first == WallCells::kNone) return false;
    if (first != WallCells::kAsk) return w.pieces[first].collider;
  }
  return colliderSet(collision_line(x1, y1, x2, y2, solid, true));
}

unsigned bullet_solid_edges(double left, double top, double right, double bottom, unsigned skip) {
  if (bullet_solid_object() < 0 || skip == 15) return 0;
  Runtime* r = Runtime::currentPtr();
  if (!r) return 0;
  const WallCells& w = wallCells(*r);
  const collision::Box box{left, top, right, bottom};
  if (!w.reached(box, WallCells::kSolid)) return 0;
  const collision::Segment edges[4] = {
      {{left, top}, {right, top}}, {{left, bottom}, {right, bottom}}, {{left, top}, {left, bottom}}, {{right, top}, {right, bottom}}};
  unsigned out = 0;
  if (w.spritesSeen != assets().spriteVersion()) {  // the pieces' shapes are out of date: ask the query
    for (unsigned k = 0; k < 4; ++k)
      if (!(skip & (1u << k)) && bullet_solid_on_line(edges[k].a.x, edges[k].a.y, edges[k].b.x, edges[k].b.y))
        out |= 1u << k;
    return out;
  }
  // The pieces the box's edges may meet, gathered once: every edge lies within the box.
  static std::vector<std::uint32_t> near;
  near.clear();
  w.eachMeeting(box, [&](std::uint32_t i) {
    near.push_back(i);
    return true;
  });
  if (near.empty()) return 0;
  std::sort(near.begin(), near.end());  // creation order (a piece over two cells comes twice)
  for (unsigned k = 0; k < 4; ++k) {
    if (skip & (1u << k)) continue;
    const collision::Shape probe = edges[k];
    const std::optional<collision::Box> reach = collision::bounds(probe);
    if (!reach) continue;
    for (std::uint32_t i : near) {
      const WallCells::Piece& p = w.pieces[i];
      if (!collision::boxesOverlap(p.outer, *reach)) continue;
      if (p.meets(probe, *reach)) {
        if (p.collider) out |= 1u << k;
        break;  // the first piece the edge meets answers for it
      }
    }
  }
  return out;
}

bool bullet_solid_at(double x, double y) {
  const int solid = bullet_solid_object();
  if (solid < 0) return false;
  return colliderSet(collision_point(x, y, solid, true));
}

}  // namespace fw::game
