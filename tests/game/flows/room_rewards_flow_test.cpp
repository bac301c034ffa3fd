// The room rewards met in a real night: a new game sent into the dungeon at 26:00, with the
// night's first room (cleared from the start) given skill cards three cells west of the
// player's start, or a bullet swap station three cells east (the other rooms emptied of
// enemies). The cards decide on the room's first step: over seeds some nights offer them and
// some show nothing; Right then F raises exactly one skill by one level and the game runs
// again. The station, when it appears, swaps its bullet for the equipped one on F and back
// again on a second F.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kCell = 16;

struct Spot {
  double x = 0, y = 0;
};

// Where the player stands in the dump (none without one player).
std::optional<Spot> playerAt(const fw::Value& dump) {
  const auto players = flows::instancesOf(dump, "obj_player_dungeonGame");
  if (players.size() != 1) return std::nullopt;
  return Spot{players[0].get("x").real(), players[0].get("y").real()};
}

// The reward an object placed `cells` east of the player's start on its row: the instance
// in the dump standing there (the station bobs, so its height is near the row's).
std::optional<fw::Value> placedBeside(const fw::Value& dump, const std::string& object, Spot start, int cells) {
  for (const fw::Value& i : flows::instancesOf(dump, object))
    if (std::abs(i.get("y").real() - start.y) < 4 && std::abs(i.get("x").real() - start.x - cells * kCell) < 1)
      return i;
  return std::nullopt;
}

double levelsTotal(const fw::Value& dump) {
  double n = 0;
  for (const auto& [key, level] : dump.get("globals").get("curPassiveSkills").rec()) n += level.real();
  return n;
}

bool paused(const fw::Value& dump) { return dump.get("globals").get("gamePause").truthy(); }

}  // namespace

TEST(RoomRewardsFlow, TheStartRoomsCardsOpenOnSomeNightsAndRightThenFRaisesOneSkill) {
  int offered = 0, shownNothing = 0;
  for (int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    flows::GameRun run("reward_cards_" + std::to_string(seed));
    const fs::path data = flows::dataWithQuietNights(run.dir(), {{-3, "obj_choosePassiveSkills"}});
    // The run's first frame in the dungeon is about frame 130; the cards open there.
    const std::string script = std::string(flows::kToTheNight) + "+90 key press right\n+30 key press f\n";
    const std::vector<long> frames{200, 260};
    ASSERT_EQ(run.run(script, 261, frames, {"--data " + data.string(), "--seed " + std::to_string(seed)}), 0);
    const fw::Value before = run.dump(200), after = run.dump(260);
    ASSERT_EQ(before.get("room").str(), "room_Dungeon");
    EXPECT_EQ(levelsTotal(before), 0);
    const std::optional<Spot> start = playerAt(before);
    ASSERT_TRUE(start);
    if (placedBeside(before, "obj_choosePassiveSkills", *start, -3)) {
      ++offered;
      EXPECT_TRUE(paused(before)) << "the cards hold the night";
      EXPECT_FALSE(placedBeside(after, "obj_choosePassiveSkills", *start, -3)) << "the choice ends the offer";
      EXPECT_EQ(levelsTotal(after), 1) << "one level of one skill";
      int raised = 0;
      for (const auto& [key, level] : after.get("globals").get("curPassiveSkills").rec()) raised += level.real() == 1;
      EXPECT_EQ(raised, 1);
      EXPECT_FALSE(paused(after)) << "and the night runs again";
    } else {
      ++shownNothing;
      EXPECT_FALSE(paused(before));
      EXPECT_EQ(levelsTotal(after), 0) << "no cards: F takes nothing";
    }
  }
  EXPECT_GT(offered, 0) << "some nights offer the cards";
  EXPECT_GT(shownNothing, 0) << "and some show nothing";
}

TEST(RoomRewardsFlow, TheStationSwapsItsBulletForTheEquippedOneAndBackAgain) {
  flows::GameRun run("reward_station");
  const fs::path data = flows::dataWithQuietNights(run.dir(), {{3, "obj_bulletChange"}});
  // Walk up to it (it is solid: the player stops beside it, in reach), F, then F again once
  // the pickup has played.
  const std::string script = std::string(flows::kToTheNight) +
                             "+60 key down right\n+30 key up right\n+10 key press f\n+90 key press f\n";
  std::vector<long> frames;
  for (long f = 150; f <= 380; f += 10) frames.push_back(f);
  // The player has not moved yet at the first of them.
  ASSERT_EQ(run.run(script, 381, frames, {"--data " + data.string(), "--seed 1"}), 0);
  const std::optional<Spot> start = playerAt(run.dump(frames.front()));
  ASSERT_TRUE(start);
  std::vector<std::string> bullets;  // the equipped bullet, each time it changed
  bool pickup = false;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    ASSERT_EQ(d.get("room").str(), "room_Dungeon");
    ASSERT_TRUE(placedBeside(d, "obj_bulletChange", *start, 3)) << "frame " << f << ": the station stands where it was put";
    const std::string b = d.get("globals").get("Bullet").str();
    if (bullets.empty() || bullets.back() != b) bullets.push_back(b);
    for (const fw::Value& p : flows::instancesOf(d, "obj_player_dungeonGame"))
      pickup = pickup || p.get("state").str() == "getBullet";
  }
  ASSERT_EQ(bullets.size(), 3u) << "swapped, then swapped back";
  EXPECT_EQ(bullets[0], "bullet_boba");
  EXPECT_NE(bullets[1], "bullet_boba");
  EXPECT_EQ(bullets[2], "bullet_boba");
  EXPECT_TRUE(pickup) << "the player holds each new bullet up";
}
