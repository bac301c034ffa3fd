// A run killed (SIGKILL: no handler, no flush, no clean-up) while it saves must leave a
// save that loads and is wholly the one before the save or wholly the one after.
//
// A child process saves one document in a loop, each save a new generation in which every
// member carries the generation number, and reports each finished save through a pipe.
// The test kills it after a random delay, then checks the file as the game would find it
// at its next start. Delays come from a seeded generator (FW_KILL_SEED replays a failing
// run's delays; FW_KILL_ROUNDS runs more rounds); the seed is printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/files/file_io.hpp"
#include "engine/files/paths.hpp"
#include "engine/savestore/save_document.hpp"
#include "tests/engine/files/temp_dir.hpp"

namespace fw {
namespace {

using Type = SaveDocument::Type;

// Big enough that a write takes a while (so kills land inside it), small enough that 60
// rounds stay within a couple of seconds.
constexpr int kFillerCells = 12000;

SaveDocument generationDoc() {
  SaveDocument d("kill");
  d.declare("Generation", Type::Number, 0);
  d.declare("Filler", Type::Array, Value::array());
  d.declare("Label", Type::Text, "");
  d.declare("Last", Type::Number, 0);  // written after the filler, so a torn file shows
  return d;
}

void fillGeneration(SaveDocument& d, double g) {
  Array filler(kFillerCells, Value(g));
  d.set("Generation", g).set("Filler", Value::arrayOf(std::move(filler)));
  d.set("Label", "generation " + std::to_string(static_cast<long>(g))).set("Last", g);
}

// The generation the loaded document holds, or a description of what is wrong with it.
std::string checkWhole(const SaveDocument& d, double& generation) {
  generation = d.get("Generation").real();
  const Value filler = d.get("Filler");
  if (filler.arr().size() != static_cast<std::size_t>(kFillerCells))
    return "filler of " + std::to_string(filler.arr().size()) + " cells";
  for (const Value& v : filler.arr())
    if (v.real() != generation) return "filler cell of generation " + std::to_string(v.real());
  if (d.get("Last").real() != generation) return "last member of another generation";
  if (d.get("Label").str() != "generation " + std::to_string(static_cast<long>(generation))) return "label differs";
  return {};
}

// The child's whole life: load, then save new generations until killed. Never returns.
[[noreturn]] void saveForever(int reportFd) {
  log::setQuiet(true);
  SaveDocument d = generationDoc();
  if (!d.load()) ::_exit(2);
  double g = d.get("Generation").real();
  for (;;) {
    fillGeneration(d, ++g);
    if (!d.save()) ::_exit(3);
    const long done = static_cast<long>(g);
    if (::write(reportFd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) ::_exit(4);
  }
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(KillDuringSave, TheSaveIsAlwaysTheOldOrTheNewOneNeverAMix) {
  const unsigned seed = static_cast<unsigned>(envNumber("FW_KILL_SEED", 20261227));
  const long rounds = std::max(50L, envNumber("FW_KILL_ROUNDS", 60));
  std::cout << "kill during save: seed " << seed << " (FW_KILL_SEED), " << rounds << " rounds\n";
  testutil::TempRoots roots;

  // Generation 0, and the time one save takes here: the delays span a few saves so that
  // kills land before, inside and after the writes.
  SaveDocument first = generationDoc();
  fillGeneration(first, 0);
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(first.save());
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  const long spanUs = std::max<long>(2000, 3 * oneSave.count());

  std::mt19937 rng(seed);
  std::uniform_int_distribution<long> delayUs(0, spanUs);
  long confirmed = 0;  // the last generation a child reported finished
  int leftTemporaries = 0, caughtAfterRename = 0;
  for (long round = 0; round < rounds; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const long delay = delayUs(rng);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForever(pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, exit " << WEXITSTATUS(status);

    long done = 0;
    while (::read(pipeFds[0], &done, sizeof done) == static_cast<ssize_t>(sizeof done)) confirmed = done;
    ::close(pipeFds[0]);

    // What the next start does: clear left-over temporary files, then load.
    log::LogCapture cap;
    files::prepareStorageRoot();
    if (cap.contains("removed a temporary file")) ++leftTemporaries;
    SaveDocument back = generationDoc();
    ASSERT_TRUE(back.load()) << joined(cap.lines());
    EXPECT_EQ(cap.count("error"), 0) << joined(cap.lines());
    EXPECT_TRUE(back.refusedKeys().empty());
    double generation = -1;
    const std::string wrong = checkWhole(back, generation);
    ASSERT_EQ(wrong, "") << "a mixed file: " << wrong;
    // The save being written when the kill came may have been renamed into place before
    // its report went out: one past the last report, never more, never older.
    ASSERT_GE(generation, confirmed);
    ASSERT_LE(generation, confirmed + 1);
    if (generation == confirmed + 1) ++caughtAfterRename;
    confirmed = static_cast<long>(generation);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(roots.storage.path()), {}), 1)
        << "only the save remains";
  }
  std::cout << "kill during save: " << rounds << " kills over 0.." << spanUs << " us, " << confirmed
            << " saves finished; " << leftTemporaries << " kills left a temporary file, " << caughtAfterRename
            << " came between a rename and its report\n";
}

}  // namespace
}  // namespace fw
