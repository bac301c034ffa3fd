#pragma once
// What a run carries back to town, by how it ended. The room change that follows either end
// (dungeonGame_exit) ends the day, and the day end saves all of it.
//
//   row     task counter "dungeonTask0"   equipped bullet    passive skills
//   exit    counted once                  kept               kept (applied at the next run)
//   death   not counted                   back to boba       emptied
//
// Both ends keep what was already banked during the run: the ingredients in the backpack and
// the souls in the purse.
#include <string_view>

namespace fw::game {

enum class RunEnd { exit, death };

struct CarryBack {
  RunEnd end;
  bool countsRun;    // setTaskCounter("dungeonTask0")
  bool keepsBullet;  // else global.Bullet = "bullet_boba"
  bool keepsSkills;  // else global.curPassiveSkills emptied
};

inline constexpr CarryBack kCarryBack[] = {
    {RunEnd::exit, true, true, true},
    {RunEnd::death, false, false, false},
};

inline constexpr std::string_view kRunCounter = "dungeonTask0";
inline constexpr std::string_view kStartingBullet = "bullet_boba";

const CarryBack& carryBackOf(RunEnd end);
// Applies the row of that end to the run state (not the trip home).
void carry_back(RunEnd end);

}  // namespace fw::game
