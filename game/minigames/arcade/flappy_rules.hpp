#pragma once
// The flappy game's rules that need no room: laying a pipe's gap, the pipes' scroll and
// relay, the bird's hit test and fall, the medal for a score, and the best-score file.
// Everything here counts per frame; nothing is scaled by the frame-time factor.
#include <array>

namespace fw {
class Random;
}

namespace fw::game::flappy {

inline constexpr int kPipes = 3;
inline constexpr double kPipeStartX = 150;  // pipe i starts at 150 + 40 i
inline constexpr double kPipeInterval = 40;
inline constexpr double kScroll = 0.5;      // px per frame, pipes and ground
inline constexpr double kRelayAt = -8;      // a pipe at or left of this is laid again
inline constexpr double kGroundLevel = 100;
inline constexpr double kGroundRepeat = 18;  // the ground's pattern repeats every 18 px
inline constexpr double kGravity = 0.1;
inline constexpr double kMaxFall = 2;
inline constexpr double kFlap = -1.5;
inline constexpr double kGapTopMin = 12;    // a gap's top never comes nearer the top edge

struct Gap {
  double up = 0, down = 0;  // top and bottom of the opening
};

// A gap from its two draws: `drop` in [0, 47) lifts the bottom from 84, `height` in [25, 40)
// is the opening. A top above 12 moves the whole gap down so the top is 12.
Gap layGap(double drop, double height);
Gap randomGap(Random& r);

struct Pipes {
  std::array<double, kPipes> x{};
  std::array<Gap, kPipes> gap{};
};
// Pipe i at 150 + 40 i, each with a new gap.
Pipes layPipes(Random& r);

// The bird's box: centre x, and its top and bottom.
struct Bird {
  double x = 0, top = 0, bottom = 0, halfWidth = 0;
};
// Whether the bird touches pipe i's column outside its opening. The column is the pipe's
// x +- (half the pipe's width - 1).
bool hitsPipe(const Bird& b, double pipeX, const Gap& g, double pipeHalfWidth);

// One frame of scrolling, pipes in the order 0, 1, 2: each moves left, and one at or past
// kRelayAt is laid again 40 px behind the pipe before it in the cycle (0 behind 2, 1 behind
// 0, 2 behind 1) at that pipe's x at this point of the loop, with a new gap. Answers how
// many pipes reached the bird's x this frame (the points scored), and whether a pipe hit it.
struct ScrollResult {
  int points = 0;
  bool hit = false;
};
ScrollResult scrollPipes(Pipes& p, const Bird& b, double pipeHalfWidth, Random& r);

// The falling speed after a frame of gravity.
inline double fall(double vspd) { return vspd + kGravity < kMaxFall ? vspd + kGravity : kMaxFall; }

// The bird's angle after a frame: it dips by vspd x 2 while falling and lifts by vspd x 4
// while rising, within -90 .. 20 degrees.
double tilt(double angle, double vspd);

// The medal frame for a score: one more every ten points, four at most.
int medalFrame(double points);

// Moves `value` toward `target` by `step` without passing it.
double gradient(double value, double target, double step);

// The best score in "data.ini" (section "var", key "point") of the storage folder: 0 when the
// file or key is missing; a debug line and 0 when the file cannot be read, is a folder, or the
// key holds no number.
double readBestScore();
// Writes the best score, keeping the file's other entries. A failed write is a debug line and
// leaves the file as it was; false then.
bool writeBestScore(double best);

}  // namespace fw::game::flappy
