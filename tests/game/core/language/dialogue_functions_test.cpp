// The nine functions dialogue scripts call, run from a script the way the game's dialogue
// files use them.
#include <memory>

#include "engine/core/log.hpp"
#include "engine/files/csv.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/story/notification/par_notification.hpp"
#include "language_fixture.hpp"
#include "game/core/globals.hpp"
#include "game/town/player/obj_player.hpp"
#include "game/ui/ui_globals.hpp"
#include "game/town/town_globals.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/story/story_globals.hpp"
#include "game/shop/shop_globals.hpp"

using namespace fw::game;

namespace {

// Each test starts the node it needs by title, so a renamed title must also be changed in the test
// that uses it. array_get counts from zero: index 1 on the Guided node is the second recipe.
// BadArguments packs two failing inserts into one line and follows them with a command that gets
// one argument where the Daily node passes three.
const char* kScript = R"(title: Guided
---
<<if variable_global_get("guide")>>
Guided day.
<<else>>
Ordinary day.
<<endif>>
Second recipe: {array_get(variable_global_get("usableRecipe"), 1)}
===
title: BadArguments
---
{array_get(variable_global_get("usableRecipe"), 5)}{variable_global_get("noSuchGlobal")}
<<npc_textNode_change "npc_yang">>
Still here.
===
title: Daily
---
<<npc_textNode_change "npc_yang" "dailyText" 0>>
Done.
===
title: Boba
---
<<get_ten_boba>>
Enjoy.
===
title: Cutscene
---
<<start_cutscene "opening" "0" "room_trainStation">>
===
title: Dungeon
---
<<dungeonGame_start>>
===
title: Bartending
---
<<beveragesShop_bartending>>
===
title: Open
---
<<beveragesShop_start>>
===
title: Back
---
<<beveragesShop_back>>
===
)";

}  // namespace

class DialogueFunctions : public ltest::LanguageWorld {
 protected:
  // The order matters. The rooms must exist before a trip looks them up by name, and startWith
  // creates the language controller, after which the dialogue functions are registered and the
  // English file is loaded. Loading kScript last puts these nodes in place of that file's while
  // the functions stay registered.
  void SetUp() override {
    LanguageWorld::SetUp();
    // These are the destinations of the trips. The fifth trip ends in room_a, which the base
    // fixture has already added.
    for (const char* name : {"room_trainStation", "room_Dungeon", "room_beveragesShop_bartending_new",
                             "room_beveragesShop_0", "room_beveragesShop_0_preparation"})
      addRoom(name);
    startWith("English");
    ASSERT_TRUE(conversation().load(kScript, "functions.yarn"));
  }
  fw::dialogue::Runner& c() { return conversation(); }
};

TEST_F(DialogueFunctions, AllNineAreRegistered) {
  for (const char* name : {"beveragesShop_bartending", "beveragesShop_start", "beveragesShop_back", "get_ten_boba",
                           "npc_textNode_change", "variable_global_get", "array_get", "start_cutscene",
                           "dungeonGame_start"})
    EXPECT_TRUE(c().hasFunction(name)) << name;
}

TEST_F(DialogueFunctions, GlobalsAndArraysReadFromConditionsAndLines) {
  shopGlobal.usableRecipe = {"Beverage_Menu_0000", "Beverage_Menu_0003"};
  // Both values run in one test, so the second pass also shows that the condition is evaluated
  // again at each start and not kept from the first.
  for (bool guided : {false, true}) {
    storyGlobal.guide = guided;
    c().start("Guided");
    EXPECT_EQ(c().line().text, guided ? "Guided day." : "Ordinary day.");
    // The if block yields one line whichever branch is taken, so a single step reaches the recipe
    // line.
    c().continueLine();
    EXPECT_EQ(c().line().text, "Second recipe: Beverage_Menu_0003");
  }
}

TEST_F(DialogueFunctions, BadArgumentsAreReportedAndTheLineGoesOn) {
  fw::log::LogCapture log;
  // Starting the node already builds its first line, so both failing inserts, the index 5 and the
  // unknown global, are in the log before the conversation is continued.
  c().start("BadArguments");
  EXPECT_TRUE(log.contains("array_get"));
  EXPECT_TRUE(log.contains("noSuchGlobal"));
  // This step runs the command with too few arguments. It is reported and skipped, and the
  // conversation stops at the next line of text rather than ending.
  c().continueLine();
  EXPECT_TRUE(log.contains("npc_textNode_change: expects"));
  EXPECT_EQ(c().line().text, "Still here.");
}

TEST_F(DialogueFunctions, DailyLineOfATownsperson) {
  // The map is emptied first so that npc_yang is its only entry, with no daily text yet.
  townGlobal.NPCMap.clear();
  townGlobal.NPCMap.add(fw::game::NPC{.name = "npc_yang"});
  c().start("Daily");
  // The script passes a number, not a finished text: npc_yang with 0 gives the key
  // npc_yang_daily_0. It has to land both on the townsperson and in the separate NPC_dailyText
  // map.
  EXPECT_EQ(townGlobal.NPCMap.find("npc_yang")->dailyText, "npc_yang_daily_0");
  EXPECT_EQ(townGlobal.NPC_dailyText["npc_yang"], "npc_yang_daily_0");
}

TEST_F(DialogueFunctions, TenBoba) {
  // A one-row item table gives boba a stack limit of 99, so all five fit in one slot.
  coreGlobal.Localdata_Items =
      std::make_shared<const fw::files::CsvTable>(fw::files::parseCsv("id,Name,MaxStack\nItems_0100,boba,99\n"));
  uiGlobal.PlayerBackpack = fw::game::emptyItemSlots(18);
  c().start("Boba");
  EXPECT_EQ(uiGlobal.PlayerBackpack.at(0), (fw::game::ItemSlot{"Items_0100", 5}));
  // Five boba arrive as one gift and raise one notification, not one for each.
  EXPECT_EQ(rt.count<par_notification>(), 1);
}

TEST_F(DialogueFunctions, TripsFromScripts) {
  fw::game::cutscene_load();  // the cutscene tables, as the game manager builds them
  struct Case {
    const char* node;
    const char* room;
  };
  const Case cases[] = {{"Cutscene", "room_trainStation"},
                        {"Dungeon", "room_Dungeon"},
                        {"Bartending", "room_beveragesShop_bartending_new"},
                        {"Open", "room_beveragesShop_0"},
                        {"Back", "room_a"}};
  rt.create<obj_player>(10, 10, "Instances");
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.node);
    // The transition left by the previous case is removed and the target reset to -1, so that the
    // checks below can pass only through what this case's node does.
    rt.destroyObject(obj_transition::objectIndex(), false);
    coreGlobal.target_room = -1;
    shopGlobal.last_room_beveragesShop = room("room_a");  // the recipe trip remembers a room of its own
    c().start(cs.node);
    EXPECT_EQ(coreGlobal.target_room, room(cs.room));
    EXPECT_TRUE(rt.exists<obj_transition>());
  }
  // The key comes from the first argument of start_cutscene in the first case, and the four later
  // trips must leave it as it is.
  EXPECT_EQ(storyGlobal.cutScenrs_current_key, fw::Value("opening"));
}
