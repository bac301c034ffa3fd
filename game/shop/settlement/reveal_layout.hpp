#pragma once
// Where the result screens put their row of revealed pictures (the settlement's served
// drinks, the run summary's ingredient icons) and how fast each one pops in.
//
//   spacing   48, or with more than 18 pictures min(48, 720 / (n - min(3, n / 6 + 1) + 2)),
//             which for such counts is 720 / (n - 1)
//   rows      walking the pictures with a column and a row from 0: picture i sits at
//             (column x spacing, row x 48), 16 further right on the second row; after it, if
//             (column + 1) x spacing > 240 and row < 2 the next row starts, else the column
//             goes up. At spacing 48 that is six to a row; the third row takes what is left.
//   reveal    min(0.1, 1.8 / n) seconds a picture, so a long list still shows in 1.8 s
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/state/state_machine.hpp"

namespace fw::game {

struct RevealSpot {
  double x = 0, y = 0;  // offset from the layout's origin, interface pixels
};

double revealSpacing(std::size_t count);
std::vector<RevealSpot> revealLayout(std::size_t count);
// Progress per frame unit of one picture's reveal (0 to 1), for `count` pictures.
double revealSpeed(std::size_t count);
// One frame of revealing pictures one after another: the picture at `index` grows by
// `speed` x dt up to 1; the frame after it is full the next one starts. Answers true once the
// last one is full (at once for none).
bool revealStep(std::vector<double>& progress, double& index, double speed, double dt);

// The reveal's progress as named states, for dumps and scripts: one row per step in order,
// then "waiting" (the button answers) and "leaving" (it was pressed). Each step enters its own
// row when it first runs; a skipped reveal goes straight to "waiting".
struct RevealStates {
  explicit RevealStates(std::initializer_list<const char*> steps);
  void enter(std::string_view name);  // no-op when already there
  StateMachine machine;
};

}  // namespace fw::game
