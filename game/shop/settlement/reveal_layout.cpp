/*
 * Turns a picture count into positions and timing, and tracks which named step a reveal is in.
 * revealLayout places pictures at the distance revealSpacing gives. revealSpeed gives the rate a
 * screen hands to revealStep every frame, along with a progress list and index that the screen
 * owns. RevealStates wraps a state machine that the steps move on by name.
 */
#include "game/shop/settlement/reveal_layout.hpp"

#include <algorithm>

namespace fw::game {

namespace {
constexpr double kSpacing = 48, kRowWidth = 240, kRowGap = 48, kSecondRowShift = 16;
constexpr int kLastRow = 2;
}  // namespace

double revealSpacing(std::size_t count) {
  if (count <= 18) return kSpacing;
  const double n = static_cast<double>(count);
  const double taken = std::min(3.0, static_cast<double>(count / 6 + 1));
  return std::min(kSpacing, 720.0 / (n - taken + 2));
}

std::vector<RevealSpot> revealLayout(std::size_t count) {
  const double spacing = revealSpacing(count);
  std::vector<RevealSpot> out;
  out.reserve(count);
  int column = 0, row = 0;
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back({column * spacing + (row == 1 ? kSecondRowShift : 0), row * kRowGap});
    // The test is strict: at spacing 48 the fifth picture reaches 240 and the row goes on, the
    // sixth reaches 288 and ends it. With 19 pictures the spacing is 40, so the rows hold seven,
    // seven and five.
    if ((column + 1) * spacing > kRowWidth && row < kLastRow) {
      column = 0;
      ++row;
    } else {
      ++column;
    }
  }
  return out;
}

double revealSpeed(std::size_t count) {
  const double seconds = count == 0 ? 0.1 : std::min(0.1, 1.8 / static_cast<double>(count));
  return 1.0 / (seconds * 60);
}

bool revealStep(std::vector<double>& progress, double& index, double speed, double dt) {
  const std::size_t n = progress.size();
  auto at = static_cast<std::size_t>(std::max(0.0, index));
  // A full picture is left on the next call, and that same call already grows the following one,
  // so no frame is lost between them.
  if (at < n && progress[at] >= 1) {
    index += 1;
    ++at;
  }
  if (at >= n) return true;
  // Sums of a speed like 1/6 fall a hair short of 1; that hair must not cost a frame.
  progress[at] = progress[at] + speed * dt >= 1 - 1e-9 ? 1.0 : progress[at] + speed * dt;
  return at + 1 == n && progress[at] >= 1;
}

RevealStates::RevealStates(std::initializer_list<const char*> steps) {
  machine.label = "reveal";
  for (const char* name : steps) machine.add(name);
  machine.add("waiting");
  machine.add("leaving");
  if (steps.size() > 0) machine.change(*steps.begin());
}

void RevealStates::enter(std::string_view name) {
  if (!machine.is(name)) machine.change(name);
}

}  // namespace fw::game
