#pragma once
// Runner: plays conversations from one loaded dialogue file (the Yarn script format).
//
// The game keeps one runner, polls it every step and drives it with start / continueLine /
// choose / update:
//
//   Idle ──start(node)──▶ Running ──▶ Line     ──continueLine()──▶ Running …
//                                 ├─▶ Options  ──choose(i)───────▶ Running …
//                                 ├─▶ Waiting  ──update(dt) runs the <<wait>> down──▶ Running …
//                                 ├─▶ Paused   ──resume()─ (a command called holdCommand())
//                                 └─▶ Stopped  (end of a node without a jump, <<stop>>, a
//                                               missing node, or a runaway cycle)
//
// Running only shows while the runner executes (inside command handlers and functions).
// One advance runs at most kMaxSteps instructions; a cycle of jumps with no line in
// between is reported and stops the conversation instead of hanging the game. A text
// built past kMaxTextLength (expression.hpp) is reported and stops it too.
//
// The last line delivered stays readable while the options that follow it are offered.
// currentNode() keeps the title of the last node entered, also once stopped.
//
// Game functions are registered by name and serve both as commands (<<name args>>) and
// inside expressions (name(args)); built-in: visited, visited_count and a small standard
// library (random, random_range, dice, round, round_places, floor, ceil, inc, dec, decimal,
// int, string, number, bool, format_invariant). A command that no function answers goes
// to the fallback command handler, or is reported and skipped.
//
// Dialogue variables ($name; names are taken with or without the '$') and visit counts
// live with the runner: load() keeps them (a language switch reloads the same story in
// other words), clearVariables() forgets them.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/value.hpp"
#include "engine/dialogue/program.hpp"

namespace fw::dialogue {

enum class State : std::uint8_t { Idle, Running, Line, Options, Waiting, Paused, Stopped };
const char* stateName(State s);

struct Line {
  std::string text;               // raw "speaker[data]: speech" with {…} substituted
  std::vector<std::string> tags;  // as written, without '#' ("line:abc" included)
  std::string id;                 // the value of a "line:" tag, "" when none
  bool hasTag(std::string_view tag) const;
};

struct Option {
  Line line;
  bool available = true;  // its <<if>> held (unavailable options are still offered)
};

class Runner {
 public:
  using Function = std::function<Value(std::span<const Value>)>;
  using CommandHandler = std::function<void(std::string_view name, std::span<const Value> args)>;
  static constexpr int kMaxSteps = 10000;

  Runner();
  Runner(const Runner&) = delete;  // built-in functions hold `this`
  Runner& operator=(const Runner&) = delete;

  // --- Loading -------------------------------------------------------------------------
  // Replaces the loaded file with `text` (named `fileName` in reports) and ends any
  // conversation (state Idle). Every syntax error is reported as a debug line and kept in
  // errors(); nodes with errors are left out. Answers whether there was none.
  bool load(std::string_view text, std::string_view fileName);
  void unload();
  const std::vector<ScriptError>& errors() const { return errors_; }
  const std::string& fileName() const { return program_->fileName; }

  bool hasNode(std::string_view title) const { return program_->find(title) != nullptr; }
  std::vector<std::string> nodeTitles() const;  // in file order
  // The node's "tags:" header split at spaces; empty for an unknown node.
  const std::vector<std::string>& nodeTags(std::string_view title) const;
  // Any header of the node ("" when absent).
  std::string nodeHeader(std::string_view title, std::string_view key) const;

  // --- Game functions and commands ------------------------------------------------------
  void registerFunction(std::string name, Function fn);  // replaces one of the same name
  bool hasFunction(std::string_view name) const;
  // Calls a registered function as a script would (also from the game's side: an input
  // script, a test); an unknown name is reported and answers undefined.
  Value callFunction(std::string_view name, std::span<const Value> args);
  void setFallbackCommand(CommandHandler handler) { fallback_ = std::move(handler); }

  // --- Variables -----------------------------------------------------------------------
  // The stored value, else the file's <<declare>> default, else undefined.
  Value variable(std::string_view name) const;
  void setVariable(std::string_view name, Value v);
  void clearVariables();  // variables and visit counts

  // --- Conversation --------------------------------------------------------------------
  // Jumps to the start of `node` and runs to its first line, options, wait or end. A node
  // the file lacks is reported; the runner stays on its node and reports Stopped.
  void start(std::string_view node);
  void continueLine();           // from Line
  void choose(std::size_t index);  // from Options; an index out of range is refused
  void stop();                   // ends the conversation from the game's side
  void update(double dtSeconds);  // counts a <<wait>> down and resumes after it
  // Called by a command handler: once the command returns, the runner pauses until resume().
  void holdCommand();
  void resume();

  State state() const { return state_; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool waitsForContinue() const { return state_ == State::Line; }
  const std::string& currentNode() const { return nodeTitle_; }
  const Line& line() const { return line_; }
  const std::vector<Option>& options() const { return options_; }
  double waitRemaining() const { return state_ == State::Waiting ? waitLeft_ : 0.0; }
  // Times the node was left (by its end, a jump or <<stop>>); 0 for unknown nodes.
  int visitedCount(std::string_view node) const;

 private:
  class Context;
  friend class Context;

  void run();
  bool execute(const Instruction& in);  // false: the advance ends here
  void enterNode(const Node& node);
  void leaveNode();
  void finish();
  void runCommand(const op::Command& c);
  void deliverLine(const op::Line& l);
  void report(std::string_view message) const;  // with file and current line
  void addBuiltins();

  std::shared_ptr<const Program> program_;
  std::vector<ScriptError> errors_;
  std::unordered_map<std::string, Function> functions_;
  CommandHandler fallback_;
  std::unordered_map<std::string, Value> variables_;
  std::unordered_map<std::string, int> visits_;

  State state_ = State::Idle;
  const Node* node_ = nullptr;  // inside program_, valid while program_ is
  std::string nodeTitle_;
  std::size_t pc_ = 0;
  int sourceLine_ = 0;  // line of the instruction being executed, for reports
  Line line_;
  std::vector<Option> options_;
  std::vector<int> optionTargets_;
  double waitLeft_ = 0;
  bool holdRequested_ = false;
  bool halted_ = false;  // an expression hit a limit (ExprContext::halt): the node stops
  // Bumped by start / stop / load: an advance that sees it change (a handler restarted or
  // stopped the conversation) returns at once.
  std::uint64_t epoch_ = 0;
};

}  // namespace fw::dialogue
