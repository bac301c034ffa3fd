#pragma once
// The loaded form of a dialogue file: each node's body compiled to a flat list of
// instructions that the runner steps through with a program counter.
//
// How the statements compile:
//   line                  Line
//   line <<if c>>         JumpIfFalse c → past the line; Line
//   <<if>>…<<endif>>      JumpIfFalse c → next clause; body; Goto end; …
//   option group          AddOption ×n (each with its body's start); ShowOptions;
//                         body 1; Goto end; body 2; Goto end …
//   <<set>>, <<jump>>, <<wait>>, <<stop>>, <<name args>>   Set, JumpNode, Wait, Stop, Command
// <<declare>> compiles to nothing: declarations become the variables' defaults at load.
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/dialogue/expression.hpp"

namespace fw::dialogue {

namespace op {
struct Line {
  Expr text;  // Concat of the written text and its {…} parts
  std::vector<std::string> tags;
};
struct AddOption {
  Expr text;
  std::optional<Expr> condition;  // none: always available
  std::vector<std::string> tags;
  int target = -1;  // first instruction of the option's body
};
struct ShowOptions {};
struct Command {
  std::string name;
  std::vector<Expr> args;
};
enum class SetMode { Assign, Add, Sub, Mul, Div, Mod };
struct Set {
  std::string variable;  // without '$'
  SetMode mode = SetMode::Assign;
  Expr value;
};
struct JumpIfFalse {
  Expr condition;
  int target = -1;
};
struct Goto {
  int target = -1;
};
struct JumpNode {
  Expr target;  // a literal title, or {…} evaluated to one
};
struct Wait {
  Expr seconds;
};
struct Stop {};
}  // namespace op

struct Instruction {
  std::variant<op::Line, op::AddOption, op::ShowOptions, op::Command, op::Set, op::JumpIfFalse, op::Goto,
               op::JumpNode, op::Wait, op::Stop>
      op;
  int line = 0;  // line in the file, for reports
};

struct Node {
  std::string title;
  std::vector<std::string> tags;  // the "tags:" header split at spaces
  std::vector<std::pair<std::string, std::string>> headers;  // every header, in file order
  std::vector<Instruction> code;
  int line = 0;  // line of the node's first header
};

struct Program {
  std::string fileName;
  std::vector<Node> nodes;                           // in file order
  std::unordered_map<std::string, std::size_t> byTitle;  // title → index in nodes
  std::unordered_map<std::string, Value> declared;   // variable (no '$') → default

  const Node* find(std::string_view title) const {
    auto it = byTitle.find(std::string(title));
    return it == byTitle.end() ? nullptr : &nodes[it->second];
  }
};

struct ScriptError {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;  // "file:line: message"
};

struct ParseResult {
  Program program;
  std::vector<ScriptError> errors;
};

// Reads one dialogue file. Every error found is listed; a node with an error is left out
// whole, the other nodes load.
ParseResult parseScript(std::string_view text, std::string_view fileName);

}  // namespace fw::dialogue
