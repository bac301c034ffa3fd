// Quest task files: any bytes, read as JSON and decoded into a quest record, give a record or
// nothing, never a crash; a decoded record's nodes are within the stated limits and keep
// the ids the reserved states never take.
#include "engine/files/json.hpp"
#include "game/story/quest/quest_record.hpp"
#include "tests/fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fw::fuzz::quiet();
  const fw::Value v = fw::files::parseJsonQuiet(fw::fuzz::text(data, size));
  const auto quest = fw::game::decodeQuest(v, "fuzz");
  if (!quest) return 0;
  fw::fuzz::require(!quest->id.empty());
  fw::fuzz::require(quest->nodes.size() <= fw::game::kMaxTaskNodes);
  for (const fw::game::QuestNode& n : quest->nodes) {
    fw::fuzz::require(n.id != "-1" && n.id != "-2" && !n.id.empty());
    fw::fuzz::require(quest->node(n.id) != nullptr);
    fw::fuzz::require(n.listeners.size() <= fw::game::kMaxTaskEntries);
    for (const auto& l : n.listeners) fw::fuzz::require(l.actions.size() <= fw::game::kMaxTaskEntries);
    (void)fw::game::nodeValue(*quest, n);
  }
  return 0;
}
