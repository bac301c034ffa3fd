/*
 * Tallies lookups made by name, grouped by kind, name, object and event, separately for each
 * thread. A PassScope sets the current event and object, record() files each lookup under them,
 * and seen(), total() and describe() report the result. A lookup recorded outside any scope takes
 * whatever the thread's state holds by default.
 */
#include "engine/core/by_name.hpp"

#include <fmt/format.h>

namespace fw::byname {

namespace detail {
thread_local State state;
}

namespace {
struct Seen {
  std::vector<Lookup> list;
  // Counts every record() call, including those the full list has no room for, so it can exceed
  // the sum of the entries' counts.
  long total = 0;
};
thread_local Seen seen_;
const std::string kNoObject;
}  // namespace

std::string_view eventName(Event e) {
  switch (e) {
    case Event::none: return "none";
    case Event::beginStep: return "begin step";
    case Event::step: return "step";
    case Event::endStep: return "end step";
    case Event::system: return "room system";
    case Event::draw: return "draw";
    case Event::drawEnd: return "draw end";
    case Event::drawGui: return "interface draw";
    case Event::drawGuiEnd: return "interface draw end";
    case Event::other: return "other";
  }
  return "?";
}

// Saves the outer context so that scopes can nest; they must end in reverse order on the same
// thread.
PassScope::PassScope(Event e, const void* who, NameOf nameOf)
    : prevEvent_(detail::state.event), prevWho_(detail::state.who), prevNameOf_(detail::state.nameOf) {
  detail::state.event = e;
  detail::state.who = who;
  detail::state.nameOf = nameOf;
}

PassScope::~PassScope() {
  detail::state.event = prevEvent_;
  detail::state.who = prevWho_;
  detail::state.nameOf = prevNameOf_;
}

// A counter rather than a flag, so an inner Allowed ending leaves the outer one in force.
Allowed::Allowed() { ++detail::state.allowed; }
Allowed::~Allowed() { --detail::state.allowed; }

void detail::record(std::string_view kind, std::string_view name) {
  ++seen_.total;
  const std::string& object = state.who && state.nameOf ? state.nameOf(state.who) : kNoObject;
  for (Lookup& l : seen_.list)
    if (l.event == state.event && l.name == name && l.kind == kind && l.object == object) {
      ++l.count;
      return;
    }
  // Once kKept entries exist, new combinations are not listed, though known ones still count up.
  if (seen_.list.size() < kKept)
    seen_.list.push_back(Lookup{std::string(kind), std::string(name), object, state.event, 1});
}

const std::vector<Lookup>& seen() { return seen_.list; }
long total() { return seen_.total; }
void clear() { seen_ = Seen{}; }

std::string describe(const std::vector<Lookup>& list) {
  std::string out;
  for (const Lookup& l : list)
    out += fmt::format("{} \"{}\" ({} {}) x{}\n", l.kind, l.name, l.object.empty() ? "-" : l.object,
                       eventName(l.event), l.count);
  return out;
}

}  // namespace fw::byname
