/*
 * Runs handlers by index into a list of named state rows. trigger picks a transition and hands its
 * target to change, which runs leave, moves the index and then runs enter; step and draw call the
 * current row's handler. Handlers are copied before they run, since one may add rows and move the
 * vector.
 */
#include "engine/state/state_machine.hpp"

#include "engine/core/log.hpp"

namespace fw {

namespace {
const std::string kNone;
}

StateMachine& StateMachine::add(State s) {
  int i = find(s.name);
  // Replaced in place, so current_ and an index held by change stay valid.
  if (i >= 0)
    states_[static_cast<std::size_t>(i)] = std::move(s);
  else
    states_.push_back(std::move(s));
  return *this;
}

StateMachine& StateMachine::add(std::string name, Handler enter, Handler step, Handler draw, Handler leave) {
  return add(State{std::move(name), std::move(enter), std::move(step), std::move(draw), std::move(leave)});
}

StateMachine& StateMachine::addTransition(std::string trigger, std::string from, std::string to) {
  transitions_.push_back({std::move(trigger), std::move(from), std::move(to)});
  return *this;
}

int StateMachine::find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& StateMachine::current() const {
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNone;
}

bool StateMachine::change(std::string_view name) {
  // Looked up before previous_ is overwritten, so change(previous()) works though name then views
  // that string.
  int next = find(name);
  if (next < 0) {
    log::debugf("state machine {}: no state \"{}\"", label, name);
    return false;
  }
  if (current_ >= 0) {
    // Copy the handler: a leave handler may add rows and so move the vector.
    Handler leave = states_[static_cast<std::size_t>(current_)].leave;
    previous_ = states_[static_cast<std::size_t>(current_)].name;
    // A change made inside leave runs no second leave; this one then still goes on to next.
    if (leave && !inLeave_) {
      inLeave_ = true;
      leave();
      inLeave_ = false;
    }
  }
  current_ = next;
  steps_ = 0;
  Handler enter = states_[static_cast<std::size_t>(next)].enter;
  if (enter) enter();
  return true;
}

bool StateMachine::trigger(std::string_view name) {
  const std::string& cur = current();
  // A transition from the current state wins over a wildcard one.
  const Transition* pick = nullptr;
  for (const Transition& t : transitions_) {
    if (t.trigger != name) continue;
    if (t.from == cur) {
      pick = &t;
      break;
    }
    if (t.from == "*" && !pick) pick = &t;
  }
  if (!pick) return false;
  // Copied because change takes a view, and a handler it runs may add transitions and move the
  // row.
  std::string to = pick->to;
  return change(to);
}

void StateMachine::step() {
  if (current_ < 0) return;
  // Counted before the handler, so the first step sees 1.
  ++steps_;
  Handler h = states_[static_cast<std::size_t>(current_)].step;
  if (h) h();
}

void StateMachine::draw() {
  if (current_ < 0) return;
  Handler h = states_[static_cast<std::size_t>(current_)].draw;
  if (h) h();
}

}  // namespace fw
