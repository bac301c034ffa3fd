// Body blocks and statements: NodeCompiler walks a node's lines once, emitting code and
// patching jump targets as blocks close.
//
// Sections: line classification · NodeCompiler (blocks: compileBlock, compileIf,
// compileOptions; statements: lines, <<set>>, <<declare>>, <<jump>>, <<wait>>, <<stop>>,
// other commands).
#include "engine/dialogue/node_compiler.hpp"

#include <fmt/format.h>

#include "engine/dialogue/line_scan.hpp"

namespace fw::dialogue {

namespace {

// -----------------------------------------------------------------------------------------
// Line classification

bool isWordChar(char c) {
  // Narrower than the characters of a variable name, which may also hold '.' and bytes from 0x80
  // up; variableName adds those itself.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The keyword or command name of a "<<…>>" line, "" for any other line. A keyword ends
// where a value may start ("<<if(", "<<set$x"); a longer name such as <<wait-for-door>> or
// <<iffy>> is a command of its own, returned whole.
std::string_view commandWord(std::string_view content) {
  if (content.substr(0, 2) != "<<") return {};
  // Trimmed first, so "<< if $x>>" is recognised like "<<if $x>>".
  std::string_view s = trim(content.substr(2));
  std::size_t n = 0;
  while (n < s.size() && isWordChar(s[n])) ++n;
  // Every blank ends the word, a carriage return left inside the "<<…>>" included: the
  // command's body is trimmed of the same blanks, so the word is never longer than it.
  if (n == s.size() || std::string_view(" \t\r\n($\"{>").find(s[n]) != std::string_view::npos) return s.substr(0, n);
  while (n < s.size() && std::string_view(" \t\r\n").find(s[n]) == std::string_view::npos && s.substr(n, 2) != ">>") ++n;
  return s.substr(0, n);
}

bool isOptionLine(const BodyLine& l) { return !l.blank && l.content.substr(0, 2) == "->"; }

// The keywords that end the current branch of an <<if>>. "if" itself is not among them, since it
// opens a block.
enum class Clause { None, ElseIf, Else, EndIf };
Clause clauseOf(const BodyLine& l) {
  const std::string_view w = commandWord(l.content);
  if (w == "elseif") return Clause::ElseIf;
  if (w == "else") return Clause::Else;
  if (w == "endif") return Clause::EndIf;
  return Clause::None;
}

// Reports into a text while a declaration's value is worked out at load.
struct ConstantContext : ExprContext {
  // Holds the latest report only. A halt arrives here too, because ExprContext::halt reports by
  // default.
  std::string fault;
  // Not reached for values that passed isConstant(), which rules out variables and calls.
  Value variable(std::string_view) override { return {}; }
  Value call(std::string_view, std::span<const Value>) override { return {}; }
  void report(std::string_view m) override { fault = std::string(m); }
};

// -----------------------------------------------------------------------------------------
// NodeCompiler

class NodeCompiler {
 public:
  // Keeps references to its arguments and a view of the file name, so all of them must outlive the
  // compiler.
  NodeCompiler(const std::vector<BodyLine>& lines, Node& node, const Program& program,
               std::unordered_map<std::string, Value>& declared, std::vector<ScriptError>& errors,
               std::string_view file)
      : lines_(lines), node_(node), program_(program), declared_(declared), errors_(errors), file_(file) {}

  // Answers whether the body compiled without error.
  bool compile() {
    std::size_t i = 0;
    compileBlock(i, lines_.size(), false);
    return ok_;
  }

 private:
  // Records the fault and lets compiling go on, so one pass can report several errors in a node.
  // `ok_` stays false from then on.
  void error(int line, std::string msg) {
    errors_.push_back({std::string(file_), line, std::move(msg)});
    ok_ = false;
  }

  // The index the next emitted instruction will have. A jump target set to it means "whatever
  // comes next", which may be one past the last instruction when the node ends there.
  int here() const { return static_cast<int>(node_.code.size()); }
  template <typename Op>
  int emit(Op op, int line) {
    node_.code.push_back(Instruction{std::move(op), line});
    // The index is how a caller finds the instruction again to fill in its jump target.
    return here() - 1;
  }
  template <typename Op>
  Op& at(int index) {
    // Looks the instruction up by index each time, because a reference kept across emit() would
    // dangle once the vector reallocates. std::get throws if the instruction is of another type.
    return std::get<Op>(node_.code[static_cast<std::size_t>(index)].op);
  }

  // Statements in [i, end). Returns at `end`, or (inside an <<if>>) at its next clause.
  // Blocks nest by recursion, so their depth is bounded: past kMaxBlockDepth the node is
  // reported once and compiling stops (the node is dropped like any node with an error).
  void compileBlock(std::size_t& i, std::size_t end, bool inIf) {
    if (abandoned_) return;
    if (depth_ >= kMaxBlockDepth) {
      // i can equal the number of lines when the block is the empty body of a last option, so it
      // is clamped to a real line.
      error(lines_[std::min(i, lines_.size() - 1)].number,
            fmt::format("blocks (<<if>> or options) nested deeper than {}; the node is left out", kMaxBlockDepth));
      abandoned_ = true;
      return;
    }
    ++depth_;
    compileStatements(i, end, inIf);
    --depth_;
  }

  void compileStatements(std::size_t& i, std::size_t end, bool inIf) {
    while (i < end && !abandoned_) {
      const BodyLine& l = lines_[i];
      if (l.blank) {
        ++i;
      } else if (clauseOf(l) != Clause::None) {
        // The clause line is left unconsumed: compileIf reads it next and decides what it means.
        if (inIf) return;
        // In an option's body or at the top level no <<if>> waits for the clause, so it is
        // reported and skipped.
        error(l.number, fmt::format("{} without an open <<if>>", l.content));
        ++i;
      } else if (isOptionLine(l)) {
        // Moves i past the entire option group; compileIf below does the same for its chain. A
        // plain statement takes exactly one line.
        compileOptions(i, end);
      } else if (commandWord(l.content) == "if") {
        compileIf(i, end);
      } else {
        compileStatement(l);
        ++i;
      }
    }
  }

  // Reads the condition of an <<if>> or <<elseif>>. Nothing comes back after an error, which has
  // been recorded by then; the callers put a default expression in its place so that the block
  // structure, and the errors inside it, can still be worked through.
  std::optional<Expr> clauseCondition(const BodyLine& l, std::string_view keyword) {
    std::string why;
    auto cmd = splitCommand(l.content, why);
    if (!cmd) {
      error(l.number, why);
      return std::nullopt;
    }
    checkTail(l, cmd->rest);
    // The clamp matters because substr throws when its start lies beyond the end. For a bare
    // "<<if>>" the remainder is empty and the parser reports a missing value.
    auto cond = parseExpression(trim(cmd->body.substr(std::min(keyword.size(), cmd->body.size()))), why);
    if (!cond) error(l.number, fmt::format("in <<{}>>: {}", excerpt(cmd->body), why));
    return cond;
  }

  void checkTail(const BodyLine& l, std::string_view rest) {
    // Tags after a command are checked for form and then dropped.
    std::vector<std::string> ignored;
    std::string why;
    if (!parseTail(rest, ignored, why)) error(l.number, why);
  }

  // <<else>> and <<endif>> take nothing after the keyword.
  void checkBare(const BodyLine& l, std::string_view keyword) {
    std::string why;
    auto cmd = splitCommand(l.content, why);
    if (!cmd) error(l.number, why);
    else if (cmd->body != keyword) error(l.number, fmt::format("<<{}>> takes nothing more", keyword));
    else checkTail(l, cmd->rest);
  }

  // Compiles a chain up to its <<endif>>. For if / X / else / Y / endif with one line each: 0
  // JumpIfFalse to 3, 1 X, 2 Goto 4, 3 Y, and 4 is whatever follows. `pendingFalse` is the one
  // test whose false target is still open, or -1, and `toEnd` collects the gotos that leave
  // finished branches.
  void compileIf(std::size_t& i, std::size_t end) {
    const BodyLine& open = lines_[i++];
    auto cond = clauseCondition(open, "if");
    int pendingFalse = emit(op::JumpIfFalse{cond.value_or(Expr{}), -1}, open.number);
    std::vector<int> toEnd;
    bool sawElse = false;
    while (true) {
      compileBlock(i, end, true);
      // The enclosing loops test the same flag, so the whole compilation unwinds from here.
      if (abandoned_) return;
      // `end` is the end of the surrounding block, so an <<if>> opened in an option's body must
      // also close in that body.
      if (i >= end) {
        error(open.number, "<<if>> without its <<endif>>");
        break;
      }
      // The block stopped before `end`, so this line is a clause.
      const BodyLine& l = lines_[i++];
      const Clause c = clauseOf(l);
      if (c == Clause::EndIf) {
        checkBare(l, "endif");
        break;
      }
      if (sawElse) error(l.number, fmt::format("{} after <<else>>", l.content));
      // Emitted before the false target is set: the finished branch leaves through this goto, and
      // the failed test lands just behind it, on the next clause.
      toEnd.push_back(emit(op::Goto{}, l.number));
      if (pendingFalse >= 0) at<op::JumpIfFalse>(pendingFalse).target = here();
      // After an <<else>> there is no test left to patch, which the checks on this value rely on.
      pendingFalse = -1;
      if (c == Clause::ElseIf) {
        auto next = clauseCondition(l, "elseif");
        pendingFalse = emit(op::JumpIfFalse{next.value_or(Expr{}), -1}, l.number);
      } else {
        checkBare(l, "else");
        sawElse = true;
      }
    }
    // Without an <<else>> the last failed test skips the whole chain.
    if (pendingFalse >= 0) at<op::JumpIfFalse>(pendingFalse).target = here();
    for (int g : toEnd) at<op::Goto>(g).target = here();
  }

  // Works in three passes: find the options and their bodies, emit all the AddOption entries and
  // one ShowOptions, then compile the bodies and patch the targets. Two options with one line each
  // give: 0 AddOption to 3, 1 AddOption to 5, 2 ShowOptions, 3 first body, 4 Goto 7, 5 second
  // body, 6 Goto 7.
  void compileOptions(std::size_t& i, std::size_t end) {
    const int groupIndent = lines_[i].indent;
    struct Entry {
      std::size_t line, bodyBegin, bodyEnd;
      int add;
    };
    std::vector<Entry> entries;
    while (true) {
      Entry e{i, i + 1, i + 1, -1};
      // An option's body is the run of deeper-indented lines below it; blank lines inside or after
      // it are included.
      std::size_t j = i + 1;
      while (j < end && (lines_[j].blank || lines_[j].indent > groupIndent)) ++j;
      e.bodyEnd = j;
      entries.push_back(e);
      i = j;
      // A blank line just before the next "->" ends the group even at the same indent. That option
      // is left for compileStatements, which starts a new group with it.
      const bool continues = j < end && isOptionLine(lines_[j]) && lines_[j].indent == groupIndent &&
                             !lines_[j - 1].blank;
      if (!continues) break;
    }
    for (Entry& e : entries) {
      const BodyLine& l = lines_[e.line];
      ScannedLine scanned;
      std::string why;
      if (!scanLine(trim(l.content.substr(2)), scanned, why)) error(l.number, why);
      else if (scanned.text.args.empty()) error(l.number, "an option needs a text");
      // Emitted even after an error above, so that `add` is a valid index when the bodies are
      // patched.
      e.add = emit(op::AddOption{std::move(scanned.text), std::move(scanned.condition), std::move(scanned.tags), -1},
                   l.number);
    }
    emit(op::ShowOptions{}, lines_[entries.front().line].number);
    std::vector<int> toEnd;
    for (Entry& e : entries) {
      at<op::AddOption>(e.add).target = here();
      std::size_t b = e.bodyBegin;
      // `b` is a separate cursor, since i already stands after the group. Passing false keeps a
      // clause line in the body from closing an <<if>> outside the options.
      compileBlock(b, e.bodyEnd, false);
      toEnd.push_back(emit(op::Goto{}, lines_[e.line].number));
    }
    for (int g : toEnd) at<op::Goto>(g).target = here();
  }

  void compileStatement(const BodyLine& l) {
    if (l.content.substr(0, 2) == "<<") {
      compileCommand(l);
      return;
    }
    ScannedLine scanned;
    std::string why;
    if (!scanLine(l.content, scanned, why)) {
      error(l.number, why);
      return;
    }
    // Happens when nothing but tags, a condition or a comment is on the line.
    if (scanned.text.args.empty()) {
      error(l.number, "a line needs a text");
      return;
    }
    int skip = -1;
    // A conditional line becomes two instructions: a test at n, the line at n + 1, and a false
    // target of n + 2.
    if (scanned.condition) skip = emit(op::JumpIfFalse{std::move(*scanned.condition), -1}, l.number);
    emit(op::Line{std::move(scanned.text), std::move(scanned.tags)}, l.number);
    if (skip >= 0) at<op::JumpIfFalse>(skip).target = here();
  }

  // Handles the commands that fit on one line; "if" and its clauses were taken out by
  // compileStatements before this point.
  void compileCommand(const BodyLine& l) {
    std::string why;
    auto cmd = splitCommand(l.content, why);
    if (!cmd) {
      error(l.number, why);
      return;
    }
    checkTail(l, cmd->rest);
    const std::string_view body = cmd->body;
    const std::string_view word = commandWord(l.content);
    const std::string_view rest = trim(body.substr(std::min(word.size(), body.size())));
    if (word == "set") compileSet(l, rest);
    else if (word == "declare") compileDeclare(l, rest);
    else if (word == "jump") compileJump(l, rest);
    else if (word == "stop") {
      if (!rest.empty()) error(l.number, "<<stop>> takes no arguments");
      emit(op::Stop{}, l.number);
    } else if (word == "wait") {
      std::vector<Expr> args;
      if (!parseArguments(rest, args, why)) error(l.number, why);
      else if (args.size() != 1) error(l.number, "<<wait>> takes one argument: seconds");
      else emit(op::Wait{std::move(args[0])}, l.number);
    } else {
      // Passes the whole body, because a general command's name ends at a blank and not where
      // commandWord stops.
      compileGeneric(l, body);
    }
  }

  // "<<name arg arg …>>": the name runs to the first space.
  void compileGeneric(const BodyLine& l, std::string_view body) {
    std::size_t n = 0;
    while (n < body.size() && body[n] != ' ' && body[n] != '\t') ++n;
    // The body is already trimmed, so no name means that it is empty.
    if (n == 0) {
      error(l.number, "empty command <<>>");
      return;
    }
    op::Command c{std::string(body.substr(0, n)), {}};
    std::string why;
    if (!parseArguments(body.substr(n), c.args, why)) {
      error(l.number, fmt::format("in <<{}>>: {}", excerpt(body), why));
      return;
    }
    emit(std::move(c), l.number);
  }

  // "$name" at the front of s; the rest after it.
  bool variableName(const BodyLine& l, std::string_view& s, std::string& name, std::string_view what) {
    // On success `s` moves past the name and the blanks after it; on failure the error is recorded
    // and `s` is unchanged. The characters accepted are those of the expression lexer, so a name
    // written in <<set>> is the same one an expression reads.
    if (s.empty() || s.front() != '$') {
      error(l.number, fmt::format("<<{}>> needs a $variable first", what));
      return false;
    }
    std::size_t n = 1;
    while (n < s.size() && (isWordChar(s[n]) || s[n] == '.' || static_cast<unsigned char>(s[n]) >= 0x80)) ++n;
    if (n == 1) {
      error(l.number, fmt::format("<<{}>>: '$' without a variable name", what));
      return false;
    }
    name = std::string(s.substr(1, n - 1));
    s = trim(s.substr(n));
    return true;
  }

  void compileSet(const BodyLine& l, std::string_view s) {
    op::Set set;
    if (!variableName(l, s, set.variable, "set")) return;
    static constexpr std::pair<std::string_view, op::SetMode> kForms[] = {
        {"+=", op::SetMode::Add}, {"-=", op::SetMode::Sub}, {"*=", op::SetMode::Mul},
        {"/=", op::SetMode::Div}, {"%=", op::SetMode::Mod}, {"=", op::SetMode::Assign}};
    bool found = false;
    // "to" must end as a word, so "total" is not taken for it, while "to(1)" is. `set.mode` keeps
    // its default here.
    if (s.substr(0, 2) == "to" && (s.size() == 2 || !isWordChar(s[2]))) {
      s = trim(s.substr(2));
      found = true;
    } else {
      for (auto [spelling, mode] : kForms) {
        // Without the second test "$x == 1" would match "=" and leave "= 1" as the value; instead
        // it gets the message about the missing 'to' or '='.
        if (s.substr(0, spelling.size()) == spelling && s.substr(0, 2) != "==") {
          set.mode = mode;
          s = trim(s.substr(spelling.size()));
          found = true;
          break;
        }
      }
    }
    if (!found) {
      error(l.number, fmt::format("<<set ${}>> needs 'to' or '=' (or +=, -=, *=, /=, %=)", set.variable));
      return;
    }
    std::string why;
    auto value = parseExpression(s, why);
    if (!value) {
      error(l.number, fmt::format("in <<set ${}>>: {}", set.variable, why));
      return;
    }
    set.value = std::move(*value);
    emit(std::move(set), l.number);
  }

  // Emits no instruction: the value is worked out now and stored in `declared_`.
  void compileDeclare(const BodyLine& l, std::string_view s) {
    std::string name;
    if (!variableName(l, s, name, "declare")) return;
    if (s.substr(0, 2) == "to" && (s.size() == 2 || !isWordChar(s[2]))) s = trim(s.substr(2));
    else if (!s.empty() && s.front() == '=') s = trim(s.substr(1));
    else {
      error(l.number, fmt::format("<<declare ${}>> needs '=' and a value", name));
      return;
    }
    // An optional "as Type" at the end.
    std::string_view type;
    // The last " as " counts, and only when a single plain word follows. In `"known as Bob"` the
    // remainder is `Bob"`, whose quote is no word character, so the text stays whole.
    const std::size_t as = s.rfind(" as ");
    if (as != std::string_view::npos) {
      std::string_view t = trim(s.substr(as + 4));
      bool word = !t.empty();
      for (char c : t) word = word && isWordChar(c);
      if (word) {
        type = t;
        s = trim(s.substr(0, as));
      }
    }
    std::string why;
    auto e = parseExpression(s, why);
    if (!e) {
      error(l.number, fmt::format("in <<declare ${}>>: {}", name, why));
      return;
    }
    // Must precede the evaluation, which has no real variables or functions to ask.
    if (!e->isConstant()) {
      error(l.number, fmt::format("<<declare ${}>> needs a constant value", name));
      return;
    }
    ConstantContext cc;
    Value v = evaluate(*e, cc);
    if (!cc.fault.empty()) error(l.number, fmt::format("<<declare ${}>>: {}", name, cc.fault));
    if (!type.empty()) {
      // Type names are matched exactly, so "number" or an unknown type fits no value and is
      // reported.
      const bool fits = (type == "Number" && v.isReal()) || (type == "String" && v.isString()) ||
                        (type == "Bool" && v.isBool());
      if (!fits) {
        error(l.number, fmt::format("<<declare ${}>>: {} is not of type {}", name, v.debugString(), type));
        return;
      }
    }
    // Looks among the declarations gathered in `declared_` first, then in the program's own. A
    // value found there is copied over, so later declarations of the name meet it directly;
    // `program_` itself is not changed.
    auto known = declared_.find(name);
    if (known == declared_.end()) {
      auto p = program_.declared.find(name);
      if (p != program_.declared.end()) known = declared_.emplace(name, p->second).first;
    }
    // Repeating a declaration with an equal value is accepted; a different one is refused and the
    // earlier value stays.
    if (known != declared_.end() && !known->second.deepEquals(v)) {
      error(l.number, fmt::format("${} is declared again with another value ({} before, now {})", name,
                                  known->second.debugString(), v.debugString()));
      return;
    }
    declared_[name] = v;
  }

  void compileJump(const BodyLine& l, std::string_view s) {
    if (s.empty()) {
      error(l.number, "<<jump>> needs a node title");
      return;
    }
    // A title with {…} is built from a template each time the jump runs, so it may contain spaces
    // and is not put through the check below.
    if (s.find('{') != std::string_view::npos) {  // <<jump {$next}>>, <<jump day_{$n}>>
      Expr target;
      std::string why;
      if (!parseTemplate(s, target, why)) error(l.number, fmt::format("in <<jump>>: {}", why));
      else emit(op::JumpNode{std::move(target)}, l.number);
      return;
    }
    if (s.find_first_of(" \t") != std::string_view::npos) {
      error(l.number, fmt::format("<<jump {}>>: a node title has no spaces", s));
      return;
    }
    // The title is stored as written, without a lookup here of whether such a node exists.
    emit(op::JumpNode{Expr::text(std::string(s))}, l.number);
  }

  const std::vector<BodyLine>& lines_;
  Node& node_;
  const Program& program_;
  std::unordered_map<std::string, Value>& declared_;
  std::vector<ScriptError>& errors_;
  std::string_view file_;
  bool ok_ = true;
  int depth_ = 0;           // blocks open around the line being compiled
  bool abandoned_ = false;  // nested too deep: the rest of the node is not compiled
};

}  // namespace

bool compileNodeBody(const std::vector<BodyLine>& lines, Node& node, const Program& program,
                     std::unordered_map<std::string, Value>& declared, std::vector<ScriptError>& errors,
                     std::string_view file) {
  // On false the reasons have been appended to `errors`, and `node` may hold code whose jump
  // targets were not all filled in, so the caller must not run it.
  return NodeCompiler(lines, node, program, declared, errors, file).compile();
}

}  // namespace fw::dialogue
