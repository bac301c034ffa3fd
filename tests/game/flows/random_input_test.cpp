// The real game under seeded random input (random_input.hpp): keys, mouse, wheel, touch and
// pads through the title, its settings window, Play or Continue and every room, with the
// game's own ends restarting it. The run must not crash, report a sanitizer error or stall
// (frames keep coming), and every save and settings file it leaves must load.
//
// Environment (the defaults are CI's short run; scripts/random-input.sh runs long ones):
//   FW_RANDOM_INPUT_SEED     the script's and the game's seed (default 1)
//   FW_RANDOM_INPUT_FRAMES   frames to run (default 20000)
//   FW_RANDOM_INPUT_STALL    seconds without a new frame that count as a hang (default 120)
//   FW_RANDOM_INPUT_KEEP=1   keeps the run's folder (script, log, dumps) even when it passes
// The seed, the script and the game's log are printed or kept on failure, so a run replays
// exactly.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/paths.hpp"
#include "flow_fixture.hpp"
#include "game/core/persistence/config_file.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/modules.hpp"
#include "random_input.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == 0 && n >= 0 ? n : fallback;
}

std::string sourceDir() {
  const char* src = std::getenv("FW_SOURCE_DIR");
  return src ? src : ".";
}

// The rooms a run travels to: every room of the list but the title and the start-up room
// (both are reached through restarts and Play).
std::vector<std::string> worldRooms() {
  std::vector<std::string> rooms;
  const fw::Value list = fw::files::parseJson(flows::slurp(fs::path(sourceDir()) / "rooms" / "rooms.json"), "rooms");
  for (const fw::Value& r : list.get("rooms").arr())
    if (r.str() != "room_title" && r.str() != "room_parent") rooms.push_back(r.str());
  return rooms;
}

// What a sanitizer, the C++ runtime or a failed check writes when it stops a run.
std::string firstReport(const std::string& log) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "UndefinedBehaviorSanitizer", "terminate called", "Assertion", "Segmentation"}) {
    const std::size_t at = log.find(mark);
    if (at != std::string::npos) return log.substr(at > 200 ? at - 200 : 0, 3000);
  }
  return {};
}

struct Outcome {
  int exitCode = -1;
  bool hung = false;
  long lastFrame = 0;  // the last frame whose dump was written
};

// Runs the binary with the watchdog: a dump every `every` frames shows the frames advancing;
// none for `stallSeconds` is a hang, and the run is killed.
Outcome runWatched(const std::vector<std::string>& args, const fs::path& log, const flows::GameRun& run, long every,
                   long frames, long stallSeconds) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&io, 1, 2);
  pid_t pid = 0;
  Outcome o;
  const int spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (spawned != 0) return o;
  auto lastProgress = std::chrono::steady_clock::now();
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    while (o.lastFrame + every <= frames && fs::exists(run.dumpPath(o.lastFrame + every))) {
      o.lastFrame += every;
      lastProgress = std::chrono::steady_clock::now();
    }
    if (done == pid) {
      o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return o;
    }
    if (std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(stallSeconds)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      o.hung = true;
      return o;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

void randomRun(const std::string& os, long defaultFrames) {
  const long seed = envNumber("FW_RANDOM_INPUT_SEED", 1);
  const long frames = envNumber("FW_RANDOM_INPUT_FRAMES", defaultFrames);
  const long stall = envNumber("FW_RANDOM_INPUT_STALL", 120);
  constexpr long kEvery = 50;  // frames between dumps

  flows::GameRun run("random_input_" + os + "_" + std::to_string(seed));
  flows::RandomInputPlan plan;
  plan.seed = static_cast<std::uint64_t>(seed);
  plan.frames = frames;
  plan.rooms = worldRooms();
  plan.android = os == "android";
  const fs::path script = run.dir() / "script.txt";
  flows::RandomInputScript generator(plan);
  std::ofstream(script) << generator.build();

  std::vector<std::string> args = {FW_GAME_BINARY, "--no-draw", "--restart-on-end", "--fixed-step", "--quiet",
                                   "--seed", std::to_string(seed), "--frames", std::to_string(frames),
                                   "--storage", run.storage().string(), "--data", sourceDir(),
                                   "--input", script.string(), "--os", os};
  for (long f = kEvery; f <= frames; f += kEvery) {
    args.push_back("--dump");
    args.push_back(std::to_string(f) + ":" + run.dumpPath(f).string());
  }
  std::printf("random input on %s: seed %ld, %ld frames (replay: FW_RANDOM_INPUT_SEED=%ld FW_RANDOM_INPUT_FRAMES=%ld)\n",
              os.c_str(), seed, frames, seed, frames);
  std::fflush(stdout);

  const fs::path log = run.dir() / "game.log";
  const Outcome o = runWatched(args, log, run, kEvery, frames, stall);
  const std::string output = flows::slurp(log);
  const std::string where = "seed " + std::to_string(seed) + "; the script and the game's log are kept in " +
                            run.dir().string() + "\n";
  const std::string report = firstReport(output);
  EXPECT_FALSE(o.hung) << "no new frame for " << stall << " s after frame " << o.lastFrame << "; " << where;
  EXPECT_EQ(o.exitCode, 0) << where << report;
  EXPECT_TRUE(report.empty()) << where << report;
  EXPECT_EQ(o.lastFrame, frames - frames % kEvery) << "the run stopped early; " << where;

  // Every file it left loads, and none was kept aside as unreadable.
  fw::files::setStorageRoot(run.storage());
  if (fs::exists(run.storage() / "save.ssave")) {
    fw::game::installGameModules();  // the save's keys are the modules' rows
    fw::game::SaveFile save("save");
    EXPECT_TRUE(save.load()) << "the save does not load; " << where;
  }
  if (fs::exists(run.storage() / "config.ssave")) {
    fw::game::ConfigFile config;
    EXPECT_TRUE(config.load("config")) << "the settings file does not load; " << where;
  }
  // (Copies kept as ".previous-<n>" are Play over an earlier save; ".bad-<n>" would be a file
  // of the game's own making that it refused.)
  for (const auto& e : fs::directory_iterator(run.storage()))
    EXPECT_EQ(e.path().filename().string().find(".bad"), std::string::npos)
        << e.path() << " was kept aside as unreadable; " << where;

  // Where it went: every room, and the title's window (the settings; on Android the
  // privacy agreement).
  const char* window = plan.android ? "obj_popupNotification_PrivacyAgreement" : "obj_title_settings";
  std::set<std::string> rooms;
  bool windowSeen = false;
  for (long f = kEvery; f <= o.lastFrame; f += kEvery) {
    const fw::Value d = run.dump(f);
    rooms.insert(d.get("room").str());
    windowSeen = windowSeen || !flows::instancesOf(d, window).empty();
  }
  std::string seen;
  for (const std::string& r : rooms) seen += r + " ";
  std::printf("random input: rooms seen %s; %s %s\n", seen.c_str(), window, windowSeen ? "seen" : "not seen");
  // (Each room's stay outlasts the dumps' spacing, so a run past the first episode has a
  // dump in every room.)
  EXPECT_TRUE(windowSeen) << window << " never seen; " << where;
  EXPECT_TRUE(rooms.count("room_title")) << where;
  if (generator.firstEpisodeEnd() > 0) {
    // A cutscene room moves the player on by itself (its step's room change, or straight back
    // when nothing is loaded), often before the next dump.
    for (const std::string& r : plan.rooms)
      if (!r.ends_with("_cutScenes")) {
        EXPECT_TRUE(rooms.count(r)) << r << " never reached; " << where;
      }
  }
  if (!::testing::Test::HasFailure() && envNumber("FW_RANDOM_INPUT_KEEP", 0) != 1) fs::remove_all(run.dir());
}

}  // namespace

TEST(RandomInput, DesktopOutlastsSeededRandomInput) { randomRun("desktop", 20000); }
TEST(RandomInput, AndroidOutlastsSeededRandomInput) { randomRun("android", 9000); }
