// Fizzlewick: starts the one game loop, windowed or headless (see --help).
#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "game/core/game/launch_options.hpp"
#include "game/game_app.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: the system's GL driver keeps allocations alive when SDL unloads it at
// exit, which the leak checker would report as the game's; address checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main(int argc, char** argv) {
  fw::app::acceptGameFlag(fw::game::kComplianceFlag,
                          "the title opens the account windows and keeps its age-rating button");
  fw::app::App app;
  fw::game::FizzlewickGame game;
  fw::app::SdlPlatform platform;
  return app.run(argc, argv, game, &platform);
}
