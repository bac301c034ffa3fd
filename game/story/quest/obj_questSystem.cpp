/*
 * Hosts the run's single quest engine in a static slot, which the dialogue function, the trigger
 * dispatcher and the free functions here reach through questEngine(). The first host to be created
 * fills the slot and owns it; its clean-up empties it. Between the two, trigger events flow into
 * the engine, and the engine reports changes of its active quests to the task bar.
 */
#include "game/story/quest/obj_questSystem.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/files/paths.hpp"
#include "game/core/contracts/quests.hpp"
#include "game/core/events/trigger_events.hpp"
#include "game/core/globals.hpp"
#include "game/core/language/conversation.hpp"
#include "game/core/persistence/save_file.hpp"
#include "game/core/persistence/saved_values.hpp"
#include "game/story/quest/quest_engine.hpp"
#include "game/story/quest/quest_registry.hpp"
#include "game/story/story_globals.hpp"

namespace fw::game {

namespace {

std::unique_ptr<QuestEngine>& engineSlot() {
  static std::unique_ptr<QuestEngine> e;
  return e;
}

std::filesystem::path& folderOverride() {
  static std::filesystem::path f;
  return f;
}

}  // namespace

QuestEngine* questEngine() { return engineSlot().get(); }

void setTaskFolder(std::filesystem::path folder) { folderOverride() = std::move(folder); }

// An empty result means that no game data folder was found either; create then keeps an engine
// without quests.
std::filesystem::path taskFolder() {
  if (!folderOverride().empty()) return folderOverride();
  return files::gameDataPath("task").value_or(std::filesystem::path());
}

Value startQuestFunction(std::span<const Value> args) {
  const auto id = args.empty() ? std::nullopt : nodeIdText(args[0]);
  QuestEngine* e = questEngine();
  // The engine can be gone here, because clean-up does not take the function out of the
  // conversation again.
  if (!id || !e) {
    log::debugf("startQuest: {}", !id ? "expects a quest id" : "no quests are loaded");
    return {};
  }
  e->startQuest(*id);
  return {};
}

void obj_questSystem::create() {
  if (engineSlot()) {
    log::debug("obj_questSystem: the run already has its quests; this one stays idle");
    return;
  }
  engineSlot() = std::make_unique<QuestEngine>();
  owns_ = true;
  QuestEngine& e = *engineSlot();
  e.onActiveChanged = taskbar_update;
  doRegisterAction(e);
  doRegisterStatusProvider(e);
  if (coreGlobal.Save) readSavedValues(*coreGlobal.Save, SaveReader::QuestSystem);
  e.setCounterRecord(storyGlobal.savedQuestCounter);
  // Progress has to be in place before readTask, which looks up each quest's saved node as it adds
  // the quest.
  e.setSavedProgress(storyGlobal.savedQuestProgress);
  setTriggerDispatcher([](std::string_view event) {
    if (QuestEngine* q = questEngine()) q->postTriggerEvent(event);
  });
  const std::filesystem::path folder = taskFolder();
  if (folder.empty())
    log::debug("quests: no task folder; no quest loaded");
  else
    e.readTask(folder);
  conversation().registerFunction("startQuest", startQuestFunction);
  // Restored quests do not report themselves as active, so this refresh is what shows them.
  taskbar_update();
}

void obj_questSystem::cleanUp() {
  if (!owns_) return;
  owns_ = false;
  setTriggerDispatcher({});
  engineSlot().reset();
  taskbar_update();  // the rows name quests that are gone
}

}  // namespace fw::game
