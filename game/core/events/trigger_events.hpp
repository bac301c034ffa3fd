#pragma once
// Trigger events: any part of the game announces a named event ("transition_start",
// "itemCount", "dayEnd" ...) with postTriggerEvent; the quest system registers listeners by
// event name and runs those whose conditions hold. A post with no listener returns at once.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::game {

using TriggerListener = std::function<void(std::string_view eventName)>;

// Answers a handle for removeTriggerListener.
int addTriggerListener(std::string eventName, TriggerListener listener);
void removeTriggerListener(int handle);
void clearTriggerListeners();

void postTriggerEvent(std::string_view eventName);

// The history of posted events (the quest system's debugging and tests read it): the last
// kTriggerHistory events posted since the last clear, oldest first. Older ones are
// forgotten, so a long run keeps a bounded history.
inline constexpr std::size_t kTriggerHistory = 256;
std::vector<std::string> postedTriggerEvents();
// Every event posted since the last clear, the forgotten ones included.
std::size_t postedTriggerCount();
void clearPostedTriggerEvents();

}  // namespace fw::game
