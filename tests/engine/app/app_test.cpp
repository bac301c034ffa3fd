/*
 * Runs a tiny game through the application's headless loop and judges it by its exit code, the
 * JSON dumps it leaves and the calls its platform receives. Input scripts set globals by name; the
 * registry binds those names to the test game's members, and the door and quitter objects read the
 * same members through static pointers on each step. The tests that run the game write into a
 * temporary folder named after the process id, so that test processes running side by side do not
 * share files. The last test parses options alone, without running a game.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.hpp"
#include "engine/app/options.hpp"
#include "engine/core/random.hpp"
#include "engine/state/state_machine.hpp"

namespace {

// A wanderer: walks in random steps, switching between two states.
class obj_wanderer : public fw::Instance {
  FW_OBJECT(obj_wanderer, Instance)
 public:
  // The state callbacks capture this, so a wanderer must stay at the address where it was
  // constructed.
  fw::StateMachine sm;
  obj_wanderer() {
    sm.add("walk", {}, [this] {
      // Steps draw from the shared generator, so a seeded run repeats only while the number and
      // order of the draws stay the same: x before y, one wanderer after another.
      x += static_cast<double>(fw::rng().irandom_range(-2, 2));
      y += static_cast<double>(fw::rng().irandom_range(-2, 2));
      if (sm.stepsInState() > 30) sm.change("rest");
    });
    sm.add("rest", {}, [this] {
      if (sm.stepsInState() > 10) sm.change("walk");
    });
  }
  // The constructor only registers the states; the walk begins here, before the first step needs a
  // current state.
  void create() override { sm.change("walk"); }
  void step() override { sm.step(); }
  const fw::StateMachine* stateMachine() const override { return &sm; }
};

// Goes to the second room when the global "go" is set.
class obj_door : public fw::Instance {
  FW_OBJECT(obj_door, Instance)
 public:
  // Set by TestGame::init to that game's own flag and read without a null check, so init must come
  // before any step. Being static, it follows the latest game initialised; the tests run their
  // games one after another.
  static inline bool* go = nullptr;
  void step() override {
    // Both rooms hold a door and "go" stays true after the change, so without the room check the
    // second room's door would ask for the change again on every step.
    if (*go && runtime().room() == 0) runtime().room_goto(1);
  }
};

// Ends the game when the global "quit" is set, as a Quit button does.
class obj_quitter : public fw::Instance {
  FW_OBJECT(obj_quitter, Instance)
 public:
  static inline bool* quit = nullptr;
  void step() override {
    if (*quit) runtime().game_end();
  }
};

class TestGame : public fw::app::Game {
 public:
  bool go = false, quit = false;
  double counter = 0;
  int restarts = 0;
  fw::VarRegistry reg;
  // The flags outlive the rooms, so they are cleared here: with quit still true, the quitter in
  // the restarted room would end the game at its first step. The counter is left as it was.
  void onRestart() override {
    ++restarts;
    go = quit = false;
  }
  bool init(fw::app::App& app) override {
    fw::objects().add<obj_quitter>();
    obj_quitter::quit = &quit;
    fw::objects().add<obj_wanderer>();
    fw::objects().add<obj_door>();
    obj_door::go = &go;
    reg.clear();
    // The registry is given the members' addresses, so the game object must outlive the run that
    // uses it.
    reg.bind("go", &go);
    reg.bind("counter", &counter);
    reg.bind("quit", &quit);
    // The order matters: the door treats room_test as index 0 and goes to index 1, room_next. The
    // rooms have the same five instances, wanderers first, which the checks on the dumps rely on.
    for (const char* name : {"room_test", "room_next"}) {
      fw::RoomDef d;
      d.name = name;
      fw::LayerDef l;
      l.name = "Instances";
      d.layers.push_back(l);
      for (int i = 0; i < 3; ++i) d.instances.push_back({"obj_wanderer", "Instances", 100.0 + i * 10, 80.0, {}});
      d.instances.push_back({"obj_door", "Instances", 0, 0, {}});
      d.instances.push_back({"obj_quitter", "Instances", 0, 0, {}});
      app.runtime().addRoom(d);
    }
    return true;
  }
  fw::VarRegistry& globals() override { return reg; }
};

// A file that cannot be opened reads as an empty string, so callers that compare two results must
// first check that there is something to compare.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string runOnce(const std::filesystem::path& dir, const std::string& tag) {
  std::filesystem::create_directories(dir);
  auto script = dir / "script.txt";
  // The stream is a temporary, closed at the end of the statement, so the whole script is on disk
  // before the run reads it.
  std::ofstream(script) << "# go to the next room at frame 100, then count\n"
                           "100 set go true\n"
                           "await room room_next\n"
                           "+5 set counter 42\n";
  auto dump = dir / (tag + ".json");
  // These strings are named variables because argv below keeps only their c_str() pointers, which
  // must stay valid during the run.
  std::string s = script.string(), d = "600:" + dump.string(), mid = "100:" + (dir / (tag + "_100.json")).string();
  const char* argv[] = {"fizzlewick", "--headless", "--fixed-step", "--seed", "7", "--frames", "600",
                        "--input",    s.c_str(),    "--dump",       d.c_str(), "--dump", mid.c_str(), "--quiet"};
  TestGame game;
  fw::app::App app;
  EXPECT_EQ(app.run(14, argv, game), 0);
  return slurp(dump);
}

}  // namespace

TEST(HeadlessRun, SameSeedAndScriptGiveTheSameDump) {
  auto dir = std::filesystem::temp_directory_path() / ("fw_app_test_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string a = runOnce(dir, "a");
  std::string b = runOnce(dir, "b");
  // Two dumps that were never written would both read as empty and compare equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);

  auto doc = nlohmann::json::parse(a);
  EXPECT_EQ(doc["frame"], 600);
  EXPECT_EQ(doc["room"], "room_next");
  EXPECT_EQ(doc["globals"]["go"], true);
  EXPECT_EQ(doc["globals"]["counter"], 42);
  ASSERT_EQ(doc["instances"].size(), 5u);
  EXPECT_EQ(doc["instances"][0]["object"], "obj_wanderer");
  EXPECT_TRUE(doc["instances"][0]["state"] == "walk" || doc["instances"][0]["state"] == "rest");
  // The dump of frame 100 (the frame that asks for the change) is taken before that frame's room change takes effect.
  auto mid = nlohmann::json::parse(slurp(dir / "a_100.json"));
  EXPECT_EQ(mid["room"], "room_test");
  std::filesystem::remove_all(dir);
}

namespace {
// Runs the test game headless for `frames` frames with a script; answers the exit code.
int runScript(const std::filesystem::path& dir, const std::string& script, long frames,
              std::vector<std::string> extra, TestGame& game) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  std::vector<std::string> args = {"fizzlewick", "--headless", "--fixed-step", "--quiet", "--seed", "7", "--frames",
                                   std::to_string(frames), "--input", (dir / "script.txt").string()};
  // The argument list must be complete before the pointers are taken: a vector that grows moves
  // its strings, which can leave earlier c_str() pointers dangling.
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  fw::app::App app;
  return app.run(static_cast<int>(argv.size()), argv.data(), game);
}
}  // namespace

TEST(HeadlessRun, TheEndOfTheGameStopsTheRunOrWithRestartOnEndStartsItAgain) {
  auto dir = std::filesystem::temp_directory_path() / ("fw_app_end_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string script = "20 room room_next\n50 set quit true\n";
  const std::string last = "200:" + (dir / "last.json").string(), mid = "30:" + (dir / "mid.json").string();

  TestGame stops;
  EXPECT_EQ(runScript(dir, script, 200, {"--dump", last, "--dump", mid}, stops), 0);
  EXPECT_EQ(nlohmann::json::parse(slurp(dir / "mid.json"))["room"], "room_next");  // the script's room change
  EXPECT_FALSE(std::filesystem::exists(dir / "last.json"));                          // ended at frame 50
  EXPECT_EQ(stops.restarts, 0);

  TestGame goesOn;
  EXPECT_EQ(runScript(dir, script, 200, {"--restart-on-end", "--dump", last}, goesOn), 0);
  // The frame count runs on across the restart, so the dump at frame 200 is still reached. A
  // script replayed from its start would quit again after about 50 more frames, so a count of one
  // also shows that its lines run once.
  EXPECT_EQ(goesOn.restarts, 1);
  auto doc = nlohmann::json::parse(slurp(dir / "last.json"));
  EXPECT_EQ(doc["room"], "room_test");  // the first room again
  EXPECT_EQ(doc["globals"]["quit"], false);
  EXPECT_EQ(doc["instances"].size(), 5u);
  std::filesystem::remove_all(dir);
}

TEST(HeadlessRun, ADumpThatCannotBeWrittenFailsTheRun) {
  auto dir = std::filesystem::temp_directory_path() / ("fw_app_dumpfail_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  TestGame game;
  // runScript creates only dir, so the folder inside it stays missing and the dump cannot be
  // opened. Frame 5 lies within the 10 frames run, so the write is attempted.
  const std::string nowhere = "5:" + (dir / "no_such_folder" / "d.json").string();
  EXPECT_EQ(runScript(dir, "", 10, {"--dump", nowhere}, game), 1);
  std::filesystem::remove_all(dir);
}

namespace {
// Counts the frames it presents and notes how many it had presented when asked to finish.
class FinishWatch : public fw::app::Platform {
 public:
  int presented = 0;
  std::vector<int> finishedAfter;
  void present() override { ++presented; }
  void finish() override { finishedAfter.push_back(presented); }
};
}  // namespace

// FW_FIRST_FRAME_CLOCK: once the first frame is presented and wholly drawn, the run writes the
// monotonic clock's reading there, once, and goes on; without it nothing waits or is written.
TEST(HeadlessRun, TheFirstFrameClockIsWrittenOnceAfterTheFirstFrameIsDrawn) {
  auto dir = std::filesystem::temp_directory_path() / ("fw_app_clock_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path clockFile = dir / "first_frame";
  const char* argv[] = {"fizzlewick", "--headless", "--fixed-step", "--quiet", "--frames", "10"};
  // Must use the same clock and unit as the file, nanoseconds of the monotonic clock, or the
  // readings could not be compared.
  const auto stamp = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };

  ::setenv("FW_FIRST_FRAME_CLOCK", clockFile.c_str(), 1);
  const long long before = stamp();
  TestGame game;
  FinishWatch platform;
  fw::app::App app;
  EXPECT_EQ(app.run(6, argv, game, &platform), 0);
  const long long after = stamp();
  ::unsetenv("FW_FIRST_FRAME_CLOCK");
  EXPECT_EQ(platform.presented, 10);
  // One entry means a single call to finish, and its value 1 means that it came after the first
  // present and before the second.
  EXPECT_EQ(platform.finishedAfter, std::vector<int>{1});
  // If the file is missing the read leaves this at 0, and the comparison with the earlier reading
  // fails.
  long long at = 0;
  std::ifstream(clockFile) >> at;
  EXPECT_GT(at, before);
  EXPECT_LT(at, after);

  // The first run's file has to go, or the check below could not tell whether the second run wrote
  // one.
  std::filesystem::remove(clockFile);
  TestGame plain;
  FinishWatch quiet;
  fw::app::App again;
  EXPECT_EQ(again.run(6, argv, plain, &quiet), 0);
  EXPECT_TRUE(quiet.finishedAfter.empty());
  EXPECT_FALSE(std::filesystem::exists(clockFile));
  std::filesystem::remove_all(dir);
}

TEST(Options, ParseAndRefuse) {
  fw::app::Options o;
  std::string err;
  const char* good[] = {"x", "--headless", "--display", "1366x768", "--os", "android", "--screenshot", "60:a.png",
                        "--dump", "3:b.json", "--dump", "4:c.json", "--storage", "/tmp/s"};
  ASSERT_TRUE(fw::app::parseOptions(14, good, o, &err)) << err;
  EXPECT_EQ(o.displayW, 1366);
  EXPECT_EQ(o.os, "android");
  EXPECT_EQ(o.dumps.size(), 2u);
  EXPECT_EQ(o.screenshots[0].frame, 60);
  EXPECT_FALSE(o.noDraw);
  fw::app::Options nd;
  const char* noDraw[] = {"x", "--no-draw", "--restart-on-end", "--dump", "3:b.json"};
  ASSERT_TRUE(fw::app::parseOptions(5, noDraw, nd, &err)) << err;
  // Only --no-draw is given here, so headless must follow from it.
  EXPECT_TRUE(nd.noDraw && nd.headless && nd.restartOnEnd);
  // The last two entries are the same conflict in both orders: a screenshot needs drawing,
  // whichever option comes first.
  const std::vector<std::vector<const char*>> bad = {
      {"x", "--frames"}, {"x", "--frames", "-3"}, {"x", "--display", "1366"}, {"x", "--os", "ios"},
      {"x", "--dump", "abc"}, {"x", "--dump", "5:"}, {"x", "--bogus"},
      {"x", "--no-draw", "--screenshot", "5:a.png"}, {"x", "--screenshot", "5:a.png", "--no-draw"}};
  for (const auto& args : bad) {
    // Fresh options for each case, so that values left by one refused line cannot affect the next.
    fw::app::Options p;
    EXPECT_FALSE(fw::app::parseOptions(static_cast<int>(args.size()), args.data(), p, &err)) << args[1];
  }
}
