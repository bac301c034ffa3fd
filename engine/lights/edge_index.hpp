#pragma once
// The static edges of every occluder, indexed once: collinear, touching sides that run the
// same way are merged into one edge (a wall of tiles becomes one long edge instead of one
// per tile), then each edge is filed in the cells of a uniform grid that its box touches.
// A light asks for the edges that reach its box and gets each one once.
//
// Limits: cells are `cellSize` pixels (at least 4); the grid covers the edges' bounding box
// and is at most 1024 x 1024 cells (larger worlds get larger cells).
#include <cstdint>
#include <vector>

#include "engine/lights/geometry.hpp"

namespace fw::lights {

// Axis-aligned edges on one line, running the same direction, that touch or overlap become
// one; every other edge is kept as it is. Edges of length 0 are dropped.
std::vector<Segment> mergeCollinear(std::vector<Segment> edges);

class EdgeIndex {
 public:
  explicit EdgeIndex(double cellSize = 32) : cell_(cellSize < 4 ? 4 : cellSize) {}

  // Replaces the indexed edges (merged first).
  void build(std::vector<Segment> edges);
  // Appends to `out` every edge whose box overlaps `box`, each once.
  void query(const Box& box, std::vector<Segment>& out) const;
  const std::vector<Segment>& edges() const { return edges_; }
  std::size_t size() const { return edges_.size(); }

 private:
  double cell_;
  double ox_ = 0, oy_ = 0;
  int cols_ = 0, rows_ = 0;
  std::vector<Segment> edges_;
  std::vector<std::uint32_t> cellStart_;  // cols*rows + 1 offsets into cellEdges_
  std::vector<std::uint32_t> cellEdges_;
  mutable std::vector<std::uint32_t> seen_;  // per edge: the query that last returned it
  mutable std::uint32_t stamp_ = 0;
};

}  // namespace fw::lights
