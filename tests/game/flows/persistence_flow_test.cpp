#include "flow_fixture.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using flows::GameRun;

namespace {
// A new game: Play on the title (the pointer moves onto it, Interact presses it), the opening
// story on day 0; the script marks day 1, switches the developer keys on and presses the
// day-end key.
const char* kNewGameScript =
    "10 key press right\n"
    "12 key press f\n"
    "await room room_opening\n"
    "+1 set GameDays 1\n"
    "+1 set Shortcut true\n"
    "+1 key press t\n";

// The globals that come from the save.
const char* kSaveDerived[] = {"GameDays",         "money",          "souls",        "usableRecipe",
                              "usableIngredients", "Bullet",         "usableBullet", "curPassiveSkills",
                              "addIngIndex",      "PlayerBackpack", "NPC_dailyText", "inventory_furniture",
                              "questCounter",     "unlockedSoils",  "FurnitureData_beveragesShop",
                              "favorability_beveragesShop", "level_favorability_beveragesShop", "hasBoss",
                              "defeatBoss",       "UI_beveragesShop"};
}  // namespace

TEST(PersistenceFlow, DayEndWritesTheSaveAndContinueRestoresIt) {
  GameRun run("persistence");
  ASSERT_EQ(run.run(kNewGameScript, 80, {80}), 0);

  std::string file = flows::slurp(run.storage() / "save.ssave");
  ASSERT_GT(file.size(), 64u);
  EXPECT_EQ(std::memcmp(file.data(), "SSAVE\0" "1.4.0\0", 12), 0);
  EXPECT_EQ(file[12], 0);  // plain JSON
  for (int i = 13; i < 64; ++i) ASSERT_EQ(file[static_cast<std::size_t>(i)], 0) << i;
  fw::Value body = fw::files::parseJson(std::string_view(file).substr(64), "save");
  ASSERT_TRUE(body.isRecord());
  EXPECT_EQ(body.rec().size(), 25u);
  EXPECT_EQ(body.get("GameDays").real(), 2);
  ASSERT_TRUE(body.get("PlayerBackpack").isArray());
  EXPECT_EQ(body.get("PlayerBackpack").arr().size(), 18u);
  fw::Value first = run.dump(80);
  EXPECT_EQ(first.get("room").str(), "room_opening");

  // Continue on the title (the second button) loads the save and lands in the player's room.
  ASSERT_EQ(run.run("10 key press right\n12 key press right\n14 key press f\n", 80, {80}), 0);
  fw::Value second = run.dump(80);
  EXPECT_EQ(second.get("room").str(), "room_myroom");
  for (const char* key : kSaveDerived)
    EXPECT_TRUE(first.get("globals").get(key).deepEquals(second.get("globals").get(key))) << key;
  auto players = flows::instancesOf(second, "obj_player");
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].get("x").real(), 144);
  EXPECT_EQ(players[0].get("y").real(), 120);
}

TEST(PersistenceFlow, TheSameRunTwiceGivesTheSameDump) {
  GameRun a("determinism_a"), b("determinism_b");
  ASSERT_EQ(a.run(kNewGameScript, 60, {60}), 0);
  ASSERT_EQ(b.run(kNewGameScript, 60, {60}), 0);
  EXPECT_EQ(flows::slurp(a.dumpPath(60)), flows::slurp(b.dumpPath(60)));
}

TEST(PersistenceFlow, WithoutTheSwitchTheDayEndKeyDoesNothing) {
  GameRun run("no_shortcut");
  ASSERT_EQ(run.run("10 key press right\n12 key press f\nawait room room_opening\n+2 key press t\n", 60, {60}), 0);
  EXPECT_FALSE(std::filesystem::exists(run.storage() / "save.ssave"));
  EXPECT_EQ(run.dump(60).get("room").str(), "room_opening");
  EXPECT_EQ(run.dump(60).get("globals").get("GameDays").real(), 0);
}

// Continue with a save whose day count is text: the store refuses that member alone, the
// game goes on from day 0, and the day end keeps the file as it was before writing over it.
TEST(PersistenceFlow, ASaveWithAKeyOfTheWrongTypeIsKeptBeforeTheDayEndReplacesIt) {
  GameRun run("wrong_type");
  ASSERT_EQ(run.run(kNewGameScript, 80, {}), 0);
  std::string file = flows::slurp(run.storage() / "save.ssave");
  const auto at = file.find("\"GameDays\":2");
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 12, "\"GameDays\":\"2\"");
  std::ofstream(run.storage() / "save.ssave", std::ios::binary) << file;

  const std::string continueThenDayEnd =
      "10 key press right\n12 key press right\n14 key press f\n"
      "await room room_opening\n+1 set Shortcut true\n+1 key press t\n";
  ASSERT_EQ(run.run(continueThenDayEnd, 80, {80}), 0);
  EXPECT_EQ(flows::slurp(run.storage() / "save.ssave.bad-1"), file) << "the copy is the file as the player had it";
  fw::Value body = fw::files::parseJson(flows::slurp(run.storage() / "save.ssave").substr(64), "save");
  EXPECT_EQ(body.get("GameDays").real(), 1) << "the new save is the run's own";
}

// Continue with a save whose values have the right type but cannot be used as they are: the
// game mends them on loading (an unknown bullet becomes bullet_boba, a soil cell that is no
// cell a fresh one), and the day end keeps the file as it was before writing the mended one.
struct MendedSave {
  const char* name;
  const char* from;  // in the saved file
  const char* to;    // what the test writes instead
  const char* mended;  // in the day end's save
};
void PrintTo(const MendedSave& c, std::ostream* os) { *os << c.name; }

class MendedOnLoading : public testing::TestWithParam<MendedSave> {};

TEST_P(MendedOnLoading, TheFileIsKeptBeforeTheDayEndReplacesIt) {
  GameRun run(std::string("mended_") + GetParam().name);
  ASSERT_EQ(run.run(kNewGameScript, 80, {}), 0);
  std::string file = flows::slurp(run.storage() / "save.ssave");
  const auto at = file.find(GetParam().from);
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  file.replace(at, std::strlen(GetParam().from), GetParam().to);
  std::ofstream(run.storage() / "save.ssave", std::ios::binary) << file;

  const std::string continueThenDayEnd =
      "10 key press right\n12 key press right\n14 key press f\n"
      "await room room_myroom\n+1 set Shortcut true\n+1 key press t\n";
  ASSERT_EQ(run.run(continueThenDayEnd, 80, {}), 0);
  EXPECT_EQ(flows::slurp(run.storage() / "save.ssave.bad-1"), file) << "the copy is the file as the player had it";
  const std::string written = flows::slurp(run.storage() / "save.ssave");
  EXPECT_NE(written.find(GetParam().mended), std::string::npos) << written.substr(64, 400);
  EXPECT_EQ(written.find(GetParam().to), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, MendedOnLoading,
                         testing::Values(MendedSave{"UnknownBullet", "\"Bullet\":\"bullet_boba\"",
                                                    "\"Bullet\":\"bullet_nonsense\"", "\"Bullet\":\"bullet_boba\""},
                                         MendedSave{"SoilCell", "\"soil_0\":[[[1,-1,-1]", "\"soil_0\":[[[\"x\",-1,-1]",
                                                    "\"soil_0\":[[[1,-1,-1]"}));

// Play on the title starts a new game over the save of an earlier one: its first day end
// keeps that save aside before writing the new one.
TEST(PersistenceFlow, ANewGameKeepsTheEarlierRunsSaveAside) {
  GameRun run("new_game_over_save");
  ASSERT_EQ(run.run(kNewGameScript, 80, {}), 0);
  const std::string earlier = flows::slurp(run.storage() / "save.ssave");
  ASSERT_GT(earlier.size(), 64u);

  ASSERT_EQ(run.run(kNewGameScript, 80, {}), 0);
  EXPECT_EQ(flows::slurp(run.storage() / "save.ssave.previous-1"), earlier);
  EXPECT_GT(flows::slurp(run.storage() / "save.ssave").size(), 64u);
}

// A temporary file left by a run killed mid-save is gone once the game has started.
TEST(PersistenceFlow, TheGameClearsLeftOverTemporaryFilesAtStart) {
  GameRun run("stale_temporary");
  std::ofstream(run.storage() / "save.ssave.tmp-0123456789abcdef") << "half a save";
  std::ofstream(run.storage() / "notes.txt") << "the player's own";
  ASSERT_EQ(run.run("", 2, {}), 0);
  EXPECT_FALSE(std::filesystem::exists(run.storage() / "save.ssave.tmp-0123456789abcdef"));
  EXPECT_TRUE(std::filesystem::exists(run.storage() / "notes.txt"));
}
