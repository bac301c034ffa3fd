// The gun in a night's run, driven headless: a new game taken to the dungeon at 26:00, the
// mouse aimed right of the player and held. The boba shoots every 30 frames, its 14th shot
// overheats the gun and the 15th leaves 100 frames later; the red bean with the strand skill
// at level 2 gives a volley of three every 18 frames, six in 91 frames held. The dump's
// "gunShots" lists the gun's latest shots as [frame, bullets made].
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/flows/flow_fixture.hpp"

namespace {

std::string toTheNight(const std::string& before = "") {
  return "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n" + before +
         "+1 set GameTime 93600\nawait room room_Dungeon\n+120 mouse move 1040 360\n";
}

struct Shot {
  long frame;
  int bullets;
};

std::vector<Shot> shotsOf(const fw::Value& dump) {
  std::vector<Shot> out;
  const fw::Value log = dump.get("globals").get("gunShots");
  if (!log.isArray()) return out;
  for (const fw::Value& s : log.arr())
    out.push_back({static_cast<long>(s.at(0).real()), static_cast<int>(s.at(1).real())});
  return out;
}

}  // namespace

TEST(GunFlow, HeldBobaShootsEveryThirtyFramesOverheatsOnTheFourteenthAndTheFifteenthComesAHundredLater) {
  flows::GameRun run("gun_boba");
  const std::string script = toTheNight() + "+1 mouse down left\n+510 mouse up left\n";
  ASSERT_EQ(run.run(script, 1800, {1790}), 0);
  const fw::Value d = run.dump(1790);
  ASSERT_EQ(d.get("room").str(), "room_Dungeon");
  const std::vector<Shot> shots = shotsOf(d);
  ASSERT_EQ(shots.size(), 15u);
  for (std::size_t i = 1; i < 14; ++i) EXPECT_EQ(shots[i].frame - shots[i - 1].frame, 30) << "shot " << i + 1;
  EXPECT_EQ(shots[14].frame - shots[13].frame, 100) << "the 14th overheated the gun";
  EXPECT_EQ(d.get("globals").get("Bullet").str(), "bullet_boba");

  // Drawn, the same run in the middle of its shooting.
  flows::GameRun drawn("gun_boba_drawn");
  const long at = shots[1].frame + 6;
  ASSERT_EQ(drawn.run(script, at + 25, {},
                      {"--screenshot " + std::to_string(at) + ":" + (drawn.dir() / "shooting.png").string(),
                       "--screenshot " + std::to_string(at + 24) + ":" + (drawn.dir() / "shooting_2.png").string()}),
            0);
  EXPECT_TRUE(std::filesystem::exists(drawn.dir() / "shooting.png"));
  if (const char* keep = std::getenv("FW_GUN_SHOTS"))
    for (const char* name : {"shooting.png", "shooting_2.png"})
      std::filesystem::copy_file(drawn.dir() / name, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
}

TEST(GunFlow, RedBeanWithTheStrandSkillAtTwoGivesSixVolleysOfThreeIn91FramesHeld) {
  flows::GameRun run("gun_redbean");
  const std::string script =
      toTheNight("+1 set Bullet \"bullet_redbean\"\n+1 set curPassiveSkills {\"bullet_strand_up\": 2}\n") +
      "+1 mouse down left\n+91 mouse up left\n";
  ASSERT_EQ(run.run(script, 1200, {1190}), 0);
  const fw::Value d = run.dump(1190);
  ASSERT_EQ(d.get("room").str(), "room_Dungeon");
  const std::vector<Shot> shots = shotsOf(d);
  ASSERT_EQ(shots.size(), 6u);
  for (std::size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i].bullets, 3) << "volley " << i + 1;
    if (i > 0) {
      EXPECT_EQ(shots[i].frame - shots[i - 1].frame, 18) << "volley " << i + 1;
    }
  }
}
