// Fizzlewick: starts the one game loop, windowed or headless (see --help).
#include "engine/app/app.hpp"
#include "engine/app/sdl_platform.hpp"
#include "game/core/game_app.hpp"

int main(int argc, char** argv) {
  fw::app::App app;
  fw::game::FizzlewickGame game;
  fw::app::SdlPlatform platform;
  return app.run(argc, argv, game, &platform);
}
