#include "game/core/events/trigger_events.hpp"

#include <algorithm>

namespace fw::game {

namespace {
struct Entry {
  int handle;
  std::string event;
  TriggerListener fn;
};
std::vector<Entry>& listeners() {
  static std::vector<Entry> l;
  return l;
}
std::vector<std::string>& posted() {
  static std::vector<std::string> p;
  return p;
}
int gNextHandle = 1;
}  // namespace

int addTriggerListener(std::string eventName, TriggerListener listener) {
  listeners().push_back({gNextHandle, std::move(eventName), std::move(listener)});
  return gNextHandle++;
}

void removeTriggerListener(int handle) {
  auto& l = listeners();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Entry& e) { return e.handle == handle; }), l.end());
}

void clearTriggerListeners() { listeners().clear(); }

void postTriggerEvent(std::string_view eventName) {
  posted().emplace_back(eventName);
  // Copy first: a listener may add or remove listeners, or post again.
  std::vector<TriggerListener> due;
  for (const Entry& e : listeners())
    if (e.event == eventName) due.push_back(e.fn);
  for (const TriggerListener& fn : due) fn(eventName);
}

const std::vector<std::string>& postedTriggerEvents() { return posted(); }
void clearPostedTriggerEvents() { posted().clear(); }

}  // namespace fw::game
