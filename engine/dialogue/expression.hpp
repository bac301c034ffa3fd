#pragma once
// Expressions of dialogue scripts: the {…} parts of lines and options, <<if>> and option
// conditions, <<set>> values and command arguments. Parsed once when a file loads into a
// small tree, evaluated each time the runner reaches them.
//
// Grammar, lowest precedence first (word forms are equivalent to the symbols):
//   or      := xor  (("||" | or) xor)*
//   xor     := and  (("^" | xor) and)*
//   and     := eq   (("&&" | and) eq)*
//   eq      := cmp  (("==" | is | eq | "!=" | neq) cmp)*
//   cmp     := sum  (("<" | lt | "<=" | lte | ">" | gt | ">=" | gte) sum)*
//   sum     := prod (("+" | "-") prod)*
//   prod    := unary (("*" | "/" | "%") unary)*
//   unary   := ("-" | "!" | not) unary | primary
//   primary := number | "text" | true | false | $variable | name "(" [or ("," or)*] ")"
//            | "(" or ")"
//
// Values are dynamic (fw::Value). A variable that was never set reads as undefined, and an
// operator meeting undefined treats it as the empty value of the other side's kind (0, "",
// false), so `$count + 1` and `$name == ""` work before the first <<set>>.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace fw::dialogue {

enum class ExprOp : std::uint8_t {
  Literal,   // `literal`
  Variable,  // `name` without the '$'
  Call,      // `name`(args)
  Concat,    // args turned to text and joined: the text of a line with {…} parts
  Neg, Not,
  Add, Sub, Mul, Div, Mod,
  Eq, Ne, Lt, Le, Gt, Ge,
  And, Or, Xor,
};

struct Expr {
  ExprOp op = ExprOp::Literal;
  Value literal;
  std::string name;
  std::vector<Expr> args;  // operands, call arguments or Concat parts

  static Expr text(std::string s) { return Expr{ExprOp::Literal, Value(std::move(s)), {}, {}}; }
  // True when evaluating cannot depend on variables or functions.
  bool isConstant() const;
};

// What evaluation needs from its surroundings (the runner).
class ExprContext {
 public:
  virtual ~ExprContext() = default;
  virtual Value variable(std::string_view name) = 0;
  virtual Value call(std::string_view name, std::span<const Value> args) = 0;
  // A run-time fault (division by zero, unknown function...); evaluation goes on.
  virtual void report(std::string_view message) = 0;
  // A fault that must end the script's node (a text past kMaxTextLength); the runner stops
  // the conversation. By default only reported.
  virtual void halt(std::string_view message) { report(message); }
};

// Deepest expression accepted, counting both brackets and operators in a chain: evaluating
// recurses once per level. Scripts written by hand stay far below it.
inline constexpr int kMaxExpressionDepth = 100;

// Longest text a script may build (by "+" or {…} substitution), in bytes. Past it the
// evaluation is halted (ExprContext::halt) and the value is undefined, so a doubling loop
// ends long before memory does.
inline constexpr std::size_t kMaxTextLength = 64 * 1024;

// Parses the whole of `text` as one expression. On failure answers nothing and sets `error`.
std::optional<Expr> parseExpression(std::string_view text, std::string& error);

Value evaluate(const Expr& e, ExprContext& ctx);

// How a value reads when substituted into a line: whole numbers without decimals, flags as
// "true"/"false", undefined as "".
std::string toText(const Value& v);

// A number written in a script or a bare command argument: digits with an optional
// fraction and an optional leading '-'. Nothing for anything else.
std::optional<double> parseNumber(std::string_view s);

}  // namespace fw::dialogue
