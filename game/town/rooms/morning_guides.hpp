#pragma once
// The first two mornings' guide dialogues, opened by the player's room controllers: on day 1
// "Guide_firstday_myroom_morning", on day 2 "Guide_secondday_myroom_morning", each once per
// run (guideUI_firstDay_morning, guideUI_secondDay_morning: run-state flags, not saved, so a
// game continued on day 1 or 2 shows its guide again) and only while no wipe runs. The
// controllers call it only while the game is not paused.
//
// The flags belong to the story's run state, which answers through services().takeMorningGuide;
// without the story in the game no guide opens.
namespace fw {
class Runtime;
}

namespace fw::game {

// Opens the morning's guide when it is due; true when it opened one.
bool openMorningGuide(Runtime& rt);

}  // namespace fw::game
