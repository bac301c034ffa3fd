/*
 * Plugs the story into the game as a GameModule: a set of callbacks for registering objects,
 * binding and resetting globals, seeding from a save and saving again. Registering the objects
 * also fills the hooks and service slots through which other parts of the game open dialogue, show
 * toasts and ask about quests. Most quest calls look up the run's engine when they are made and
 * fall back to an empty or saved value without one. Saved quest data first rests in storyGlobal,
 * until the quest system takes it over.
 */
#include "game/story/story_module.hpp"

#include "engine/runtime/runtime.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/contracts/services.hpp"
#include "game/core/game/day_end.hpp"
#include "game/core/game/obj_transition.hpp"
#include "game/core/language/dialogue_functions.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/story/cutscene/cutscene_hosts.hpp"
#include "game/story/cutscene/cutscene_props.hpp"
#include "game/story/cutscene/cutscene_screens.hpp"
#include "game/story/cutscene/cutscene_tables.hpp"
#include "game/story/cutscene/obj_cutscene.hpp"
#include "game/story/cutscene/obj_cutscene_npc.hpp"
#include "game/story/cutscene/start_cutscene.hpp"
#include "game/story/dialogue/obj_textbox.hpp"
#include "game/story/guide/obj_quest_guide.hpp"
#include "game/story/notification/notification_guide.hpp"
#include "game/story/notification/obj_notification_delivery.hpp"
#include "game/story/notification/par_notification.hpp"
#include "game/story/quest/obj_questSign.hpp"
#include "game/story/quest/obj_questSystem.hpp"
#include "game/story/quest/quest_engine.hpp"
#include "game/story/quest/quest_givers.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

namespace {

// Adapts start_cutscene to the dialogue runner's calling form: three arguments by position, and an
// empty Value back because the call has no result.
Value startCutscene(DialogueArgs a) {
  start_cutscene(dialogueArg(a, 0), dialogueArg(a, 1), dialogueArg(a, 2));
  return {};
}

// Nothing is read from the save file passed in: the cutscene tables are loaded and the guide flags
// start as false whatever the save held.
void seedStory(SaveFile&) {
  cutscene_load();
  StoryGlobals& g = storyGlobal;
  g.guide = false;
  g.guideUI_firstDay_morning = g.guideUI_secondDay_morning = false;
  g.guideUI_firstDay_dungeon = g.guideUI_secondDay_dungeon = false;
  g.guideUI_offWork = g.guideUI_offWork_businessRegion = g.guideUI_offWork_myroom = false;
  g.guideUI_talked_preparation = g.guideUI_talked = false;
  g.guideUI_firstDay_offWork_manager = g.guideUI_beveragesShop_1 = g.guideUI_beveragesShop_2 = false;
  // The same number is the default in StoryGlobals; change both together, or the highlight will
  // differ between a reset and a seeded run.
  g.color_select = 4241140;
  g.guide_startBusiness = false;
}

// The day's guide flags end with the day.
void clearDayGuide() {
  // The two room flags, guideUI_offWork_myroom and guideUI_offWork_businessRegion, are left alone
  // here; openGuideDialogue clears each one when it shows its dialogue.
  storyGlobal.guideUI_offWork = false;
  storyGlobal.guideUI_talked_preparation = false;
  storyGlobal.guideUI_talked = false;
  storyGlobal.guide = false;
  storyGlobal.guide_startBusiness = false;
}

// At most one guide per arrival; the other flag waits for its own room.
void openGuideDialogue() {
  // `guide` gates both dialogues. As clearDayGuide turns it off, a room flag still waiting at the
  // end of the day stays set but shows nothing until `guide` is on again.
  if (!storyGlobal.guide) return;
  const std::string& room = rt().roomName();
  // With both flags set, arriving in room_myroom opens that room's dialogue and clears only its
  // flag; the other is still true on a later arrival in room_businessRegion.
  if (storyGlobal.guideUI_offWork_myroom && room == "room_myroom") {
    textbox_open("Guide_firstday_myroom_offWork");
    storyGlobal.guideUI_offWork_myroom = false;
  } else if (storyGlobal.guideUI_offWork_businessRegion && room == "room_businessRegion") {
    textbox_open("Guide_firstday_offWork");
    storyGlobal.guideUI_offWork_businessRegion = false;
  }
}

// The quest contract below the story, answered by the run's engine.
void fillQuestServices() {
  // Apart from drawSign, the slots call questEngine() on each use and keep no pointer, so they can
  // be filled before the quest system is made and give an empty answer while there is no engine.
  QuestServices& q = questServices();
  q.drawSign = makeQuestSign;
  q.node = [](std::string_view id) -> std::optional<std::string> {
    QuestEngine* e = questEngine();
    return e ? e->nodeOf(id) : std::nullopt;
  };
  q.countTask = [](std::string_view name) {
    if (QuestEngine* e = questEngine()) e->setTaskCounter(name);
  };
  q.activeRows = [] {
    QuestEngine* e = questEngine();
    return e ? e->taskRows() : std::vector<QuestTaskRow>{};
  };
  q.statusValue = [](std::string_view status, const Value& params) {
    QuestEngine* e = questEngine();
    // Unwraps the "value" key of the provider's record. playerPosition answers under "x" and "y",
    // so its numbers do not come through this service.
    return e ? e->askStatus(status, params).get("value") : Value();
  };
}

// What the day-end save writes: the engine's state, or with no engine (no quest host in
// this run) what the save held, so nothing is lost.
Value questProgressToDocument() {
  QuestEngine* e = questEngine();
  return e ? e->progressRecord() : storyGlobal.savedQuestProgress;
}

// Falls back on the loaded counters just as the progress does, so saving in a run without an
// engine writes back what was read.
Value questCounterToDocument() {
  QuestEngine* e = questEngine();
  return e ? e->counterRecord() : storyGlobal.savedQuestCounter;
}

// A script's "set questCounter": the counters of the running quests, refused without them.
bool questCounterFromScript(const Value& v) {
  QuestEngine* e = questEngine();
  // Anything but a record is refused as well. The false tells the caller that nothing was set; on
  // success the change goes to the engine, not to savedQuestCounter.
  if (!e || !v.isRecord()) return false;
  e->setCounterRecord(v);
  return true;
}

}  // namespace

// Only assembles the callbacks; none of them runs here, so nothing is registered, bound or loaded
// until the game calls them.
GameModule storyModule() {
  GameModule m;
  m.name = "story";
  m.registerObjects = [] {
    ObjectRegistry& o = objects();
    o.add<obj_textbox>();
    o.add<par_notification>();
    o.add<obj_notification_delivery>();
    o.add<obj_questSystem>();
    o.add<obj_questSign>();
    o.add<obj_quest_guide_shop>();
    o.add<obj_quest_guide_fishing>();
    o.add<obj_quest_guide_farming>();
    o.add<obj_quest_guide_layout>();
    o.add<obj_cutscene_guide>();
    o.add<obj_questStart>();
    o.add<obj_questEnd>();
    o.add<obj_tirrger_temporary>();
    o.add<obj_quest_apple>();
    o.add<obj_cutscene>();
    o.add<obj_cutscene_npc>();
    o.add<par_cutscene_wipe>();
    o.add<obj_transition_cutscene>();
    o.add<obj_transition_cutscene_effect>();
    o.add<obj_transition_cutscene_effect_fadein>();
    o.add<obj_cutscene_blackScreen>();
    o.add<obj_sleep_effect_cutscene>();
    o.add<obj_cameraFollow_cutscene>();
    o.add<par_cutscene_prop>();
    o.add<obj_bus_cutscene>();
    o.add<obj_train_cutscene>();
    o.add<obj_player_down_cutscene>();
    o.add<obj_dianzhang_drive_cutscene>();
    o.add<obj_tricycle_cutscene>();
    o.add<obj_cutscene_draw_recipe>();
    o.add<obj_cutscene_draw_recipe_customer>();
    o.add<obj_cutscene_test>();
    o.add<par_cutscene_host>();
    o.add<obj_trainStation_cutScenes>();
    o.add<obj_busStation_cutScenes>();
    o.add<obj_businessRegion_cutScenes>();
    o.add<obj_beveragesShop_cutScenes>();
    o.add<obj_livingRoom_cutScenes>();
    o.add<obj_roomchage_cutscene>();
    o.add<obj_cutscene_trigger>();
    // From here on the callback fills slots owned by other parts of the game, which can then reach
    // the story without including its headers.
    dayEndHooks().guideFlags = clearDayGuide;
    tripEndHooks().guideDialogue = openGuideDialogue;
    // The wrapping lambdas fit the story's functions to the slot's signature; the toast slot, for
    // one, supplies the second argument 0 itself.
    services().openDialogueBox = [](std::string_view node) { textbox_open(node); };
    services().showToast = [](const std::string& text) { show_text_notification(text, 0); };
    services().notificationGuide = drawNotificationGuide;
    services().getCutscene = [](std::string_view group, std::string_view chain) { get_cutscene(group, chain); };
    // Hands out the address, so readers see later changes of the colour. It stays valid over
    // resetGlobals because that assigns into the same object.
    services().selectColour = &storyGlobal.color_select;
    // Gives each morning dialogue once: on day 1 the first call marks the flag and returns the
    // node name, a second call returns an empty view. Other days have no flag and get the empty
    // view at once.
    services().takeMorningGuide = [](int gameDay) -> std::string_view {
      bool* shown = gameDay == 1   ? &storyGlobal.guideUI_firstDay_morning
                    : gameDay == 2 ? &storyGlobal.guideUI_secondDay_morning
                                   : nullptr;
      if (!shown || *shown) return {};
      *shown = true;
      return gameDay == 1 ? "Guide_firstday_myroom_morning" : "Guide_secondday_myroom_morning";
    };
    services().questMaps = [](std::string_view questId) {
      QuestEngine* e = questEngine();
      // Map 0 is the one bound as allQuestMap, so quests are found here whether or not they are
      // active.
      return e ? e->questMapValue(0).get(questId) : Value();
    };
    fillQuestServices();
  };
  m.registerDialogueFunctions = [](dialogue::Runner& c) {
    c.registerFunction("start_cutscene", startCutscene);
    c.registerFunction("startQuest", startQuestFunction);  // the quest system registers it again when made
  };
  m.bindGlobals = [](VarRegistry& r) { storyGlobal.bind(r); };
  // Assigns defaults over the existing object, which keeps the addresses given to the registry and
  // to selectColour valid.
  m.resetGlobals = [] { storyGlobal = StoryGlobals{}; };
  m.seedFromSave = seedStory;
  m.roomStart = noteRoomArrival;
  // Read back by the quest system when it is made.
  m.savedValues = [] {
    const SaveReader at = SaveReader::QuestSystem;
    using T = SaveDocument::Type;
    Value counters = Value::record();  // counter name -> [active 0/1, count]
    // The default record holds this one counter, inactive and with a count of 0.
    counters.rec().set("dungeonTask0", Value::array({0, 0}));
    // Scripts reach the quest progress through the quest maps.
    return SavedValues{
        savedConverted({13, "subQuestNode", ""}, at, T::Record, Value::record(), questProgressToDocument,
                       [](const Value& v) { storyGlobal.savedQuestProgress = v; }),
        savedConverted({14, "questCounter", "questCounter"}, at, T::Record, counters, questCounterToDocument,
                       [](const Value& v) { storyGlobal.savedQuestCounter = v; }, questCounterFromScript),
    };
  };
  // Empties the tables and the copied steps of the chain being played; seedStory calls
  // cutscene_load when a run is seeded.
  m.clearRunState = [] {
    storyGlobal.CutScenrs.clear();
    storyGlobal.cutScenrs_current.clear();
  };
  return m;
}

}  // namespace fw::game
