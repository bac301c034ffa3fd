#pragma once
// The typewriter reveal: text drawn through a Typist shows its characters a few at a
// time, at a fixed number per frame (fractions allowed: 0.2 shows one every five frames).
//
// The typist follows what it is drawn with: a different text element or page starts the
// reveal again from the first character. It advances once per frame of the renderer
// however often it is drawn. Spaces and punctuation count as characters; wrap points and
// line breaks do not.
//
// Voice blips: setOnReveal() is called once per character as it appears (not for those
// shown at once by skip()); revealedLastFrame() tells how many appeared in the last step.
#include <cstdint>
#include <functional>
#include <span>

#include "engine/text/layout.hpp"

namespace fw {

class Typist {
 public:
  explicit Typist(double charsPerFrame = 1) { setSpeed(charsPerFrame); }

  void setSpeed(double charsPerFrame) { speed_ = charsPerFrame > 0 ? charsPerFrame : 0; }
  double speed() const { return speed_; }

  void reset();  // reveal the current text again from its first character
  void skip();   // show every character of the current page now

  int shown() const { return shown_; }
  int total() const { return total_; }
  bool complete() const { return shown_ >= total_; }
  // 0 .. 1; below 1 exactly while characters are still to come.
  double progress() const { return total_ == 0 ? 1.0 : static_cast<double>(shown_) / total_; }
  int revealedLastFrame() const { return revealedLastFrame_; }

  void setOnReveal(std::function<void(char32_t)> onReveal) { onReveal_ = std::move(onReveal); }

  // Called by the renderer each time it draws through this typist: follows the target
  // and advances the reveal once per frame. Returns the characters to show.
  int track(std::uint64_t element, int page, std::span<const LaidGlyph> glyphs, std::int64_t frame);

 private:
  double speed_ = 1;
  double position_ = 0;  // characters revealed, with the fraction carried between frames
  int shown_ = 0;
  int total_ = 0;
  int revealedLastFrame_ = 0;
  bool skipped_ = false;
  std::uint64_t element_ = 0;
  int page_ = -1;
  std::int64_t lastFrame_ = -1;
  std::function<void(char32_t)> onReveal_;
};

}  // namespace fw
