#pragma once
// The day clock: coreGlobal.GameTime counts game seconds since midnight from 06:00, at
// coreGlobal.timeSpd (1.43) per frame unit: 85.8 game seconds a real second at 60 frames,
// so 06:00 to the 26:00 cap takes about 14 real minutes. Hosted by the townsfolk planner,
// whose step runs dayClockStep before the townsfolk pass.
//
// Each unpaused frame, in this order: the clock grows (while timeFlow and below the cap; the
// last increment may carry it past 26:00); the processing timers complete what is due (also
// while the clock is stopped); the four outdoor rooms take the town's day or night track;
// at the cap, outside the dungeon, the HUD is made usable again and the dungeon is entered
// (one wipe: dungeonGame_start starts none while one runs, only retargets it).
namespace fw {
class Runtime;
}

namespace fw::game {

inline constexpr double kDayStart = 21600;  // 06:00
inline constexpr double kNightMusic = 68400;  // 19:00
inline constexpr double kDayCap = 93600;    // 26:00

// The clock globals as the planner's creation sets them: 06:00, 1.43 a frame unit, running.
void dayClockStart();
// Answers false (and does nothing) while the game is paused.
bool dayClockStep(Runtime& rt);
// Developer keys while shortcuts are on, also while paused: K held adds 60 game seconds a
// frame (not scaled by the frame time), L adds 3600 once; both only below 26:00.
void dayClockKeys();

}  // namespace fw::game
