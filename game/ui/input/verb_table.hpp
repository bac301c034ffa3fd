#pragma once
// The game's verb table: every named verb with its keyboard-and-mouse and gamepad
// bindings. Handed to the verb layer once at start; nothing changes it while running.
//
// Touch players reach verbs through the on-screen controls, which drive verbs directly:
// the walking layout's stick gives "Left", "Right", "Up" and "Down", its buttons the rest.
#include "engine/input/verbs.hpp"

namespace fw::game {

input::VerbTable gameVerbTable();

}  // namespace fw::game
