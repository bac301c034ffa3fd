#pragma once
// Judges of the free drink-making challenge: each reads the drink in the cup
// (drinksGlobal.partCount) and answers "<", "==" or ">" (or a recipe name), so a condition can be
// shown as met or not. bartending_free_judging runs every condition in force.
#include <string>

#include "engine/core/value.hpp"
#include "game/drinks/drinks_globals.hpp"

namespace fw::game {

// The first liquid's share of all liquid in the cup against 0.4 and 0.6; with a target,
// the target's share (the first liquid's when it is the target, else the second's)
// against 0.1 and 0.4.
std::string bartending_free_judging_liquid(const std::string& first, const std::string& second,
                                           const Value& target = Value(-4));
// The ingredient's count against the range [min, max] written in that column of the
// ingredient table ("6,9").
std::string bartending_free_judging_ingredients(const std::string& ingredientId, const std::string& column);
// The name of the first recipe whose ingredients (after the cup) hold every ingredient in
// the cup; "" when none does or the cup is empty.
std::string bartending_free_judging_recipe();
// Calls every condition of drinksGlobal.bartending_free_condition and collects the answers in a
// fresh drinksGlobal.bartending_free_condition_result.
void bartending_free_judging();

// The judges as function values for the condition tables ([judge, args...]).
Value judgeFunction(const std::string& name);

}  // namespace fw::game
