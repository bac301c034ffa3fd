// The quests through a whole game: a new game ended with the day-end key saves every loaded
// quest's node, and Continue brings each quest back at the node it was saved at.
#include "flow_fixture.hpp"

#include <set>
#include <string>

using flows::GameRun;

namespace {

const char* kNewGameScript =
    "10 key press right\n"
    "12 key press f\n"
    "await room room_opening\n"
    "+1 set GameDays 1\n"
    "+1 set Shortcut true\n"
    "+1 key press t\n";

const char* kContinueScript = "10 key press right\n12 key press right\n14 key press f\n";

// The ids of the quests the shipped task folder lists.
std::set<std::string> shippedQuestIds() {
  const std::filesystem::path dir = std::filesystem::path(std::getenv("FW_SOURCE_DIR")) / "data/task";
  std::set<std::string> ids;
  const fw::Value index = fw::files::parseJson(flows::slurp(dir / "index.txt"), "index");
  for (const fw::Value& name : index.get("taskFiles").arr())
    ids.insert(fw::files::parseJson(flows::slurp(dir / name.str()), "task").get("id").str());
  return ids;
}

std::set<std::string> keysOf(const fw::Value& rec) {
  std::set<std::string> out;
  for (const auto& [k, v] : rec.rec()) out.insert(k);
  return out;
}

// quest id -> its node as the save writes it (a text node id, else -2 or -1).
std::map<std::string, std::string> nodesIn(const fw::Value& dump) {
  std::map<std::string, std::string> out;
  const fw::Value g = dump.get("globals");
  for (const auto& [id, q] : g.get("allQuestMap").rec()) {
    const fw::Value task = q.get("currentTask");
    out[id] = task.isRecord() ? task.get("id").str() : (g.get("completedQuestMap").rec().has(id) ? "-2" : "-1");
  }
  return out;
}

std::map<std::string, std::string> nodesIn(const fw::Value& progress, bool) {
  std::map<std::string, std::string> out;
  for (const auto& [id, v] : progress.rec()) out[id] = v.isString() ? v.str() : std::to_string(static_cast<int>(v.real()));
  return out;
}

TEST(QuestFlow, TheDayEndSavesEveryQuestsNodeAndContinueRestoresThem) {
  GameRun run("quests");
  ASSERT_EQ(run.run(kNewGameScript, 80, {80}), 0);
  const std::string file = flows::slurp(run.storage() / "save.ssave");
  ASSERT_GT(file.size(), 64u);
  const fw::Value progress = fw::files::parseJson(std::string_view(file).substr(64), "save").get("subQuestNode");
  ASSERT_TRUE(progress.isRecord());
  const std::set<std::string> shipped = shippedQuestIds();
  ASSERT_FALSE(shipped.empty());
  EXPECT_EQ(keysOf(progress), shipped) << "every loaded quest has its entry";
  EXPECT_EQ(keysOf(run.dump(80).get("globals").get("allQuestMap")), shipped);
  const auto saved = nodesIn(progress, true);
  EXPECT_EQ(saved.at("10"), "-1") << "the errand waits for the manager's dialogue";
  EXPECT_EQ(saved.at("20"), "0");

  // Continue: the frames after the quest host is made, before the first wipe has ended (which
  // the first day's line listens for), show every quest where the save left it.
  std::vector<long> frames;
  for (long f = 20; f <= 70; ++f) frames.push_back(f);
  ASSERT_EQ(run.run(kContinueScript, 70, frames), 0);
  bool seen = false;
  for (long f : frames) {
    const fw::Value d = run.dump(f);
    if (d.get("room").str() != "room_myroom") continue;
    EXPECT_EQ(nodesIn(d), saved) << "frame " << f;
    EXPECT_TRUE(d.get("globals").get("questCounter").deepEquals(
        fw::files::parseJson(std::string_view(file).substr(64), "save").get("questCounter")));
    seen = true;
    break;
  }
  EXPECT_TRUE(seen) << "Continue reached the player's room";
}

}  // namespace
