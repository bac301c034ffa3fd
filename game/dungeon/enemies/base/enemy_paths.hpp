#pragma once
// Grid paths for the enemies, on the floor's path grid (dungeonGlobal.aStarMap): A* with
// corner steps (a corner step only with both cells beside it free), step costs the pixel
// distances between cell centres, ties broken the same way every run; the path starts at
// the start point, passes the centres of the cells between and ends at the goal point.
//
// Enemies plan often (up to 22 tries a plan), so a plan that cannot succeed must cost next
// to nothing: a goal outside the grid or on a blocked cell answers at once, and so does a
// goal in another connected part of the grid than the start (the parts are labelled once,
// and again in the first plan after the grid's cells changed). The search keeps its buffers
// from plan to plan: no allocation beyond the path it answers.
#include <cstdint>
#include <memory>
#include <vector>
#include <optional>

#include "engine/grid/path.hpp"
#include "engine/grid/path_grid.hpp"

namespace fw::game {

class EnemyPathPlanner {
 public:
  // The path from (x1, y1) to (x2, y2), or nothing.
  std::optional<Path> plan(const PathGrid& grid, double x1, double y1, double x2, double y2);
  // Whether the two points lie on free cells of one connected part.
  bool connected(const PathGrid& grid, double x1, double y1, double x2, double y2);

  // Cells the searches took off the open list since the planner was made (for benchmarks).
  long long expanded() const { return expanded_; }

 private:
  void refresh(const PathGrid& grid);
  void label(const PathGrid& grid);

  std::uint64_t version_ = 0;  // of the grid as labelled (versions differ between grids)
  int w_ = 0, h_ = 0;
  std::vector<unsigned char> blocked_;  // the grid's cells as labelled
  std::vector<int> part_;               // connected part of each free cell; -1 blocked
  std::vector<int> queue_;              // the labelling's scratch
  // Search scratch, stamped by search number instead of cleared.
  std::vector<unsigned> stamp_;
  std::vector<double> cost_;
  std::vector<int> parent_;
  std::vector<unsigned char> done_;
  unsigned search_ = 0;
  long long expanded_ = 0;
  struct Open {
    double f, h;
    unsigned order;
    int cell;
  };
  std::vector<Open> heap_;
};

// The run's planner.
EnemyPathPlanner& enemyPathPlanner();

}  // namespace fw::game
