/*
 * Checks a rendered picture against a stored PNG, pixel by pixel. matchGolden either writes the
 * stored picture and stops, or loads it, has compareImages count the pixels beyond the tolerance
 * and, on a mismatch, saves the picture along with the output of diffImage. Both pixel loops use
 * the same largest-channel measure and the same strict comparison, so the pixels painted red are
 * the ones that were counted. No state is kept between calls.
 */
#include "engine/gfx/golden.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fw {

ImageDiff compareImages(const Image& a, const Image& e, int tolerance) {
  ImageDiff d;
  d.sameSize = a.width() == e.width() && a.height() == e.height();
  // Here differing and maxDelta stay 0, so a caller must look at matches() or sameSize, not at the
  // count alone.
  if (!d.sameSize) return d;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgba p = a.at(x, y), q = e.at(x, y);
      // The worst channel decides, alpha included. With tolerance 2, differences of 1, 2, 0 and 0
      // give m = 2, which still passes.
      const int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      d.maxDelta = std::max(d.maxDelta, m);
      if (m > tolerance) ++d.differing;
    }
  return d;
}

Image diffImage(const Image& a, const Image& e, int tolerance) {
  // The canvas takes the larger width and height, and magenta remains wherever only one of the
  // pictures has a pixel.
  Image out(std::max(a.width(), e.width()), std::max(a.height(), e.height()), Rgba{255, 0, 255, 255});
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      if (!a.inBounds(x, y) || !e.inBounds(x, y)) continue;
      const Rgba p = a.at(x, y), q = e.at(x, y);
      const int m = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      // The dimmed copy comes from the expected picture at a third of its brightness, 240 becoming
      // 80, and is made opaque so that transparent areas can be seen.
      out.set(x, y, m > tolerance ? Rgba{255, 0, 0, 255}
                                  : Rgba{static_cast<std::uint8_t>(q.r / 3), static_cast<std::uint8_t>(q.g / 3),
                                         static_cast<std::uint8_t>(q.b / 3), 255});
    }
  return out;
}

bool matchGolden(const Image& actual, const std::string& goldenPath, int tolerance, std::string* report) {
  namespace fs = std::filesystem;
  const char* update = std::getenv("FW_UPDATE_GOLDEN");
  Image expected;
  std::string why;
  // Only the exact value "1" counts. This comes before the existence check so that a golden can be
  // created as well as replaced.
  if (update && std::string(update) == "1") {
    fs::create_directories(fs::path(goldenPath).parent_path());
    const bool ok = savePng(goldenPath, actual, &why);
    if (report) *report = ok ? "golden written: " + goldenPath : why;
    return ok;
  }
  if (!fs::exists(goldenPath)) {
    if (report)
      *report = "golden picture " + goldenPath +
                " is missing; run the test with FW_UPDATE_GOLDEN=1 to write it from this run's picture, "
                "look at it, and commit it";
    return false;
  }
  if (!loadPng(goldenPath, expected, &why)) {
    if (report) *report = goldenPath + ": " + why;
    return false;
  }
  const ImageDiff d = compareImages(actual, expected, tolerance);
  if (d.matches()) return true;
  const char* outDir = std::getenv("FW_GOLDEN_OUT");
  const fs::path dir = outDir ? fs::path(outDir) : fs::temp_directory_path();
  fs::create_directories(dir);
  // Only the file name is kept, so menu.png in two folders would share menu.actual.png and
  // menu.diff.png.
  const std::string stem = fs::path(goldenPath).stem().string();
  const std::string actualPath = (dir / (stem + ".actual.png")).string();
  const std::string diffPath = (dir / (stem + ".diff.png")).string();
  savePng(actualPath, actual);
  savePng(diffPath, diffImage(actual, expected, tolerance));
  if (report) {
    if (!d.sameSize)
      *report = "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height()) + " differs from " +
                std::to_string(expected.width()) + "x" + std::to_string(expected.height()) + " in " + goldenPath;
    else
      *report = std::to_string(d.differing) + " pixels differ (largest channel difference " +
                std::to_string(d.maxDelta) + ", tolerance " + std::to_string(tolerance) + ") from " + goldenPath;
    *report += "; see " + actualPath + " and " + diffPath;
  }
  return false;
}

}  // namespace fw
