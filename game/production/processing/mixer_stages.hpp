#pragma once
// The mixer's timing game without its window: a gear is a list of stages, each with a fill
// speed, an acceleration, a speed cap and a target window (a centre and three widths).
// The bar fills while F is held and is judged when F is let go or the bar is full; it then
// drains to 0 and the next stage (after a pass) or the same stage again (after a miss)
// begins. Gear g is the CSVtest row "12" + g; its "type" cell lists its stage rows.
//
// Units: rate is the bar's fill, 0 to 1; speeds are bar fractions per frame, maxSpd is in
// percent of the bar per frame; dt is the frame-time factor (1 at 60 frames a second).
#include <optional>
#include <string>
#include <vector>

namespace fw::game {

struct MixerStage {
  double rateSpd = 0, rateAcc = 0, maxSpd = 0;
  double c = 0, w1 = 0, w2 = 0, w3 = 0;
};

inline constexpr int kMixerGears = 5;

// The stages of gear 0 to 4 from the CSVtest table; nothing, with a debug line naming the
// row and the column, when the gear row or any of its stage rows does not read.
std::optional<std::vector<MixerStage>> mixerGear(int gear);
std::optional<MixerStage> mixerStage(const std::string& row);

// The bar as it moves through one stage.
struct MixerBar {
  double rate = 0, spd = 0;
  bool complete = false;  // draining after a judgement

  // One frame while F is held: rate grows by the speed, at most maxSpd * dt / 100 a frame,
  // up to 1; the speed then grows by rateAcc * dt / 20.
  void fill(const MixerStage& s, double dt);
  // One frame of the drain: rate falls by min(spd, maxSpd / 100) * dt and the speed by
  // rateAcc * dt / 20; a speed that reaches 0 ends the drain there, at rate 0, so the bar
  // never stands still half full.
  void drain(const MixerStage& s, double dt);
};

// The judgement: inside any of the three windows, edges excluded (c - w/2 < rate < c + w/2).
bool mixerPasses(const MixerStage& s, double rate);

}  // namespace fw::game
