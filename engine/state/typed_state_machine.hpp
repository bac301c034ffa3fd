#pragma once
// TypedStateMachine: a StateMachine whose owner names its states (and triggers) by an enum,
// so a misspelt state is a compile error. The names stay, in the order of the enum's
// values, for dumps, quest data and cutscene tables; a name that comes from data goes
// through changeNamed / triggerNamed, where a name the machine lacks is a debug line and
// no change.
//
//   enum class State { idle, run, lock };
//   static constexpr std::array<std::string_view, 3> kStateNames{"idle", "run", "lock"};
//   TypedStateMachine<State> machine{kStateNames};
//   machine.add(State::idle, {}, [this] { ... });
//   machine.change(State::run);
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/state/state_machine.hpp"

namespace fw {

// For a machine without triggers of its own.
enum class NoTrigger {};

template <typename State, typename Trigger = NoTrigger>
class TypedStateMachine {
 public:
  using Handler = StateMachine::Handler;

  explicit TypedStateMachine(std::span<const std::string_view> stateNames,
                             std::span<const std::string_view> triggerNames = {})
      : states_(stateNames), triggers_(triggerNames) {}

  std::string_view name(State s) const { return states_[static_cast<std::size_t>(s)]; }
  std::string_view name(Trigger t) const { return triggers_[static_cast<std::size_t>(t)]; }

  TypedStateMachine& add(State s, Handler enter = {}, Handler step = {}, Handler draw = {}, Handler leave = {}) {
    m_.add(std::string(name(s)), std::move(enter), std::move(step), std::move(draw), std::move(leave));
    return *this;
  }
  TypedStateMachine& addTransition(Trigger t, State from, State to) {
    m_.addTransition(std::string(name(t)), std::string(name(from)), std::string(name(to)));
    return *this;
  }
  TypedStateMachine& addWildcardTransition(Trigger t, State to) {
    m_.addWildcardTransition(std::string(name(t)), std::string(name(to)));
    return *this;
  }

  bool change(State s) { return m_.change(name(s)); }
  bool trigger(Trigger t) { return m_.trigger(name(t)); }
  bool is(State s) const { return m_.is(name(s)); }
  // The current (previous) state; none before the first (or any change away).
  std::optional<State> current() const { return lookUp(m_.current()); }
  std::optional<State> previous() const { return lookUp(m_.previous()); }

  // Names from data: a state or trigger the machine lacks is a debug line and no change.
  bool changeNamed(std::string_view stateName) {
    if (!m_.hasState(stateName)) {
      log::debugf("state machine {}: no state \"{}\"", m_.label, stateName);
      return false;
    }
    return m_.change(stateName);
  }
  bool triggerNamed(std::string_view triggerName) {
    for (std::string_view t : triggers_)
      if (t == triggerName) return m_.trigger(triggerName);
    log::debugf("state machine {}: no trigger \"{}\"", m_.label, triggerName);
    return false;
  }

  void step() { m_.step(); }
  void draw() { m_.draw(); }
  long stepsInState() const { return m_.stepsInState(); }

  // The names as dumps and traces see them.
  const StateMachine& machine() const { return m_; }
  void setLabel(std::string label) { m_.label = std::move(label); }

 private:
  std::optional<State> lookUp(std::string_view n) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
      if (states_[i] == n && m_.hasState(n)) return static_cast<State>(i);
    return std::nullopt;
  }

  std::span<const std::string_view> states_, triggers_;
  StateMachine m_;
};

}  // namespace fw
