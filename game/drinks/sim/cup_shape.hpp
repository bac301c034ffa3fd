#pragma once
// The cup of the make stations as the physics world sees it: seven wall pieces around the
// cup centre, in room pixels (the station's cup centre divided by 4). The cup is a tall
// glass a little wider at the mouth than at the foot:
//
//      mouth y -60, inner half-width 46        left1 | | right1
//                                               left2 | | right2
//      foot y +50, inner half-width 38      bottom1 |bottom2| bottom3
//
// Walls are 8 px thick, so a drop moving its limit of half a diameter per update never
// crosses one. The liquid's ink layer takes the same outline at the cup's resting place
// as its walls (cupMask).
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/physics/vec.hpp"

namespace fw::game {

inline constexpr double kCupMouthY = -60;   // room pixels from the cup centre
inline constexpr double kCupFootY = 50;
inline constexpr double kCupMouthHalf = 46;
inline constexpr double kCupFootHalf = 38;
inline constexpr double kCupWallThickness = 8;

struct CupWallPiece {
  std::string_view name;  // the wall object's name suffix: left1 ... bottom3
  std::vector<physics::Vec> outline;
};

// The seven pieces in the order the stations create them: left1, left2, right1, right2,
// bottom1, bottom2, bottom3.
const std::array<CupWallPiece, 7>& cupWallPieces();

// A w x h grid, 1 where a wall of a cup centred at (cx, cy) covers the cell (cells are
// room pixels).
std::vector<std::uint8_t> cupMask(int w, int h, double cx, double cy);

// Whether a room point lies inside the cup's hollow centred at (cx, cy).
bool insideCup(double x, double y, double cx, double cy);

}  // namespace fw::game
