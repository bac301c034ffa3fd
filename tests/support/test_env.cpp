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
    // Built assets go to a cache folder of this build, never the user's own: always set,
    // whatever the outside says; the games the flow tests start inherit it.
    setenv("XDG_CACHE_HOME", FW_TEST_CACHE_DIR, 1);
  }
} const kEnvironment;
}  // namespace
