/*
 * Delivers named events synchronously: a post is recorded in a bounded history, handed to the
 * single dispatcher, then passed to the taps registered under exactly that name. The taps,
 * history, dispatcher and handle counter are shared by the whole program.
 */
#include "game/core/events/trigger_events.hpp"

#include <algorithm>
#include <deque>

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
struct History {
  std::deque<std::string> last;  // at most kTriggerHistory
  std::size_t total = 0;
};
History& posted() {
  static History h;
  return h;
}
int gNextHandle = 1;
TriggerListener& dispatcher() {
  static TriggerListener d;
  return d;
}
}  // namespace

void setTriggerDispatcher(TriggerListener d) { dispatcher() = std::move(d); }

int addTriggerListener(std::string eventName, TriggerListener listener) {
  listeners().push_back({gNextHandle, std::move(eventName), std::move(listener)});
  // The entry above took the same number before this increment: the first tap gets 1, the next 2,
  // and removal frees no number for reuse.
  return gNextHandle++;
}

void removeTriggerListener(int handle) {
  auto& l = listeners();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Entry& e) { return e.handle == handle; }), l.end());
}

void clearTriggerListeners() { listeners().clear(); }

void postTriggerEvent(std::string_view eventName) {
  History& h = posted();
  // Recorded before delivery, so an event posted by a listener stands after the one that caused
  // it.
  h.last.emplace_back(eventName);
  // The 257th event pushes out the first: 256 names stay while total reads 257.
  if (h.last.size() > kTriggerHistory) h.last.pop_front();
  ++h.total;
  if (dispatcher()) {
    const TriggerListener d = dispatcher();  // the quests may end the run and remove it meanwhile
    d(eventName);
  }
  // Copy first: a listener may add or remove listeners, or post again.
  std::vector<TriggerListener> due;
  // Collected after the dispatcher has run, so a tap it adds for this event still hears this post.
  for (const Entry& e : listeners())
    if (e.event == eventName) due.push_back(e.fn);
  for (const TriggerListener& fn : due) fn(eventName);
}

std::vector<std::string> postedTriggerEvents() {
  const History& h = posted();
  return {h.last.begin(), h.last.end()};
}
std::size_t postedTriggerCount() { return posted().total; }
void clearPostedTriggerEvents() { posted() = History{}; }

}  // namespace fw::game
