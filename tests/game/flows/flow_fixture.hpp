#pragma once
// Runs the game binary headless with an input script and reads back its dumps. A run that
// takes no screenshot draws nothing (--no-draw: the same dumps, many times faster); one that
// takes a picture draws every frame.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/files/json.hpp"

namespace flows {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class GameRun {
 public:
  explicit GameRun(const std::string& name) : dir_(fs::temp_directory_path() / ("fw_flow_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "storage");
  }
  // A run's folder (dumps, screenshots, storage) goes with it when its test passed; a failed
  // test keeps it to look at. Long walks dump hundreds of frames, so kept folders would fill
  // the disk over repeated suite runs.
  ~GameRun() {
    std::error_code ec;
    if (::testing::Test::HasFailure() || std::getenv("FW_KEEP_FLOW_DIRS"))
      std::fprintf(stderr, "flow run kept in %s\n", dir_.string().c_str());
    else
      fs::remove_all(dir_, ec);
  }
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  const fs::path& dir() const { return dir_; }
  fs::path storage() const { return dir_ / "storage"; }

  // Runs `frames` frames with the script; dumps at the given frames. Answers the exit code.
  int run(const std::string& script, long frames, const std::vector<long>& dumpFrames,
          const std::vector<std::string>& extra = {}) {
    std::ofstream(dir_ / "script.txt") << script;
    bool draw = alwaysDraw;
    for (const std::string& e : extra) draw = draw || e.rfind("--screenshot", 0) == 0;
    std::string cmd = std::string(FW_GAME_BINARY) + (draw ? " --headless" : " --no-draw") +
                      " --fixed-step --quiet --seed 11 --frames " +
                      std::to_string(frames) + " --storage " + storage().string() + " --data " +
                      std::string(std::getenv("FW_SOURCE_DIR") ? std::getenv("FW_SOURCE_DIR") : ".") +
                      " --input " + (dir_ / "script.txt").string();
    for (long f : dumpFrames) cmd += " --dump " + std::to_string(f) + ":" + dumpPath(f).string();
    for (const std::string& e : extra) cmd += " " + e;
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Draws even when no screenshot is asked for (to compare with a run that does not).
  bool alwaysDraw = false;

  fs::path dumpPath(long frame) const { return dir_ / ("dump_" + std::to_string(frame) + ".json"); }
  fw::Value dump(long frame) const { return fw::files::parseJson(slurp(dumpPath(frame)), "dump"); }

 private:
  fs::path dir_;
};

// The source tree the game's data is read from.
inline fs::path sourceDir() { return std::getenv("FW_SOURCE_DIR") ? std::getenv("FW_SOURCE_DIR") : "."; }

// A data folder under `root` for --data: the game's assets and rooms as they are, its data
// files as they are but `replaced` (a file name under data/), which the caller writes into
// the returned folder's data/.
inline fs::path dataFolderWithout(const fs::path& root, const std::string& replaced) {
  const fs::path src = sourceDir(), out = root / "game";
  fs::create_directories(out / "data");
  fs::create_directory_symlink(fs::absolute(src / "assets"), out / "assets");
  fs::create_directory_symlink(fs::absolute(src / "rooms"), out / "rooms");
  for (const auto& f : fs::directory_iterator(src / "data"))
    if (f.path().filename() != replaced) fs::create_symlink(fs::absolute(f.path()), out / "data" / f.path().filename());
  return out;
}

// A dump's "byNameInEvents" list (what step and draw events looked up by name since the run
// began) as entry -> how often.
inline std::map<std::string, long> byNameInEvents(const fw::Value& dump) {
  std::map<std::string, long> out;
  for (const fw::Value& line : dump.get("byNameInEvents").arr()) {
    const std::string text = line.str();
    const auto at = text.rfind(" x");
    out[text.substr(0, at)] = std::stol(text.substr(at + 2));
  }
  return out;
}

// Entries of `late`'s list that grew since `early`'s, with both counts: empty when no step or
// draw event looked a name up between the two frames.
inline std::vector<std::string> byNameGrown(const fw::Value& early, const fw::Value& late) {
  const auto before = byNameInEvents(early);
  std::vector<std::string> out;
  for (const auto& [what, count] : byNameInEvents(late)) {
    const auto was = before.find(what);
    const long then = was == before.end() ? 0 : was->second;
    if (count != then) out.push_back(what + ": " + std::to_string(then) + " -> " + std::to_string(count));
  }
  return out;
}

// A new game played as a newcomer plays it up to the business region: the title's Play, the
// opening held away, the arrival's cutscenes, the first morning's guide, out of the house and
// along the neighbourhood's lower road. The next line of a script is its `await room
// room_businessRegion`; the player then stands at the region's west edge on the bottom road.
inline std::string firstDayToTheBusinessRegion() {
  auto repeat = [](const std::string& line, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += line;
    return r;
  };
  std::string s =
      // The title's Play; the opening held away; the train station's cutscene skipped.
      "10 key press right\n12 key press f\nawait room room_opening\n+10 key down f\n+200 key up f\n"
      "await room room_trainstation_cutScenes\n+5 key down f\n+200 key up f\n"
      // From the platform to the station's way out, up to the bus's door, and its cutscene.
      "await room room_trainstation\n+10 key down right\n+320 key up right\n"
      "await room room_busstation_cutScenes\n+10 key down right\n+130 key up right\n+1 key down up\n"
      "+30 key up up\n+60 key down f\n+200 key up f\n";
  for (const char* room : {"room_businessRegion_cutScenes", "room_beveragesShop_0_cutScenes",
                           "room_livingroom_1F_cutScenes", "room_livingroom_2F_cutScenes"})
    s += std::string("await room ") + room + "\n+5 key down f\n+200 key up f\n";
  s +=
      // The first morning: its guide read, then out of the room, down the stairs, out of the house.
      "await room room_myroom\n+60 key press f\n" + repeat("+30 key press f\n", 20) +
      "+90 key down left\n+200 key up left\n+1 key down right\n+18 key up right\n+1 key down up\n"
      "await room room_livingroom_2F\n+1 key up up\n+60 key down right\n+200 key up right\n+1 key down down\n"
      "await room room_livingroom_1F\n+1 key up down\n+60 key down right\n+320 key up right\n+1 key down left\n"
      "+52 key up left\n+1 key down down\n"
      // Down the neighbourhood's path and east along the lower road into the business region.
      "await room room_neighborhood\n+1 key up down\n+30 key down down\n+75 key up down\n+1 key down right\n"
      "+150 key up right\n";
  return s;
}

// A new game sent into the night at 26:00 on day 3, waiting for the dungeon.
inline constexpr const char* kToTheNight =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set GameDays 3\n+1 set GameTime 93600\n"
    "await room room_Dungeon\n";

// A prefab cell's object names an enemy or a boss.
inline bool namesEnemy(const fw::Value& v) {
  if (!v.isString()) return false;
  for (const char* p : {"obj_enemy", "obj_boss", "obj_boxingCat", "obj_stupidChameleon", "obj_shootingFrog",
                        "obj_garbageBin"})
    if (v.str().rfind(p, 0) == 0) return true;
  return false;
}

// A data folder beside the run whose room prefabs are the game's with every enemy taken out,
// and, in each start room, each of `placed` (cells east of the player's start, object) put on
// the player's row.
inline fs::path dataWithQuietNights(const fs::path& root, const std::vector<std::pair<int, std::string>>& placed) {
  const fs::path out = dataFolderWithout(root, "DungeonRoomData.json");
  fw::Value doc = fw::files::parseJson(slurp(sourceDir() / "data" / "DungeonRoomData.json"), "prefabs");
  for (auto& [type, pool] : doc.rec()) {
    if (type == "Date" || !pool.isRecord()) continue;
    for (auto& [name, grid] : pool.rec()) {
      if (!grid.isArray()) continue;
      int px = -1, py = -1;
      for (std::size_t x = 0; x < grid.arr().size(); ++x)
        for (std::size_t y = 0; y < grid.arr()[x].arr().size(); ++y) {
          fw::Value& cell = grid.arr()[x].arr()[y];
          if (namesEnemy(cell.arr().at(6))) cell.arr()[6] = fw::Value(0);
          if (cell.arr().at(6).isString() && cell.arr()[6].str() == "obj_playerCreater") px = int(x), py = int(y);
        }
      if (type != "start" || px < 0) continue;
      for (const auto& [dx, object] : placed)
        grid.arr().at(std::size_t(px + dx)).arr().at(std::size_t(py)).arr()[6] = fw::Value(object);
    }
  }
  std::ofstream(out / "data" / "DungeonRoomData.json") << fw::files::toJson(doc);
  return out;
}

// The instances of an object in a dump.
inline std::vector<fw::Value> instancesOf(const fw::Value& dump, const std::string& object) {
  std::vector<fw::Value> out;
  for (const fw::Value& i : dump.get("instances").arr())
    if (i.get("object").str() == object) out.push_back(i);
  return out;
}

// A suite whose tests all read one run of the game, made once before its first test (a run
// takes seconds; the tests only look at its dumps). `Suite` is the fixture itself, so that
// each suite keeps a run of its own.
template <typename Suite>
class SharedRun : public ::testing::Test {
 protected:
  // From the suite's SetUpTestSuite: `script` for `frames` frames, dumped at `dumps`.
  static void startRun(const std::string& name, const std::string& script, long frames, std::vector<long> dumps) {
    run_ = new GameRun(name);
    frames_ = std::move(dumps);
    ASSERT_EQ(run_->run(script, frames, frames_), 0);
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static fw::Value dump(long f) { return run_->dump(f); }
  // The first dumped frame from `from` on whose dump passes `test`.
  template <typename Test>
  static std::optional<long> firstFrame(Test test, long from = 0) {
    for (long f : frames_)
      if (f >= from && test(dump(f))) return f;
    return std::nullopt;
  }
  static inline GameRun* run_ = nullptr;
  static inline std::vector<long> frames_;
};

}  // namespace flows
