#pragma once
// The game's localisation table ("language_test.csv") and the lookup every screen uses.
// obj_language declares it and sets its language; loc() reads it.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/localisation/localisation.hpp"

namespace fw::game {

LocalisationTable& localisation();
// Reads "language_test.csv" from the game data into the table (an unreadable file leaves
// it empty, with a debug line).
bool loadLocalisationTable();

// The text of a key in the language in force, "%s" placeholders filled in order.
std::string loc(std::string_view key);
std::string loc(std::string_view key, std::initializer_list<std::string> args);

}  // namespace fw::game
