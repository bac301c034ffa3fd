#pragma once
// StateMachine: named states with enter / step / draw / leave handlers, run on the owning
// object. The owner adds its rows (usually in its constructor, in the order the states are
// listed in its design), enters the first state inside its create event, and calls step()
// every step and draw() every draw.
//
// Changes:
//  - change(name) leaves the current state and enters `name`; changing to the state the
//    machine is in runs leave and enter again;
//  - trigger(name) follows a transition added for the current state, or a wildcard
//    transition ("*", from any state); it answers whether a transition fired.
// previous() is the state left by the last change: empty before the first change away from
// a state (entering the first state leaves nothing behind).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class StateMachine {
 public:
  using Handler = std::function<void()>;
  struct State {
    std::string name;
    Handler enter, step, draw, leave;
  };

  // Adds a state row; a second row of the same name replaces the first.
  StateMachine& add(State s);
  StateMachine& add(std::string name, Handler enter = {}, Handler step = {}, Handler draw = {},
                    Handler leave = {});
  // A transition taken by trigger(trigger) while in `from` ("*" for any state).
  StateMachine& addTransition(std::string trigger, std::string from, std::string to);
  StateMachine& addWildcardTransition(std::string trigger, std::string to) {
    return addTransition(std::move(trigger), "*", std::move(to));
  }

  // Answers false (and writes a debug line) for an unknown state; nothing changes then.
  bool change(std::string_view name);
  bool trigger(std::string_view name);

  void step();
  void draw();

  bool started() const { return current_ >= 0; }
  // The current state's name, "" before the first state is entered.
  const std::string& current() const;
  const std::string& previous() const { return previous_; }
  bool hasPrevious() const { return !previous_.empty(); }
  bool is(std::string_view name) const { return current() == name; }
  bool hasState(std::string_view name) const { return find(name) >= 0; }
  // Frames spent in the current state (counted by step()).
  long stepsInState() const { return steps_; }

  // Debug label for dumps and traces (the owner's name for this machine).
  std::string label;

 private:
  struct Transition {
    std::string trigger, from, to;
  };
  int find(std::string_view name) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int current_ = -1;
  std::string previous_;
  long steps_ = 0;
  bool inLeave_ = false;
};

}  // namespace fw
