#pragma once
// Golden images for tests: compare a rendered image with a stored PNG, allowing each colour
// channel to differ by a tolerance (GPU rounding differs a little between drivers).
//
// matchGolden writes the golden only when asked: with FW_UPDATE_GOLDEN=1 set it writes (or
// rewrites) the file and passes, saying so in `report`. A missing golden fails, and the
// report says how to write it, so a golden that was never committed (or a renamed test)
// cannot pass by writing its own expectation. On a mismatch it writes "<name>.actual.png"
// and "<name>.diff.png" (differing pixels in red over a dimmed copy) beside the golden's
// name in FW_GOLDEN_OUT (default: the system's temporary folder) and explains in `report`.
#include <string>

#include "engine/sprites/image.hpp"

namespace fw {

struct ImageDiff {
  bool sameSize = false;
  int maxDelta = 0;     // largest channel difference found
  long differing = 0;   // pixels with a channel beyond the tolerance
  bool matches() const { return sameSize && differing == 0; }
};

ImageDiff compareImages(const Image& actual, const Image& expected, int tolerance);
Image diffImage(const Image& actual, const Image& expected, int tolerance);

bool matchGolden(const Image& actual, const std::string& goldenPath, int tolerance, std::string* report);

}  // namespace fw
