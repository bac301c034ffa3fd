#pragma once
// App: the one game loop, windowed or headless, around the runtime.
//
// Per frame, in this order:
//   1. platform: new input frame, window/device events;    2. input script lines due now;
//   3. runtime step (begin step ... end step);             4. world draw, interface draw;
//   5. dumps and screenshots asked for this frame;         6. end of frame (room change);
//   7. present; pace to 60 frames per second unless headless.
// The end of the game stops the loop, or with --restart-on-end starts the game again.
// The game plugs in through Game; the drawing/sound/input platform through Platform, so
// the same loop runs with a real window, offscreen, or with no graphics at all.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/input_script.hpp"
#include "engine/app/options.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/vars/registry.hpp"

namespace fw::app {

class App;

// What the game provides to the loop.
class Game {
 public:
  virtual ~Game() = default;
  // Registers objects and assets, adds the rooms; called once before the first frame.
  virtual bool init(App& app) = 0;
  // The run-state globals reachable by name (scripts, dumps).
  virtual VarRegistry& globals() = 0;
  // Calls a function the game offers its scripts by name (the input script's "call");
  // false when the game has no function of that name.
  virtual bool callFunction(const std::string& /*name*/, const std::vector<Value>& /*args*/) { return false; }
  // Fresh run state after a restart (every instance is gone by then).
  virtual void onRestart() {}
  virtual int firstRoom() const { return 0; }
  // Called at game end before the platform shuts down.
  virtual void shutdown() {}
};

// The platform below the loop: window and drawing, devices, sound.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool init(App&) { return true; }
  // After the game's start-up (file roots known): sprites, sounds and fonts, registered in
  // the runtime's asset registry by name.
  virtual void loadAssets(App&) {}
  // New input frame and events; answers false when the player closed the window.
  virtual bool beginFrame() { return true; }
  // Where the script's input goes.
  virtual ScriptTarget* scriptInput() { return nullptr; }
  // After this frame's events and script lines, before the step (the verb layer updates).
  virtual void afterInput() {}
  virtual void beginWorldDraw() {}
  virtual void beginGuiDraw() {}
  virtual void endDraw() {}
  virtual bool screenshot(const std::string& /*pngPath*/) { return false; }
  virtual void present() {}
  // Waits until the frames presented so far are wholly drawn (the software driver draws
  // them only when asked to): the end of a measured start.
  virtual void finish() {}
  virtual void shutdown() {}
};

class App {
 public:
  App();
  ~App();

  // Parses the options, runs the game and answers the process exit code.
  int run(int argc, const char* const* argv, Game& game, Platform* platform = nullptr);

  Runtime& runtime() { return rt_; }
  const Options& options() const { return opts_; }
  Game* game() { return game_; }
  Platform* platform() { return platform_; }

 private:
  void frame(long n);
  Options opts_;
  Runtime rt_;
  Game* game_ = nullptr;
  Platform* platform_ = nullptr;
  std::unique_ptr<Platform> nullPlatform_;
  InputScript script_;
  bool haveScript_ = false;
  int failedOutputs_ = 0;  // dumps and screenshots asked for that could not be written
};

}  // namespace fw::app
