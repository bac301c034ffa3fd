/*
 * Leaves out the parent's three drop calls by not calling par_enemy::destroyEvent, and sorts the
 * marker by its box.
 */
#include "game/dungeon/enemies/base/par_boss.hpp"

#include "engine/collision/instance_shape.hpp"
#include "game/dungeon/enemies/base/enemy_drops.hpp"

namespace fw::game {

void par_boss::destroyEvent() { enemy_delete(*this); }

void obj_enemyCreat::endStep() { depth = -bbox_bottom(*this) + 1; }

}  // namespace fw::game
