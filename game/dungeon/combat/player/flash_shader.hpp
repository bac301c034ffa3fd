#pragma once
// The hit flash of the dungeon's victims: the sprite drawn again, additively, as a white
// silhouette at a strength from 0 to 1 (shd_flash, uniform "_alpha").
namespace fw::game {

// The flash shader, built at its first use; -1 when it cannot be built (no renderer).
int shd_flash();

// Draws the frame as its white silhouette, added over what is there at strength `alpha`.
// Without the shader the plain frame is added, faded by `alpha`.
void draw_flashed(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                  double alpha);

}  // namespace fw::game
