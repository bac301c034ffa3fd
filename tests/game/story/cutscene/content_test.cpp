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
