#pragma once
// Look-ups by name made from a frame's step and draw events.
//
// Reading by name (an instance's variable through getVar/setVar, a run-state global through
// the registry, an object or asset found by its name) walks strings; it is for where data
// leaves C++: dialogue functions, dumps, input scripts, saves. Step and draw events hold
// handles and typed fields instead. The runtime marks its step and draw passes (the instance
// whose event runs, and which event); every registry that answers a name tells note(), which
// keeps what was asked while a pass runs, once per name and event. Creating an instance in a
// step runs its create event, which may look its sprites up: nested events other than step
// and draw are not counted (PassScope::other), nor what runs under an Allowed scope.
//
// Outside a pass note() is one load and a compare; inside, the slow path records the name
// (at most kKept distinct entries, the rest only counted).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fw::byname {

enum class Event { none, beginStep, step, endStep, system, draw, drawEnd, drawGui, drawGuiEnd, other };
std::string_view eventName(Event e);

struct Lookup {
  std::string kind;    // "variable", "global", "object", "sprite", "sound" ...
  std::string name;    // what was asked for
  std::string object;  // the object whose event asked ("" for a room system)
  Event event = Event::none;
  long count = 0;
};

// Names whoever runs an event (an instance), asked only when a look-up is recorded.
using NameOf = const std::string& (*)(const void* who);

// The event a pass runs now, and whose it is (nullptr for a room system). Scopes nest; the
// innermost holds.
class PassScope {
 public:
  PassScope(Event e, const void* who = nullptr, NameOf nameOf = nullptr);
  ~PassScope();
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;
  // A nested event that is neither step nor draw (create, destroy, clean-up).
  static PassScope other() { return PassScope(Event::other); }

 private:
  Event prevEvent_;
  const void* prevWho_;
  NameOf prevNameOf_;
};

// Where data leaves C++ on purpose within a pass: a dialogue function, a save being written.
class Allowed {
 public:
  Allowed();
  ~Allowed();
  Allowed(const Allowed&) = delete;
  Allowed& operator=(const Allowed&) = delete;
};

namespace detail {
struct State {
  Event event = Event::none;
  const void* who = nullptr;
  NameOf nameOf = nullptr;
  int allowed = 0;
};
extern thread_local State state;
void record(std::string_view kind, std::string_view name);
}  // namespace detail

// Told by every look-up by name.
inline void note(std::string_view kind, std::string_view name) {
  const detail::State& s = detail::state;
  if (s.event == Event::none || s.event == Event::other || s.allowed) return;
  detail::record(kind, name);
}

inline constexpr std::size_t kKept = 256;
// What step and draw events looked up by name since the last clear (this thread).
const std::vector<Lookup>& seen();
long total();
void clear();
// "sprite \"spr_x\" (obj_gate step) x26" for each entry, one a line.
std::string describe(const std::vector<Lookup>& list);

}  // namespace fw::byname
