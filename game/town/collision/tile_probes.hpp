#pragma once
// Three-point probes of a box edge against a tile layer of the current room (16-pixel cells;
// a cell is solid when its tile is not 0; a point outside the layer, or a layer that does
// not exist, is free). Both ends and the middle are tested, never the whole edge: with the
// walking box (edges of 7 and 8 pixels) and the vehicle's (8 and 16) the points lie at most
// 8 pixels apart, so no 16-pixel tile passes between them.
namespace fw::game {

// Solid at (x1, y), (x2, y) or ((x1 + x2) / 2, y), tested in that order.
bool tilemap_get_at_h_line(double y, double x1, double x2, int tilemap);
// Solid at (x, y1), (x, y2) or (x, (y1 + y2) / 2).
bool tilemap_get_at_v_line(double x, double y1, double y2, int tilemap);

}  // namespace fw::game
