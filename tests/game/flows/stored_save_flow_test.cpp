// A save file as the game wrote it before its saved values were described by tables
// (data/save_day4.ssave: a run that set day 3, 1234 money, 7 souls, the sago bullet, 40
// favour at level 2, the boss flag and ingredient reward 0, then ended the day). Continue
// must load it and play on: the loaded run state is the file's, and the next day end writes
// the same document back with the day counted on.
#include "flow_fixture.hpp"

#include <filesystem>
#include <string>

using flows::GameRun;

namespace {

fw::Value body(const std::string& file) {
  return fw::files::parseJson(std::string_view(file).substr(64), "save");
}

std::string fixture() {
  const char* src = std::getenv("FW_SOURCE_DIR");
  return flows::slurp(std::filesystem::path(src ? src : ".") / "tests/game/flows/data/save_day4.ssave");
}

}  // namespace

TEST(StoredSaveFlow, ASaveWrittenByAnEarlierBuildLoadsAndContinues) {
  const std::string stored = fixture();
  ASSERT_GT(stored.size(), 64u);
  const fw::Value before = body(stored);
  ASSERT_TRUE(before.isRecord());
  ASSERT_EQ(before.rec().size(), 25u);

  GameRun run("stored_save");
  std::filesystem::create_directories(run.storage());
  std::ofstream(run.storage() / "save.ssave", std::ios::binary) << stored;

  // Continue (the second button); the second run also ends that day with the developer key.
  const std::string cont = "10 key press right\n12 key press right\n14 key press f\n";
  ASSERT_EQ(run.run(cont, 80, {80}), 0);
  const fw::Value loaded = run.dump(80).get("globals");
  EXPECT_EQ(run.dump(80).get("room").str(), "room_myroom");
  EXPECT_EQ(loaded.get("GameDays").real(), 4);
  EXPECT_EQ(loaded.get("money").real(), 1234);
  EXPECT_EQ(loaded.get("souls").real(), 7);
  EXPECT_EQ(loaded.get("Bullet").str(), "bullet_sago");
  EXPECT_EQ(loaded.get("favorability_beveragesShop").real(), 40);
  EXPECT_EQ(loaded.get("level_favorability_beveragesShop").real(), 2);
  EXPECT_EQ(loaded.get("hasBoss").real(), 1);
  EXPECT_EQ(loaded.get("addIngIndex").real(), 0);
  ASSERT_TRUE(loaded.get("PlayerBackpack").isArray());
  EXPECT_EQ(loaded.get("PlayerBackpack").arr().size(), 18u);

  EXPECT_EQ(flows::slurp(run.storage() / "save.ssave"), stored) << "loading alone writes nothing";

  ASSERT_EQ(run.run(cont + "await room room_myroom\n+5 set Shortcut true\n+1 key press t\n", 120, {}), 0);
  const std::string written = flows::slurp(run.storage() / "save.ssave");
  ASSERT_GT(written.size(), 64u);
  EXPECT_EQ(written.substr(0, 64), stored.substr(0, 64)) << "the header is unchanged";
  const fw::Value after = body(written);
  ASSERT_TRUE(after.isRecord());
  ASSERT_EQ(after.rec().size(), before.rec().size());
  auto b = before.rec().begin();
  for (const auto& [key, value] : after.rec()) {
    EXPECT_EQ(key, b->first) << "the keys keep their order";
    if (key == "GameDays") {
      EXPECT_EQ(value.real(), 5) << "the day is counted on";
    } else if (key == "subQuestNode") {
      // The file came before the game had quests: each quest starts at its initial node, and
      // the night-office quest's counter with it.
      EXPECT_TRUE(b->second.rec().empty());
      EXPECT_EQ(value.get("20").str(), "0");
      EXPECT_EQ(value.get("10").real(), -1);
    } else if (key == "questCounter") {
      EXPECT_TRUE(value.get("dungeonTask0").deepEquals(fw::Value::array({1, 0}))) << value.debugString();
    } else {
      EXPECT_TRUE(value.deepEquals(b->second)) << key << ": " << value.debugString();
    }
    ++b;
  }
}
