#pragma once
// obj_summary_dungeon: the run summary the exit shows once the player has stepped in. Its
// fields and reveal steps are the shop's result screen's (RunSummaryScreen, filled by
// setup_summy_dungeon); this object lays them out and draws them.
//
//   create     depth -70001; the panel at (144, 112), as large as the settlement's card; the
//              icons of the run's pickups laid out as the settlement's drinks (reveal_layout);
//              the continue button across the panel's bottom-right corner, inactive, calling
//              dungeonGame_exit; the pause menu kept shut
//   gui draw   clipboard, stickers, the revealed icons, the three counts' labels and (once
//              shown) their numbers, the level label "1-" and the day, the button, the clip,
//              the confirm hint
//   room end   the pause menu may open again
#include <vector>

#include "engine/runtime/object.hpp"
#include "game/shop/settlement/reveal_layout.hpp"
#include "game/shop/settlement/run_summary.hpp"

namespace fw::game {

class obj_summary_dungeon : public RunSummaryScreen {
  FW_OBJECT(obj_summary_dungeon, RunSummaryScreen)
 public:
  static constexpr double kDepth = -70001;
  static constexpr double kPanelX = 144, kPanelY = 112;
  static constexpr double kIconsX = 108, kIconsY = 132;  // from the panel
  static constexpr double kIconWidth = 38.4;             // drawn width of an icon
  static constexpr double kLabelsX = 628;
  static constexpr double kLabelY[3] = {164, 244, 324};

  obj_summary_dungeon() { depth = kDepth; }
  void create() override;
  void drawGui() override;
  void roomEnd() override;

  FW_FIELD(double, width, 0);  // the panel's drawn size
  FW_FIELD(double, height, 0);

  std::vector<RevealSpot> iconSpots;
};

}  // namespace fw::game
