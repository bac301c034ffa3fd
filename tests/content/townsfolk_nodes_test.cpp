// The dialogue files hold every node the townsfolk, the shopkeepers and the clerk open, in
// each language, and every daily line picks tomorrow's from lines that exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/dialogue/runner.hpp"
#include "engine/files/file_io.hpp"

namespace {

// Builds the list by hand from fixed names and numbered runs. The six names of the first loop get
// only their "_daily_first" and "_angry" nodes here; numbered daily lines are also checked in the
// test below, from the commands found in the text itself.
std::vector<std::string> townsfolkNodes() {
  std::vector<std::string> out;
  // The highest number is included: range("npc_tuzi_daily_", 2) adds npc_tuzi_daily_0, _1 and _2.
  auto range = [&](const std::string& stem, int highest) {
    for (int i = 0; i <= highest; ++i) out.push_back(stem + std::to_string(i));
  };
  for (const char* n : {"npc_yang", "npc_huli", "npc_rongyuan", "npc_shuitun", "npc_laoshu", "npc_nangua"}) {
    out.push_back(std::string(n) + "_daily_first");
    out.push_back(std::string(n) + "_angry");
  }
  out.push_back("npc_dianzhang_daily_first");
  range("npc_dianzhang_living1F_daily_", 2);
  out.push_back("npc_dianzhang_living1F_night");
  range("npc_dianzhang_living2F_daily_", 2);
  range("npc_dianzhang_living2F_night_", 1);
  range("npc_dianzhang_daily_daytime_", 2);
  range("npc_dianzhang_daily_night_", 2);
  for (const char* n : {"npc_dianzhang_angry_daytime", "npc_dianzhang_angry_night", "npc_dianzhang_kitchen",
                        "BeveragesShop_manager1", "BeveragesShop_manager3", "BeveragesShop_manager4",
                        "BeveragesShop_manager_firstday13", "BeveragesShop_manager_offWork_firstday",
                        "BeveragesShop_manager_offWork_secondday", "BeveragesShop_manager_offWork_thirdday",
                        "BeveragesShop_manager_offWork_fourthday"})
    out.push_back(n);
  range("npc_laoshu_cakeShop_", 2);
  range("npc_laoshu_gameCenter_", 1);
  range("npc_rongyuan_friedSkewersShop_", 1);
  range("npc_tuzi_daily_", 2);
  range("npc_baihuli_daily_", 1);
  range("npc_xiongmao_daily_", 2);
  range("npc_lang_daily_", 1);
  return out;
}

TEST(TownsfolkNodes, EveryLanguageHoldsThemAndTomorrowsLinesExist) {
  const char* src = std::getenv("FW_SOURCE_DIR");
  const std::string root = src ? src : ".";
  // Group 1 is the stem of the node names, group 2 the highest number; the second quoted word is
  // matched but not kept. The raw string needs its "re" delimiter because the pattern itself
  // contains )", which would end a plain one.
  const std::regex change(R"re(<<npc_textNode_change "(\w+)" "\w+" (\d+)>>)re");
  for (const char* language : {"Chinese", "English", "Japanese"}) {
    const std::string file = std::string("test_text_") + language + ".yarn";
    const auto text = fw::files::readText(root + "/data/" + file);
    ASSERT_TRUE(text) << file;
    fw::dialogue::Runner runner;
    EXPECT_TRUE(runner.load(*text, file)) << file << " has authoring errors";
    for (const std::string& node : townsfolkNodes()) EXPECT_TRUE(runner.hasNode(node)) << file << " lacks " << node;
    int calls = 0;
    for (auto it = std::sregex_iterator(text->begin(), text->end(), change); it != std::sregex_iterator(); ++it) {
      ++calls;
      // The number is inclusive, as in range above: a captured "npc_yang" and "2" ask for
      // npc_yang_daily_0 to npc_yang_daily_2.
      const int highest = std::stoi((*it)[2]);
      for (int i = 0; i <= highest; ++i) {
        const std::string node = (*it)[1].str() + "_daily_" + std::to_string(i);
        EXPECT_TRUE(runner.hasNode(node)) << file << " picks " << node << ", which it lacks";
      }
    }
    // Without this floor, a pattern that matched nothing would pass, since the loop above would
    // check no node at all.
    EXPECT_GE(calls, 18) << file;  // the six walkers' three daily lines each
  }
}

}  // namespace
