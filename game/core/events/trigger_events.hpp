#pragma once
// Trigger events: any part of the game announces a named event ("transition_start",
// "itemCount", "dayEnd" ...) with postTriggerEvent. The quest system (story) installs itself
// as the dispatcher while it lives: its registry of quest-node listeners judges the event
// and queues the actions of those whose conditions hold (game/story/quest/quest_engine.hpp).
// Without a dispatcher, and for events no node listens to, a post returns at once.
//
// Taps (addTriggerListener) hear every post of their event after the dispatcher: for code
// that only watches (tests, tools); game rules listen through quest data.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw::game {

using TriggerListener = std::function<void(std::string_view eventName)>;

// The quest system's entry point; an empty function removes it.
void setTriggerDispatcher(TriggerListener dispatcher);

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
