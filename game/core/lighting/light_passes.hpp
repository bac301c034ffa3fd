#pragma once
// Drawing steps shared by the town's and the indoor lighting: their room-sized light
// surfaces, the halo and the cut-outs that take opacity out of a surface, and the glows.
// Each leaves the blend mode normal and the draw colour white.
#include <string_view>

#include "engine/sprites/colour.hpp"

namespace fw {
class Instance;
class Runtime;
}  // namespace fw

namespace fw::game {

// A surface of the room's size (-1, and one debug line, when it cannot be made).
int makeRoomSurface(Runtime& rt);
// Frees the surface if it exists and sets the id to -1.
void freeSurface(int& surface);

// Into the current target: wherever the sprite has opacity a (times `strength`), the target
// keeps its colour and its opacity is multiplied by (1 - a x strength).
void cutOut(int sprite, double x, double y, double xscale, double yscale, double strength);
// The night halo: spr_aperture at (x, y), scaled by `scale`, cut out at `strength`.
void drawHalo(double x, double y, double scale, double strength);
// A glow: the sprite's frame 0 at (x, y), unscaled, tinted, at `alpha`, ordinary blending.
void drawGlow(int sprite, double x, double y, Colour tint, double alpha);

}  // namespace fw::game
