// Beat fishing: the chart and the lottery, the track laid between the player and the float,
// the notes judged on the check line and scored by their distance from it, holds and their
// trails, and the end that hands the catch (or none) back to the player.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"
#include "engine/runtime/assets.hpp"
#include "game/core/game/random_streams.hpp"
#include "game/ui/items/item_slots.hpp"
#include "tests/game/minigames/fishing_world.hpp"

namespace g = fw::game;
namespace vk = fw::input::vk;
using State = g::obj_player::State;
using fw::test::FishingWorld;

namespace {

// --- the tables ----------------------------------------------------------------------------------

// The chart's full score is what a perfect run makes of its notes: 14 a tap or hold start,
// 28 a hold end.
TEST_F(FishingWorld, TheChartsFullScoreIsAPerfectRun) {
  const auto chart = g::readChart(g::minigamesGlobal.testmusic, "testmusic");
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->bars.size(), 17u);
  EXPECT_EQ(chart->bpm, 191);
  EXPECT_EQ(chart->meter, 3);
  EXPECT_EQ(chart->song, fw::assets().findQuiet(fw::AssetKind::Sound, "sfx_music_fishing"));
  double perfect = 0;
  int holds = 0, ends = 0;
  for (const auto& bar : chart->bars)
    for (int code : bar) {
      if (g::noteKind(code) == g::NoteKind::holdEnd) {
        perfect += 28;
        ++ends;
      } else if (code != 0) {
        perfect += 14;
        holds += g::noteKind(code) == g::NoteKind::holdStart;
      }
    }
  EXPECT_EQ(perfect, chart->fullScore);
  EXPECT_EQ(holds, ends) << "every hold the chart opens it closes";
  // The library: three fish, each with its sprite and the chart.
  for (const char* fish : {"testfish_blue", "testfish_green", "testfish_red"}) {
    const fw::Value e = g::minigamesGlobal.FishLibrary.get(fish);
    ASSERT_TRUE(e.isArray()) << fish;
    EXPECT_EQ(e.at(0).real(), fw::assets().find(fw::AssetKind::Sprite, std::string("spr_") + fish));
    EXPECT_TRUE(e.at(1).deepEquals(g::minigamesGlobal.testmusic));
  }
}

// The lottery's rolls: 70 in 100 common, of those 60 in 100 blue.
TEST(FishLottery, RollsAndShares) {
  const struct {
    int first, second;
    const char* fish;
  } rolls[] = {{1, 1, "testfish_blue"},   {70, 60, "testfish_blue"}, {70, 61, "testfish_green"},
               {1, 100, "testfish_green"}, {71, 1, "testfish_red"},  {100, 100, "testfish_red"}};
  for (const auto& r : rolls) EXPECT_EQ(g::lotteryFishFromRolls(r.first, r.second), r.fish) << r.first << "/" << r.second;

  fw::randomStreams().reseed(7);
  std::map<std::string, int> caught;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++caught[g::lotteryFish(1)];
  EXPECT_NEAR(caught["testfish_blue"] / double(kDraws), 0.42, 0.015);
  EXPECT_NEAR(caught["testfish_green"] / double(kDraws), 0.28, 0.015);
  EXPECT_NEAR(caught["testfish_red"] / double(kDraws), 0.30, 0.015);
  fw::log::LogCapture log;
  EXPECT_EQ(g::lotteryFish(2), "");
  EXPECT_TRUE(log.contains("kind 2"));
}

// --- the start -----------------------------------------------------------------------------------

// The track sits centred between the player and the float, 40 pixels above the player; the
// first bar's note is out at once; the music is silenced in favour of the fishing tune.
TEST_F(FishingWorld, TheStrikeLaysTheTrackAndSpawnsTheFirstBar) {
  g::obj_beatFishing* game = strike();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(player->beatFishing, game->id());
  EXPECT_EQ(game->startX, (kFloatX + kPlayerX) / 2 - 65);
  EXPECT_EQ(game->startY, kPlayerY - 40);
  EXPECT_EQ(game->checkLineX, game->startX + 30);
  EXPECT_EQ(game->lineHei, 22);
  EXPECT_NEAR(game->lSpd, 130 / (2 * 125.64), 1e-12);
  EXPECT_NEAR(game->delayTime, 100 / game->lSpd, 1e-9);
  EXPECT_NEAR(game->checkPointYCur, game->startY - 12, 1e-9) << "the check point starts on a crest";
  EXPECT_EQ(game->bar, 1);
  EXPECT_EQ(game->beat, 0);
  ASSERT_EQ(notes(), 1);
  const g::obj_beatButton* first = rt.first<g::obj_beatButton>();
  EXPECT_EQ(first->buttonType, 2);
  EXPECT_EQ(first->x, game->startX + 130);
  EXPECT_NEAR(first->y, game->waveY(first->x), 1e-9);
  EXPECT_EQ(rt.count<g::oMetronomeMute>(), 1);
}

// --- the strike -----------------------------------------------------------------------------------

struct StrikeCase {
  const char* name;
  int frames;  // waited before Interact, with a first wait of 3 seconds
  State after;
};

class Strikes : public FishingWorld, public ::testing::WithParamInterface<StrikeCase> {};

// Interact before the bite and after it (the fish got away, a new wait runs) lifts an empty
// line; in the two seconds of the bite it strikes into beat fishing.
TEST_P(Strikes, OnlyTheBiteStrikes) {
  const StrikeCase& c = GetParam();
  player->floatX = kFloatX;
  player->floatY = kPlayerY;
  player->waters = 1;
  player->setState(State::fishing_waiting);
  player->waitTime = 3;
  frames(c.frames);
  EXPECT_FALSE(rt.exists<g::obj_beatFishing>());
  frame({vk::letter('F')});
  EXPECT_EQ(player->stateName(), player->kStateNames[static_cast<int>(c.after)]);
  EXPECT_EQ(rt.exists<g::obj_beatFishing>(), c.after == State::fishing_beatFishing);
}

INSTANTIATE_TEST_SUITE_P(Moments, Strikes,
                         ::testing::Values(StrikeCase{"before_the_bite", 60, State::fishing_lifting},
                                           StrikeCase{"in_the_bite", 210, State::fishing_beatFishing},
                                           StrikeCase{"bite_about_to_end", 295, State::fishing_beatFishing},
                                           StrikeCase{"after_the_bite", 330, State::fishing_lifting}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- judging and scoring ---------------------------------------------------------------------------

struct ScoreCase {
  const char* name;
  int code;
  double d;       // the note's distance from the line
  double points;  // what removing it adds
  bool removed;
};

class Scores : public FishingWorld, public ::testing::WithParamInterface<ScoreCase> {};

// Taps pressed and hold ends released on the line score 14, 12, 10 within 1, 3, 5 pixels (hold
// ends twice), nothing further off; a note's box reaches the line from about 6 pixels. A
// trail held at or left of the line is eaten for nothing.
TEST_P(Scores, ByDistanceFromTheLine) {
  const ScoreCase& c = GetParam();
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  g::obj_beatButton* n = noteAt(*game, c.code, c.d);
  const fw::InstanceId id = n->id();
  switch (g::noteKind(c.code)) {
    case g::NoteKind::holdEnd:
      frame({vk::Right});  // held, then let go with the note on the line
      n->x = game->checkLineX + c.d;
      frame();
      break;
    case g::NoteKind::trail:
      n->x = game->checkLineX - c.d;
      frame({vk::Right});
      break;
    default: frame({vk::Right}); break;
  }
  EXPECT_EQ(!rt.exists(id), c.removed);
  EXPECT_EQ(game->Score, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, Scores,
    ::testing::Values(ScoreCase{"tap_0", 4, 0, 14, true}, ScoreCase{"tap_1", 4, 1, 14, true},
                      ScoreCase{"tap_2_late", 4, -2, 12, true}, ScoreCase{"tap_3", 4, 3, 12, true},
                      ScoreCase{"tap_4", 4, 4, 10, true}, ScoreCase{"tap_5_late", 4, -5, 10, true},
                      ScoreCase{"tap_6", 4, 6, 0, true}, ScoreCase{"tap_7_out_of_reach", 4, 7, 0, false},
                      ScoreCase{"hold_start_1", 9, 1, 14, true}, ScoreCase{"hold_end_0", 14, 0, 28, true},
                      ScoreCase{"hold_end_2", 14, 2, 24, true}, ScoreCase{"hold_end_5", 14, 5, 20, true},
                      ScoreCase{"hold_end_6", 14, 6, 0, true}, ScoreCase{"trail_0", 19, 0, 0, true},
                      ScoreCase{"trail_5", 19, 5, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A press costs nothing when nothing of its direction is on the line, and removes one note
// only: the first from the line's upper end.
TEST_F(FishingWorld, OnePressRemovesTheUpperOfTwoNotes) {
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  g::obj_beatButton* lower = noteAt(*game, 1, 0, 6);
  g::obj_beatButton* upper = noteAt(*game, 1, 0, -6);
  g::obj_beatButton* other = noteAt(*game, 2, 0, -10);
  const fw::InstanceId lowerId = lower->id(), upperId = upper->id(), otherId = other->id();
  frame({vk::Left});
  EXPECT_EQ(notes(), 3) << "no left note: nothing removed";
  EXPECT_TRUE(game->isEffect) << "the press still pulses the check point";
  frame({vk::Up});
  EXPECT_FALSE(rt.exists(upperId));
  EXPECT_TRUE(rt.exists(lowerId));
  EXPECT_TRUE(rt.exists(otherId));
  EXPECT_EQ(game->Score, 14);
}

class Holds : public FishingWorld {
 protected:
  // A hold of the right verb as the chart writes one: its start, trail laid every frame,
  // its end `gap` frames later.
  void layHold(g::obj_beatFishing& game, int gap) {
    start = game.beatButton_creat(9)->id();
    frames(gap);
    end = game.beatButton_creat(14)->id();
  }
  // Frames with these keys until the note reaches the line.
  void ride(g::obj_beatFishing& game, fw::InstanceId id, std::set<int> keys) {
    for (int i = 0; i < 400; ++i) {
      const auto* n = rt.get<g::obj_beatButton>(id);
      if (!n || n->x - game.checkLineX < game.lSpd) return;
      frame(keys);
    }
  }
  fw::InstanceId start, end;
};

// Held through, a hold scores its start and twice its end; its trail is eaten on the way.
TEST_F(Holds, HeldThroughScoresStartAndEnd) {
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  layHold(*game, 30);
  EXPECT_EQ(rt.get<g::obj_beatButton>(end)->par, start) << "the end found its hold's trail";
  ride(*game, start, {});
  frame({vk::Right});
  EXPECT_FALSE(rt.exists(start));
  const double afterStart = game->Score;
  EXPECT_GE(afterStart, 12);
  ride(*game, end, {vk::Right});
  frame();  // released on the line
  EXPECT_FALSE(rt.exists(end));
  EXPECT_GE(game->Score - afterStart, 24);
  frames(30);
  EXPECT_EQ(notes(), 0) << "no trail left behind";
}

// Let go early: nothing is removed then; the first trail no longer eaten leaves the track and
// takes the rest of the hold with it, its end scoring its distance from the line (none here).
TEST_F(Holds, ReleasedEarlyTheRestOfTheHoldGoes) {
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  layHold(*game, 40);
  ride(*game, start, {});
  frame({vk::Right});
  const double afterStart = game->Score;
  frames(5, {vk::Right});
  const int before = notes();
  frame();  // the release, with the end still far off
  EXPECT_EQ(notes(), before);
  EXPECT_TRUE(rt.exists(end));
  frames(40);
  EXPECT_FALSE(rt.exists(end));
  EXPECT_EQ(notes(), 0);
  EXPECT_EQ(game->Score, afterStart) << "the end was far from the line when it went";
}

// A hold start nobody presses takes its trail and its end along when it leaves the track.
TEST_F(Holds, AnUnpressedStartTakesItsHoldAlong) {
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  layHold(*game, 30);
  ride(*game, start, {});
  frames(20);
  EXPECT_FALSE(rt.exists(start));
  EXPECT_FALSE(rt.exists(end));
  EXPECT_EQ(notes(), 0);
  EXPECT_EQ(game->Score, 0);
}

// A hold end with no trail to find: the probe stops at the track's left end, unlinked.
TEST_F(FishingWorld, AHoldEndWithoutATrailStaysUnlinked) {
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  noteAt(*game, 1, 60);  // some other note on the track
  g::obj_beatButton* end = game->beatButton_creat(14);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->par, fw::kNoInstance);
  frames(400);
  EXPECT_EQ(notes(), 0);
}

// --- the end -------------------------------------------------------------------------------------

struct EndCase {
  double score;
  bool caught;
};

class Ends : public FishingWorld, public ::testing::WithParamInterface<EndCase> {};

// Half the full score catches the fish; one point less does not. Either way the player reels
// in, and the metronome goes.
TEST_P(Ends, HalfTheFullScoreIsACatch) {
  g::obj_beatFishing* game = quietGame();
  ASSERT_NE(game, nullptr);
  const double fish = game->fishSprite;
  EXPECT_GE(fish, 0);
  game->Score = GetParam().score;
  rt.destroy(game->id());
  EXPECT_EQ(player->fishSprite, GetParam().caught ? fish : -4);
  EXPECT_TRUE(player->is(State::fishing_lifting));
  EXPECT_EQ(rt.count<g::oMetronome>(), 0);
  EXPECT_EQ(rt.count<g::oMetronomeActivator>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, Ends, ::testing::Values(EndCase{210, true}, EndCase{209, false}, EndCase{420, true}));

// The lift lands the catch as one fish item, all or nothing: a full backpack keeps nothing.
TEST_F(FishingWorld, TheLiftLandsTheCatchUnlessTheBackpackIsFull) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full" : "room");
    g::uiGlobal.PlayerBackpack = g::emptyItemSlots(18);
    if (full)
      for (auto& slot : g::uiGlobal.PlayerBackpack) slot = g::ItemSlot{"Items_0100", 99};
    const auto before = g::uiGlobal.PlayerBackpack;
    player->fishSprite = fw::assets().find(fw::AssetKind::Sprite, "spr_testfish_red");
    player->setState(State::fishing_lifting);
    frames(60);
    EXPECT_TRUE(player->is(State::idle));
    EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, "Items_2800"), full ? 0 : 1);
    if (full) {
      EXPECT_EQ(g::uiGlobal.PlayerBackpack, before);
    }
  }
}

// A wipe or a dialogue box that locks and gives back the strike keeps the game under way.
TEST_F(FishingWorld, ALockAndRestoreKeepsTheRunningGame) {
  g::obj_beatFishing* game = strike();
  ASSERT_NE(game, nullptr);
  const fw::InstanceId id = game->id();
  frames(10);
  player->lock(fw::InstanceId::fromReal(123));
  EXPECT_TRUE(player->is(State::lock));
  player->release(fw::InstanceId::fromReal(123));
  EXPECT_TRUE(player->is(State::fishing_beatFishing));
  EXPECT_EQ(rt.count<g::obj_beatFishing>(), 1);
  EXPECT_TRUE(rt.exists(id));
  EXPECT_EQ(player->beatFishing, id);
}

// A room left with the game running: the game goes with its room, and the player, given back
// its strike there, reels in an empty line rather than waiting for ever.
TEST_F(FishingWorld, LeavingTheRoomMidGameReelsInEmpty) {
  ASSERT_NE(strike(), nullptr);
  frames(10);
  rt.room_goto(room("room_shore"));
  frames(2);
  EXPECT_EQ(rt.count<g::obj_beatFishing>(), 0);
  EXPECT_EQ(rt.count<g::oMetronome>(), 0);
  EXPECT_TRUE(player->is(State::fishing_lifting) || player->is(State::idle)) << player->stateName();
  frames(60);
  EXPECT_TRUE(player->is(State::idle));
  EXPECT_EQ(player->fishSprite, -4);
}

// A fish the library lacks: one line, no game, the line comes back empty.
TEST_F(FishingWorld, AFishTheLibraryLacksEndsTheGameAtOnce) {
  g::minigamesGlobal.FishLibrary = fw::Value::record();
  fw::log::LogCapture log;
  strike();
  frames(2);
  EXPECT_TRUE(log.contains("no fish"));
  EXPECT_EQ(rt.count<g::obj_beatFishing>(), 0);
  frames(60);
  EXPECT_TRUE(player->is(State::idle));
  EXPECT_EQ(g::itemCounts(g::uiGlobal.PlayerBackpack, "Items_2800"), 0);
}

}  // namespace
