#pragma once
// What the game was started with that outlives restarts (the run state is reset then, these
// are not): the game's own command-line flags.
//
//   compliance  --compliance: the title opens the account windows 30 frames after it
//               starts (on Android once the privacy agreement has closed) and keeps its
//               age-rating button
namespace fw::game {

struct LaunchOptions {
  bool compliance = false;
};

LaunchOptions& launchOptions();

inline constexpr const char* kComplianceFlag = "--compliance";

}  // namespace fw::game
