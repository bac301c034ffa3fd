#pragma once
// par_destructibleWall: the base of the breakable props of the night's rooms. A solid wall
// (its cells start blocked in the path grid) and a victim of the damage contract:
//
//   hits      each step (not while paused, only while Health > 0) the hitters of par_hurt and
//             par_hurtAll and the player's bullets that overlap it (a boomerang, a burst)
//             hurt it once per contact, terrain of par_hurt_terrain under its origin once per
//             stepping in; a bullet that rebounds off it or stops at it (it never overlaps a
//             wall) reports the contact itself, through props_hit_by_bullet, once per
//             contact as well
//   hurt      flash = 1 and Health - the hitter's Damage (a hitter gone is ignored)
//   dead      (kinds replace it) frees its path cells (inset) and goes
//   draw      the frame, then while flash > 0 the frame again as a white silhouette at that
//             strength; the flash fades 0.05 a frame unit while the game runs (20 frames)
//
// Path cells: inset frees the 16-pixel cells under the box shrunk by a pixel on each side (a
// cell the box only touches with its edge pixel stays as it was), exact those under the box
// itself. "Just behind Tiles_AboveWall": one depth unit behind that layer, so wreckage lies
// under every sorted instance but still under the walls' top edge.
#include <utility>
#include <vector>

#include "engine/runtime/ids.hpp"
#include "engine/runtime/object.hpp"
#include "game/dungeon/world/run/room_member.hpp"
#include "game/dungeon/world/props/par_solidWall.hpp"
#include "game/dungeon/world/run/damage.hpp"

namespace fw::game {

class par_destructibleWall : public par_solidWall, public DamageVictim, public RoomMember {
  FW_OBJECT(par_destructibleWall, par_solidWall)
 public:
  par_destructibleWall() { Health = 0; }
  DamageVictim& victim() { return *this; }
  FW_FIELD_AT(Health, victim().Health);
  FW_FIELD(double, flash, 0);
  FW_FIELD(int, contRoom, -4);
  void joinRoom(int room) override { contRoom = room; }

  void step() override;
  void draw() override;
  void cleanUp() override;
  void hurt_event(Instance& hitter) override;
  void event_dead() override;

  // A bullet's contact reported by the bullet (see above); true when it hurt.
  bool bulletContact(DungeonHitter& bullet);

 protected:
  // The step's hit test; true when a hit was taken.
  bool takeHits();
  // The kind's sound for a hit (none by default).
  virtual void hitSound() {}
  // Frees the path cells under the box, shrunk by a pixel (inset) or not.
  void freePathCells(bool inset);
  // Moves the prop one depth unit behind "Tiles_AboveWall".
  void behindAboveWall();
  int frameCount() const;

 private:
  std::vector<std::pair<InstanceId, std::uint64_t>> bulletContacts_;  // bullet, last step it touched
  std::uint64_t steps_ = 0;
};

// The breakable props whose box meets the rectangle (room pixels, inclusive) grown by a
// pixel: each takes the bullet's contact. Called by a bullet that met a solid piece.
void props_hit_by_bullet(DungeonHitter& bullet, double left, double top, double right, double bottom);

// The damage frame of a picture of `frames` frames: (maxHealth - health) / maxHealth times
// frames - 1 (a partition wall, a fish tank) or times frames (a bomb), at most the last
// frame; the frame shown is its whole part.
double prop_damage_frame(double maxHealth, double health, int frames, bool ofAllFrames);

// Path cells under a box (room pixels, inclusive), shrunk by a pixel or not: the cells'
// columns and rows, first and last (exposed for the tests).
struct CellSpan {
  int c0, r0, c1, r1;
};
CellSpan pathCellsUnder(double left, double top, double right, double bottom, bool inset);

}  // namespace fw::game
