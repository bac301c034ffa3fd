// The player hears of a save the game cannot use: Continue with a file it refuses shows a
// message on the title naming where the file was kept, then a new game's opening; a day-end
// save that cannot be written shows a message and the run goes on.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "flow_fixture.hpp"

using flows::GameRun;
namespace fs = std::filesystem;

namespace {

std::size_t countOf(const fw::Value& dump, const char* object) { return flows::instancesOf(dump, object).size(); }

// A save file of the store's format whose body names a key the game does not declare.
std::string saveWithAnExtraKey() {
  std::string file(64, '\0');
  file.replace(0, 6, std::string("SSAVE\0", 6));
  file.replace(6, 6, std::string("1.4.0\0", 6));
  return file + R"({"GameDays":3,"Money":900,"NotAGameKey":true})";
}

const char* kContinue = "10 key press right\n12 key press right\n14 key press f\n";

}  // namespace

TEST(SaveMessageFlow, ARefusedSaveIsNamedOnTheTitleThenTheOpeningBegins) {
  GameRun run("save_unreadable");
  const std::string stored = saveWithAnExtraKey();
  std::ofstream(run.storage() / "save.ssave", std::ios::binary) << stored;
  const auto png = run.dir() / "unreadable.png";
  // The message has risen by frame 60; F presses its button, and 20 frames later it sinks.
  const std::string script = std::string(kContinue) + "60 key press f\n";
  ASSERT_EQ(run.run(script, 200, {40, 60, 200}, {"--screenshot 59:" + png.string()}), 0);

  const fw::Value shown = run.dump(40);
  EXPECT_EQ(shown.get("room").str(), "room_title");
  auto popups = flows::instancesOf(shown, "obj_popupNotification");
  ASSERT_EQ(popups.size(), 1u) << "the message opens on the title";
  EXPECT_EQ(popups[0].get("state").str(), "activation");
  EXPECT_EQ(countOf(shown, "obj_transition"), 0u) << "nothing starts before the message is read";
  EXPECT_EQ(flows::slurp(run.storage() / "save.ssave.bad-1"), stored) << "the named copy is the file as it was";
  EXPECT_EQ(flows::slurp(run.storage() / "save.ssave"), stored) << "and the file itself is untouched";

  const fw::Value after = run.dump(200);
  EXPECT_EQ(after.get("room").str(), "room_opening") << "a new game";
  EXPECT_EQ(after.get("globals").get("GameDays").real(), 0);
  EXPECT_EQ(countOf(after, "obj_popupNotification"), 0u);
  EXPECT_TRUE(fs::exists(png));
}

TEST(SaveMessageFlow, TheSameRefusedSaveContinuedAgainIsNotKeptTwice) {
  GameRun run("save_unreadable_twice");
  std::ofstream(run.storage() / "save.ssave", std::ios::binary) << saveWithAnExtraKey();
  ASSERT_EQ(run.run(kContinue, 40, {40}), 0);
  ASSERT_EQ(run.run(kContinue, 40, {40}), 0);
  EXPECT_EQ(countOf(run.dump(40), "obj_popupNotification"), 1u);
  EXPECT_TRUE(fs::exists(run.storage() / "save.ssave.bad-1"));
  EXPECT_FALSE(fs::exists(run.storage() / "save.ssave.bad-2"));
}

namespace {

// Makes a folder unwritable even for root (which ignores the mode bits): the immutable
// attribute where the file system has it. Undone on destruction.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(fs::path dir) : dir_(std::move(dir)) {
    ::chmod(dir_.c_str(), 0555);
    if (writable()) immutable_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  ~ReadOnlyFolder() {
    if (immutable_) (void)std::system(("chattr -i '" + dir_.string() + "'").c_str());
    ::chmod(dir_.c_str(), 0755);
  }
  bool writable() const {
    const fs::path probe = dir_ / ".probe";
    std::ofstream out(probe);
    const bool ok = static_cast<bool>(out << "x");
    out.close();
    std::error_code ec;
    fs::remove(probe, ec);
    return ok && !ec;
  }

 private:
  fs::path dir_;
  bool immutable_ = false;
};

const char* kDayEndInTheOpening =
    "10 key press right\n12 key press f\nawait room room_opening\n+1 set Shortcut true\n+1 key press t\n";

}  // namespace

TEST(SaveMessageFlow, ADayEndSaveIntoAReadOnlyFolderShowsTheMessage) {
  GameRun run("save_failed_read_only");
  ReadOnlyFolder lock(run.storage());
  if (lock.writable()) GTEST_SKIP() << "this machine cannot make a folder read-only";
  const auto png = run.dir() / "failed.png";
  ASSERT_EQ(run.run(kDayEndInTheOpening, 140, {140}, {"--screenshot 139:" + png.string()}), 0);
  const fw::Value d = run.dump(140);
  EXPECT_EQ(countOf(d, "obj_popupNotification"), 1u);
  EXPECT_EQ(d.get("globals").get("GameDays").real(), 1) << "the day ended all the same";
  EXPECT_TRUE(d.get("globals").get("gamePause").truthy()) << "the message holds the game";
  EXPECT_FALSE(fs::exists(run.storage() / "save.ssave"));
}

TEST(SaveMessageFlow, AFolderWhereTheSaveGoesShowsTheMessageAndTheRunGoesOn) {
  GameRun run("save_failed_folder");
  fs::create_directories(run.storage() / "save.ssave");
  // The message, then Escape closes it and the run goes on unpaused.
  const std::string script = std::string(kDayEndInTheOpening) + "+40 key press escape\n";
  ASSERT_EQ(run.run(script, 140, {100, 140}), 0);
  EXPECT_EQ(countOf(run.dump(100), "obj_popupNotification"), 1u);
  const fw::Value after = run.dump(140);
  EXPECT_EQ(countOf(after, "obj_popupNotification"), 0u);
  EXPECT_FALSE(after.get("globals").get("gamePause").truthy());
  EXPECT_TRUE(fs::is_directory(run.storage() / "save.ssave")) << "nothing removed";
}
