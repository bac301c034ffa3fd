#pragma once
// The visibility polygon of a point light: the part of the light's box that the light sees
// past the occluder edges. Pure geometry, no drawing; the renderer turns it into a fan of
// triangles through which the light's sprite is drawn, so hard shadows fall wherever an
// edge stands between the light and a pixel.
//
// Method: rays from the light toward every "event" angle (each edge end inside the box,
// each point where an edge crosses the box's border, the box's corners), each cast three
// times (a hair to either side and straight on) so that the polygon turns the corner at an
// edge's end rather than cutting across it. Each ray stops at the nearest edge or at the
// box's border. Cost: rays x edges, with the edges that reach the box only (the renderer's
// edge index hands over those).
//
// Rules kept:
//   - an edge passing through the light's own point casts no shadow (the light sits on the
//     wall line and shines to both sides of it); neither does an edge of length 0
//   - edges that share an end point (the corner of a desk) let no light through the corner
//   - a light outside its own box sees nothing (empty polygon)
#include <span>
#include <vector>

#include "engine/lights/geometry.hpp"

namespace fw::lights {

// Scratch space reused from light to light, so a frame allocates nothing once warmed up.
struct VisibilityScratch {
  std::vector<double> angles;
  std::vector<Segment> segments;
};

// Points of the polygon around `origin`, in order of increasing angle (atan2 in world
// coordinates, so clockwise on screen); the fan is origin, out[0], out[1], ... out[0].
void visibilityPolygon(Vec2 origin, const Box& box, std::span<const Segment> edges, std::vector<Vec2>& out,
                       VisibilityScratch& scratch);

// The same with its own scratch (tests, tools).
std::vector<Vec2> visibilityPolygon(Vec2 origin, const Box& box, std::span<const Segment> edges);

// Whether p lies inside the fan of `polygon` around `origin` (on its border counts as in).
bool fanContains(Vec2 origin, const std::vector<Vec2>& polygon, Vec2 p);

}  // namespace fw::lights
