// Linked into every test binary: the environment the tests expect, whoever starts them
// (ctest, a developer, a debugger). Values already set outside win.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("FW_SOURCE_DIR", FW_SOURCE_DIR_DEFAULT, 0);
    // No display and no sound card needed: offscreen GL, silent sound drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
  }
} const kEnvironment;
}  // namespace
