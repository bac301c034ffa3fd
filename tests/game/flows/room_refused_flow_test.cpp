// A room whose map cannot be read (here: tile layers stating 5,000,000 cells, over a room's
// budget) is never entered: Play on the title leads through the run's first room into the
// opening, whose map is refused; a message says why, and as the run's first room is nothing
// to stay in, closing it goes back to the title. Nothing is allocated for the map, nothing
// crashes.
#include "flow_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using flows::GameRun;

namespace {

// The game's data, assets and rooms as they are, but the opening's map replaced.
fs::path dataWithRoomReplaced(const fs::path& root, const std::string& room, const std::string& text) {
  const fs::path src = flows::sourceDir(), out = root / "game";
  fs::create_directories(out / "rooms");
  fs::create_directory_symlink(fs::absolute(src / "assets"), out / "assets");
  fs::create_directory_symlink(fs::absolute(src / "data"), out / "data");
  for (const auto& f : fs::directory_iterator(src / "rooms"))
    if (f.path().filename() != room + ".json") fs::create_symlink(fs::absolute(f.path()), out / "rooms" / f.path().filename());
  std::ofstream(out / "rooms" / (room + ".json")) << text;
  return out;
}

}  // namespace

TEST(RoomRefusedFlow, PlayIntoAnUnreadableRoomIsToldAndLeadsBackToTheTitle) {
  GameRun run("room_refused");
  std::string layers;
  for (int i = 0; i < 5; ++i)
    layers += std::string(i ? "," : "") + R"({"type": "tilelayer", "name": "T", "width": 1000, "height": 1000, "data": []})";
  const fs::path data = dataWithRoomReplaced(run.dir(), "room_opening",
                                             R"({"width": 1000, "height": 1000, "layers": [)" + layers + "]}");
  const fs::path shot = run.dir() / "room_refused.png";
  ASSERT_EQ(run.run("10 key press right\n12 key press f\n170 key press f\n", 400, {160, 400},
                    {"--data " + data.string(), "--screenshot 160:" + shot.string()}),
            0);
  const fw::Value told = run.dump(160);
  EXPECT_EQ(told.get("room").str(), "room_parent");
  EXPECT_EQ(flows::instancesOf(told, "obj_popupNotification").size(), 1u);
  EXPECT_TRUE(fs::exists(shot));
  const fw::Value back = run.dump(400);
  EXPECT_EQ(back.get("room").str(), "room_title");
  EXPECT_TRUE(flows::instancesOf(back, "obj_popupNotification").empty());
}
