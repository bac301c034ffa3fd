/*
 * Counts how many characters of a page to show, adding the speed to a fractional position at most
 * once per frame number and starting over when the element or page changes.
 */
#include "engine/text/typist.hpp"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Sums of fractional speeds (0.1 + 0.1 + ...) land a hair under whole numbers.
constexpr double kSlack = 1e-9;

}  // namespace

// Leaves lastFrame_ alone, so after a restart in a frame already counted, the first step waits for
// the next frame.
void Typist::reset() {
  position_ = 0;
  shown_ = 0;
  revealedLastFrame_ = 0;
  skipped_ = false;
}

void Typist::skip() {
  skipped_ = true;
  shown_ = total_;
  position_ = total_;
  revealedLastFrame_ = 0;
}

int Typist::track(std::uint64_t element, int page, std::span<const LaidGlyph> glyphs,
                  std::int64_t frame) {
  if (element != element_ || page != page_) {
    element_ = element;
    page_ = page;
    reset();
  }
  total_ = static_cast<int>(glyphs.size());
  if (skipped_) {
    shown_ = total_;
    return shown_;
  }
  if (frame != lastFrame_) {
    lastFrame_ = frame;
    const int before = shown_;
    position_ = std::min(position_ + speed_, static_cast<double>(total_));
    // Ten steps of 0.1 sum to 0.9999999999999999; the slack makes floor give 1 instead of 0.
    shown_ = std::min(total_, static_cast<int>(std::floor(position_ + kSlack)));
    revealedLastFrame_ = shown_ - before;
    if (onReveal_) {
      for (int i = before; i < shown_; ++i) onReveal_(glyphs[static_cast<std::size_t>(i)].cp);
    }
  }
  return shown_;
}

}  // namespace fw
