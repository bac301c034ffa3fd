/*
 * Forwards each quest call to a std::function slot in one shared record, looked up at the moment
 * of the call, so a slot may be filled after its callers are set up. Each helper tests its slot
 * first, because calling an empty std::function throws std::bad_function_call.
 */
#include "game/core/contracts/quests.hpp"

namespace fw::game {

QuestServices& questServices() {
  static QuestServices s;
  return s;
}

InstanceId draw_questSign(double x, double y) {
  const auto& f = questServices().drawSign;
  return f ? f(x, y) : InstanceId{};
}

std::optional<std::string> get_quest_node(std::string_view questId) {
  const auto& f = questServices().node;
  return f ? f(questId) : std::nullopt;
}

void setTaskCounter(std::string_view counterName) {
  if (const auto& f = questServices().countTask) f(counterName);
}

std::vector<QuestTaskRow> activeQuestRows() {
  const auto& f = questServices().activeRows;
  return f ? f() : std::vector<QuestTaskRow>{};
}

Value questStatusValue(std::string_view status, const Value& params) {
  const auto& f = questServices().statusValue;
  return f ? f(status, params) : Value();
}

void taskbar_update() {
  if (const auto& f = questServices().taskbarUpdate) f();
}

}  // namespace fw::game
