#pragma once
// The town player's input record: this step's verbs as the player's states read them.
// Refreshed by check_input at the start of every step that is not paused.
namespace fw::game {

struct PlayerInput {
  bool right = false, left = false, up = false, down = false;  // "Right" .. "Down", held
  bool roll = false;                // "Roll", pressed this step
  bool interact = false;            // "Interact", pressed this step
  bool interact_pressing = false;   // "Interact", held
  bool interact_released = false;   // "Interact", released this step
  bool accelerate = false;          // "Accelerate", held
};

// Reads the run's verb layer; all false without one.
PlayerInput check_input();

}  // namespace fw::game
