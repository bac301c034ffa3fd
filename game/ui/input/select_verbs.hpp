#pragma once
// The verbs as menu screens read them: pressed or held this step, and the four *_Select
// verbs, which count only inside their direction's sector so that a diagonal press moves
// nothing. Shared by the shop's plan panel and the recipe room's screens.
#include <string_view>

namespace fw::game {

// Pressed this step / held now (false without a verb layer).
bool verbPressed(std::string_view verb);
bool verbHeld(std::string_view verb);
// A press of a *_Select verb counts only while the four verbs' combined direction lies in
// its sector (right 0..30 or 330..360, up 60..120, left 150..210, down 240..300).
bool selectPressed(std::string_view verb);
// Whether an angle in degrees (any turn) lies in the sector of that verb.
bool inSelectSector(std::string_view verb, double degrees);

}  // namespace fw::game
