#pragma once
// Helpers the dungeon's creatures, drops and effects call on themselves.
//
//   move_against_walls     moves by (hSpeed, vSpeed) x the frame factor against the wall
//                          tiles ("Collision", "HollowCollision") and the solid instances of
//                          one kind (Collider set): the footprint x - half .. x + half,
//                          y - height .. y; the axes one after the other, each edge probed at
//                          its ends and middle; a blocked axis steps back pixel by pixel to
//                          the wall and stops (its speed 0). True when either axis met a wall.
//   move_collision_enemy   the same for creatures and drops: footprint 8 x 7, against par_wall
//   frame steppers         set the frame shown from localImage, then advance it by the
//                          sprite's frames per second / 60 x speed x the frame factor; on
//                          reaching the end it goes back to 0 (not wrapped by the length) and
//                          the call answers true: one play is over
//   draw_shadow            a half-height black ellipse at alpha 0.5
//   add_Ingredient         unlocks the next batch of ingredients (and any bullets it names)
#include "engine/runtime/instance.hpp"

namespace fw::game {

bool move_against_walls(Instance& self, double& hSpeed, double& vSpeed, double half, double height, int solids);
bool move_collision_enemy(Instance& self, double& hSpeed, double& vSpeed);

// One sequence of n frames.
bool update_sprite_deltatime(Instance& self, double& localImage, double speedFactor = 1);
// Two halves, right-facing first: the second while 90 <= direction < 270.
bool update_sprite_enemy_2dir(Instance& self, double& localImage, double direction, double speedFactor = 1);
// Two halves: the second while the creature faces up (0 < direction <= 180).
bool update_sprite_enemy_2dir_front(Instance& self, double& localImage, double direction, double speedFactor = 1);

void draw_shadow(double x, double y, double radius);

// The batch after dungeonGlobal.addIngIndex, if any: its full ids join the usable ingredients
// (or, for a bullet's key, the usable bullets), and the next wipe shows their toasts.
void add_Ingredient();

}  // namespace fw::game
