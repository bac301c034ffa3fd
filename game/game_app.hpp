#pragma once
// FizzlewickGame: the game as the app's loop sees it: start-up (file roots, run-state
// names, objects, rooms), the run-state registry, the script functions by name, and a fresh
// run state on restart.
#include "engine/app/app.hpp"

namespace fw::game {

class FizzlewickGame : public app::Game {
 public:
  bool init(app::App& app) override;
  VarRegistry& globals() override;
  void onRestart() override;
  // The functions dialogue scripts call (the shared conversation's table), for the input
  // script's "call"; they are registered once the language controller has loaded.
  bool callFunction(const std::string& name, const std::vector<Value>& args) override;
  int firstRoom() const override { return firstRoom_; }

  // Reads rooms/rooms.json and every room it lists into the runtime; false when the list
  // is missing. A room file that cannot be read is a debug line and an empty room.
  static bool loadRooms(Runtime& rt);

 private:
  int firstRoom_ = 0;
};

}  // namespace fw::game
