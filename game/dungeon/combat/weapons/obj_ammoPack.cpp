/*
 * Keeps the pack attached to the gun and the player. Each unpaused step copies the gun's position
 * and aim and rounds the aim to a quarter turn; endStep takes the depth from that quarter and draw
 * takes the side. If the player or the gun is gone, step leaves the last values standing.
 */
#include "game/dungeon/combat/weapons/obj_ammoPack.hpp"

#include <cmath>

#include "engine/gfx/draw.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/state/state_machine.hpp"
#include "game/core/core_globals.hpp"
#include "game/dungeon/combat/weapons/gun_bearer.hpp"
#include "game/dungeon/combat/weapons/par_gun.hpp"

namespace fw::game {

void obj_ammoPack::create() {
  image_speed = 0;
  mask_index = -1;
}

void obj_ammoPack::step() {
  if (coreGlobal.gamePause) return;
  auto* g = rt().get<par_gun>(gun);
  if (!rt().exists(player) || !g) return;
  x = g->x;
  y = g->y;
  drawX = g->drawX;
  drawY = g->drawY;
  direction = g->direction;
  // An aim of 100 gives 1.11, rounded to 1 (up); 350 gives 3.89, rounded to 4, which draw treats
  // like 0.
  caridnalDir = std::round(direction / 90);
}

void obj_ammoPack::endStep() {
  Instance* p = rt().find(player);
  if (!p) return;
  depth = caridnalDir == 1 ? p->depth - 1 : p->depth + 1;
}

void obj_ammoPack::draw() {
  Instance* p = rt().find(player);
  if (sprite_index < 0 || !p) return;
  if (const StateMachine* m = p->stateMachine(); m && m->is("roll")) return;
  if (const auto* b = dynamic_cast<const GunBearer*>(p); b && !b->gunHold().shown) return;
  double px = drawX, py = drawY;
  switch (static_cast<int>(caridnalDir)) {
    case 1: break;
    case 2: px += Deviation; break;
    case 3: py -= Deviation; break;
    default: px -= Deviation; break;  // 0 and 4: aiming right, the pack on the left
  }
  draw_sprite_ext(sprite_index, 0, px, py, 1, 1, 0, static_cast<Colour>(image_blend), image_alpha);
}

}  // namespace fw::game
