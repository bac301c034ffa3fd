// The chains against the shipped content: every dialogue node a step opens exists in each
// language's dialogue file, every room a step goes to is in the room list or is a room the
// game is still to get, and every actor key has its two sheets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/story/cutscene/cutscene_tables.hpp"
#include "tests/support/game_sprites.hpp"

using namespace fw::game;

namespace {

std::string sourceDir() {
  const char* s = std::getenv("FW_SOURCE_DIR");
  return s ? s : ".";
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The arguments of every action of that name, over the whole table.
std::set<std::string> argsOf(const CutsceneTable& t, const std::string& action) {
  std::set<std::string> out;
  for (const auto& [g, chains] : t)
    for (const auto& [c, steps] : chains)
      for (const auto& [k, list] : steps)
        for (const CutsceneAction& a : list)
          if (a.name == action) out.insert(a.args);
  return out;
}

TEST(CutsceneContent, EveryNodeTheStepsOpenIsInEveryLanguage) {
  const std::set<std::string> nodes = argsOf(buildCutsceneTable(), "cutscene_dialogue");
  EXPECT_EQ(nodes.size(), 45u);
  for (const char* lang : {"Chinese", "English", "Japanese"}) {
    SCOPED_TRACE(lang);
    const std::string text = slurp(sourceDir() + "/data/test_text_" + lang + ".yarn");
    ASSERT_FALSE(text.empty());
    for (const std::string& n : nodes) EXPECT_NE(text.find("title: " + n + "\n"), std::string::npos) << n;
  }
}

TEST(CutsceneContent, EveryRoomTheStepsGoToIsListedSaveTheDrinkRoomStillToCome) {
  const std::string list = slurp(sourceDir() + "/rooms/rooms.json");
  for (const std::string& args : argsOf(buildCutsceneTable(), "cutscene_room_change")) {
    const std::string room = args.substr(0, args.find(','));
    if (room == "room_beveragesShop_bartending_free") continue;  // the free drink room's own work
    EXPECT_NE(list.find("\"" + room + "\""), std::string::npos) << room;
  }
}

TEST(CutsceneContent, EveryActorHasItsStandingAndWalkingSheets) {
  fw::test::loadGameSprites();
  for (const std::string& args : argsOf(buildCutsceneTable(), "cutscene_character_creat")) {
    const std::string key = args.substr(args.rfind(", ") + 2);
    const std::string base = key == "player" ? "spr_player" : "spr_npc_" + key;
    EXPECT_GE(fw::assets().findQuiet(fw::AssetKind::Sprite, base + "_idle"), 0) << key;
    EXPECT_GE(fw::assets().findQuiet(fw::AssetKind::Sprite, base + "_run"), 0) << key;
  }
}

}  // namespace

namespace {

// The wipes hold their last frame while the screen is covered: it must leave nothing of the
// room showing between the tiles.
TEST(CutsceneContent, TheWipesLastFrameCoversItsWholeCell) {
  fw::test::loadGameSprites();
  const int s = fw::sprites().findQuiet("spr_transition");
  ASSERT_GE(s, 0);
  const fw::SpriteInfo* info = fw::sprites().get(s);
  ASSERT_GT(info->frameCount(), 1);
  const fw::Image& last = info->frames.back();
  for (int y = 0; y < last.height(); ++y)
    for (int x = 0; x < last.width(); ++x) ASSERT_EQ(last.at(x, y).a, 255) << x << ", " << y;
  // and the first covers less than the whole cell, so the wipe is seen closing
  const fw::Image& first = info->frames.front();
  int covered = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) covered += first.at(x, y).a > 0;
  EXPECT_LT(covered, first.width() * first.height() / 4);
}

}  // namespace
