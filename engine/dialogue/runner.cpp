// The executor: steps a node's instructions until something needs the game (a line,
// options, a wait, a held command) or the conversation ends.
//
// Sections: loading and queries · functions and variables · conversation controls ·
// the advance loop (run / execute) · helpers.
#include "engine/dialogue/runner.hpp"

#include <fmt/format.h>

#include "engine/core/by_name.hpp"
#include "engine/core/log.hpp"
#include "engine/dialogue/library.hpp"
#include "engine/dialogue/line_parts.hpp"

namespace fw::dialogue {

namespace {
// Inherits the call operator of each lambda passed in, so std::visit picks the one whose parameter
// matches the instruction's type. An instruction type without a lambda fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Strips one leading '$' at most, so "$gold" and "gold" reach the same variable. The result views
// the caller's characters and must not outlive them.
std::string_view bare(std::string_view name) {
  if (!name.empty() && name.front() == '$') name.remove_prefix(1);
  return name;
}

// Has static lifetime because nodeTags() returns a reference even for an unknown title.
const std::vector<std::string> kNoTags;
}  // namespace

const char* stateName(State s) {
  switch (s) {
    case State::Idle: return "Idle";
    case State::Running: return "Running";
    case State::Line: return "Line";
    case State::Options: return "Options";
    case State::Waiting: return "Waiting";
    case State::Paused: return "Paused";
    case State::Stopped: return "Stopped";
  }
  return "?";
}

bool Line::hasTag(std::string_view tag) const {
  for (const std::string& t : tags)
    if (t == tag) return true;
  return false;
}

// Expressions see the runner's variables and functions through this.
class Runner::Context : public ExprContext {
 public:
  explicit Context(Runner& r) : r_(r) {}
  Value variable(std::string_view name) override { return r_.variable(name); }
  Value call(std::string_view name, std::span<const Value> args) override { return r_.callFunction(name, args); }
  void report(std::string_view message) override { r_.report(message); }
  // Raises a flag instead of throwing: evaluation still returns normally, and run() ends the
  // conversation once the instruction is back. Code that would act on the value checks halted_
  // first.
  void halt(std::string_view message) override {
    r_.report(fmt::format("{}; the node stops", message));
    r_.halted_ = true;
  }

 private:
  Runner& r_;
};

// -----------------------------------------------------------------------------------------
// Loading and queries

Runner::Runner() : program_(std::make_shared<Program>()) { addBuiltins(); }

// False means at least one error was listed, yet the nodes without errors are loaded and can be
// started. Variables and visit counts survive a load; clearVariables() resets them.
bool Runner::load(std::string_view text, std::string_view fileName) {
  const log::FileLines lines(fmt::format("dialogue: {}", fileName));
  ParseResult parsed;
  try {
    parsed = parseScript(text, fileName);
  } catch (const std::exception& ex) {
    // The parser reports what it can; anything thrown past it (memory) loads an empty story.
    parsed = ParseResult{};
    parsed.program.fileName = std::string(fileName);
    parsed.errors.push_back({std::string(fileName), 0, fmt::format("cannot be read: {}", ex.what())});
  }
  for (const ScriptError& e : parsed.errors) log::debugf("dialogue: {}", e.text());
  errors_ = std::move(parsed.errors);
  program_ = std::make_shared<const Program>(std::move(parsed.program));
  // Tells a run() further up the call stack, when a handler called load(), that its conversation
  // is gone.
  ++epoch_;
  state_ = State::Idle;
  node_ = nullptr;
  nodeTitle_.clear();
  line_ = {};
  options_.clear();
  optionTargets_.clear();
  waitLeft_ = 0;
  return errors_.empty();
}

// Empty text parses to a program without nodes or errors, so this resets the conversation exactly
// as load() does.
void Runner::unload() { load("", ""); }

std::vector<std::string> Runner::nodeTitles() const {
  std::vector<std::string> out;
  for (const Node& n : program_->nodes) out.push_back(n.title);
  return out;
}

// The reference points into the loaded program; copy the tags if they are needed after another
// load().
const std::vector<std::string>& Runner::nodeTags(std::string_view title) const {
  const Node* n = program_->find(title);
  return n ? n->tags : kNoTags;
}

// The first header with that key wins. A missing node and a missing header both give an empty
// string.
std::string Runner::nodeHeader(std::string_view title, std::string_view key) const {
  if (const Node* n = program_->find(title))
    for (const auto& [k, v] : n->headers)
      if (k == key) return v;
  return {};
}

int Runner::visitedCount(std::string_view node) const {
  auto it = visits_.find(std::string(node));
  return it == visits_.end() ? 0 : it->second;
}

// -----------------------------------------------------------------------------------------
// Functions and variables

void Runner::addBuiltins() {
  // Runs first, so the two entries below replace any standard function of the same name.
  addStandardFunctions(functions_);
  // A visit is counted on leaving a node, so visited("A") asked inside A during its first pass is
  // false. Without an argument it is false too.
  functions_["visited"] = [this](std::span<const Value> a) {
    return Value(!a.empty() && visitedCount(a[0].str()) > 0);
  };
  functions_["visited_count"] = [this](std::span<const Value> a) {
    return Value(a.empty() ? 0 : visitedCount(a[0].str()));
  };
}

// An existing entry of that name is replaced, built-ins included. Expressions and commands share
// this table, so one registration serves both.
void Runner::registerFunction(std::string name, Function fn) { functions_[std::move(name)] = std::move(fn); }

bool Runner::hasFunction(std::string_view name) const { return functions_.count(std::string(name)) > 0; }

// A value that was set hides the file's declared default. A name found in neither place gives an
// empty Value without a report.
Value Runner::variable(std::string_view name) const {
  const std::string key(bare(name));
  if (auto it = variables_.find(key); it != variables_.end()) return it->second;
  if (auto it = program_->declared.find(key); it != program_->declared.end()) return it->second;
  return {};
}

void Runner::setVariable(std::string_view name, Value v) { variables_[std::string(bare(name))] = std::move(v); }

// Declared defaults live in the program, so they show through again afterwards.
void Runner::clearVariables() {
  variables_.clear();
  visits_.clear();
}

Value Runner::callFunction(std::string_view name, std::span<const Value> args) {
  auto it = functions_.find(std::string(name));
  if (it == functions_.end()) {
    report(fmt::format("unknown function {}()", name));
    return {};
  }
  const Function fn = it->second;  // a copy: the call may register functions
  const byname::Allowed scripts;  // a dialogue function answers the script by name
  return fn ? fn(args) : Value();
}

// -----------------------------------------------------------------------------------------
// Conversation controls

void Runner::start(std::string_view node) {
  // Bumped before the title is looked up, so even a failed start() from a handler ends the outer
  // run(). The node being abandoned is not counted as visited.
  ++epoch_;
  options_.clear();
  optionTargets_.clear();
  waitLeft_ = 0;
  const Node* n = program_->find(node);
  if (!n) {
    log::debugf("dialogue: {}: no node titled \"{}\"; staying at \"{}\"", program_->fileName, node, nodeTitle_);
    node_ = nullptr;
    state_ = State::Stopped;
    return;
  }
  line_ = {};
  enterNode(*n);
  run();
}

void Runner::continueLine() {
  if (state_ != State::Line) {
    log::debugf("dialogue: continue refused: no line is shown (state {})", stateName(state_));
    return;
  }
  // pc_ already stands past the shown line, so run() picks up at the next instruction.
  run();
}

void Runner::choose(std::size_t index) {
  if (state_ != State::Options) {
    log::debugf("dialogue: choice {} refused: no options are offered (state {})", index, stateName(state_));
    return;
  }
  if (index >= options_.size()) {
    log::debugf("dialogue: choice {} refused: out of range, {} options in node \"{}\"", index, options_.size(),
                nodeTitle_);
    return;
  }
  // optionTargets_ runs parallel to options_; the target must be read before both lists are
  // cleared.
  pc_ = static_cast<std::size_t>(optionTargets_[index]);
  options_.clear();
  optionTargets_.clear();
  run();
}

void Runner::stop() {
  // Makes a run() that is still on the stack return after the current instruction. Unlike a
  // <<stop>> in the script, this does not count the node as visited.
  ++epoch_;
  node_ = nullptr;
  options_.clear();
  optionTargets_.clear();
  waitLeft_ = 0;
  state_ = State::Stopped;
}

void Runner::update(double dtSeconds) {
  // Written as a negated comparison so that NaN is refused along with zero and negative times.
  if (state_ != State::Waiting || !(dtSeconds > 0)) return;
  // A wait of 1.0 with updates of 0.4 leaves 0.6, then 0.2, then -0.2, and the third update goes
  // on. The overshoot is dropped, not carried into a later wait.
  waitLeft_ -= dtSeconds;
  if (waitLeft_ > 0) return;
  waitLeft_ = 0;
  run();
}

void Runner::holdCommand() {
  if (state_ != State::Running) {
    log::debugf("dialogue: holdCommand() outside a command (state {}) ignored", stateName(state_));
    return;
  }
  // Just a request: run() turns it into the Paused state after the handler returns, and resume()
  // goes on from there.
  holdRequested_ = true;
}

void Runner::resume() {
  if (state_ != State::Paused) {
    log::debugf("dialogue: resume() ignored: not paused (state {})", stateName(state_));
    return;
  }
  run();
}

// -----------------------------------------------------------------------------------------
// The advance loop

void Runner::run() {
  const byname::Allowed scripts;  // a script reads and writes the game by name
  if (!node_) {
    finish();
    return;
  }
  // node_, the current instruction and the operands inside execute() all point into this program;
  // without this reference a load() from a handler would free them in mid-use.
  const std::shared_ptr<const Program> keep = program_;  // a handler may load another file
  const std::uint64_t epoch = epoch_;
  state_ = State::Running;
  holdRequested_ = false;
  // The budget applies to one call of run(), so each line, choice or finished wait starts a new
  // one. It stops a node that jumps to itself without showing anything.
  for (int step = 0; step < kMaxSteps; ++step) {
    if (pc_ >= node_->code.size()) {  // the end of a node without a jump ends the conversation
      leaveNode();
      finish();
      return;
    }
    // Advanced before executing, so a jump can simply overwrite pc_ and a stop resumes behind
    // itself: a line at 4 leaves pc_ at 5, where continueLine() starts.
    const Instruction& in = node_->code[pc_++];
    sourceLine_ = in.line;
    const bool goOn = execute(in);
    // Must come before the checks below, since state_ and the flags may now belong to a newer
    // conversation.
    if (epoch_ != epoch) return;  // restarted or stopped from inside
    // Ends without leaveNode(), so a halted node does not count as visited.
    if (halted_) {  // reported where it happened
      halted_ = false;
      finish();
      return;
    }
    if (holdRequested_) {
      holdRequested_ = false;
      // If the instruction itself stopped for a line, options or a wait, that state stands and the
      // hold request is dropped.
      if (goOn) {
        state_ = State::Paused;
        return;
      }
    }
    if (!goOn) return;
  }
  report(fmt::format("{} steps without a line, options or wait in node \"{}\" (a cycle of jumps?); stopped",
                     kMaxSteps, nodeTitle_));
  finish();
}

// True lets run() take the next instruction; false makes it return, with state_ already set by the
// branch or the halt left for run() to handle.
bool Runner::execute(const Instruction& in) {
  Context ctx(*this);
  return std::visit(
      Overloaded{
          [&](const op::Line& l) {
            deliverLine(l);
            state_ = State::Line;
            return false;
          },
          [&](const op::AddOption& o) {
            Option opt;
            opt.line.text = toText(evaluate(o.text, ctx));
            opt.line.tags = o.tags;
            // Takes the id from a tag such as "line:ab12", giving "ab12"; with several such tags
            // the last one wins.
            for (const std::string& t : o.tags)
              if (t.rfind("line:", 0) == 0) opt.line.id = t.substr(5);
            // An option whose condition fails is still listed, marked unavailable, so indices
            // match the script's order.
            opt.available = !o.condition || evaluate(*o.condition, ctx).truthy();
            options_.push_back(std::move(opt));
            optionTargets_.push_back(o.target);
            return true;
          },
          [&](const op::ShowOptions&) {
            state_ = State::Options;
            return false;
          },
          [&](const op::Command& c) {
            runCommand(c);
            return true;
          },
          [&](const op::Set& s) {
            Value v = evaluate(s.value, ctx);
            // A halted expression leaves the variable at its old value.
            if (halted_) return false;
            if (s.mode != op::SetMode::Assign) {
              // Indexed by SetMode, so the order must match that enum. The first slot is filler
              // for Assign, which does not get here.
              static constexpr ExprOp kOps[] = {ExprOp::Add, ExprOp::Add, ExprOp::Sub,
                                                ExprOp::Mul, ExprOp::Div, ExprOp::Mod};
              // Builds a small expression so that compound assignment follows the same rules as
              // ordinary arithmetic: with the variable at 12, mode Sub and value 5, it evaluates
              // 12 - 5 and stores 7.
              Expr e{kOps[static_cast<int>(s.mode)], {}, {}, {}};
              e.args.push_back(Expr{ExprOp::Literal, variable(s.variable), {}, {}});
              e.args.push_back(Expr{ExprOp::Literal, v, {}, {}});
              v = evaluate(e, ctx);
              if (halted_) return false;
            }
            variables_[s.variable] = std::move(v);
            return true;
          },
          [&](const op::JumpIfFalse& j) {
            const int target = j.target;
            // When the condition holds, pc_ is left alone and already points at the guarded code.
            if (!evaluate(j.condition, ctx).truthy()) pc_ = static_cast<std::size_t>(target);
            return true;
          },
          [&](const op::Goto& g) {
            pc_ = static_cast<std::size_t>(g.target);
            return true;
          },
          [&](const op::JumpNode& j) {
            const std::string title = toText(evaluate(j.target, ctx));
            const Node* next = program_->find(title);
            if (!next) {
              report(fmt::format("<<jump {}>>: no node of that title; stopped", title));
              finish();
              return false;
            }
            // Has to precede enterNode(), which overwrites the title that the visit is counted
            // under. A node jumping to itself therefore gains one visit per jump.
            leaveNode();
            enterNode(*next);
            return true;
          },
          [&](const op::Wait& w) {
            const Value v = evaluate(w.seconds, ctx);
            // Text is accepted if it parses as a number. Anything else is reported and the script
            // goes on without waiting.
            const std::optional<double> s = v.isNumber() ? std::optional<double>(v.real()) : parseNumber(v.str());
            if (!s) {
              report(fmt::format("<<wait {}>>: not a number of seconds", v.debugString()));
              return true;
            }
            if (*s <= 0) return true;
            waitLeft_ = *s;
            state_ = State::Waiting;
            return false;
          },
          [&](const op::Stop&) {
            leaveNode();
            finish();
            return false;
          },
      },
      in.op);
}

// -----------------------------------------------------------------------------------------
// Helpers

void Runner::enterNode(const Node& node) {
  node_ = &node;
  nodeTitle_ = node.title;
  pc_ = 0;
}

void Runner::leaveNode() {
  // Reached by running off the end, by a successful jump and by <<stop>>; other endings leave the
  // count unchanged.
  if (node_) ++visits_[nodeTitle_];
}

// Leaves line_ and nodeTitle_ as they were, so the last line and title remain after the end.
void Runner::finish() {
  node_ = nullptr;
  options_.clear();
  optionTargets_.clear();
  state_ = State::Stopped;
}

void Runner::runCommand(const op::Command& c) {
  Context ctx(*this);
  std::vector<Value> args;
  args.reserve(c.args.size());
  for (const Expr& a : c.args) args.push_back(evaluate(a, ctx));
  // Arguments are evaluated before the lookup, so a halt in one of them keeps the command from
  // running.
  if (halted_) return;
  // Registered functions take precedence over the fallback handler, and their return value is
  // discarded here. An empty function counts as found and does nothing.
  if (auto it = functions_.find(c.name); it != functions_.end()) {
    const Function fn = it->second;  // a copy: the command may register functions
    if (fn) fn(args);
  } else if (fallback_) {
    const CommandHandler handler = fallback_;
    handler(c.name, args);
  } else {
    report(fmt::format("unknown command <<{}>>, skipped", c.name));
  }
}

void Runner::deliverLine(const op::Line& l) {
  Context ctx(*this);
  line_.text = toText(evaluate(l.text, ctx));
  line_.tags = l.tags;
  // line_ is reused from line to line; without this a line lacking an id tag would keep the
  // previous one's.
  line_.id.clear();
  for (const std::string& t : l.tags)
    if (t.rfind("line:", 0) == 0) line_.id = t.substr(5);
  // Checked on the evaluated text, so inserted values count too. The line is still shown after the
  // report.
  if (splitLine(line_.text).malformed)
    report(fmt::format("malformed speaker data in \"{}\" (a '[' or ']' without its pair before the ':')",
                       line_.text));
}

// sourceLine_ is set by run() before each instruction, so messages name the statement being
// executed.
void Runner::report(std::string_view message) const {
  log::debugf("dialogue: {}:{}: {}", program_->fileName, sourceLine_, message);
}

}  // namespace fw::dialogue
