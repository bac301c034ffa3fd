// The compliance windows' pause over a running game (the anti-addiction notice is the one
// that can stand there) and on the title, where there is nothing to pause.
#include "game/accounts/obj_popupNotification_anti_addiction.hpp"
#include "game/accounts/obj_popupNotification_logIn.hpp"
#include "tests/game/ui/popup/popup_fixture.hpp"

namespace popup_test {
namespace {

using Notice = obj_popupNotification_anti_addiction;

struct Run {
  const char* what;
  bool withGame;
  bool paused;  // the game as the window found it
};
void PrintTo(const Run& r, std::ostream* os) { *os << r.what; }

class CompliancePause : public PopupWorld, public testing::WithParamInterface<Run> {};

TEST_P(CompliancePause, OpeningPausesWhereAGameRunsAndClosingGivesItBackAsFound) {
  if (GetParam().withGame) makeGame();
  coreGlobal.gamePause = GetParam().paused;
  coreGlobal.timeFlow = !GetParam().paused;
  auto* w = rt.create<Notice>(0, 0, "Instances");
  if (GetParam().withGame) {
    EXPECT_TRUE(coreGlobal.gamePause);
    EXPECT_FALSE(coreGlobal.timeFlow);
    EXPECT_FALSE(game->pauseable);
  } else {
    EXPECT_EQ(coreGlobal.gamePause, GetParam().paused) << "no game: nothing to pause";
    EXPECT_EQ(coreGlobal.timeFlow, !GetParam().paused);
  }
  rt.destroy(w->id());
  // Closing the notice also ends the game, which takes the game manager with it at the
  // frame's end: its flag is read while it still stands.
  if (GetParam().withGame) {
    EXPECT_TRUE(game->pauseable);
  }
  frame();
  EXPECT_EQ(coreGlobal.gamePause, GetParam().paused);
  EXPECT_EQ(coreGlobal.timeFlow, !GetParam().paused);
  EXPECT_TRUE(rt.ended()) << "every close of the notice ends the game";
}

INSTANTIATE_TEST_SUITE_P(Cases, CompliancePause,
                         testing::Values(Run{"RunningGame", true, false}, Run{"PausedGame", true, true},
                                         Run{"NoGame", false, false}));

TEST_F(PopupWorld, TheNoticeSilencesAnOpenDungeonPauseMenuAndHoldsTheHitStop) {
  makeGame();
  obj_dungeonGame* run = enterDungeon();
  run->pauseTimer = 10;
  run->pauseTimerOn = true;
  auto* menu = rt.create<obj_temporaryMenu>(0, 0, "Instances");
  for (int i = 0; i < 30 && !menu->activation; ++i) frame();
  ASSERT_TRUE(menu->activation);
  auto* w = rt.create<Notice>(0, 0, "Instances");
  EXPECT_FALSE(menu->activation);
  EXPECT_FALSE(run->pauseTimerOn);
  rt.destroy(w->id());
  rt.destroy(menu->id());
  // (The notice's close ends the game, and the run controller goes with it at the frame's end.)
  EXPECT_TRUE(run->pauseTimerOn) << "a countdown that ran runs on once both have closed";
}

TEST_F(PopupWorld, TheGamesEndGivesThePauseBackToo) {
  makeGame();
  rt.create<obj_popupNotification_logIn>(0, 0, "Instances");
  EXPECT_TRUE(coreGlobal.gamePause);
  rt.game_end();
  frame();
  EXPECT_FALSE(coreGlobal.gamePause);
  EXPECT_TRUE(coreGlobal.timeFlow);
}

}  // namespace
}  // namespace popup_test
